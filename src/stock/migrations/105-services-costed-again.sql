-- A service keeps no stock. The costing once gave services bought and sold
-- balances by warehouse, a quantity and a value on their card and a cost on
-- their sales, which the stock account carried: each such service is queued
-- to be costed again from its first line, which takes them away and, where
-- stock is kept perpetually, posts again the vouchers that carried its cost.
INSERT INTO ProcessStock (ItemCode, DocDate, ProcessFlag, FlowStatus, ProcessType, ProcessCase)
SELECT i.Code, NULL, 1, 0, 0, 0 FROM ZQItem i
WHERE i.StockType = 1
  AND (COALESCE(i.StockQty, 0) <> 0 OR COALESCE(i.Amount, 0) <> 0
       OR EXISTS (SELECT 1 FROM ZQStkWarehouse w WHERE w.ItemCode = i.Code AND (w.Qty <> 0 OR w.Amount <> 0)))
  AND NOT EXISTS (SELECT 1 FROM ProcessStock p WHERE p.ItemCode = i.Code);
