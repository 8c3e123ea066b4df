#pragma once

// JniObject: a Java object the host handed back (an android.location.Location, a
// player item), held by a global reference so it outlives the call that returned
// it. Instance methods are called by name and signature; a missing method gives
// the neutral value.

#include "host/HostObject.h"
#include "stage/Create.h"

#include <jni.h>

namespace host::jni {

class JniObject : public HostObject {
    STAGE_CREATABLE
public:
    // Null for a null reference.
    static JniObject* create(JNIEnv* env, jobject object) { return stage::create<JniObject>(env, object); }
    ~JniObject() override;

    jobject ref() const { return m_ref; }

    std::optional<Value> invoke(std::string_view method, std::string_view signature,
                                const std::vector<Value>& args) override;

protected:
    JniObject() = default;
    bool init(JNIEnv* env, jobject object);

private:
    jobject m_ref = nullptr;
};

} // namespace host::jni
