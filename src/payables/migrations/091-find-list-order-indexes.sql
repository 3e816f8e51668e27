-- A find list opens on its first rows in the order of its settings: an index
-- on that order lets the engine read them first instead of sorting every row.
CREATE INDEX ZQStkRefund_DateNo ON ZQStkRefund (DocDate, DocNo);
CREATE INDEX ZQDebitNote2_DateNo ON ZQDebitNote2 (DocDate, DocNo);
CREATE INDEX ZQWeightCost_DateNo ON ZQWeightCost (DocDate, DocNo);
CREATE INDEX ZQAPInvBalance_DateNo ON ZQAPInvBalance (DocDate, DocNo);
CREATE INDEX ZQAPOtherDebt_DateNo ON ZQAPOtherDebt (DocDate, DocNo);
CREATE INDEX ZQStatement_DateNo ON ZQStatement (DocDate, DocNo);
CREATE INDEX ZQPayment_DateNo ON ZQPayment (DocDate, DocNo);
CREATE INDEX ZQPayment2_DateNo ON ZQPayment2 (DocDate, DocNo);
CREATE INDEX ZQPaymentTemp_DateNo ON ZQPaymentTemp (DocDate, DocNo);
CREATE INDEX ZQARInvBalance_DateNo ON ZQARInvBalance (DocDate, DocNo);
CREATE INDEX ZQAROtherDebt_DateNo ON ZQAROtherDebt (DocDate, DocNo);
