// Text files: any bytes give a table whose keys are never empty, and each line on
// its own gives what the whole file keeps for a new key.

#include "data/LocalizedText.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    LocalizedText::Table table = LocalizedText::parse(text);
    for (const auto& [key, value] : table)
        if (key.empty())
            std::abort();
    size_t end = text.find('\n');
    if (auto first = LocalizedText::parseLine(text.substr(0, end))) {
        auto found = table.find(first->first);
        if (found == table.end() || found->second != first->second)
            std::abort();
    }
    return 0;
}
