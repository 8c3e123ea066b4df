// The engine's native entry points on com.korvane.gamekit.StageRenderer, the host's
// renderer: static native methods that only convert and call exports/StageRenderer.h.

#include "host/exports/StageRenderer.h"

#include <jni.h>

extern "C" {

// The JVM binds this function by its exported name, built from Java_, the package and class with
// underscores for dots, and the method name. Renaming either side alone breaks the link at the
// first call. The jclass parameter is there because the Java method is static.
JNIEXPORT void JNICALL Java_com_korvane_gamekit_StageRenderer_nativeInit(JNIEnv*, jclass, jint width, jint height)
{
    exports::StageRenderer::nativeInit(width, height);
}

// Runs directly on the thread that Java calls from; nothing is queued or handed over here.
JNIEXPORT void JNICALL Java_com_korvane_gamekit_StageRenderer_nativeRender(JNIEnv*, jclass)
{
    exports::StageRenderer::nativeRender();
}

JNIEXPORT void JNICALL Java_com_korvane_gamekit_StageRenderer_nativeOnPause(JNIEnv*, jclass)
{
    exports::StageRenderer::nativeOnPause();
}

JNIEXPORT void JNICALL Java_com_korvane_gamekit_StageRenderer_nativeOnResume(JNIEnv*, jclass)
{
    exports::StageRenderer::nativeOnResume();
}

// The id and coordinates are passed on unchanged, with no scaling or axis flip, and so it is for
// move, end and cancel.
JNIEXPORT void JNICALL Java_com_korvane_gamekit_StageRenderer_nativeTouchesBegin(JNIEnv*, jclass, jint id, jfloat x,
                                                                                 jfloat y)
{
    exports::StageRenderer::nativeTouchesBegin(id, x, y);
}

JNIEXPORT void JNICALL Java_com_korvane_gamekit_StageRenderer_nativeTouchesMove(JNIEnv*, jclass, jint id, jfloat x,
                                                                                jfloat y)
{
    exports::StageRenderer::nativeTouchesMove(id, x, y);
}

JNIEXPORT void JNICALL Java_com_korvane_gamekit_StageRenderer_nativeTouchesEnd(JNIEnv*, jclass, jint id, jfloat x,
                                                                               jfloat y)
{
    exports::StageRenderer::nativeTouchesEnd(id, x, y);
}

// Kept apart from the end entry point so that the engine can tell an aborted touch from a lifted
// one.
JNIEXPORT void JNICALL Java_com_korvane_gamekit_StageRenderer_nativeTouchesCancel(JNIEnv*, jclass, jint id, jfloat x,
                                                                                  jfloat y)
{
    exports::StageRenderer::nativeTouchesCancel(id, x, y);
}

} // extern "C"
