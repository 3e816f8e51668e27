-- What the stock engine keeps on the tables of other modules: the kind, the
-- cost lock and the cost of each stock line, and the last receipt of a
-- warehouse balance.
CREATE TABLE ZQAPInvoiceSub (MyType INTEGER DEFAULT 2, IsLockCost INTEGER DEFAULT 0, SumOfCost DOUBLE PRECISION);
CREATE TABLE ZQArInvoiceSub (MyType INTEGER DEFAULT 4, IsLockCost INTEGER DEFAULT 0, SumOfCost DOUBLE PRECISION);
CREATE TABLE ZQStkRefundSub (MyType INTEGER DEFAULT 7, IsLockCost INTEGER DEFAULT 0, SumOfCost DOUBLE PRECISION);
CREATE TABLE ZQStkAdjustSub (IsLockCost INTEGER DEFAULT 0, SumOfCost DOUBLE PRECISION, IsCancel INTEGER DEFAULT 0);
CREATE TABLE ZQPurchaseOrderSub (MyType INTEGER DEFAULT 30, IsLockCost INTEGER DEFAULT 0);
CREATE TABLE ZQSaleOrderSub (MyType INTEGER DEFAULT 20, IsLockCost INTEGER DEFAULT 0);
CREATE TABLE ZQPOVoidSub (MyType INTEGER DEFAULT 31, IsLockCost INTEGER DEFAULT 0);
CREATE TABLE ZQSOVoidSub (MyType INTEGER DEFAULT 22, IsLockCost INTEGER DEFAULT 0);
CREATE TABLE ZQStkWarehouse (DocDate TEXT);

-- The engine reads an item's lines of every table; the document's line is found by the same key.
CREATE INDEX IX_ZQAPInvoiceSub_ItemDoc ON ZQAPInvoiceSub (ItemCode, DocNo, LineNumber);
CREATE INDEX IX_ZQArInvoiceSub_ItemDoc ON ZQArInvoiceSub (ItemCode, DocNo, LineNumber);
CREATE INDEX IX_ZQStkRefundSub_ItemDoc ON ZQStkRefundSub (ItemCode, DocNo, LineNumber);
CREATE INDEX IX_ZQPurchaseOrderSub_Item ON ZQPurchaseOrderSub (ItemCode, DocDate);
CREATE INDEX IX_ZQSaleOrderSub_Item ON ZQSaleOrderSub (ItemCode, DocDate);
CREATE INDEX IX_ZQPOVoidSub_Item ON ZQPOVoidSub (ItemCode, DocDate);
CREATE INDEX IX_ZQSOVoidSub_Item ON ZQSOVoidSub (ItemCode, DocDate);
