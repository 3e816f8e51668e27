-- A customer's card slips on hand (CreditOnHand), as an earlier version left
-- them: no document raised the counter while the cashing took a slip off, so
-- a slip saved and cashed left it at minus the slip (a cash sale of 1,070.00
-- by card: 0.00 on hand, then -1,070.00 once cashed), and a deposit or an
-- advance paid by card raised it even after receipts and cash sales did. The
-- counter now holds the slips that documents' money lines took and that no
-- cashing has taken off (a slip cancelled in the register stays on it); this
-- upgrade counts it so, for every customer whose documents took a slip. A
-- slip typed into the card register alone belongs to no document and moves
-- no counter; customers with no document's slip are left as they are.
UPDATE ZQAR SET CreditOnHand = (
    SELECT COALESCE(SUM(c.Amount), 0) FROM ZQCreditCard c
    WHERE c.ArCode = ZQAR.Code AND COALESCE(c.Status, 0) <> 1
      AND EXISTS (SELECT 1 FROM ZQRecMoney m WHERE m.PaymentType = 1 AND m.RefNo = c.CreditCardNo
                  AND m.DocNo = c.DocNo AND m.SaveFrom = c.SaveFrom))
WHERE EXISTS (SELECT 1 FROM ZQCreditCard c WHERE c.ArCode = ZQAR.Code
              AND EXISTS (SELECT 1 FROM ZQRecMoney m WHERE m.PaymentType = 1 AND m.RefNo = c.CreditCardNo
                          AND m.DocNo = c.DocNo AND m.SaveFrom = c.SaveFrom));
