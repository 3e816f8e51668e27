-- A cancelled cheque of a payment or receipt in foreign money owes the bills
-- it paid again at their own rates, while the cheque's face is in baht at the
-- payment's (receipt's) rate: the difference is the exchange result that
-- document booked, which the cancellation takes back. The shipped
-- cancellation formats of an earlier version had no line for it, so such a
-- voucher did not balance. Their lines are added: condition 10, the gain
-- taken back (a debit on 4400), and 11, the loss taken back (a credit on
-- 5480), to the shipped formats by code and kind (CQC01 of kind 18, CQX01 of
-- kind 22) where they have no line of that condition yet and the chart holds
-- the account (a postable one); a company's own formats stay as they are.
INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition)
SELECT f.Code, (SELECT COALESCE(MAX(s.LineNumber), 0) FROM ZQGLFormatSub s WHERE s.Code = f.Code) + x.Place, x.AccountCode,
       x.IsDebit, x.Condition
FROM ZQGLFormat f
CROSS JOIN (SELECT 1 AS Place, '4400' AS AccountCode, 0 AS IsDebit, 10 AS Condition
            UNION ALL SELECT 2, '5480', 1, 11) x
WHERE ((f.Code = 'CQC01' AND f.FormatGroup = 18) OR (f.Code = 'CQX01' AND f.FormatGroup = 22))
  AND NOT EXISTS (SELECT 1 FROM ZQGLFormatSub s WHERE s.Code = f.Code AND s.Condition IN (10, 11))
  AND EXISTS (SELECT 1 FROM ZQChartOfAccount a WHERE a.Code = x.AccountCode AND COALESCE(a.IsHeader, 0) = 0);

-- What a cancellation of an earlier version put back on a bill was taken as
-- home money on both sides: its vouchers post again as they were made.
UPDATE ZQChqOutCancelBill SET HomeAmount = Amount, ChqHome = Amount
WHERE COALESCE(HomeAmount, 0) = 0 AND COALESCE(ChqHome, 0) = 0;
UPDATE ZQChqInCancelBill SET HomeAmount = Amount, ChqHome = Amount
WHERE COALESCE(HomeAmount, 0) = 0 AND COALESCE(ChqHome, 0) = 0;
