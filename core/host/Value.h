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
#include <mutex>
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
    // A list of maps that all have the same keys (a route's points), held as one
    // block of cells rather than a map per entry: a long route is then a few
    // allocations, not a hundred thousand. It reads as a list of maps everywhere
    // (type() is List, asList() makes the maps once, when first asked); readers
    // that walk it row by row (asRecords()) never make them.
    struct Records;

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
    // Rows of cells under keys; keys.size() cells a row, keys in sorted order and
    // each once (as a map iterates them). Keys out of order or repeated make an
    // ordinary list of maps instead, the first of a repeated key kept.
    static Value records(std::vector<std::string> keys, List cells);

    // Records are a list to every reader.
    Type type() const { return m_data.index() == RecordsIndex ? Type::List : static_cast<Type>(m_data.index()); }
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
    // The rows when this list is held as records, else nullptr.
    const Records* asRecords() const;
    HostObject* asObject() const;

    // Map lookup; a missing key or a non-map gives a null value.
    const Value& operator[](const std::string& key) const;
    bool operator==(const Value& other) const;

    // Compact JSON-like text for logs.
    std::string toDebugString() const;

private:
    static constexpr size_t RecordsIndex = 11;
    std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, SharedBytes, List, Map,
                 stage::RefPtr<HostObject>, std::shared_ptr<const Records>>
        m_data;
};

struct Value::Records {
    std::vector<std::string> keys;
    List cells; // row after row

    size_t rows() const { return keys.empty() ? 0 : cells.size() / keys.size(); }
    const Value& cell(size_t row, size_t key) const { return cells[row * keys.size() + key]; }
    // The rows as maps, made once on first use (from any thread).
    const List& list() const;

private:
    mutable std::once_flag m_made;
    mutable List m_list;
};

// Writes toDebugString(); lets test failures show values.
std::ostream& operator<<(std::ostream& out, const Value& value);

} // namespace host
