// Cue recordings: any bytes give 16-bit PCM within the stated format, or a reason.

#include "desktop/host/WavFile.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> bytes(data, data + size);
    std::string error;
    auto wav = desktop::WavFile::parse(bytes, &error);
    if (!wav) {
        if (error.empty())
            std::abort();
        return 0;
    }
    if (wav->channels < 1 || wav->channels > 8 || wav->sampleRate < 1000 || wav->sampleRate > 192000
        || wav->samples.size() * 2 > size)
        std::abort();
    wav->applyVolume(static_cast<int>(size % 150) - 20);
    (void)wav->frames();
    return 0;
}
