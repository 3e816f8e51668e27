-- One row per document number: a second document of the same number is refused.
CREATE UNIQUE INDEX ZQArInvoice_UniqueDocNo ON ZQArInvoice (DocNo);
CREATE UNIQUE INDEX ZQSaleOrder_UniqueDocNo ON ZQSaleOrder (DocNo);
CREATE UNIQUE INDEX ZQDeliveryOrder_UniqueDocNo ON ZQDeliveryOrder (DocNo);
CREATE UNIQUE INDEX ZQQuotation_UniqueDocNo ON ZQQuotation (DocNo);
CREATE UNIQUE INDEX ZQCreditNote_UniqueDocNo ON ZQCreditNote (DocNo);
CREATE UNIQUE INDEX ZQDebitNote1_UniqueDocNo ON ZQDebitNote1 (DocNo);
CREATE UNIQUE INDEX ZQArDepositSpecial_UniqueDocNo ON ZQArDepositSpecial (DocNo);
CREATE UNIQUE INDEX ZQReturnDepSpecial_UniqueDocNo ON ZQReturnDepSpecial (DocNo);
