-- What each sales-order line has left to bill (RemainQty) and to deliver
-- (DeliveryQty), and each dispatch-order line left to bill, as an earlier
-- version left them: an invoice of a dispatch of two orders kept the dispatch
-- line's number where the order's line belongs (mended by 264), so that an
-- order line its invoice had billed stayed open to bill, and another line
-- short, until a later save recounted the order. The saves count these
-- figures from the live lines that take them; this upgrade counts every order
-- and dispatch a document took from so, by the same rules.
RECOUNT sale-order-remainders
