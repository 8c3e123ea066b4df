package com.korvane.utils;

public final class AdvertUtils {
    private AdvertUtils() {}

    public static native void fullScreenDissmised();
}
