-- A find list opens on its first rows in the order of its settings: an index
-- on that order lets the engine read them first instead of sorting every row.
CREATE INDEX ZQOtherIncome_DateNo ON ZQOtherIncome (DocDate, DocNo);
CREATE INDEX ZQOtherExpense_DateNo ON ZQOtherExpense (DocDate, DocNo);
CREATE INDEX ZQOtherExpense2_DateNo ON ZQOtherExpense2 (DocDate, DocNo);
CREATE INDEX ZQCashBankIn_DateNo ON ZQCashBankIn (DocDate, DocNo);
CREATE INDEX ZQCashBankOut_DateNo ON ZQCashBankOut (DocDate, DocNo);
CREATE INDEX ZQBankExpense_DateNo ON ZQBankExpense (DocDate, DocNo);
CREATE INDEX ZQBankIncome_DateNo ON ZQBankIncome (DocDate, DocNo);
CREATE INDEX ZQBankTransfer_DateNo ON ZQBankTransfer (DocDate, DocNo);
