#pragma once

// One call into Java, static (cls) or on an object (object): arguments converted
// from their declared types, the result converted back, every local reference made
// on the way released, and a Java exception cleared, logged and turned into
// nullopt, which the calling rule answers with its fallback.

#include "host/Signature.h"
#include "host/Value.h"

#include <jni.h>

#include <optional>
#include <string_view>
#include <vector>

namespace host::jni {

std::optional<Value> callJava(JNIEnv* env, jclass cls, jobject object, jmethodID method, const Signature& signature,
                              const std::vector<Value>& args, std::string_view context);

} // namespace host::jni
