-- A find list opens on its first rows in the order of its settings: an index
-- on that order lets the engine read them first instead of sorting every row.
CREATE INDEX ZQQuotation_DateNo ON ZQQuotation (DocDate, DocNo);
CREATE INDEX ZQSaleOrder_DateNo ON ZQSaleOrder (DocDate, DocNo);
CREATE INDEX ZQDeliveryOrder_DateNo ON ZQDeliveryOrder (DocDate, DocNo);
CREATE INDEX ZQARDeposit_DateNo ON ZQARDeposit (DocDate, DocNo);
CREATE INDEX ZQARDepositSpecial_DateNo ON ZQARDepositSpecial (DocDate, DocNo);
CREATE INDEX ZQReturnDepSpecial_DateNo ON ZQReturnDepSpecial (DocDate, DocNo);
CREATE INDEX ZQArInvoice_DateNo ON ZQArInvoice (DocDate, DocNo);
CREATE INDEX ZQCreditNote_DateNo ON ZQCreditNote (DocDate, DocNo);
CREATE INDEX ZQDebitNote1_DateNo ON ZQDebitNote1 (DocDate, DocNo);
