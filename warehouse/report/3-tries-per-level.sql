-- Tries per level
-- Right and wrong per level, as far as the events tell: the game reports no taps, so a level
-- started again by the same install (after running out of lives, or a relaunch) stands for a
-- failed try; the level funnel shows how many solved it. The first level played after a launch
-- is always started twice (the board lays it out twice), which adds one start per launch.
SELECT level,
       uniqExact(install) AS players,
       count() AS starts,
       count() - uniqExact(install) AS repeated_starts
FROM (SELECT install, toUInt32OrZero(visitParamExtractString(params, 'level')) AS level
      FROM emblemix.events FINAL WHERE event = 'level_start')
WHERE level > 0
GROUP BY level
ORDER BY level
