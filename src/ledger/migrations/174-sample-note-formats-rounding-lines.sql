-- The sample posting formats of the customers' and suppliers' notes, as a
-- company made by an earlier version holds them, take the satang that
-- converting a note in foreign money to home money leaves between its lines,
-- as the bills' formats do: each line is its amount at the note's rate,
-- rounded, and a credit note of 333.33 USD + VAT 23.33 at 35.50 comes to
-- 11,833.22 + 828.22 = 12,661.44 against its 12,661.43 off the debt, so that
-- the note could not be saved at all. A difference of rounding goes to the
-- format's rounding lines, paid (condition 90, a debit to 5900) or received
-- (condition 91, a credit to 4900). Only the shipped formats are brought up,
-- by their code and kind, where they have no line of that condition yet and
-- the account is in the chart (a postable account); a company's own formats
-- stay as they are. The same for the perpetual set the company keeps beside
-- them (ZQGLFormat2), which a company takes when it keeps its stock
-- perpetually.
INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition)
SELECT f.Code, (SELECT COALESCE(MAX(s.LineNumber), 0) FROM ZQGLFormatSub s WHERE s.Code = f.Code) + x.Place, x.AccountCode,
       x.IsDebit, x.Condition
FROM ZQGLFormat f
JOIN (SELECT 'PRT01' AS Code, 5 AS FormatGroup
      UNION ALL SELECT 'PRC01', 31 UNION ALL SELECT 'PCN01', 32 UNION ALL SELECT 'PRP01', 50 UNION ALL SELECT 'PRD01', 52
      UNION ALL SELECT 'PDN01', 6 UNION ALL SELECT 'PDP01', 51
      UNION ALL SELECT 'SCN01', 12 UNION ALL SELECT 'SCP01', 47 UNION ALL SELECT 'SCD01', 48 UNION ALL SELECT 'SCE01', 53
      UNION ALL SELECT 'PCN02', 35 UNION ALL SELECT 'SDN01', 13 UNION ALL SELECT 'SDP01', 49) v
  ON v.Code = f.Code AND v.FormatGroup = f.FormatGroup
CROSS JOIN (SELECT 1 AS Place, '5900' AS AccountCode, 0 AS IsDebit, 90 AS Condition
            UNION ALL SELECT 2, '4900', 1, 91) x
WHERE NOT EXISTS (SELECT 1 FROM ZQGLFormatSub s WHERE s.Code = f.Code AND s.Condition = x.Condition)
  AND EXISTS (SELECT 1 FROM ZQChartOfAccount a WHERE a.Code = x.AccountCode AND COALESCE(a.IsHeader, 0) = 0);

INSERT INTO ZQGLFormatSub2 (Code, LineNumber, AccountCode, IsDebit, Condition)
SELECT f.Code, (SELECT COALESCE(MAX(s.LineNumber), 0) FROM ZQGLFormatSub2 s WHERE s.Code = f.Code) + x.Place, x.AccountCode,
       x.IsDebit, x.Condition
FROM ZQGLFormat2 f
JOIN (SELECT 'PRT01' AS Code, 5 AS FormatGroup
      UNION ALL SELECT 'PRC01', 31 UNION ALL SELECT 'PCN01', 32 UNION ALL SELECT 'PRP01', 50 UNION ALL SELECT 'PRD01', 52
      UNION ALL SELECT 'PDN01', 6 UNION ALL SELECT 'PDP01', 51
      UNION ALL SELECT 'SCN01', 12 UNION ALL SELECT 'SCP01', 47 UNION ALL SELECT 'SCD01', 48 UNION ALL SELECT 'SCE01', 53
      UNION ALL SELECT 'PCN02', 35 UNION ALL SELECT 'SDN01', 13 UNION ALL SELECT 'SDP01', 49) v
  ON v.Code = f.Code AND v.FormatGroup = f.FormatGroup
CROSS JOIN (SELECT 1 AS Place, '5900' AS AccountCode, 0 AS IsDebit, 90 AS Condition
            UNION ALL SELECT 2, '4900', 1, 91) x
WHERE NOT EXISTS (SELECT 1 FROM ZQGLFormatSub2 s WHERE s.Code = f.Code AND s.Condition = x.Condition)
  AND EXISTS (SELECT 1 FROM ZQChartOfAccount a WHERE a.Code = x.AccountCode AND COALESCE(a.IsHeader, 0) = 0);
