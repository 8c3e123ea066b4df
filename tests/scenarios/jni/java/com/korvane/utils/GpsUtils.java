package com.korvane.utils;

import android.location.Location;

public final class GpsUtils {
    private GpsUtils() {}

    public static volatile Location last = null;

    public static boolean GPSEnabled() { return false; }
    public static float getLocationAccuracy() { return 8.5f; }
    public static Location getLastLocation() { return last; }

    /** Not a geodesic: a plain sum the test can check exactly. */
    public static float calculateDistance(double lat1, double lon1, double lat2, double lon2) {
        return (float) (lat1 + lon1 * 10 + lat2 * 100 + lon2 * 1000);
    }

    public static native void locationChanged();
}
