package com.korvane.utils;

public final class FitbitHelper {
    private FitbitHelper() {}

    public static native void notifyFitbitLoggedIn();
    public static native void notifyFitbitFailedLoggedIn();
    public static native void notifyFitbitTrainingPosted(long workoutId);
    public static native void notifyFitbitTrainingPostFailed();
}
