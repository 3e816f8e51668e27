-- Indexes on the very columns of another index of the table (most of them the
-- unique number index): each one more to write on every save, and none read.
DROP INDEX IF EXISTS IX_ZQArInvoice_DocNo;
DROP INDEX IF EXISTS IX_ZQSaleOrder_DocNo;
DROP INDEX IF EXISTS IX_ZQDeliveryOrder_DocNo;
DROP INDEX IF EXISTS IX_ZQQuotation_DocNo;
DROP INDEX IF EXISTS ZQCreditNote_DocNo;
DROP INDEX IF EXISTS ZQDebitNote1_DocNo;
DROP INDEX IF EXISTS ZQArDepositSpecial_DocNo;
