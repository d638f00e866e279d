-- Level funnel
-- How many installs reached each level, how many solved it (went on to the
-- next one) and how many stopped there (it is the furthest they reached).
SELECT level, reached, solved, reached - solved AS stopped_here
FROM
(
    SELECT level, uniqExact(install) AS reached
    FROM (SELECT install, toUInt32OrZero(visitParamExtractString(params, 'level')) AS level
          FROM emblemix.events FINAL WHERE event = 'level_start')
    WHERE level > 0
    GROUP BY level
)
ANY LEFT JOIN
(
    SELECT toUInt32(next - 1) AS level, uniqExact(install) AS solved
    FROM (SELECT install, toUInt32OrZero(visitParamExtractString(params, 'level')) AS next
          FROM emblemix.events FINAL WHERE event = 'level_start')
    WHERE next > 1
    GROUP BY level
) USING level
ORDER BY level
