#pragma once

// Signature: a JNI method signature taken apart, e.g. "(Ljava/lang/String;I)Z" gives
// the argument types String and int and the result type boolean. The backends use it
// to convert values; the calling rule uses it for neutral results and to refuse a
// call whose arguments cannot match.
//
//   auto sig = host::Signature::parse("(DI)Ljava/lang/String;");
//   sig->arguments.size();          // 2
//   sig->result.isString();         // true

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class JavaType {
public:
    enum class Kind { Void, Boolean, Byte, Char, Short, Int, Long, Float, Double, Object, Array };

    // One complete type descriptor ("I", "[B", "Ljava/util/HashMap;"); nullopt otherwise.
    static std::optional<JavaType> parse(std::string_view descriptor);

    Kind kind() const { return m_kind; }
    const std::string& descriptor() const { return m_descriptor; }
    // "java/lang/String" for an object type, empty for the others.
    std::string className() const;
    // The element type of an array type; void for anything else.
    JavaType element() const;

    bool isPrimitive() const { return m_kind != Kind::Object && m_kind != Kind::Array && m_kind != Kind::Void; }
    bool isString() const { return m_descriptor == "Ljava/lang/String;"; }
    bool isByteArray() const { return m_descriptor == "[B"; }
    bool isList() const;
    bool isMap() const;

    bool operator==(const JavaType& other) const { return m_descriptor == other.m_descriptor; }

private:
    JavaType(Kind kind, std::string descriptor)
        : m_kind(kind)
        , m_descriptor(std::move(descriptor))
    {
    }
    friend class Signature;
    Kind m_kind = Kind::Void;
    std::string m_descriptor = "V";
};

class Signature {
public:
    // nullopt for anything that is not a well-formed method signature.
    static std::optional<Signature> parse(std::string_view signature);

    std::vector<JavaType> arguments;
    JavaType result = JavaType(JavaType::Kind::Void, "V");

private:
    Signature() = default;
};

} // namespace host
