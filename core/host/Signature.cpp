/*
 * Checks and splits JNI descriptors. descriptorLength measures one type at the front of a text;
 * JavaType::parse demands that it fill the whole text, and Signature::parse steps through the
 * arguments with it before parsing the result.
 */
#include "host/Signature.h"

namespace host {

namespace {

// Length of the one type descriptor at the start of text, or 0 when there is none.
size_t descriptorLength(std::string_view text, bool allowVoid)
{
    size_t i = 0;
    while (i < text.size() && text[i] == '[')
        ++i;
    // 255 brackets before a type still pass; 256 are refused, as are brackets with nothing after
    // them.
    if (i >= text.size() || i > 255) // the class file format allows 255 dimensions
        return 0;
    switch (text[i]) {
    case 'Z':
    case 'B':
    case 'C':
    case 'S':
    case 'I':
    case 'J':
    case 'F':
    case 'D': return i + 1;
    // Void stands alone as a result: "[V" and "(V)V" are both refused.
    case 'V': return (allowVoid && i == 0) ? 1 : 0;
    case 'L': {
        auto end = text.find(';', i);
        // A class name is never empty and holds none of the descriptor's own marks.
        if (end == std::string_view::npos || end == i + 1)
            return 0;
        for (size_t k = i + 1; k < end; ++k) {
            char c = text[k];
            if (c == '(' || c == ')' || c == '[' || c == '.')
                return 0;
        }
        return end + 1;
    }
    default: return 0;
    }
}

// Looks at the first character only and reports anything unknown as Void, so the descriptor must
// have been checked before.
JavaType::Kind kindOf(char c)
{
    switch (c) {
    case 'Z': return JavaType::Kind::Boolean;
    case 'B': return JavaType::Kind::Byte;
    case 'C': return JavaType::Kind::Char;
    case 'S': return JavaType::Kind::Short;
    case 'I': return JavaType::Kind::Int;
    case 'J': return JavaType::Kind::Long;
    case 'F': return JavaType::Kind::Float;
    case 'D': return JavaType::Kind::Double;
    case 'L': return JavaType::Kind::Object;
    case '[': return JavaType::Kind::Array;
    default: return JavaType::Kind::Void;
    }
}

} // namespace

std::optional<JavaType> JavaType::parse(std::string_view descriptor)
{
    // The empty test is needed: an empty text has length 0, which would equal its size and pass.
    if (descriptor.empty() || descriptorLength(descriptor, true) != descriptor.size())
        return std::nullopt;
    return JavaType(kindOf(descriptor.front()), std::string(descriptor));
}

std::string JavaType::className() const
{
    if (m_kind != Kind::Object)
        return {};
    return m_descriptor.substr(1, m_descriptor.size() - 2);
}

JavaType JavaType::element() const
{
    if (m_kind != Kind::Array)
        return JavaType(Kind::Void, "V");
    // Dropping one bracket from a valid array descriptor leaves a valid one, so the optional is
    // always filled: "[[I" gives "[I".
    return *parse(std::string_view(m_descriptor).substr(1));
}

// Compares exact text, so "Ljava/util/LinkedList;" is not a list here.
bool JavaType::isList() const { return m_descriptor == "Ljava/util/ArrayList;" || m_descriptor == "Ljava/util/List;"; }

bool JavaType::isMap() const { return m_descriptor == "Ljava/util/HashMap;" || m_descriptor == "Ljava/util/Map;"; }

std::optional<Signature> Signature::parse(std::string_view text)
{
    if (text.size() < 3 || text.front() != '(')
        return std::nullopt;
    Signature sig;
    size_t i = 1;
    // "(Ljava/lang/String;I)Z" moves i from 1 to 19 to 20, the closing bracket, leaving "Z" as the
    // result.
    while (i < text.size() && text[i] != ')') {
        size_t n = descriptorLength(text.substr(i), false);
        if (n == 0)
            return std::nullopt;
        sig.arguments.push_back(*JavaType::parse(text.substr(i, n)));
        i += n;
    }
    if (i >= text.size())
        return std::nullopt;
    auto result = JavaType::parse(text.substr(i + 1));
    if (!result)
        return std::nullopt;
    sig.result = *result;
    return sig;
}

} // namespace host
