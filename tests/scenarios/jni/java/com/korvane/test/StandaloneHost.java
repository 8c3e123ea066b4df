package com.korvane.test;

import com.korvane.gamekit.FileUtilsExtensions;
import com.korvane.gamekit.StageHelper;
import com.korvane.gamekit.StageRenderer;
import com.korvane.utils.AdvertUtils;
import com.korvane.utils.DateUtils;
import com.korvane.utils.FacebookHelper;
import com.korvane.utils.FitbitHelper;
import com.korvane.utils.GpsUtils;
import com.korvane.utils.MMRHelper;
import com.korvane.utils.PlatformUtils;
import com.korvane.utils.RunkeeperHelper;
import com.korvane.utils.SoundsAndroid;
import com.korvane.utils.TrackingSystems;
import com.korvane.utils.TwitterHelper;

import java.io.File;

/**
 * A host with no C++ of its own: loads libvelora, initialises the renderer, drives
 * frames and touches as a phone's GL thread would, calls every exported callback,
 * and checks that the core called back into the host. Exits non-zero on failure.
 */
public final class StandaloneHost {
    private static int failures = 0;

    private static void check(boolean ok, String what) {
        if (!ok) {
            failures++;
            System.err.println("FAILED: " + what);
        }
    }

    private static final String[] DATABASES = {"qtraining.sqlite", "tips.sqlite", "logdb.sqlite"};
    // The frame interval the test runs with (VELORA_FRAME_DT), so frames are seconds.
    private static final int FPS = 60;

    private static boolean provisioned(File folder) {
        for (String name : DATABASES) {
            File file = new File(folder, name);
            if (!file.isFile() || file.length() == 0) return false;
        }
        return true;
    }

    private static boolean anyDatabase(File folder) {
        for (String name : DATABASES)
            if (new File(folder, name).exists()) return true;
        return false;
    }

    private static void render(double seconds) {
        for (int i = 0; i < (int) Math.round(seconds * FPS); i++) StageRenderer.nativeRender();
    }

    public static void main(String[] args) throws Exception {
        System.loadLibrary("velora");
        File data = new File(FileUtilsExtensions.internalPath);
        // Every run is a first start.
        for (String name : DATABASES) new File(data, name).delete();

        // Before the renderer exists: no workout is loaded, and the getters answer text.
        check(PlatformUtils.isTrainingStarted(), "isTrainingStarted is true before any workout is loaded");
        check("".equals(PlatformUtils.getCurrentStageChanged()), "no stage before any workout");
        String distanceBefore = PlatformUtils.getCurrentDistanceChanged();
        check(distanceBefore != null && distanceBefore.endsWith("KM"), "distance in English before the launch: " + distanceBefore);
        check(PlatformUtils.getCurrentTimeLeftChanged() != null, "getCurrentTimeLeftChanged answers text");

        StageRenderer.nativeInit(480, 800);
        check(StageHelper.languageCalls > 0, "the core asked the host for the device's language");

        // The loader's three seconds: nothing provisioned, the host's loader still up.
        render(2.5);
        check(!anyDatabase(data), "no database is provisioned during the loader's three seconds");
        check(PlatformUtils.removeLoaderCalls == 0, "the host's loader stays during the three seconds");

        // Touches on the loader and on what follows it.
        StageRenderer.nativeTouchesBegin(0, 240f, 400f);
        StageRenderer.nativeTouchesMove(0, 250f, 410f);
        StageRenderer.nativeTouchesEnd(0, 250f, 410f);
        StageRenderer.nativeTouchesBegin(1, 10f, 10f);
        StageRenderer.nativeTouchesCancel(1, 10f, 10f);

        render(1.5);
        check(FileUtilsExtensions.internalPathCalls > 0, "the core asked the host for its writable folder");
        check(provisioned(data), "the three databases are in the writable folder, none empty");
        check(PlatformUtils.removeLoaderCalls == 1, "the host's loader was removed once, not " + PlatformUtils.removeLoaderCalls);

        // The app becomes active: one app run is counted in the stored profile
        // (read from the file by the test that follows this program).
        PlatformUtils.applicationBecameActive();
        render(0.5);

        // The language the host gave is the texts' language.
        String expectedUnit = System.getProperty("velora.unit", "KM");
        String distance = PlatformUtils.getCurrentDistanceChanged();
        check(distance != null && distance.endsWith(expectedUnit),
              "distance in the host's language ends with " + expectedUnit + ": " + distance);

        // Background, the host's clock moves on ten minutes, foreground, and the GL
        // context is re-created as a phone does after a resume.
        StageRenderer.nativeOnPause();
        DateUtils.advance(600);
        StageRenderer.nativeOnResume();
        StageRenderer.nativeInit(480, 800);
        render(4.0);
        check(PlatformUtils.isTrainingStarted(), "still no workout after the trip to the background");
        check(PlatformUtils.removeLoaderCalls == 1, "the loader is not removed again after a resume");
        check(provisioned(data), "the databases are still there after the resume");

        // Callbacks from a thread the host started itself, while frames run here.
        final int[] answers = {0};
        Thread other = new Thread(() -> {
            for (int i = 0; i < 200; i++) {
                PlatformUtils.notifySmthChanged();
                GpsUtils.locationChanged();
                if (PlatformUtils.isTrainingStarted()) answers[0]++;
                if (PlatformUtils.getCurrentTimeLeftChanged() == null) answers[0] = -100000;
            }
        }, "host-ui");
        other.start();
        while (other.isAlive()) StageRenderer.nativeRender();
        other.join();
        render(0.5);
        check(answers[0] == 200, "every call from the host's own thread was answered, got " + answers[0]);

        // Every exported callback links and answers a value of its type.
        PlatformUtils.notifySmthChanged();
        check(PlatformUtils.getCurrentStageChanged() != null, "getCurrentStageChanged answers text");
        check(PlatformUtils.getCurrentDistanceChanged() != null, "getCurrentDistanceChanged answers text");
        check(PlatformUtils.getCurrentTimeLeftChanged() != null, "getCurrentTimeLeftChanged answers text");
        GpsUtils.locationChanged();
        SoundsAndroid.musicChanged();
        FacebookHelper.fbLoggedIn(null, null, null, null);
        FacebookHelper.fbLoggedInEvent();
        FacebookHelper.notifyFBUpdated();
        FacebookHelper.notifySuccessShareAchieve();
        FacebookHelper.notifyFailedToShareAchieve();
        FacebookHelper.notifySuccessShareTrainingLog(1);
        FacebookHelper.notifyFailedToShareTrainingLog();
        check(FacebookHelper.getFBIdentifyer() != null, "getFBIdentifyer answers text");
        check(FacebookHelper.getFBPostAction() != null, "getFBPostAction answers text");
        check(FacebookHelper.getEarnAction() != null, "getEarnAction answers text");
        check(FacebookHelper.getEarnURL() != null, "getEarnURL answers text");
        TwitterHelper.notifyTwitterLoggedIn();
        TwitterHelper.notifyTwitterFailedLoggedIn();
        TwitterHelper.notifyTwitterPostSuccess();
        TwitterHelper.notifyTwitterPostFailed();
        RunkeeperHelper.notifyRKLoggedIn();
        RunkeeperHelper.notifyRKFailedLoggedIn();
        RunkeeperHelper.notifyRKTrainingPosted(1L);
        RunkeeperHelper.notifyRKTrainingPostFailed();
        FitbitHelper.notifyFitbitLoggedIn();
        FitbitHelper.notifyFitbitFailedLoggedIn();
        FitbitHelper.notifyFitbitTrainingPosted(1L);
        FitbitHelper.notifyFitbitTrainingPostFailed();
        MMRHelper.notifyMMRLoggedIn();
        MMRHelper.notifyMMRFailedLoggedIn();
        MMRHelper.notifyMMRTrainingPosted(1L);
        MMRHelper.notifyMMRTrainingPostFailed();
        TrackingSystems.achievmentDismissed();
        TrackingSystems.appboyDismissed();
        AdvertUtils.fullScreenDissmised();
        PlatformUtils.deleteAllLogs();
        PlatformUtils.startTraining();

        // More frames after the callbacks: whatever they scheduled runs here.
        for (int i = 0; i < 30; i++) StageRenderer.nativeRender();

        if (failures > 0) {
            System.err.println(failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println("standalone Java host: ok");
    }
}
