-- An invoice line taken from a dispatch order names two source lines: the
-- dispatch line (DOLineNumber) and the sales-order line that dispatch line
-- took (RefLineNumber). An earlier version kept the dispatch line's number
-- alone and counted it against the order's lines too, so that a dispatch of
-- two orders, or of some of an order's lines, left an order line open that
-- its invoice had billed (and another line short). Lines written so are
-- mended from their dispatch lines; the orders' remainders follow at the next
-- save that recounts them.
ALTER TABLE ZQArInvoiceSub ADD COLUMN DOLineNumber INTEGER;

UPDATE ZQArInvoiceSub SET DOLineNumber = RefLineNumber WHERE RefType = 4 AND COALESCE(DORefNo, '') <> '';

UPDATE ZQArInvoiceSub
SET RefLineNumber = (SELECT MIN(dl.RefLineNumber) FROM ZQDeliveryOrderSub dl
                     WHERE dl.DocNo = ZQArInvoiceSub.DORefNo AND dl.LineNumber = ZQArInvoiceSub.DOLineNumber AND dl.TransState = 0)
WHERE RefType = 4 AND COALESCE(DORefNo, '') <> ''
  AND EXISTS (SELECT 1 FROM ZQDeliveryOrderSub dl
              WHERE dl.DocNo = ZQArInvoiceSub.DORefNo AND dl.LineNumber = ZQArInvoiceSub.DOLineNumber AND dl.TransState = 0)
