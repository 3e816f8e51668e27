-- The kept states are read by item and day; the index by item alone is a
-- prefix of the new one.
DROP INDEX IF EXISTS IX_ZQStkCheckpoint_Item;
