-- Indexes on the very columns of another index of the table (most of them the
-- unique number index): each one more to write on every save, and none read.
DROP INDEX IF EXISTS ZQPaymentSub_DocNoLookup;
DROP INDEX IF EXISTS ZQAPInvBalance_DocNo;
DROP INDEX IF EXISTS ZQARInvBalance_DocNo;
DROP INDEX IF EXISTS ZQAPOtherDebt_DocNo;
DROP INDEX IF EXISTS ZQAROtherDebt_DocNo;
