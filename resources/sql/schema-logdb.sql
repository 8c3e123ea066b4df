-- The user's data: workout history, achievements, profile, music choice, Facebook
-- profile, connected services, published workouts and promoted apps. The only file
-- the app writes. user_profile, music and fb_data are updated without a row
-- condition, so each holds exactly one row (init-logdb.sql).

CREATE TABLE traininglog (
    id              INTEGER PRIMARY KEY AUTOINCREMENT,
    training_id     INTEGER,  -- workingdays.id
    timestamp       REAL,
    distance        INTEGER,  -- metres
    duration        INTEGER,  -- seconds
    training_type   INTEGER,
    competedPercent REAL,  -- 0 to 100
    sequenceNum     INTEGER,  -- workingdays.sequencenum
    deleted         INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX traininglog_visible ON traininglog(deleted, timestamp);

CREATE TABLE exerciselog (
    id            INTEGER PRIMARY KEY AUTOINCREMENT,
    traininglogid INTEGER,  -- traininglog.id
    exerciseid    INTEGER,  -- exercises.id
    exercisetype  INTEGER,
    duration      INTEGER,  -- seconds
    distance      INTEGER,  -- metres
    repeats       INTEGER
);
CREATE INDEX exerciselog_training ON exerciselog(traininglogid);

-- Point ids are referenced by nothing, so they go without AUTOINCREMENT's
-- bookkeeping on each of the thousands of rows a workout adds.
CREATE TABLE gpslog (
    id                   INTEGER PRIMARY KEY,
    exerciselogid        INTEGER,  -- exerciselog.id
    longitude            REAL,
    latitude             REAL,
    timestamp            REAL,
    distancefromprevious REAL,  -- metres
    speed                REAL,
    atitude              REAL  -- the altitude
);
CREATE INDEX gpslog_exercise ON gpslog(exerciselogid, timestamp);

CREATE TABLE achievments_recieved (
    workout_id       INTEGER,  -- workingdays.id
    achieve_recieved INTEGER,  -- 1 silver, 2 gold
    golden_shared    INTEGER DEFAULT 0,
    silver_shared    INTEGER DEFAULT 0
);
CREATE INDEX achievments_workout ON achievments_recieved(workout_id);

CREATE TABLE user_profile (
    app_runs                 INTEGER DEFAULT 0,
    share_map                INTEGER DEFAULT 1,
    facebook_autopost        INTEGER DEFAULT 0,
    rated_app                INTEGER DEFAULT 0,
    congratsShown            INTEGER DEFAULT 0,
    mpoints_center_suggested INTEGER DEFAULT 0,
    outdoor                  INTEGER DEFAULT 1,
    gps_on                   INTEGER DEFAULT 1,
    volume_progress          INTEGER DEFAULT 80,
    metric_system            INTEGER DEFAULT -1,  -- 1 metric, 0 imperial, -1 device locale
    language                 TEXT,
    timezone                 TEXT
);

CREATE TABLE music (
    current_playing INTEGER DEFAULT 0,
    artist_id       TEXT,
    artist_name     TEXT,
    playlist_id     TEXT,
    playlist_name   TEXT,
    is_album        INTEGER DEFAULT 0,
    shuffle_albums  INTEGER DEFAULT 0,
    last_modified   TEXT
);

CREATE TABLE fb_data (
    fb_id    TEXT,
    fb_name  TEXT,
    e_mail   TEXT,
    birthday TEXT
);

CREATE TABLE connectedNetworks (
    networkId INTEGER
);

CREATE TABLE sharedLog (
    trlog_id    INTEGER,  -- traininglog.id
    soc_network INTEGER
);
CREATE INDEX sharedLog_network ON sharedLog(soc_network, trlog_id);

CREATE TABLE more_apps (
    appId  TEXT NOT NULL UNIQUE,
    viewed INTEGER NOT NULL DEFAULT 0
);
