package com.korvane.utils;

/** The host's clock: starts at a fixed day and moves only when the test says so. */
public final class DateUtils {
    private DateUtils() {}

    public static volatile double now = 1700000000.0;
    public static volatile int calls = 0;

    public static double getCurrentDate() {
        calls++;
        return now;
    }

    public static void advance(double seconds) { now += seconds; }
}
