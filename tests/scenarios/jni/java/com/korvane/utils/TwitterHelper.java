package com.korvane.utils;

public final class TwitterHelper {
    private TwitterHelper() {}

    public static native void notifyTwitterLoggedIn();
    public static native void notifyTwitterFailedLoggedIn();
    public static native void notifyTwitterPostSuccess();
    public static native void notifyTwitterPostFailed();
}
