-- Tip and quote texts, one table per device language. A quote is the head of the
-- row whose tip_id is the quote id. Opened read-only by the app.

CREATE TABLE en (
    tip_id INTEGER,
    head   TEXT,
    text   TEXT
);
CREATE INDEX en_tip ON en(tip_id);

CREATE TABLE it (
    tip_id INTEGER,
    head   TEXT,
    text   TEXT
);
CREATE INDEX it_tip ON it(tip_id);

CREATE TABLE ko (
    tip_id INTEGER,
    head   TEXT,
    text   TEXT
);
CREATE INDEX ko_tip ON ko(tip_id);

CREATE TABLE fr (
    tip_id INTEGER,
    head   TEXT,
    text   TEXT
);
CREATE INDEX fr_tip ON fr(tip_id);

CREATE TABLE es (
    tip_id INTEGER,
    head   TEXT,
    text   TEXT
);
CREATE INDEX es_tip ON es(tip_id);

CREATE TABLE ch (
    tip_id INTEGER,
    head   TEXT,
    text   TEXT
);
CREATE INDEX ch_tip ON ch(tip_id);

CREATE TABLE de (
    tip_id INTEGER,
    head   TEXT,
    text   TEXT
);
CREATE INDEX de_tip ON de(tip_id);

CREATE TABLE pt (
    tip_id INTEGER,
    head   TEXT,
    text   TEXT
);
CREATE INDEX pt_tip ON pt(tip_id);

CREATE TABLE jp (
    tip_id INTEGER,
    head   TEXT,
    text   TEXT
);
CREATE INDEX jp_tip ON jp(tip_id);

CREATE TABLE ru (
    tip_id INTEGER,
    head   TEXT,
    text   TEXT
);
CREATE INDEX ru_tip ON ru(tip_id);
