-- A received cheque the bank returned may be cancelled (cancel type 4) when
-- the customer pays its bills another way: the bills it paid owe its face
-- again (condition 4, to the receivable), and it leaves the returned
-- cheques, which its return put on the receivable (condition 9, a credit
-- there). The shipped cancellation format of an earlier version had no line
-- for condition 9, so such a voucher would not balance. The line is added to
-- the shipped format, by code and kind, where it still holds exactly its six
-- shipped lines; a company's own format stays as it is.
INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition)
SELECT f.Code, 7, '1130', 1, 9 FROM ZQGLFormat f
WHERE f.Code = 'CQC01' AND f.FormatGroup = 18
  AND (SELECT COUNT(*) FROM ZQGLFormatSub s WHERE s.Code = f.Code) = 6
  AND NOT EXISTS (SELECT 1 FROM ZQGLFormatSub s WHERE s.Code = f.Code AND s.Condition = 9)
  AND EXISTS (SELECT 1 FROM ZQGLFormatSub s WHERE s.Code = f.Code AND s.LineNumber = 1 AND s.AccountCode = '1130'
              AND s.IsDebit = 0 AND s.Condition = 4)
  AND EXISTS (SELECT 1 FROM ZQGLFormatSub s WHERE s.Code = f.Code AND s.LineNumber = 6 AND s.Condition = 3);
-- A supplier's cancelled cheques (ChqReturn) now hold the faces of its paid
-- cheques that a cancellation of paid cheques took, while it stands; an
-- earlier version left the figure as it was. Each supplier the register
-- holds cheques of gets the figure its register gives, so that deleting a
-- cancellation saved before takes off only what it put on.
UPDATE ZQAP SET ChqReturn = COALESCE((SELECT SUM(c.Amount) FROM ZQChqOut c WHERE c.ApCode = ZQAP.Code AND c.Status = 2
                                       AND EXISTS (SELECT 1 FROM ZQChqOutCancel h WHERE h.DocNo = c.StatusDocNo)), 0)
WHERE EXISTS (SELECT 1 FROM ZQChqOut c WHERE c.ApCode = ZQAP.Code);
