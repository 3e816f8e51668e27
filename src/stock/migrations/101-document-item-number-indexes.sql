-- The indexes of a document's lines by item gave way to those by item and
-- number (the stock schema makes them), which the costing's look-up of the
-- lowest number of an item's lines in a document reads in one step.
DROP INDEX IF EXISTS IX_ZQFinishGoodsSub_DocItem;
DROP INDEX IF EXISTS IX_ZQStkIssueSub_DocItem;
DROP INDEX IF EXISTS IX_ZQStkAdjustSub_DocItem;
DROP INDEX IF EXISTS IX_ZQCreditNoteSub_DocItem;
DROP INDEX IF EXISTS IX_ZQDebitNoteSub1_DocItem;
DROP INDEX IF EXISTS IX_ZQDebitNoteSub2_DocItem;
DROP INDEX IF EXISTS IX_ZQStkBalanceSub_DocItem;
DROP INDEX IF EXISTS IX_ZQStkIssRetSub_DocItem;
DROP INDEX IF EXISTS IX_ZQStkTransfSub3_DocItem;
-- The sales lines' index by document is the first part of theirs: no planner
-- of a small table prefers it to theirs for the costing's look-up any more.
DROP INDEX IF EXISTS IX_ZQArInvoiceSub_DocNo;
