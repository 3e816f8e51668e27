-- The sample posting formats of the customers' credit notes and the
-- suppliers' return and credit notes, as a company made by an earlier
-- version holds them, take the exchange gain or loss of a note in foreign
-- money that lowers a bill booked at another rate: the partner's account
-- loses the bill's share at the bill's own rate, the note's other lines are
-- at its own rate, and what is left between them is a gain (a credit to
-- 4400) or a loss (a debit to 5480), as the formats that give deposits back
-- already book it. A return of 19.26 USD at 35.00 off a bill at 35.17 comes
-- to 677.37 off the payable against 674.10 at the note's rate: without
-- these lines its voucher could not balance and the note not be saved.
-- Customer credit notes (conditions 10, a gain, and 11, a loss): SCN01,
-- SCP01, SCD01; supplier return and credit notes (6, a gain, and 7, a loss):
-- PRT01, PRC01, PCN01, PRP01. Only the shipped formats are brought up, by
-- their code and kind, where they have no line of that condition yet and the
-- account is in the chart (a postable account); a company's own formats stay
-- as they are. The same for the perpetual set (ZQGLFormat2). The names the
-- posting-format form lists for the conditions say they take such bills too.
INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition)
SELECT f.Code, (SELECT COALESCE(MAX(s.LineNumber), 0) FROM ZQGLFormatSub s WHERE s.Code = f.Code) + x.Place, x.AccountCode,
       x.IsDebit, x.Condition
FROM ZQGLFormat f
JOIN (SELECT 'SCN01' AS Code, 12 AS FormatGroup, 0 AS Supplier UNION ALL SELECT 'SCP01', 47, 0 UNION ALL SELECT 'SCD01', 48, 0
      UNION ALL SELECT 'PRT01', 5, 1 UNION ALL SELECT 'PRC01', 31, 1 UNION ALL SELECT 'PCN01', 32, 1
      UNION ALL SELECT 'PRP01', 50, 1) v
  ON v.Code = f.Code AND v.FormatGroup = f.FormatGroup
JOIN (SELECT 0 AS Supplier, 1 AS Place, '4400' AS AccountCode, 1 AS IsDebit, 10 AS Condition
      UNION ALL SELECT 0, 2, '5480', 0, 11
      UNION ALL SELECT 1, 1, '4400', 1, 6
      UNION ALL SELECT 1, 2, '5480', 0, 7) x
  ON x.Supplier = v.Supplier
WHERE NOT EXISTS (SELECT 1 FROM ZQGLFormatSub s WHERE s.Code = f.Code AND s.Condition = x.Condition)
  AND EXISTS (SELECT 1 FROM ZQChartOfAccount a WHERE a.Code = x.AccountCode AND COALESCE(a.IsHeader, 0) = 0);

INSERT INTO ZQGLFormatSub2 (Code, LineNumber, AccountCode, IsDebit, Condition)
SELECT f.Code, (SELECT COALESCE(MAX(s.LineNumber), 0) FROM ZQGLFormatSub2 s WHERE s.Code = f.Code) + x.Place, x.AccountCode,
       x.IsDebit, x.Condition
FROM ZQGLFormat2 f
JOIN (SELECT 'SCN01' AS Code, 12 AS FormatGroup, 0 AS Supplier UNION ALL SELECT 'SCP01', 47, 0 UNION ALL SELECT 'SCD01', 48, 0
      UNION ALL SELECT 'PRT01', 5, 1 UNION ALL SELECT 'PRC01', 31, 1 UNION ALL SELECT 'PCN01', 32, 1
      UNION ALL SELECT 'PRP01', 50, 1) v
  ON v.Code = f.Code AND v.FormatGroup = f.FormatGroup
JOIN (SELECT 0 AS Supplier, 1 AS Place, '4400' AS AccountCode, 1 AS IsDebit, 10 AS Condition
      UNION ALL SELECT 0, 2, '5480', 0, 11
      UNION ALL SELECT 1, 1, '4400', 1, 6
      UNION ALL SELECT 1, 2, '5480', 0, 7) x
  ON x.Supplier = v.Supplier
WHERE NOT EXISTS (SELECT 1 FROM ZQGLFormatSub2 s WHERE s.Code = f.Code AND s.Condition = x.Condition)
  AND EXISTS (SELECT 1 FROM ZQChartOfAccount a WHERE a.Code = x.AccountCode AND COALESCE(a.IsHeader, 0) = 0);

UPDATE ZQGLCondition SET Name = '6 = กำไรจากอัตราแลกเปลี่ยน (เงินมัดจำที่คืน บิลที่ลดหนี้ต่างอัตรา)'
WHERE FormatGroup = 3 AND Name = '6 = กำไรจากอัตราแลกเปลี่ยนของเงินมัดจำที่คืน';
UPDATE ZQGLCondition SET Name = '7 = ขาดทุนจากอัตราแลกเปลี่ยน (เงินมัดจำที่คืน บิลที่ลดหนี้ต่างอัตรา)'
WHERE FormatGroup = 3 AND Name = '7 = ขาดทุนจากอัตราแลกเปลี่ยนของเงินมัดจำที่คืน';
UPDATE ZQGLCondition SET Name = '10 = กำไรจากอัตราแลกเปลี่ยน (เงินมัดจำที่คืน ใบกำกับที่ลดหนี้ต่างอัตรา)'
WHERE FormatGroup = 7 AND Name = '10 = กำไรจากอัตราแลกเปลี่ยนของเงินมัดจำที่คืน';
UPDATE ZQGLCondition SET Name = '11 = ขาดทุนจากอัตราแลกเปลี่ยน (เงินมัดจำที่คืน ใบกำกับที่ลดหนี้ต่างอัตรา)'
WHERE FormatGroup = 7 AND Name = '11 = ขาดทุนจากอัตราแลกเปลี่ยนของเงินมัดจำที่คืน';
