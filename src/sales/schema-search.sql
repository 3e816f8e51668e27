-- The text columns that the find lists of sales documents search anywhere in their
-- text: each served by a text index of its own (see the schema applier), kept with
-- the rows.
CREATE TEXT INDEX ON ZQQuotation (DocNo, ArCode);
CREATE TEXT INDEX ON ZQSaleOrder (DocNo, ArCode);
CREATE TEXT INDEX ON ZQDeliveryOrder (DocNo, ArCode);
CREATE TEXT INDEX ON ZQARDeposit (DocNo, ArCode);
CREATE TEXT INDEX ON ZQArDepositSpecial (DocNo, ArCode);
CREATE TEXT INDEX ON ZQReturnDepSpecial (DocNo, ArCode, EarnestNO);
CREATE TEXT INDEX ON ZQArInvoice (DocNo, ArCode);
CREATE TEXT INDEX ON ZQCreditNote (DocNo, ArCode);
CREATE TEXT INDEX ON ZQDebitNote1 (DocNo, ArCode);
