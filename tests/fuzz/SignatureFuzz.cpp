// Host method signatures: any text is a signature or refused, and a signature's
// types read back the same from their own descriptors.

#include "host/Signature.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto type = host::JavaType::parse(text)) {
        if (type->descriptor() != text)
            std::abort();
        (void)type->element();
        (void)type->className();
    }
    auto signature = host::Signature::parse(text);
    if (!signature)
        return 0;
    std::string rebuilt = "(";
    for (const auto& argument : signature->arguments) {
        if (argument.kind() == host::JavaType::Kind::Void)
            std::abort();
        rebuilt += argument.descriptor();
    }
    rebuilt += ")" + signature->result.descriptor();
    if (rebuilt != text)
        std::abort();
    return 0;
}
