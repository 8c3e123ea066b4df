/*
 * Holds the text keys that connect whoever posts a notification with whoever observes it, so
 * neither side has to include the other. Each constant is an inline pointer, one object for the
 * whole program however many sources include the header. Except for the last, each text equals its
 * constant's name. Keep the texts distinct, since two equal texts would be one notification.
 * Compare a received name as a std::string, because == on two of these pointers compares
 * addresses.
 */
#pragma once

// The names of every notification the app posts or observes, in one place. Posters
// and observers use these constants, never the texts themselves.

inline constexpr const char* POST_PROCESSFINISHED_NOTIFICATION = "POST_PROCESSFINISHED_NOTIFICATION";
inline constexpr const char* APPLICATION_DID_ENTER_FOREGROUND = "APPLICATION_DID_ENTER_FOREGROUND";
// Can be posted with a longer delay than the default through postKvNotificationWithDelay, which
// takes the delay in seconds.
inline constexpr const char* RELOAD_TEXTURES_NOTIFICATION = "RELOAD_TEXTURES_NOTIFICATION";
inline constexpr const char* APP_BECOME_ACTIVE_NOTIFICATION = "APP_BECOME_ACTIVE_NOTIFICATION";
inline constexpr const char* START_TRAINING_NOTIFICATION = "START_TRAINING_NOTIFICATION";
inline constexpr const char* LOCATION_CHANGED_NOTIFICATION = "LOCATION_CHANGED_NOTIFICATION";
// WorkoutJournalKeeper answers this with a check of the engine, so a stage change or the workout's
// end reaches the journal without waiting for its timer.
inline constexpr const char* EXERCISE_PROGRESS_CAN_BE_UPDATED = "EXERCISE_PROGRESS_CAN_BE_UPDATED";
inline constexpr const char* DELETE_ALL_LOGS_NOTIFICATION = "DELETE_ALL_LOGS_NOTIFICATION";
inline constexpr const char* MUSIC_STATE_UPDATED = "MUSIC_STATE_UPDATED";
inline constexpr const char* PLAYER_ITEM_DID_CHANGED = "PLAYER_ITEM_DID_CHANGED";
inline constexpr const char* PLAYER_STATE_DID_CHANGED = "PLAYER_STATE_DID_CHANGED";
inline constexpr const char* FB_PROFILE_UPDATED_NOTIFICATION = "FB_PROFILE_UPDATED_NOTIFICATION";
// Success and failure are separate names, here and in the pairs below, so code waiting for an
// outcome has to observe both.
inline constexpr const char* FB_SHARE_ACHIEVMENT_SUCCESS = "FB_SHARE_ACHIEVMENT_SUCCESS";
inline constexpr const char* FB_SHARE_ACHIEVMENT_FAILED = "FB_SHARE_ACHIEVMENT_FAILED";
inline constexpr const char* FB_SHARE_LOG_SUCCESS = "FB_SHARE_LOG_SUCCESS";
inline constexpr const char* FB_SHARE_LOG_FAILED = "FB_SHARE_LOG_FAILED";
inline constexpr const char* TWITTER_AUTH_STATUS_CHANGED = "TWITTER_AUTH_STATUS_CHANGED";
inline constexpr const char* TWITTER_NOT_LOGGED = "TWITTER_NOT_LOGGED";
inline constexpr const char* TWITTER_PUBLISHED = "TWITTER_PUBLISHED";
inline constexpr const char* TWITTER_PUBLISHED_FAILED = "TWITTER_PUBLISHED_FAILED";
inline constexpr const char* RUNKEEPER_CONNECTED = "RUNKEEPER_CONNECTED";
inline constexpr const char* RUNKEEPER_CONNECT_FAILED = "RUNKEEPER_CONNECT_FAILED";
inline constexpr const char* FITBIT_CONNECTED = "FITBIT_CONNECTED";
inline constexpr const char* FITBIT_CONNECT_FAILED = "FITBIT_CONNECT_FAILED";
inline constexpr const char* MMR_CONNECTED = "MMR_CONNECTED";
inline constexpr const char* MMR_CONNECT_FAILED = "MMR_CONNECT_FAILED";
// The outcome comes first in these posting names, while the connection names above start with the
// service.
inline constexpr const char* SUCCESS_POST_TO_RUNKEEPER = "SUCCESS_POST_TO_RUNKEEPER";
inline constexpr const char* FAILED_POST_TO_RUNKEEPER = "FAILED_POST_TO_RUNKEEPER";
inline constexpr const char* SUCCESS_POST_TO_FITBIT = "SUCCESS_POST_TO_FITBIT";
inline constexpr const char* FAILED_POST_TO_FITBIT = "FAILED_POST_TO_FITBIT";
inline constexpr const char* SUCCESS_POST_TO_MMR = "SUCCESS_POST_TO_MMR";
inline constexpr const char* FAILED_POST_TO_MMR = "FAILED_POST_TO_MMR";
inline constexpr const char* M_POINTS_ACTIVITY_CLOSED = "M_POINTS_ACTIVITY_CLOSED";
inline constexpr const char* APP_BOY_CLOSED_NOTIFICATION = "APP_BOY_CLOSED_NOTIFICATION";
inline constexpr const char* CUSTOM_MORE_APPS_OPEN_EVENT = "CUSTOM_MORE_APPS_OPEN_EVENT";
inline constexpr const char* FULL_SCREEN_ADVERT_CLOSED = "FULL_SCREEN_ADVERT_CLOSED";
// Posted by the engine layer when the drawing context is re-created; nobody observes it.
inline constexpr const char* EVENT_COME_TO_FOREGROUND = "event_come_to_foreground";
