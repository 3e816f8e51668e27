-- A year end of an earlier version cleared bills with their lines and kept
-- no record of what they moved of the items it brought into the new year,
-- so the stock at a day of the closed year counted only the lines left. Each
-- such opening is listed; the log-on that runs this upgrade keeps, from the
-- opening and the lines left, what the cleared bills moved (ZQStkCleared).
INSERT INTO ZQStkOpeningUntraced (ItemCode, OpenDate)
SELECT o.ItemCode, o.OpenDate FROM ZQStkOpening o
WHERE o.IsPlace = 0
  AND NOT EXISTS (SELECT 1 FROM ZQStkCleared c WHERE c.ItemCode = o.ItemCode AND c.OpenDate = o.OpenDate);
