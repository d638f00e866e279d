-- Day-1 and day-7 return
-- Of the installs first seen on a day, how many played again the next
-- day and seven days later.
SELECT first_day,
       count() AS new_players,
       countIf(has(days, first_day + 1)) AS day1_returned,
       countIf(has(days, first_day + 7)) AS day7_returned
FROM
(
    SELECT install, min(toDate(time)) AS first_day, groupUniqArray(toDate(time)) AS days
    FROM emblemix.events FINAL
    GROUP BY install
)
GROUP BY first_day
ORDER BY first_day
