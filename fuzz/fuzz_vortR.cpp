// Arbitrary UTF-16 words for the romaji transcription.

#include "FuzzText.h"

#include "japanese/VortR.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vortR(fuzzText(data, size));
    return 0;
}
