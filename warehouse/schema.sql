-- The studio's event store. One row per event as the game sends it; a batch sent twice (a game
-- killed before it heard the answer) leaves duplicates that merges fold by event ID, and every
-- report reads through FINAL so it never counts one twice.
CREATE DATABASE IF NOT EXISTS emblemix;

CREATE TABLE IF NOT EXISTS emblemix.events
(
    id String,         -- random per event
    install String,    -- random per install, made at the first launch
    seq UInt64,        -- the install's running number of the event
    event String,
    params String,     -- the event's parameters as a JSON object of text values
    time DateTime,     -- when the game logged it (UTC)
    version String     -- the game's version
)
ENGINE = ReplacingMergeTree
PARTITION BY toDate(time)
ORDER BY id;
