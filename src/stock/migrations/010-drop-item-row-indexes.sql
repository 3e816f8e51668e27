-- The indexes of an item's lines by number alone, replaced by those by number
-- and day (schema-engine.sql): each one more to write on every save, and none
-- read.
DROP INDEX IF EXISTS IX_ZQArInvoiceSub_ItemRow;
DROP INDEX IF EXISTS IX_ZQAPInvoiceSub_ItemRow;
DROP INDEX IF EXISTS IX_ZQStkRefundSub_ItemRow;
DROP INDEX IF EXISTS IX_ZQStkAdjustSub_ItemRow;
DROP INDEX IF EXISTS IX_ZQStkIssueSub_ItemRow;
DROP INDEX IF EXISTS IX_ZQFinishGoodsSub_ItemRow;
DROP INDEX IF EXISTS IX_ZQCreditNoteSub_ItemRow;
DROP INDEX IF EXISTS IX_ZQDebitNoteSub1_ItemRow;
DROP INDEX IF EXISTS IX_ZQDebitNoteSub2_ItemRow;
DROP INDEX IF EXISTS IX_ZQStkBalanceSub_ItemRow;
DROP INDEX IF EXISTS IX_ZQStkIssRetSub_ItemRow;
DROP INDEX IF EXISTS IX_ZQStkTransfSub3_ItemRow;
