-- A line of a supplier's bill of goods received (a debt set-up line naming
-- its receipt line) now keeps in HomeAmount what its goods came into stock
-- at, the figure its voucher clears the account of goods received not yet
-- billed by: what the quantity billed with it brings to the receipt line's
-- value less what the bills' lines before it keep. An earlier version kept
-- there the line's net at the bill's own rate (and after its share of the
-- bill discount), and worked out what the voucher cleared afresh at every
-- posting from the bills numbered before. So that a bill of such a company
-- posted again clears what its voucher cleared, each live line is given
-- that figure: its part of the receipt line's value once the bills' lines
-- numbered before it took theirs, the part completing the line taking what
-- they left of it.

UPDATE ZQIRSub
SET HomeAmount =
    (SELECT CASE WHEN (SELECT COALESCE(SUM(o.Qty), 0) FROM ZQIRSub o
                       WHERE o.GRRefNo = ZQIRSub.GRRefNo AND o.GRRefLinenum = ZQIRSub.GRRefLinenum AND o.DocNo < ZQIRSub.DocNo
                         AND o.TransState = 0 AND COALESCE(o.IsCancel, 0) = 0) + ZQIRSub.Qty >= g.Qty
                 THEN g.HomeAmount
                 ELSE ROUND(CAST(g.HomeAmount * ((SELECT COALESCE(SUM(o.Qty), 0) FROM ZQIRSub o
                                                  WHERE o.GRRefNo = ZQIRSub.GRRefNo AND o.GRRefLinenum = ZQIRSub.GRRefLinenum
                                                    AND o.DocNo < ZQIRSub.DocNo AND o.TransState = 0
                                                    AND COALESCE(o.IsCancel, 0) = 0) + ZQIRSub.Qty) / g.Qty AS NUMERIC), 2)
            END
          - CASE WHEN (SELECT COALESCE(SUM(o.Qty), 0) FROM ZQIRSub o
                       WHERE o.GRRefNo = ZQIRSub.GRRefNo AND o.GRRefLinenum = ZQIRSub.GRRefLinenum AND o.DocNo < ZQIRSub.DocNo
                         AND o.TransState = 0 AND COALESCE(o.IsCancel, 0) = 0) >= g.Qty
                 THEN g.HomeAmount
                 ELSE ROUND(CAST(g.HomeAmount * (SELECT COALESCE(SUM(o.Qty), 0) FROM ZQIRSub o
                                                 WHERE o.GRRefNo = ZQIRSub.GRRefNo AND o.GRRefLinenum = ZQIRSub.GRRefLinenum
                                                   AND o.DocNo < ZQIRSub.DocNo AND o.TransState = 0
                                                   AND COALESCE(o.IsCancel, 0) = 0) / g.Qty AS NUMERIC), 2)
            END
     FROM ZQAPInvoiceSub g
     WHERE g.DocNo = ZQIRSub.GRRefNo AND g.LineNumber = ZQIRSub.GRRefLinenum AND g.TransState = 0)
WHERE TransState = 0
  AND COALESCE(IsCancel, 0) = 0
  AND COALESCE(GRRefNo, '') <> ''
  AND GRRefLinenum IS NOT NULL
  AND ItemCode <> '.'
  AND EXISTS (SELECT 1 FROM ZQAPInvoiceSub g
              WHERE g.DocNo = ZQIRSub.GRRefNo AND g.LineNumber = ZQIRSub.GRRefLinenum AND g.TransState = 0 AND g.Qty > 0)
  AND EXISTS (SELECT 1 FROM ZQAPInvoice h WHERE h.DocNo = ZQIRSub.DocNo AND h.GRIRBillStatus = 2);
