-- A set whose components are sold on lines of their own (StockType 7) keeps
-- no stock: its components move on those lines. The costing once moved the
-- set's own lines too, so a set sold, issued or transferred was left with a
-- quantity of its own by warehouse and on its card: each such set is queued
-- to be costed again from its first line, which takes them away.
INSERT INTO ProcessStock (ItemCode, DocDate, ProcessFlag, FlowStatus, ProcessType, ProcessCase)
SELECT i.Code, NULL, 1, 0, 0, 0 FROM ZQItem i
WHERE i.StockType = 7
  AND (COALESCE(i.StockQty, 0) <> 0 OR COALESCE(i.Amount, 0) <> 0
       OR EXISTS (SELECT 1 FROM ZQStkWarehouse w WHERE w.ItemCode = i.Code AND (w.Qty <> 0 OR w.Amount <> 0)))
  AND NOT EXISTS (SELECT 1 FROM ProcessStock p WHERE p.ItemCode = i.Code);
