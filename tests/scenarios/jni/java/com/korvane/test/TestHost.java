package com.korvane.test;

import com.korvane.utils.FacebookHelper;
import com.korvane.utils.PlatformUtils;
import com.korvane.utils.RunkeeperHelper;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;

/** Host methods and helpers the C++ JNI tests call. */
public final class TestHost {
    private TestHost() {}

    public static void loadCore() { System.loadLibrary("velora"); }

    // Callbacks from threads other than the one drawing frames, as a phone's host makes them.
    private static volatile Thread callbackThread = null;
    public static volatile int wrongAnswers = 0;
    public static void fireCallbacks(int count) {
        for (int i = 0; i < count; i++) {
            PlatformUtils.notifySmthChanged();
            if (!"01:15".equals(PlatformUtils.getCurrentTimeLeftChanged())) wrongAnswers++;
        }
    }
    public static void startCallbackThread(final int count) {
        Thread t = new Thread(() -> fireCallbacks(count), "host-callbacks");
        callbackThread = t;
        t.start();
    }
    public static boolean callbackThreadDone() {
        Thread t = callbackThread;
        return t == null || !t.isAlive();
    }
    public static int wrongAnswers() { return wrongAnswers; }

    // Lists inside lists, levels deep.
    public static ArrayList<Object> nested(int levels) {
        ArrayList<Object> outer = new ArrayList<>();
        ArrayList<Object> at = outer;
        for (int i = 1; i < levels; i++) {
            ArrayList<Object> inner = new ArrayList<>();
            at.add(inner);
            at = inner;
        }
        return outer;
    }

    // A list that holds itself twice: two references, an endless tree.
    public static ArrayList<Object> selfTwice() {
        ArrayList<Object> list = new ArrayList<>();
        list.add(list);
        list.add(list);
        return list;
    }

    // Text both ways.
    public static String echo(String s) { return s; }
    public static int codePointCount(String s) { return s == null ? -1 : s.codePointCount(0, s.length()); }
    public static String cjkAndEmoji() { return "跑步 5 公里 🏃‍♀️ Grüße"; }
    public static String nothing() { return null; }

    // Arrays.
    public static int sumInts(int[] values) { return values == null ? -1 : Arrays.stream(values).sum(); }
    public static byte[] reverse(byte[] bytes) {
        if (bytes == null) return null;
        byte[] out = new byte[bytes.length];
        for (int i = 0; i < bytes.length; i++) out[i] = bytes[bytes.length - 1 - i];
        return out;
    }
    public static String[] names() { return new String[] {"Ann", "李", "🎉", null}; }
    public static String joinNames(String[] names) { return names == null ? "null" : String.join("+", Arrays.asList(names)); }
    public static double[] scaled(double[] values, double factor) {
        double[] out = values.clone();
        for (int i = 0; i < out.length; i++) out[i] *= factor;
        return out;
    }
    public static float[] floats() { return new float[] {0.5f, -2.25f}; }
    public static long[] longs() { return new long[] {1L << 40, -1L}; }
    public static int[] noInts() { return null; }

    // Collections and boxing.
    public static ArrayList<Object> mixed() {
        ArrayList<Object> list = new ArrayList<>();
        list.add("a");
        list.add(1);
        list.add(2L);
        list.add(1.5);
        list.add(true);
        list.add(null);
        HashMap<String, Object> inner = new HashMap<>();
        inner.put("k", "v");
        inner.put("n", (short) 3);
        list.add(inner);
        list.add(new int[] {4, 5});
        return list;
    }

    public static HashMap<Object, Object> oddKeys() {
        HashMap<Object, Object> map = new HashMap<>();
        map.put(7, "seven");
        map.put(null, "nobody");
        map.put("self", map);
        return map;
    }

    /** What Java received, in a form C++ can compare: types and values, keys sorted. */
    public static String describe(Object value) {
        if (value == null) return "null";
        if (value instanceof Map) {
            StringBuilder b = new StringBuilder("{");
            for (Map.Entry<?, ?> e : new TreeMap<Object, Object>((Map<?, ?>) value).entrySet()) {
                if (b.length() > 1) b.append(", ");
                b.append(e.getKey()).append('=').append(describe(e.getValue()));
            }
            return b.append('}').toString();
        }
        if (value instanceof List) {
            StringBuilder b = new StringBuilder("[");
            for (Object o : (List<?>) value) {
                if (b.length() > 1) b.append(", ");
                b.append(describe(o));
            }
            return b.append(']').toString();
        }
        if (value instanceof byte[]) return "byte[" + ((byte[]) value).length + "]";
        return value.getClass().getSimpleName() + ":" + value;
    }

    public static void setLastLocation(double latitude, double longitude, double altitude, long time) {
        com.korvane.utils.GpsUtils.last = new android.location.Location(latitude, longitude, altitude, time);
    }

    public static int throwing() { throw new IllegalArgumentException("bad host state"); }

    /** Calls into the core the way a host does, and reports what came back. */
    public static String fireCallbacks() {
        PlatformUtils.startTraining();
        boolean started = PlatformUtils.isTrainingStarted();
        String stage = PlatformUtils.getCurrentStageChanged();
        double scale = FacebookHelper.fbLoggedIn("42", null, "ann@例え.jp", "🎂");
        RunkeeperHelper.notifyRKTrainingPosted(5000000000L);
        FacebookHelper.notifySuccessShareTrainingLog(12);
        return started + "|" + stage + "|" + stage.codePointCount(0, stage.length()) + "|" + scale;
    }
}
