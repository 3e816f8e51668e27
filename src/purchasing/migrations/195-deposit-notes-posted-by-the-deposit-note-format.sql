-- The supplier's credit notes on a deposit (their deposit box ticked) that an
-- earlier version posted by the format of credit purchases (kind 32): the
-- voucher took the deposit given back off the purchases and left it on the
-- deposit account for ever. This version posts such a note by the format of
-- credit notes against a deposit (kind 52), whose lines take it off the
-- deposit account. Each such note takes the default format of that kind and
-- goes to the posting queue, as a save would send it, so that the posting
-- writes its voucher anew. Only live notes saved whole, posted by the program
-- (not keyed by hand), not yet posted to the ledger, whose voucher is written
-- and not already waiting in the queue; never in a closed period (nor where
-- no period covers the note's date): those stay as they are. A company that
-- keeps no format of kind 52 is left alone.
INSERT INTO ZQGLPostque (DocNo, Source, DocDate, GLGroup)
SELECT n.DocNo, 3, n.DocDate, 43
FROM ZQStkRefund n
WHERE n.BillType = 1
  AND COALESCE(n.IsCNDeposit, 0) = 1
  AND COALESCE(n.IsCancel, 0) = 0
  AND n.IsCompleteSave = 1
  AND COALESCE(n.IsPostGL, 0) = 0
  AND COALESCE(n.GLTransData, '0') IN ('0', '')
  AND n.GLFormat IN (SELECT f.Code FROM ZQGLFormat f WHERE f.FormatGroup = 32)
  AND EXISTS (SELECT 1 FROM ZQGLFormat f WHERE f.FormatGroup = 52)
  AND EXISTS (SELECT 1 FROM ZQTrans t WHERE t.DocNo = n.DocNo AND t.Source = 3)
  AND NOT EXISTS (SELECT 1 FROM ZQGLPostque q WHERE q.DocNo = n.DocNo AND q.Source = 3)
  AND COALESCE((SELECT p.Status FROM ZQPeriod p WHERE n.DocDate BETWEEN p.StartDate AND p.StopDate
                ORDER BY p.StartDate, p.PeriodNo LIMIT 1), 0) <> 0;

-- The notes queued above take the default format of kind 52 (the one marked
-- default, else the first by its code), as a new deposit note does.
UPDATE ZQStkRefund
SET GLFormat = (SELECT f.Code FROM ZQGLFormat f WHERE f.FormatGroup = 52 ORDER BY COALESCE(f.IsDefault, 0) DESC, f.Code LIMIT 1)
WHERE BillType = 1
  AND COALESCE(IsCNDeposit, 0) = 1
  AND GLFormat IN (SELECT f.Code FROM ZQGLFormat f WHERE f.FormatGroup = 32)
  AND EXISTS (SELECT 1 FROM ZQGLPostque q WHERE q.DocNo = ZQStkRefund.DocNo AND q.Source = 3 AND q.GLGroup = 43);
