// Arbitrary UTF-16 text read to its end by the reader of a language, as Read and
// then Continue read it in the window. The first byte chooses the language (modulo
// the number of languages); the second the settings: bit 0 word by word, bit 1 the
// balloon showing the converted text, bit 2 the quote marks of mail ignored, bit 3
// the Japanese-voice conversion already in force, bits 4-5 the chunk size.

#include "FuzzText.h"
#include "MemoryTextBox.h"
#include "SilentCharacter.h"

#include "base/Context.h"
#include "base/Languages.h"
#include "reading/ReadCommand.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    static constexpr int chunkSizes[] = {500, 700, 2000, 5000};
    SilentCharacter character;
    MemoryTextBox textBox;
    Context ctx;
    ctx.character = &character;
    ctx.textBox = &textBox;
    AppState& s = ctx.state;
    s.languageSetting = s.readingLanguage = data[0] % lang::count;
    s.wordByWord = data[1] & 1;
    s.balloonMode = (data[1] >> 1) & 1 ? BalloonMode::converted : BalloonMode::source;
    s.ignoreQuoteMark = (data[1] >> 2) & 1;
    s.convMode = (data[1] >> 3) & 1 ? ConvMode::japanese : ConvMode::italian;
    s.charsPerRead = chunkSizes[(data[1] >> 4) & 3];
    s.characterShown = 1;
    textBox.setText(fuzzText(data + 2, size - 2));
    hen_Click(ctx);
    int before = 0;
    while (s.continuePos > before && s.continuePos < textBox.length()) {
        before = s.continuePos;
        modosu_Click(ctx);
    }
    return 0;
}
