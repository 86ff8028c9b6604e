// One start and end of the speech engine, as the program does it: espeak-ng starts, the
// Italian, Japanese and English voices are chosen (their voice files are made or reused),
// the phonemes of a word are printed and the process ends at once, without destructors,
// as the program's exit does.

#include "character/espeak/EspeakEngine.h"
#include "base/Languages.h"

#include <cstdio>
#include <cstdlib>

int main()
{
    int status = 0;
    {
        auto* engine = new EspeakEngine; // never deleted: the exit below is immediate
        if (!engine->errorText().isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(engine->errorText()));
            status = 1;
        } else {
            std::printf("%s\n", qPrintable(engine->phonemes(languageId::italian, QStringLiteral("saluu'ton"))));
            std::printf("%s\n", qPrintable(engine->phonemes(languageId::japanese, QStringLiteral(u"サルートン Linux"))));
        }
    }
    std::fflush(nullptr);
    std::_Exit(status);
}
