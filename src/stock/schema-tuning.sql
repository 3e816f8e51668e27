-- The costing writes the cost of each outgoing stock line (SumOfCost) once
-- more, after its document is saved. On the server a row rewritten where its
-- page has no room is written anew, and so is its entry in every index of its
-- table; with room left on each page for that second version the server
-- keeps it beside the first and leaves the indexes alone. (How full the
-- server fills a page: the file database keeps no such setting.)
ALTER TABLE ZQArInvoiceSub SET (fillfactor = 50);
ALTER TABLE ZQCreditNoteSub SET (fillfactor = 50);
ALTER TABLE ZQDebitNoteSub1 SET (fillfactor = 50);
ALTER TABLE ZQStkRefundSub SET (fillfactor = 50);
ALTER TABLE ZQStkIssueSub SET (fillfactor = 50);
ALTER TABLE ZQStkIssRetSub SET (fillfactor = 50);
ALTER TABLE ZQStkAdjustSub SET (fillfactor = 50);
ALTER TABLE ZQStkTransfSub3 SET (fillfactor = 50);

-- The costing rewrites, on every save that moves an item, the item's stock
-- figures (ZQItem), its places' balances (ZQStkWarehouse, ZQSTKLocation) and
-- its kept running state (ZQStkRunState). Room left on each page keeps the
-- new version beside the old one, so that none of the tables' indexes (the
-- items' text indexes among them) is written for a figure that no index holds.
ALTER TABLE ZQItem SET (fillfactor = 70);
ALTER TABLE ZQStkWarehouse SET (fillfactor = 70);
ALTER TABLE ZQSTKLocation SET (fillfactor = 70);
ALTER TABLE ZQStkRunState SET (fillfactor = 70);
