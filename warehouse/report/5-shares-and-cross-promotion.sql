-- Shares and cross-promotion
-- Shares (by where they came from) and the promoted games opened, by name.
SELECT event,
       if(event = 'game_shared', visitParamExtractString(params, 'creative_name'),
          visitParamExtractString(params, 'item_name')) AS what,
       count() AS times, uniqExact(install) AS players
FROM emblemix.events FINAL
WHERE event IN ('Game_Shared', 'game_shared', 'crosspromo')
GROUP BY event, what
ORDER BY event, times DESC
