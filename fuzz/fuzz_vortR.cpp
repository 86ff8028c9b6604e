// Arbitrary UTF-16 words for the romaji transcription.

#include "FuzzText.h"
#include "SilentCharacter.h"

#include "base/Context.h"
#include "japanese/VortR.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Context ctx;
    QString result = QStringLiteral("previous");
    vortR(ctx, fuzzText(data, size), result);
    return 0;
}
