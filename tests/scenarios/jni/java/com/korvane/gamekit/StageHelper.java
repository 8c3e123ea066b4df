package com.korvane.gamekit;

/** The engine's helper on the host: the device's language, -Dvelora.lang or English. */
public final class StageHelper {
    private StageHelper() {}

    public static volatile String language = System.getProperty("velora.lang", "en");
    public static volatile int languageCalls = 0;

    public static String getCurrentLanguage() {
        languageCalls++;
        return language;
    }

    public static void setLanguage(String code) { language = code; }
}
