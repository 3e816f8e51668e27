-- Purchase price tables: what the suppliers of a price inquiry quoted and how
-- much is to be bought from each; the automatic purchase orders order them.

CREATE TABLE ZQBuyPriceCondit (
    RowOrder @IDENTITY@,
    DocNo TEXT,
    DocDate TEXT,
    RefNo TEXT,
    MyDescription TEXT,
    BillStatus INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT,
    ConfirmCode TEXT,
    ConfirmDateTime TEXT,
    CancelCode TEXT,
    CancelDateTime TEXT,
    @DOC_STATUS@
);
CREATE UNIQUE INDEX ZQBuyPriceCondit_UniqueDocNo ON ZQBuyPriceCondit (DocNo);

CREATE TABLE ZQByPriceCondSub (
    RowOrder @IDENTITY@,
    DocNo TEXT,
    DocDate TEXT,
    ItemCode TEXT,
    UnitCode TEXT,
    Qty DOUBLE PRECISION DEFAULT 0,
    ApCode TEXT,
    BuyQty DOUBLE PRECISION DEFAULT 0,
    BuyPrice DOUBLE PRECISION DEFAULT 0,
    DiscountWord TEXT,
    MyDescription TEXT,
    DiscountCondit TEXT,
    CreditDay INTEGER DEFAULT 0,
    TrasportDay INTEGER DEFAULT 0,
    TransportCondit TEXT,
    DepartCode TEXT,
    StkRequestNo TEXT,
    IsCancel INTEGER DEFAULT 0,
    CreatePoFlag INTEGER DEFAULT 0,
    @LINE_STATUS@
);
CREATE INDEX ZQByPriceCondSub_DocNo ON ZQByPriceCondSub (DocNo);

-- Price inquiries: the suppliers of an approval's items to be asked for prices.
CREATE TABLE ZQEnquirePrice (
    RowOrder @IDENTITY@,
    DocNo TEXT,
    DocDate TEXT,
    ReqConfirmNo TEXT,
    MyDescription TEXT,
    BillStatus INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT,
    @DOC_STATUS@
);
CREATE UNIQUE INDEX ZQEnquirePrice_UniqueDocNo ON ZQEnquirePrice (DocNo);

CREATE TABLE ZQEnquirePriceSub (
    RowOrder @IDENTITY@,
    DocNo TEXT,
    DocDate TEXT,
    ItemCode TEXT,
    UnitCode TEXT,
    Qty DOUBLE PRECISION DEFAULT 0,
    DepartCode TEXT,
    StkRequestNo TEXT,
    SupplierCode TEXT,
    ItemType INTEGER DEFAULT 0,
    MyDescription TEXT,
    OppositeUnit TEXT,
    OppositeQty DOUBLE PRECISION DEFAULT 0,
    ExceptTax INTEGER DEFAULT 0,
    BarCode TEXT,
    IsCancel INTEGER DEFAULT 0,
    @LINE_STATUS@
);
CREATE INDEX ZQEnquirePriceSub_DocNo ON ZQEnquirePriceSub (DocNo);

-- The text columns that the find lists search anywhere in their text, each served
-- by a text index of its own (see the schema applier), kept with the rows.
CREATE TEXT INDEX ON ZQEnquirePrice (DocNo, ReqConfirmNo, MyDescription);
CREATE TEXT INDEX ON ZQBuyPriceCondit (DocNo, RefNo, MyDescription);
