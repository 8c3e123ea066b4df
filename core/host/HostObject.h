#pragma once

// HostObject: an object the host handed back (a location, a Java object). Instance
// methods are called by name and signature like static ones; a missing method
// gives the neutral value of the signature's return type.

#include "stage/Ref.h"

#include <optional>
#include <string_view>
#include <vector>

namespace host {

// Value.h includes this header, so Value is only declared here.
class Value;

class HostObject : public stage::Ref {
public:
    // std::nullopt when the method does not exist on this object.
    virtual std::optional<Value> invoke(std::string_view method, std::string_view signature,
                                        const std::vector<Value>& args)
        = 0;

protected:
    HostObject() = default;
};

} // namespace host
