-- One row per document number: a second document of the same number is refused.
CREATE UNIQUE INDEX ZQPurchaseOrder_UniqueDocNo ON ZQPurchaseOrder (DocNo);
CREATE UNIQUE INDEX ZQAPInvoice_UniqueDocNo ON ZQAPInvoice (DocNo);
CREATE UNIQUE INDEX ZQReqConfirm_UniqueDocNo ON ZQReqConfirm (DocNo);
CREATE UNIQUE INDEX ZQStkRequest_UniqueDocNo ON ZQStkRequest (DocNo);
CREATE UNIQUE INDEX ZQStkRefund_UniqueDocNo ON ZQStkRefund (DocNo);
CREATE UNIQUE INDEX ZQDebitNote2_UniqueDocNo ON ZQDebitNote2 (DocNo);
CREATE UNIQUE INDEX ZQAPDepositSpecial_UniqueDocNo ON ZQAPDepositSpecial (DocNo);
CREATE UNIQUE INDEX ZQAPReturnDepSpecial_UniqueDocNo ON ZQAPReturnDepSpecial (DocNo);
