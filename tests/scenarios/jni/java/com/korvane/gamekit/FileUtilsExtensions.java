package com.korvane.gamekit;

import java.io.File;

/** The writable folder of the test host: -Dvelora.data, else a folder under java.io.tmpdir. */
public final class FileUtilsExtensions {
    private FileUtilsExtensions() {}

    public static volatile int internalPathCalls = 0;
    public static volatile String internalPath =
        System.getProperty("velora.data", new File(System.getProperty("java.io.tmpdir"), "velora-java-host").getPath());

    public static String getInternalPath() {
        internalPathCalls++;
        new File(internalPath).mkdirs();
        return internalPath;
    }

    public static boolean fileExistsAtPath(String path) {
        return path != null && new File(path).exists();
    }
}
