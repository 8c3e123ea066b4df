package com.korvane.utils;

public final class FacebookHelper {
    private FacebookHelper() {}

    public static boolean isSessionOpened() { throw new IllegalStateException("session store is broken"); }

    public static native double fbLoggedIn(String id, String name, String email, String birthday);
    public static native void fbLoggedInEvent();
    public static native void notifyFBUpdated();
    public static native void notifySuccessShareAchieve();
    public static native void notifyFailedToShareAchieve();
    public static native void notifySuccessShareTrainingLog(int workoutId);
    public static native void notifyFailedToShareTrainingLog();
    public static native String getFBIdentifyer();
    public static native String getFBPostAction();
    public static native String getEarnAction();
    public static native String getEarnURL();
}
