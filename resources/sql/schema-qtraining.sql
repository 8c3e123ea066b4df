-- The training plan: plan days, their stages, voice-cue sounds and the tips linked
-- to each plan day. Opened read-only by the app.

CREATE TABLE workingdays (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    week        INTEGER,  -- zero-based
    day         INTEGER,  -- zero-based
    sequencenum INTEGER,  -- position of the day within its plan
    shortdesc   TEXT,
    trainingtype INTEGER,
    tip_id      INTEGER,
    quoute_id   INTEGER,
    achieve_id  INTEGER
);
CREATE INDEX workingdays_type_seq ON workingdays(trainingtype, sequencenum);

CREATE TABLE exercises (
    id            INTEGER PRIMARY KEY AUTOINCREMENT,
    training_id   INTEGER,  -- workingdays.id
    exercise_type INTEGER,
    sequence_num  INTEGER,
    duration      INTEGER,  -- seconds
    distance      INTEGER,  -- metres
    repeats       INTEGER,
    short_desc    TEXT,
    soundGroup    INTEGER
);
CREATE INDEX exercises_training ON exercises(training_id, sequence_num);

CREATE TABLE sounds (
    action_id INTEGER,  -- the sound kind
    sound_id  INTEGER  -- one recording that may be played for it
);
CREATE INDEX sounds_action ON sounds(action_id);

CREATE TABLE ex_to_tips (
    work_id  INTEGER,  -- workingdays.id
    tip_id   INTEGER,
    sequence INTEGER  -- display order
);
CREATE INDEX ex_to_tips_work ON ex_to_tips(work_id, sequence);
