-- Players per day
-- The installs that logged anything that day (UTC).
SELECT toDate(time) AS day, uniqExact(install) AS players, count() AS events
FROM emblemix.events FINAL
GROUP BY day
ORDER BY day
