/*
 * Checks the parser for JNI method signatures and the neutral result derived from them, which
 * stands in when a host call has no answer. One table lists a signature with its argument
 * descriptors, its return descriptor and its neutral value, and two tests walk it: one compares
 * the parsed parts, the other the neutral value. Separate tests look into nested array types and
 * at texts the parser must refuse.
 */
#include "host/Bridge.h"
#include "host/Signature.h"

#include <gtest/gtest.h>

namespace {

// One signature taken apart by hand. Argument and result texts are full descriptors, so a class
// keeps its leading L and closing semicolon.
struct SignatureCase {
    const char* signature;
    std::vector<std::string> arguments;
    std::string result;
    host::Value neutral;
};

// Every signature the app's host calls use, with its parts and its neutral result.
const std::vector<SignatureCase>& appSignatures()
{
    using V = host::Value;
    // Neutral values follow the return type: false or zero for primitives, an empty text for
    // String, empty bytes for [B, an empty list for an array of maps, and null for void and other
    // objects.
    static const std::vector<SignatureCase> cases = {
        {"()V", {}, "V", V()},
        {"()Z", {}, "Z", V(false)},
        {"()D", {}, "D", V(0.0)},
        {"()F", {}, "F", V(0.0f)},
        {"()I", {}, "I", V(0)},
        {"()J", {}, "J", V(int64_t{0})},
        {"()Ljava/lang/String;", {}, "Ljava/lang/String;", V(std::string())},
        {"()Landroid/location/Location;", {}, "Landroid/location/Location;", V()},
        {"()[Ljava/util/HashMap;", {}, "[Ljava/util/HashMap;", V(V::List{})},
        {"(I)V", {"I"}, "V", V()},
        {"(Z)V", {"Z"}, "V", V()},
        {"(Z)Ljava/lang/String;", {"Z"}, "Ljava/lang/String;", V(std::string())},
        {"(D)Ljava/lang/String;", {"D"}, "Ljava/lang/String;", V(std::string())},
        {"(DI)Ljava/lang/String;", {"D", "I"}, "Ljava/lang/String;", V(std::string())},
        {"(DDDD)F", {"D", "D", "D", "D"}, "F", V(0.0f)},
        {"(DDDI)V", {"D", "D", "D", "I"}, "V", V()},
        {"(DDDDIIIZ)V", {"D", "D", "D", "D", "I", "I", "I", "Z"}, "V", V()},
        {"(ZII)[B", {"Z", "I", "I"}, "[B", V(V::Bytes{})},
        {"([BIII)[B", {"[B", "I", "I", "I"}, "[B", V(V::Bytes{})},
        {"(Ljava/lang/String;)V", {"Ljava/lang/String;"}, "V", V()},
        {"(Ljava/lang/String;)Z", {"Ljava/lang/String;"}, "Z", V(false)},
        {"(Ljava/lang/String;Z)V", {"Ljava/lang/String;", "Z"}, "V", V()},
        {"(Ljava/lang/String;)[Ljava/util/HashMap;", {"Ljava/lang/String;"}, "[Ljava/util/HashMap;", V(V::List{})},
        {"(Ljava/lang/String;Ljava/lang/String;)V", {"Ljava/lang/String;", "Ljava/lang/String;"}, "V", V()},
        {"(Ljava/lang/String;Ljava/lang/String;I)V", {"Ljava/lang/String;", "Ljava/lang/String;", "I"}, "V", V()},
        {"(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         {"Ljava/lang/String;", "Ljava/lang/String;", "Ljava/lang/String;"},
         "V",
         V()},
        {"(Ljava/lang/String;DDD)V", {"Ljava/lang/String;", "D", "D", "D"}, "V", V()},
        {"(ZLjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
         "Ljava/lang/String;Ljava/lang/String;DDD)V",
         {"Z", "Ljava/lang/String;", "Ljava/lang/String;", "Ljava/lang/String;", "Ljava/lang/String;",
          "Ljava/lang/String;", "Ljava/lang/String;", "Ljava/lang/String;", "D", "D", "D"},
         "V",
         V()},
        {"(Ljava/util/HashMap;)V", {"Ljava/util/HashMap;"}, "V", V()},
        {"(Ljava/lang/Object;)Ljava/lang/Object;", {"Ljava/lang/Object;"}, "Ljava/lang/Object;", V()},
    };
    return cases;
}

TEST(HostSignature, EveryAppSignatureParsesIntoItsParts)
{
    for (auto& c : appSignatures()) {
        SCOPED_TRACE(c.signature);
        auto sig = host::Signature::parse(c.signature);
        // Ends the test here if parsing failed, since the lines below read through the optional.
        ASSERT_TRUE(sig.has_value());
        std::vector<std::string> args;
        // Descriptors are rebuilt from the parsed types and compared as a whole list, so a wrong
        // count or order fails too. "(DI)Ljava/lang/String;" must give "D" then "I".
        for (auto& a : sig->arguments)
            args.push_back(a.descriptor());
        EXPECT_EQ(args, c.arguments);
        EXPECT_EQ(sig->result.descriptor(), c.result);
    }
}

TEST(HostSignature, NeutralResultFollowsTheReturnType)
{
    for (auto& c : appSignatures()) {
        SCOPED_TRACE(c.signature);
        host::Value neutral = host::neutralResult(c.signature);
        EXPECT_EQ(neutral, c.neutral);
        // The type is compared apart from the value, so a zero of the wrong numeric kind is caught
        // even if the two compare equal.
        EXPECT_EQ(neutral.type(), c.neutral.type());
    }
}

TEST(HostSignature, TypesKnowTheirKindClassAndElement)
{
    auto sig = host::Signature::parse("([BLjava/util/HashMap;[[I)[Ljava/lang/String;");
    ASSERT_TRUE(sig);
    ASSERT_EQ(sig->arguments.size(), 3u);
    EXPECT_TRUE(sig->arguments[0].isByteArray());
    EXPECT_EQ(sig->arguments[0].element().kind(), host::JavaType::Kind::Byte);
    EXPECT_TRUE(sig->arguments[1].isMap());
    EXPECT_EQ(sig->arguments[1].className(), "java/util/HashMap");
    EXPECT_EQ(sig->arguments[2].element().descriptor(), "[I");
    EXPECT_EQ(sig->arguments[2].element().element().kind(), host::JavaType::Kind::Int);
    EXPECT_EQ(sig->result.kind(), host::JavaType::Kind::Array);
    EXPECT_TRUE(sig->result.element().isString());
    // An array has no class name of its own, even when its element is a class.
    EXPECT_TRUE(sig->result.className().empty());
}

TEST(HostSignature, MalformedSignaturesAreRefused)
{
    // Among the cases: void as an argument or array element, a bracket with no element, a class
    // with an empty name, no semicolon or dots for slashes, and stray text or spaces around a
    // valid signature. The whole text must match, not just its start.
    for (const char* bad : {"", "V", "()", "(", ")V", "(I", "(I)", "(V)V", "()VV", "(L;)V", "(Ljava/lang/String)V",
                            "()[V", "(X)V", "()Ljava.lang.String;", "(I)[", "()I ", " ()I", "(Ljava/lang/String;"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(host::Signature::parse(bad).has_value());
        // A refused signature gives null, as "()V" does too, so null alone doesn't show that a
        // signature was malformed.
        EXPECT_TRUE(host::neutralResult(bad).isNull());
    }
}

} // namespace
