#pragma once

// Backend: where host calls go. The registry (tests, desktop host) and JNI each
// implement it; exactly one is installed at a time (host::setBackend).

#include "host/Value.h"
#include "stage/Ref.h"

#include <optional>
#include <string_view>
#include <vector>

namespace host {

class Backend : public stage::Ref {
public:
    // std::nullopt when the class or method cannot be found. The calling rule has
    // already checked that args has one value per argument of the signature.
    virtual std::optional<Value> callStatic(std::string_view classPath, std::string_view method,
                                            std::string_view signature, const std::vector<Value>& args)
        = 0;

    // Whether callStatic would find the method, without calling it.
    virtual bool hasStatic(std::string_view classPath, std::string_view method, std::string_view signature) = 0;

protected:
    Backend() = default;
};

} // namespace host
