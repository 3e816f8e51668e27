-- A cancellation of cheques the bank held (a received cheque cleared or
-- deposited again, a paid cheque cleared) takes back the bank's fee of the
-- clearing it undoes: the bank book moves by the line's net amount (a
-- received cheque's face less the fee, a paid cheque's face and the fee), the
-- face goes back where the cheque came from, and the fee leaves the bank
-- charges. The shipped formats of an earlier version had no line for it, so
-- such a voucher did not balance. The fee's line (condition 3, a credit on
-- the bank charges) is added to the shipped cancellation formats, by code and
-- kind, where they still hold exactly their five shipped lines and the chart
-- has the bank charges' account; a company's own format stays as it is.
INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition)
SELECT f.Code, 6, '5500', 1, 3 FROM ZQGLFormat f
WHERE ((f.Code = 'CQC01' AND f.FormatGroup = 18) OR (f.Code = 'CQX01' AND f.FormatGroup = 22))
  AND EXISTS (SELECT 1 FROM ZQChartOfAccount a WHERE a.Code = '5500' AND COALESCE(a.IsHeader, 0) = 0)
  AND (SELECT COUNT(*) FROM ZQGLFormatSub s WHERE s.Code = f.Code) = 5
  AND NOT EXISTS (SELECT 1 FROM ZQGLFormatSub s WHERE s.Code = f.Code AND s.Condition = 3)
  AND EXISTS (SELECT 1 FROM ZQGLFormatSub s WHERE s.Code = f.Code AND s.Condition = 8 AND s.LineNumber = CASE WHEN f.Code = 'CQC01' THEN 5 ELSE 2 END);

-- With the option that a customer's money counts once it reaches the bank
-- (ChqCreditBalance), a cheque or card slip received holds its face on the
-- customer's credit left until it is cleared or cashed. What each one held is
-- kept on its money row, so that the clearing, cashing, cancel or delete
-- gives back exactly that, whatever the credit line or the option is by then.
ALTER TABLE ZQRecMoney ADD COLUMN CreditHeld DOUBLE PRECISION DEFAULT 0;
-- Papers received by an earlier version held by the option and line as
-- they stand now, as that version gave them back.
UPDATE ZQRecMoney SET CreditHeld = CASE WHEN COALESCE(ChqTotalAmount, 0) > 0 THEN ChqTotalAmount ELSE PayAmount END
WHERE (PaymentType = 1 OR (PaymentType = 2 AND COALESCE(PayChqState, 0) = 0)) AND COALESCE(PayAmount, 0) > 0
  AND EXISTS (SELECT 1 FROM ZQConfigurations g WHERE COALESCE(g.ChqCreditBalance, 0) = 1)
  AND EXISTS (SELECT 1 FROM ZQAR a WHERE a.Code = ZQRecMoney.ArCode AND COALESCE(a.DebtLimit1, 0) > 0);
