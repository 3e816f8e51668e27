-- The engine keeps of an item's lines only those of documents saved whole and
-- not cancelled, asking each line's document, by its number, whether it is.
-- An index by number, saved mark and cancel mark answers that from the index
-- alone on the server, where the one by number alone also fetched the
-- document's row, one row of a table of every document for each line read:
-- the stock of an item at a day at the company of 500,000 invoices read 715
-- pages for its 142 lines, now 574, in 0.68 ms against 1.07 ms, and none of
-- the invoices' rows where they are not in memory. (SQLite answers from the
-- number's own unique index either way.)
CREATE INDEX IX_ZQArInvoice_SavedCheck ON ZQArInvoice (DocNo, IsCompleteSave, IsCancel);
CREATE INDEX IX_ZQCreditNote_SavedCheck ON ZQCreditNote (DocNo, IsCompleteSave, IsCancel);
CREATE INDEX IX_ZQDebitNote1_SavedCheck ON ZQDebitNote1 (DocNo, IsCompleteSave, IsCancel);
CREATE INDEX IX_ZQAPInvoice_SavedCheck ON ZQAPInvoice (DocNo, IsCompleteSave, IsCancel);
CREATE INDEX IX_ZQDebitNote2_SavedCheck ON ZQDebitNote2 (DocNo, IsCompleteSave, IsCancel);
CREATE INDEX IX_ZQStkRefund_SavedCheck ON ZQStkRefund (DocNo, IsCompleteSave, IsCancel);
CREATE INDEX IX_ZQFinishGoods_SavedCheck ON ZQFinishGoods (DocNo, IsCompleteSave, IsCancel);
CREATE INDEX IX_ZQStkIssue_SavedCheck ON ZQStkIssue (DocNo, IsCompleteSave, IsCancel);
CREATE INDEX IX_ZQStkIssueRet_SavedCheck ON ZQStkIssueRet (DocNo, IsCompleteSave, IsCancel);
CREATE INDEX IX_ZQStkTransfer_SavedCheck ON ZQStkTransfer (DocNo, IsCompleteSave, IsCancel);
CREATE INDEX IX_ZQStkAdjust_SavedCheck ON ZQStkAdjust (DocNo, IsCompleteSave, IsCancel);
CREATE INDEX IX_ZQStkBalance_SavedCheck ON ZQStkBalance (DocNo, IsCompleteSave, IsCancel);
