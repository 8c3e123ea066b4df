package com.korvane.test;

import com.korvane.gamekit.FileUtilsExtensions;
import com.korvane.gamekit.StageRenderer;
import com.korvane.utils.AdvertUtils;
import com.korvane.utils.FacebookHelper;
import com.korvane.utils.FitbitHelper;
import com.korvane.utils.GpsUtils;
import com.korvane.utils.MMRHelper;
import com.korvane.utils.PlatformUtils;
import com.korvane.utils.RunkeeperHelper;
import com.korvane.utils.SoundsAndroid;
import com.korvane.utils.TrackingSystems;
import com.korvane.utils.TwitterHelper;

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

    public static void main(String[] args) {
        System.loadLibrary("velora");
        int frames = args.length > 0 ? Integer.parseInt(args[0]) : 300;

        StageRenderer.nativeInit(480, 800);
        for (int i = 0; i < frames; i++) {
            if (i == frames / 3) {
                StageRenderer.nativeTouchesBegin(0, 240f, 400f);
                StageRenderer.nativeTouchesMove(0, 250f, 410f);
                StageRenderer.nativeTouchesEnd(0, 250f, 410f);
                StageRenderer.nativeTouchesBegin(1, 10f, 10f);
                StageRenderer.nativeTouchesCancel(1, 10f, 10f);
            }
            if (i == frames / 2) {
                StageRenderer.nativeOnPause();
                StageRenderer.nativeOnResume();
                // A re-created GL context initialises the renderer again.
                StageRenderer.nativeInit(480, 800);
            }
            StageRenderer.nativeRender();
        }
        check(FileUtilsExtensions.internalPathCalls > 0, "the core asked the host for its writable folder");

        // Every exported callback links and answers a value of its type.
        PlatformUtils.applicationBecameActive();
        PlatformUtils.notifySmthChanged();
        PlatformUtils.isTrainingStarted();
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
