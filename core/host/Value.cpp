/*
 * Builds, reads, compares and prints the variant behind host::Value. The variant's index serves as
 * the type, except that records are one more alternative which reports itself as a list. Readers
 * test for the alternative they want and otherwise return a fallback or a shared empty object, so
 * callers need no type check first. Lists of maps with uniform keys stay in a flat block of cells
 * until asList() is asked for them; comparing and printing go through asList() and so build the
 * maps too.
 */
#include "host/Value.h"

#include "host/HostObject.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <ostream>
#include <utility>

namespace host {

// A null object ends up as Null, not as an Object holding nothing, so isNull() is true for it.
Value::Value(HostObject* object)
    : m_data(stage::RefPtr<HostObject>(object))
{
    if (!object)
        m_data = std::monostate{};
}

Value::Value(stage::RefPtr<HostObject> object)
    : Value(object.get())
{
}

// A null pointer is swapped for an empty list because asBytes() dereferences the held pointer
// without a check.
Value::Value(std::shared_ptr<Bytes> v)
    : m_data(SharedBytes(v ? std::move(v) : std::make_shared<Bytes>()))
{
}

Value Value::records(std::vector<std::string> keys, List cells)
{
    auto held = std::make_shared<Records>();
    held->keys = std::move(keys);
    held->cells = std::move(cells);
    // Looks for a neighbour pair where the first key is not less than the second; finding none
    // proves the keys strictly ascending. "lat", "lon" passes, while "lon", "lat" or "lat", "lat"
    // falls through to ordinary maps.
    if (std::adjacent_find(held->keys.begin(), held->keys.end(), std::greater_equal<>()) == held->keys.end()) {
        // Drops cells that do not fill a last row: 7 cells under 3 keys make 2 rows, so 6 stay.
        // Without keys there are no rows and all cells go.
        held->cells.resize(held->rows() * held->keys.size());
        Value value;
        value.m_data = std::shared_ptr<const Records>(std::move(held));
        return value;
    }
    return Value(held->list());
}

// Copies of a value share one Records, and so share the maps made here. The reference lasts only
// as long as some value still holds that Records. emplace() leaves an existing key alone, which is
// what keeps the first of a repeated key.
const Value::List& Value::Records::list() const
{
    std::call_once(m_made, [this] {
        m_list.reserve(rows());
        for (size_t row = 0; row < rows(); ++row) {
            Map map;
            for (size_t key = 0; key < keys.size(); ++key)
                map.emplace(keys[key], cell(row, key));
            m_list.emplace_back(std::move(map));
        }
    });
    return m_list;
}

// Bool counts as a number here, as it does in numberOf(); the two lists of types have to stay the
// same.
bool Value::isNumber() const
{
    switch (type()) {
    case Type::Bool:
    case Type::Int:
    case Type::Long:
    case Type::Float:
    case Type::Double: return true;
    default: return false;
    }
}

namespace {
// Converts with a plain cast, so a Double of 2.9 read by asInt() gives 2 and true gives 1. Text is
// not parsed: the string "12" gives the fallback.
template<class T> T numberOf(const auto& data, T fallback)
{
    return std::visit(
        [&](const auto& v) -> T {
            using V = std::decay_t<decltype(v)>;
            if constexpr (
                std::is_same_v<
                    V,
                    bool> || std::is_same_v<V, int32_t> || std::is_same_v<V, int64_t> || std::is_same_v<V, float> || std::is_same_v<V, double>)
                return static_cast<T>(v);
            else
                return fallback;
        },
        data);
}

// One lasting null, so operator[] can return a reference on a miss and lookups can be chained
// through missing keys.
const Value& nullValue()
{
    static const Value null;
    return null;
}

void appendEscaped(std::string& out, const std::string& s)
{
    out += '"';
    // Unsigned on purpose: where char is signed, UTF-8 bytes from 0x80 up would be negative, pass
    // the test for control characters and be escaped.
    for (unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}
} // namespace

bool Value::asBool(bool fallback) const
{
    if (auto* b = std::get_if<bool>(&m_data))
        return *b;
    if (isNumber())
        return numberOf<double>(m_data, 0) != 0;
    return fallback;
}

int32_t Value::asInt(int32_t fallback) const { return numberOf<int32_t>(m_data, fallback); }
int64_t Value::asLong(int64_t fallback) const { return numberOf<int64_t>(m_data, fallback); }
float Value::asFloat(float fallback) const { return numberOf<float>(m_data, fallback); }
double Value::asDouble(double fallback) const { return numberOf<double>(m_data, fallback); }

std::string Value::asString(const std::string& fallback) const
{
    if (auto* s = std::get_if<std::string>(&m_data))
        return *s;
    return fallback;
}

const Value::Bytes& Value::asBytes() const
{
    static const Bytes empty;
    auto* b = std::get_if<SharedBytes>(&m_data);
    return b ? **b : empty;
}

Value::Bytes Value::takeBytes()
{
    auto* b = std::get_if<SharedBytes>(&m_data);
    if (!b)
        return {};
    // Taking the pointer out of this value first means a count of 1 leaves no other holder. The
    // fresh empty list keeps the type as Bytes.
    SharedBytes taken = std::exchange(*b, std::make_shared<Bytes>());
    // Every list a value holds was made non-const (see the constructors); held by
    // no one else, it can be moved from.
    if (taken.use_count() == 1)
        return std::move(const_cast<Bytes&>(*taken));
    return *taken;
}

Value::SharedBytes Value::sharedBytes() const
{
    if (auto* b = std::get_if<SharedBytes>(&m_data))
        return *b;
    return std::make_shared<Bytes>();
}

const Value::List& Value::asList() const
{
    static const List empty;
    if (const Records* records = asRecords())
        return records->list();
    auto* l = std::get_if<List>(&m_data);
    return l ? *l : empty;
}

const Value::Records* Value::asRecords() const
{
    auto* r = std::get_if<std::shared_ptr<const Records>>(&m_data);
    return r ? r->get() : nullptr;
}

const Value::Map& Value::asMap() const
{
    static const Map empty;
    auto* m = std::get_if<Map>(&m_data);
    return m ? *m : empty;
}

// The pointer is borrowed: the value keeps its reference, and a caller that outlives the value
// needs one of its own.
HostObject* Value::asObject() const
{
    auto* o = std::get_if<stage::RefPtr<HostObject>>(&m_data);
    return o ? o->get() : nullptr;
}

const Value& Value::operator[](const std::string& key) const
{
    auto& map = asMap();
    auto it = map.find(key);
    return it == map.end() ? nullValue() : it->second;
}

// The type has to match as well as the content, so an Int of 1 does not equal a Long of 1. In the
// records case the type test also matters because asList() is empty for a non-list, which would
// make empty records equal to a number.
bool Value::operator==(const Value& other) const
{
    // Bytes compare by content, not by who holds them.
    if (type() == Type::Bytes && other.type() == Type::Bytes)
        return asBytes() == other.asBytes();
    // Records are equal to the list of maps they read as, however either is held.
    if (asRecords() || other.asRecords())
        return type() == other.type() && asList() == other.asList();
    return m_data == other.m_data;
}

std::string Value::toDebugString() const
{
    std::string out;
    switch (type()) {
    case Type::Null: return "null";
    case Type::Bool: return asBool() ? "true" : "false";
    case Type::Int: return std::to_string(asInt());
    case Type::Long: return std::to_string(asLong());
    case Type::Float:
    case Type::Double: {
        char buf[64];
        // 17 digits are enough to read a double back exactly, so 0.1 prints as
        // 0.10000000000000001. A float is widened first, and 0.1f prints as 0.10000000149011612.
        std::snprintf(buf, sizeof buf, "%.17g", asDouble());
        return buf;
    }
    case Type::String: appendEscaped(out, asString()); return out;
    case Type::Bytes: return "{\"bytes\":" + std::to_string(asBytes().size()) + "}";
    case Type::List: {
        out = "[";
        bool first = true;
        for (auto& v : asList()) {
            if (!first)
                out += ',';
            first = false;
            out += v.toDebugString();
        }
        return out + "]";
    }
    case Type::Map: {
        out = "{";
        bool first = true;
        // The map iterates in key order, so equal maps print the same text.
        for (auto& [k, v] : asMap()) {
            if (!first)
                out += ',';
            first = false;
            appendEscaped(out, k);
            out += ':';
            out += v.toDebugString();
        }
        return out + "}";
    }
    case Type::Object: return "{\"object\":true}";
    }
    return "null";
}

std::ostream& operator<<(std::ostream& out, const Value& value) { return out << value.toDebugString(); }

} // namespace host
