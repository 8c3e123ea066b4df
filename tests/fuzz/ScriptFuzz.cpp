// velora scripts: any bytes give the lines of a script or one line of reason
// naming the file and line, and every line read is a known step whose numbers
// are finite and within the ranges its step states.

#include "ScriptReader.h"
#include "DesktopOptions.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        for (const ScriptLine& line : readScript("fuzz.txt", text)) {
            if (!findScriptForm(line.step) || line.number < 1)
                std::abort();
            for (double value : line.numbers)
                if (!std::isfinite(value) || std::fabs(value) > 100000)
                    std::abort();
            if (line.text.find('\0') != std::string::npos || line.text.find('\n') != std::string::npos)
                std::abort();
        }
    } catch (const OptionError& e) {
        const std::string message = e.what();
        if (message.rfind("fuzz.txt:", 0) != 0 || message.find('\n') != std::string::npos)
            std::abort();
    }
    return 0;
}
