-- A payment that uses advances paid to the supplier (bill type 8, the
-- advances of ZQAPDepositSpecial) takes them off the account their own
-- format put them on: the advances paid (1175) of the shipped advance format
-- (APA01). The shipped payment format of an earlier version (PAY01, format
-- group 14) took them off the account of the ordinary deposits paid (1170),
-- which left the advances on 1175 for ever and the deposits' account short by
-- as much. Only the shipped line, still as it was shipped, where the shipped
-- advance format still names 1175 and the chart holds it, is brought up; a
-- company's own choice stays as it is.
UPDATE ZQGLFormatSub SET AccountCode = '1175'
WHERE Code = 'PAY01' AND Condition = 15 AND AccountCode = '1170'
  AND EXISTS (SELECT 1 FROM ZQGLFormat f WHERE f.Code = 'PAY01' AND f.FormatGroup = 14)
  AND EXISTS (SELECT 1 FROM ZQGLFormatSub a WHERE a.Code = 'APA01' AND a.Condition = 1 AND a.AccountCode = '1175')
  AND EXISTS (SELECT 1 FROM ZQChartOfAccount c WHERE c.Code = '1175' AND COALESCE(c.IsHeader, 0) = 0);
