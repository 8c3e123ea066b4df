package com.korvane.utils;

public final class TrackingSystems {
    private TrackingSystems() {}

    public static native void achievmentDismissed();
    public static native void appboyDismissed();
}
