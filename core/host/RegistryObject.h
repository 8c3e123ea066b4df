#pragma once

// RegistryObject: a host object made of handlers, the in-process stand-in for an
// object the host hands back (a location fix, a map entry).
//
//   auto* fix = host::RegistryObject::create();
//   fix->addValue("getLatitude", "()D", 52.52);
//   fix->addValue("getTime", "()J", int64_t{1700000000000});
//   registry->addValue(gps, "getLastLocation", "()Landroid/location/Location;", fix);

#include "host/HostObject.h"
#include "host/Value.h"
#include "stage/Create.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

namespace host {

class RegistryObject : public HostObject {
    STAGE_CREATABLE
public:
    using Handler = std::function<Value(const std::vector<Value>& args)>;

    static RegistryObject* create() { return stage::create<RegistryObject>(); }

    void add(std::string_view method, std::string_view signature, Handler handler);
    void addValue(std::string_view method, std::string_view signature, Value value);
    void remove(std::string_view method, std::string_view signature);
    // How many calls reached a handler of this object.
    int invocationCount() const { return m_invocations; }

    std::optional<Value> invoke(std::string_view method, std::string_view signature,
                                const std::vector<Value>& args) override;

protected:
    RegistryObject() = default;
    bool init() { return true; }

private:
    std::map<std::tuple<std::string, std::string>, std::shared_ptr<const Handler>, std::less<>> m_handlers;
    int m_invocations = 0;
};

} // namespace host
