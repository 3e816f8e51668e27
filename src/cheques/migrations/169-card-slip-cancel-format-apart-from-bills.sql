-- The sample posting format of the card-slip cancellation (CCX01, format
-- group 28), as a company made by an earlier version holds it, debited the
-- trade receivables by every cancelled slip (Dr 1130 / Cr 1135). A slip
-- cancelled before its cashing puts nothing back on the bills its document
-- settled, gives no deposit back and stays on the customer's slips on hand:
-- the customer owes it apart from the bills, so the receivable grew with no
-- debt behind it. The debit now goes to the cancelled cheques and slips to
-- collect (1138) where the chart has that account. Only the shipped format,
-- by code and kind, still holding exactly its two lines, is brought up; a
-- company's own format stays as it is.
UPDATE ZQGLFormatSub SET AccountCode = '1138'
WHERE Code = 'CCX01' AND AccountCode = '1130' AND IsDebit = 0 AND Condition = 2
  AND EXISTS (SELECT 1 FROM ZQGLFormat f WHERE f.Code = 'CCX01' AND f.FormatGroup = 28)
  AND EXISTS (SELECT 1 FROM ZQChartOfAccount a WHERE a.Code = '1138' AND COALESCE(a.IsHeader, 0) = 0)
  AND (SELECT COUNT(*) FROM ZQGLFormatSub s WHERE s.Code = 'CCX01') = 2
  AND EXISTS (SELECT 1 FROM ZQGLFormatSub s WHERE s.Code = 'CCX01' AND s.AccountCode = '1135' AND s.IsDebit = 1 AND s.Condition = 2);
