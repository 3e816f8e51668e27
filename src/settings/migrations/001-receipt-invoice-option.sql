-- The company records its goods receipts and their purchase invoices as
-- documents apart (1 on, 0 off): the supplier's notes then name the receipts'
-- debts, draw no tax number of their own and keep their goods lines to what
-- their kind of note changes. The second switch, under the first, keeps the
-- quantity of returned or added goods, or the price of a price changed, open
-- to the clerk.
ALTER TABLE ZQConfigurations ADD COLUMN IsReceiptInvoice INTEGER DEFAULT 0;
ALTER TABLE ZQConfigurations ADD COLUMN IsReceiptLineUnlock INTEGER DEFAULT 0
