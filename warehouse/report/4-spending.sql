-- Power-ups spent
-- Bombs and magnifiers used, by item.
SELECT visitParamExtractString(params, 'item_name') AS item, count() AS used, uniqExact(install) AS players
FROM emblemix.events FINAL
WHERE event = 'spend_virtual_currency'
GROUP BY item
ORDER BY used DESC
