// The tag check that stands before SDL2_mixer: any bytes, any claimed sizes, are
// looked at without reading past them, looping or crashing, and a refusal says why.

#include "desktop/host/MusicTagCheck.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (auto why = desktop::MusicTagCheck::problemInBytes(bytes))
        if (why->empty())
            std::abort();
    return 0;
}
