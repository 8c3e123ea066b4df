#pragma once

// host::Value: what crosses the host bridge, in both directions. Reading a value as
// a type it does not hold gives that type's neutral value (or the stated fallback),
// so garbage from a host never throws.
//
//   host::Value v = host::callStatic(cls, "getInternalPath", "()Ljava/lang/String;");
//   std::string path = v.asString();

#include "host/HostObject.h"
#include "stage/RefPtr.h"

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace host {

class Value {
public:
    enum class Type { Null, Bool, Int, Long, Float, Double, String, Bytes, List, Map, Object };
    using Bytes = std::vector<uint8_t>;
    // Bytes are shared, never changed once in a value: copying a value (an argument
    // list, a log of the call) costs no copy of a picture.
    using SharedBytes = std::shared_ptr<const Bytes>;
    using List = std::vector<Value>;
    using Map = std::map<std::string, Value>;

    Value() = default;
    Value(std::nullptr_t) { }
    Value(bool v)
        : m_data(v)
    {
    }
    Value(int v)
        : m_data(static_cast<int32_t>(v))
    {
    }
    Value(int64_t v)
        : m_data(v)
    {
    }
    Value(float v)
        : m_data(v)
    {
    }
    Value(double v)
        : m_data(v)
    {
    }
    Value(const char* v)
        : m_data(std::string(v ? v : ""))
    {
    }
    Value(std::string v)
        : m_data(std::move(v))
    {
    }
    Value(Bytes v)
        : m_data(std::make_shared<Bytes>(std::move(v)))
    {
    }
    // Bytes handed over shared: whoever made them changes them no more while a
    // value holds them (a null pointer is an empty list).
    Value(std::shared_ptr<Bytes> v);
    Value(List v)
        : m_data(std::move(v))
    {
    }
    Value(Map v)
        : m_data(std::move(v))
    {
    }
    Value(HostObject* object);
    Value(stage::RefPtr<HostObject> object);

    Type type() const { return static_cast<Type>(m_data.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isNumber() const;

    // Numbers convert between each other; anything else gives the fallback.
    bool asBool(bool fallback = false) const;
    int32_t asInt(int32_t fallback = 0) const;
    int64_t asLong(int64_t fallback = 0) const;
    float asFloat(float fallback = 0) const;
    double asDouble(double fallback = 0) const;
    std::string asString(const std::string& fallback = {}) const;
    const Bytes& asBytes() const;
    // The bytes moved out (this value keeps an empty list); for large answers. A
    // copy when another value shares them.
    Bytes takeBytes();
    // The bytes themselves, shared (an empty list when this is not bytes).
    SharedBytes sharedBytes() const;
    const List& asList() const;
    const Map& asMap() const;
    HostObject* asObject() const;

    // Map lookup; a missing key or a non-map gives a null value.
    const Value& operator[](const std::string& key) const;
    bool operator==(const Value& other) const;

    // Compact JSON-like text for logs.
    std::string toDebugString() const;

private:
    std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, SharedBytes, List, Map,
                 stage::RefPtr<HostObject>>
        m_data;
};

// Writes toDebugString(); lets test failures show values.
std::ostream& operator<<(std::ostream& out, const Value& value);

} // namespace host
