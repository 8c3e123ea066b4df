#pragma once

// Conversion between host::Value and Java values, guided by the JNI type of each
// argument and result: strings as real UTF-8 both ways (through UTF-16, so
// characters outside the BMP survive), byte arrays, arrays of numbers, strings and
// maps, HashMap and ArrayList, boxed numbers, and any other object as a host object.
// A value that does not fit its declared type crosses as null (objects) or 0
// (numbers), with a log line; array lengths are always the array's real length.

#include "host/Signature.h"
#include "host/Value.h"

#include <jni.h>

#include <optional>
#include <string>
#include <string_view>

namespace host::jni {

// A new local java.lang.String; null (nothing pending) when it cannot be made.
jstring newString(JNIEnv* env, std::string_view utf8);
// nullopt for a null reference.
std::optional<std::string> stringOf(JNIEnv* env, jstring text);

// One argument for a call: out holds a primitive or a new local reference.
void toJava(JNIEnv* env, const JavaType& type, const Value& value, jvalue& out, std::string_view context);
// A result or a value read from Java; a null reference gives a null Value.
Value fromJava(JNIEnv* env, const JavaType& type, jobject object, std::string_view context);

// Values of no declared type (map entries, list items, Object): boxed numbers,
// strings, byte arrays, lists and maps; any other object becomes a host object.
jobject boxed(JNIEnv* env, const Value& value, std::string_view context, int depth = 0);
Value unboxed(JNIEnv* env, jobject object, std::string_view context, int depth = 0);

// Drops the cached classes of the conversions (with forgetCaches).
void forgetConversionClasses(JNIEnv* env);

} // namespace host::jni
