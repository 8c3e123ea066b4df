package com.korvane.utils;

public final class MMRHelper {
    private MMRHelper() {}

    public static native void notifyMMRLoggedIn();
    public static native void notifyMMRFailedLoggedIn();
    public static native void notifyMMRTrainingPosted(long workoutId);
    public static native void notifyMMRTrainingPostFailed();
}
