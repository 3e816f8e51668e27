-- A find list opens on its first rows in the order of its settings: an index
-- on that order lets the engine read them first instead of sorting every row.
CREATE INDEX ZQChqIn_ReceiveDateChqNumber ON ZQChqIn (ReceiveDate, ChqNumber);
CREATE INDEX ZQChqInDeposit_DateNo ON ZQChqInDeposit (DocDate, DocNo);
CREATE INDEX ZQChqInPass_DateNo ON ZQChqInPass (DocDate, DocNo);
CREATE INDEX ZQChqInCancel_DateNo ON ZQChqInCancel (DocDate, DocNo);
CREATE INDEX ZQChqInReturn_DateNo ON ZQChqInReturn (DocDate, DocNo);
CREATE INDEX ZQChqInDeposit2_DateNo ON ZQChqInDeposit2 (DocDate, DocNo);
CREATE INDEX ZQChqInSale_DateNo ON ZQChqInSale (DocDate, DocNo);
CREATE INDEX ZQChqOut_PaymentDateChqNumber ON ZQChqOut (PaymentDate, ChqNumber);
CREATE INDEX ZQChqOutPass_DateNo ON ZQChqOutPass (DocDate, DocNo);
CREATE INDEX ZQChqOutCancel_DateNo ON ZQChqOutCancel (DocDate, DocNo);
CREATE INDEX ZQCreditCard_ReceiveDateCreditCardNo ON ZQCreditCard (ReceiveDate, CreditCardNo);
CREATE INDEX ZQCreditPass_DateNo ON ZQCreditPass (DocDate, DocNo);
CREATE INDEX ZQCreditCancel_DateNo ON ZQCreditCancel (DocDate, DocNo);
