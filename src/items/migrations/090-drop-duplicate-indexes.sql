-- Indexes on the very columns of another index of the table (most of them the
-- unique number index): each one more to write on every save, and none read.
DROP INDEX IF EXISTS IX_ZQFinishGoodsSub_Item;
DROP INDEX IF EXISTS IX_ZQStkIssueSub_Item;
