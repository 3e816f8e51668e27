-- The documents a receipt settles, one row a document.
CREATE TABLE ZQReceiptSub1 (
    RowOrder @IDENTITY@,
    DocNo TEXT, DocDate TEXT, ArCode TEXT, SaleCode TEXT, InvoiceNo TEXT, InvoiceDate TEXT,
    MyDescription TEXT, InvBalance DOUBLE PRECISION DEFAULT 0, PayAmount DOUBLE PRECISION DEFAULT 0,
    BillType INTEGER DEFAULT 0, RefNo TEXT, InvExchangeRate DOUBLE PRECISION DEFAULT 1,
    NewExchangeRate DOUBLE PRECISION DEFAULT 1, HomeAmount1 DOUBLE PRECISION DEFAULT 0,
    HomeAmount2 DOUBLE PRECISION DEFAULT 0, ExchangeProfit DOUBLE PRECISION DEFAULT 0, InvCurrency TEXT,
    RefType INTEGER DEFAULT 0, DebtLimitReturn DOUBLE PRECISION DEFAULT 0, DebtLimitRetDesc TEXT,
    IsCancel INTEGER DEFAULT 0,
    @LINE_STATUS@
);
CREATE INDEX ZQReceiptSub1_DocNo ON ZQReceiptSub1 (DocNo);
CREATE INDEX ZQReceiptSub1_ArCode ON ZQReceiptSub1 (ArCode, DocDate);
