-- Indexes on the very columns of another index of the table (most of them the
-- unique number index): each one more to write on every save, and none read.
DROP INDEX IF EXISTS IX_ZQPurchaseOrder_DocNo;
DROP INDEX IF EXISTS IX_ZQAPInvoice_DocNo;
DROP INDEX IF EXISTS IX_ZQReqConfirm_DocNo;
DROP INDEX IF EXISTS IX_ZQStkRequest_DocNo;
DROP INDEX IF EXISTS ZQAPDepositSpecial_DocNo;
DROP INDEX IF EXISTS ZQAPReturnDepSpecial_DocNo;
DROP INDEX IF EXISTS ZQStkRefund_DocNo;
DROP INDEX IF EXISTS ZQDebitNote2_DocNo;
