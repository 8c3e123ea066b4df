#pragma once

// Backend: where host calls go. The registry (tests, desktop host) and JNI each
// implement it; exactly one is installed at a time.

#include "host/Value.h"
#include "stage/Ref.h"

#include <optional>
#include <string_view>
#include <vector>

namespace host {

class Backend : public stage::Ref {
public:
    // std::nullopt when the class or method cannot be found.
    virtual std::optional<Value> callStatic(std::string_view classPath, std::string_view method,
                                            std::string_view signature, const std::vector<Value>& args)
        = 0;

protected:
    Backend() = default;
};

} // namespace host
