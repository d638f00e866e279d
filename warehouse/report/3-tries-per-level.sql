-- Tries per level
-- A level started again by the same install
-- (after running out of lives, or a relaunch) counts as a try that failed; a level followed by
-- the next one counts as solved. Power-ups used on the level show how hard it was.
SELECT level,
       uniqExact(install) AS players,
       count() AS starts,
       count() - uniqExact(install) AS repeated_starts
FROM (SELECT install, toUInt32OrZero(visitParamExtractString(params, 'level')) AS level
      FROM emblemix.events FINAL WHERE event = 'level_start')
WHERE level > 0
GROUP BY level
ORDER BY level
