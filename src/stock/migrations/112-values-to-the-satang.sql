-- What goods going out cost and what is left in stock are money, kept to the
-- company's decimals as the vouchers book them; an averaged item's goods
-- given back from an issue come back at the cost the issue took them at, as
-- the return's line keeps it. The costing once kept values to fractions of a
-- satang, and took such goods back at the day's average: each stock item
-- whose value has such a fraction, and each averaged item given back from an
-- issue at another value than its line keeps, is queued to be costed again
-- from its first line, which writes its line costs and balances again and,
-- where stock is kept perpetually, posts again the vouchers that carried them.
INSERT INTO ProcessStock (ItemCode, DocDate, ProcessFlag, FlowStatus, ProcessType, ProcessCase)
SELECT i.Code, NULL, 1, 0, 0, 0 FROM ZQItem i
WHERE COALESCE(i.StockType, 0) <> 1
  AND (ABS(COALESCE(i.Amount, 0) - ROUND(CAST(COALESCE(i.Amount, 0) AS NUMERIC),
                                         (SELECT COALESCE(MAX(c.AmountPoint), 2) FROM ZQConfigurations c))) > 0.0000001
       OR EXISTS (SELECT 1 FROM ZQStkWarehouse w WHERE w.ItemCode = i.Code
                  AND ABS(COALESCE(w.Amount, 0) - ROUND(CAST(COALESCE(w.Amount, 0) AS NUMERIC),
                                                        (SELECT COALESCE(MAX(c.AmountPoint), 2) FROM ZQConfigurations c))) > 0.0000001)
       OR (COALESCE(i.CostType, 0) = 0
           AND EXISTS (SELECT 1 FROM ZQStkIssRetSub r WHERE r.ItemCode = i.Code AND COALESCE(r.TransState, 0) = 0
                       AND COALESCE(r.ReturnCost, 0) > 0 AND ABS(COALESCE(r.SumOfCost, 0) - r.ReturnCost) >= 0.005)))
  AND NOT EXISTS (SELECT 1 FROM ProcessStock p WHERE p.ItemCode = i.Code);
