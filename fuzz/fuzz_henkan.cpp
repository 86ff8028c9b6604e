// Arbitrary UTF-16 pieces for the word conversion of both voices. The first
// byte chooses the mode and the state, so that every combination is reached:
// bit 0 the mode (1 Italian voice, 0 Japanese), bits 1-2 convMode (the Japanese
// voice's for 1, the Italian voice's for 0, 2 and 3), bit 3 noNotationMarks; the second byte language index.

#include "FuzzText.h"
#include "SilentCharacter.h"

#include "base/Context.h"
#include "base/Languages.h"
#include "esperanto/ItalianRespelling.h"
#include "esperanto/WordConversion.h"
#include "japanese/VortK.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    SilentCharacter character;
    Context ctx;
    ctx.character = &character;
    const int mode = data[0] & 1;
    ctx.state.convMode = ((data[0] >> 1) & 3) == 1 ? ConvMode::japanese : ConvMode::italian;
    ctx.state.noNotationMarks = (data[0] >> 3) & 1;
    ctx.state.languageSetting = data[1] % lang::count;
    if (mode == 1)
        henkan(ctx, fuzzText(data + 2, size - 2), ConvMode::italian, italianRespelling);
    else
        henkan(ctx, fuzzText(data + 2, size - 2), ConvMode::japanese, katakanaTranscription);
    return 0;
}
