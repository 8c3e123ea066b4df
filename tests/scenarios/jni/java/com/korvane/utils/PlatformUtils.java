package com.korvane.utils;

public final class PlatformUtils {
    private PlatformUtils() {}

    public static volatile int removeLoaderCalls = 0;

    public static void removeLoader() { removeLoaderCalls++; }

    public static native void applicationBecameActive();
    public static native void startTraining();
    public static native boolean isTrainingStarted();
    public static native void notifySmthChanged();
    public static native String getCurrentStageChanged();
    public static native String getCurrentDistanceChanged();
    public static native String getCurrentTimeLeftChanged();
    public static native void deleteAllLogs();
}
