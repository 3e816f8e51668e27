-- A re-deposit of returned cheques puts the line's net (the face less the
-- bank's fee) into the bank book, as a clearing does. The shipped format of
-- an earlier version (CQD01, format group 19) took the whole face to the
-- bank's account with no line for the fee, so the ledger's bank stood above
-- its book by every fee and no charge was booked. Its lines become those of
-- the clearing: the net on the book's own account (condition 1), the fee on
-- the bank charges (condition 3), the face off the receivable (condition 2).
-- Only the shipped format, by code and kind, still holding exactly its two
-- shipped lines and with the bank charges' account in the chart, is brought
-- up; a company's own format stays as it is.
INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition)
SELECT f.Code, 100 + x.Place, x.AccountCode, x.IsDebit, x.Condition
FROM ZQGLFormat f
JOIN (SELECT 1 AS Place, '1120' AS AccountCode, 0 AS IsDebit, 1 AS Condition
      UNION ALL SELECT 2, '5500', 0, 3
      UNION ALL SELECT 3, '1130', 1, 2) x ON 1 = 1
WHERE f.Code = 'CQD01' AND f.FormatGroup = 19
  AND EXISTS (SELECT 1 FROM ZQChartOfAccount a WHERE a.Code = '5500' AND COALESCE(a.IsHeader, 0) = 0)
  AND (SELECT COUNT(*) FROM ZQGLFormatSub s WHERE s.Code = f.Code) = 2
  AND EXISTS (SELECT 1 FROM ZQGLFormatSub s WHERE s.Code = f.Code AND s.LineNumber = 1 AND s.AccountCode = '1120'
              AND s.IsDebit = 0 AND s.Condition = 2)
  AND EXISTS (SELECT 1 FROM ZQGLFormatSub s WHERE s.Code = f.Code AND s.LineNumber = 2 AND s.AccountCode = '1130'
              AND s.IsDebit = 1 AND s.Condition = 2);
DELETE FROM ZQGLFormatSub WHERE Code = 'CQD01' AND LineNumber < 100
  AND EXISTS (SELECT 1 FROM ZQGLFormatSub n WHERE n.Code = ZQGLFormatSub.Code AND n.LineNumber > 100);
UPDATE ZQGLFormatSub SET LineNumber = LineNumber - 100 WHERE Code = 'CQD01' AND LineNumber > 100;
