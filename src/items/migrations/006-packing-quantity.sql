-- What may be taken from each unit of an item: its stock counted in that unit.
UPDATE ZQStkPacking SET Qty = COALESCE((SELECT StockQty FROM ZQItem WHERE ZQItem.Code = ZQStkPacking.ItemCode), 0)
    * (CASE WHEN Rate2 > 0 THEN Rate2 ELSE 1 END) / (CASE WHEN Rate1 > 0 THEN Rate1 ELSE 1 END);
