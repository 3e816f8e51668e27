-- A find list opens on its first rows in the order of its settings: an index
-- on that order lets the engine read them first instead of sorting every row.
CREATE INDEX ZQStkRequest_DateNo ON ZQStkRequest (DocDate, DocNo);
CREATE INDEX ZQReqConfirm_DateNo ON ZQReqConfirm (DocDate, DocNo);
CREATE INDEX ZQEnquirePrice_DateNo ON ZQEnquirePrice (DocDate, DocNo);
CREATE INDEX ZQBuyPriceCondit_DateNo ON ZQBuyPriceCondit (DocDate, DocNo);
CREATE INDEX ZQPurchaseOrder_DateNo ON ZQPurchaseOrder (DocDate, DocNo);
CREATE INDEX ZQPOVoid_DateNo ON ZQPOVoid (DocDate, DocNo);
CREATE INDEX ZQAPDeposit_DateNo ON ZQAPDeposit (DocDate, DocNo);
CREATE INDEX ZQAPDepositSpecial_DateNo ON ZQAPDepositSpecial (DocDate, DocNo);
CREATE INDEX ZQAPReturnDepSpecial_DateNo ON ZQAPReturnDepSpecial (DocDate, DocNo);
CREATE INDEX ZQAPInvoice_DateNo ON ZQAPInvoice (DocDate, DocNo);
CREATE INDEX ZQSOVoid_DateNo ON ZQSOVoid (DocDate, DocNo);
