package com.korvane.utils;

import java.util.HashMap;

public final class SoundsAndroid {
    private SoundsAndroid() {}

    public static volatile String lastSound = null;
    public static volatile String lastSecondSound = null;
    public static volatile int lastVolume = -1;

    public static void playSound(String name, String second, int volume) {
        lastSound = name;
        lastSecondSound = second;
        lastVolume = volume;
    }

    /** Garbage on purpose: a null entry and a map without "name". */
    public static HashMap[] getPlaylists() {
        HashMap<String, Object> good = new HashMap<>();
        good.put("id", "7");
        good.put("name", "Morning run 🏃");
        HashMap<String, Object> nameless = new HashMap<>();
        nameless.put("id", "8");
        return new HashMap[] {good, null, nameless};
    }

    public static HashMap[] getArtists() { return null; }
    public static String getSongName(boolean external) { return null; }

    /** Four bytes short of the 2 x 2 RGBA picture asked for. */
    public static byte[] getAlbumImage(boolean external, int width, int height) {
        return new byte[width * height * 4 - 4];
    }

    public static native void musicChanged();
}
