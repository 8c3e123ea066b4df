package com.korvane.utils;

import java.util.HashMap;

public final class RunkeeperHelper {
    private RunkeeperHelper() {}

    public static volatile HashMap<?, ?> lastRecord = null;

    public static void publishTrainingToRK(HashMap<?, ?> record) { lastRecord = record; }
    public static HashMap<?, ?> lastPublished() { return lastRecord; }

    public static native void notifyRKLoggedIn();
    public static native void notifyRKFailedLoggedIn();
    public static native void notifyRKTrainingPosted(long workoutId);
    public static native void notifyRKTrainingPostFailed();
}
