-- Headers of the cheque and card status documents, one row per document,
-- its number unique in its table; and the lines of the card documents.

CREATE TABLE ZQChqInDeposit (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, BookNo TEXT, MyDescription TEXT,
    IsConfirm INTEGER DEFAULT 0, ConfirmCode TEXT, ConfirmDateTime TEXT,
    GLFormat TEXT, GLTransData TEXT DEFAULT '0', IsPostGL INTEGER DEFAULT 0,
    NetAmount DOUBLE PRECISION DEFAULT 0, SumChqAmount DOUBLE PRECISION DEFAULT 0, SumExpend DOUBLE PRECISION DEFAULT 0,
    CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT,
    RecurName TEXT, PrintCount INTEGER DEFAULT 0, RowVersion INTEGER DEFAULT 0, IsCancel INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX ZQChqInDeposit_DocNo ON ZQChqInDeposit (DocNo);

CREATE TABLE ZQChqInPass (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, BookNo TEXT, MyDescription TEXT,
    IsConfirm INTEGER DEFAULT 0, ConfirmCode TEXT, ConfirmDateTime TEXT,
    GLFormat TEXT, GLTransData TEXT DEFAULT '0', IsPostGL INTEGER DEFAULT 0,
    NetAmount DOUBLE PRECISION DEFAULT 0, SumChqAmount DOUBLE PRECISION DEFAULT 0, SumExpend DOUBLE PRECISION DEFAULT 0,
    CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT,
    RecurName TEXT, PrintCount INTEGER DEFAULT 0, RowVersion INTEGER DEFAULT 0, IsCancel INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX ZQChqInPass_DocNo ON ZQChqInPass (DocNo);

CREATE TABLE ZQChqInReturn (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, BookNo TEXT, MyDescription TEXT,
    IsConfirm INTEGER DEFAULT 0, ConfirmCode TEXT, ConfirmDateTime TEXT,
    GLFormat TEXT, GLTransData TEXT DEFAULT '0', IsPostGL INTEGER DEFAULT 0,
    NetAmount DOUBLE PRECISION DEFAULT 0, SumChqAmount DOUBLE PRECISION DEFAULT 0, SumExpend DOUBLE PRECISION DEFAULT 0,
    CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT,
    RecurName TEXT, PrintCount INTEGER DEFAULT 0, RowVersion INTEGER DEFAULT 0, IsCancel INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX ZQChqInReturn_DocNo ON ZQChqInReturn (DocNo);

CREATE TABLE ZQChqInDeposit2 (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, BookNo TEXT, MyDescription TEXT,
    IsConfirm INTEGER DEFAULT 0, ConfirmCode TEXT, ConfirmDateTime TEXT,
    GLFormat TEXT, GLTransData TEXT DEFAULT '0', IsPostGL INTEGER DEFAULT 0,
    NetAmount DOUBLE PRECISION DEFAULT 0, SumChqAmount DOUBLE PRECISION DEFAULT 0, SumExpend DOUBLE PRECISION DEFAULT 0,
    CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT,
    RecurName TEXT, PrintCount INTEGER DEFAULT 0, RowVersion INTEGER DEFAULT 0, IsCancel INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX ZQChqInDeposit2_DocNo ON ZQChqInDeposit2 (DocNo);

CREATE TABLE ZQChqInCancel (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, BookNo TEXT, MyDescription TEXT,
    IsConfirm INTEGER DEFAULT 0, ConfirmCode TEXT, ConfirmDateTime TEXT,
    GLFormat TEXT, GLTransData TEXT DEFAULT '0', IsPostGL INTEGER DEFAULT 0,
    NetAmount DOUBLE PRECISION DEFAULT 0, SumChqAmount DOUBLE PRECISION DEFAULT 0, SumExpend DOUBLE PRECISION DEFAULT 0,
    CancelStatus INTEGER DEFAULT 0,
    CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT,
    RecurName TEXT, PrintCount INTEGER DEFAULT 0, RowVersion INTEGER DEFAULT 0, IsCancel INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX ZQChqInCancel_DocNo ON ZQChqInCancel (DocNo);

CREATE TABLE ZQChqInSale (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, BookNo TEXT, MyDescription TEXT,
    IsConfirm INTEGER DEFAULT 0, ConfirmCode TEXT, ConfirmDateTime TEXT,
    GLFormat TEXT, GLTransData TEXT DEFAULT '0', IsPostGL INTEGER DEFAULT 0,
    NetAmount DOUBLE PRECISION DEFAULT 0, SumChqAmount DOUBLE PRECISION DEFAULT 0, SumExpend DOUBLE PRECISION DEFAULT 0,
    CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT,
    RecurName TEXT, PrintCount INTEGER DEFAULT 0, RowVersion INTEGER DEFAULT 0, IsCancel INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX ZQChqInSale_DocNo ON ZQChqInSale (DocNo);

CREATE TABLE ZQChqOutPass (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, BookNo TEXT, MyDescription TEXT,
    IsConfirm INTEGER DEFAULT 0, ConfirmCode TEXT, ConfirmDateTime TEXT,
    GLFormat TEXT, GLTransData TEXT DEFAULT '0', IsPostGL INTEGER DEFAULT 0,
    NetAmount DOUBLE PRECISION DEFAULT 0, SumChqAmount DOUBLE PRECISION DEFAULT 0, SumExpend DOUBLE PRECISION DEFAULT 0,
    CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT,
    RecurName TEXT, PrintCount INTEGER DEFAULT 0, RowVersion INTEGER DEFAULT 0, IsCancel INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX ZQChqOutPass_DocNo ON ZQChqOutPass (DocNo);

CREATE TABLE ZQChqOutCancel (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, BookNo TEXT, MyDescription TEXT,
    IsConfirm INTEGER DEFAULT 0, ConfirmCode TEXT, ConfirmDateTime TEXT,
    GLFormat TEXT, GLTransData TEXT DEFAULT '0', IsPostGL INTEGER DEFAULT 0,
    NetAmount DOUBLE PRECISION DEFAULT 0, SumChqAmount DOUBLE PRECISION DEFAULT 0, SumExpend DOUBLE PRECISION DEFAULT 0,
    CancelStatus INTEGER DEFAULT 0,
    CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT,
    RecurName TEXT, PrintCount INTEGER DEFAULT 0, RowVersion INTEGER DEFAULT 0, IsCancel INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX ZQChqOutCancel_DocNo ON ZQChqOutCancel (DocNo);

CREATE TABLE ZQCreditPass (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, BookNo TEXT, MyDescription TEXT,
    IsConfirm INTEGER DEFAULT 0, ConfirmCode TEXT, ConfirmDateTime TEXT,
    GLFormat TEXT, GLTransData TEXT DEFAULT '0', IsPostGL INTEGER DEFAULT 0,
    NetAmount DOUBLE PRECISION DEFAULT 0, SumChqAmount DOUBLE PRECISION DEFAULT 0, SumExpend DOUBLE PRECISION DEFAULT 0,
    SumCreditAmount DOUBLE PRECISION DEFAULT 0, TaxRate DOUBLE PRECISION DEFAULT 0,
    BeforeTaxAmount DOUBLE PRECISION DEFAULT 0, TaxAmount DOUBLE PRECISION DEFAULT 0,
    CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT,
    RecurName TEXT, PrintCount INTEGER DEFAULT 0, RowVersion INTEGER DEFAULT 0, IsCancel INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX ZQCreditPass_DocNo ON ZQCreditPass (DocNo);

CREATE TABLE ZQCreditCancel (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, BookNo TEXT, MyDescription TEXT,
    IsConfirm INTEGER DEFAULT 0, ConfirmCode TEXT, ConfirmDateTime TEXT,
    GLFormat TEXT, GLTransData TEXT DEFAULT '0', IsPostGL INTEGER DEFAULT 0,
    NetAmount DOUBLE PRECISION DEFAULT 0, SumChqAmount DOUBLE PRECISION DEFAULT 0, SumExpend DOUBLE PRECISION DEFAULT 0,
    SumCreditAmount DOUBLE PRECISION DEFAULT 0,
    CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT,
    RecurName TEXT, PrintCount INTEGER DEFAULT 0, RowVersion INTEGER DEFAULT 0, IsCancel INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX ZQCreditCancel_DocNo ON ZQCreditCancel (DocNo);

CREATE TABLE ZQCreditPassSub (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, BookNo TEXT, CreditNumber TEXT, CreditAmount DOUBLE PRECISION DEFAULT 0,
    HomeAmount DOUBLE PRECISION DEFAULT 0, Expend DOUBLE PRECISION DEFAULT 0, NetAmount DOUBLE PRECISION DEFAULT 0,
    LineNumber INTEGER DEFAULT 0, CreditRowOrder TEXT, CurrencyCode TEXT, ExchangeRate DOUBLE PRECISION DEFAULT 1,
    OrgChqStatus INTEGER DEFAULT 0, OrgStatusDocNo TEXT, OrgStatusDate TEXT, OrgBookNo TEXT,
    TransState INTEGER DEFAULT 0, IsCancel INTEGER DEFAULT 0
);
CREATE INDEX ZQCreditPassSub_DocNoLookup ON ZQCreditPassSub (DocNo);

CREATE TABLE ZQCreditCancelSub (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, BookNo TEXT, CreditNumber TEXT, CreditAmount DOUBLE PRECISION DEFAULT 0,
    HomeAmount DOUBLE PRECISION DEFAULT 0, Expend DOUBLE PRECISION DEFAULT 0, NetAmount DOUBLE PRECISION DEFAULT 0,
    LineNumber INTEGER DEFAULT 0, CreditRowOrder TEXT, CurrencyCode TEXT, ExchangeRate DOUBLE PRECISION DEFAULT 1,
    OrgChqStatus INTEGER DEFAULT 0, OrgStatusDocNo TEXT, OrgStatusDate TEXT, OrgBookNo TEXT,
    TransState INTEGER DEFAULT 0, IsCancel INTEGER DEFAULT 0
);
CREATE INDEX ZQCreditCancelSub_DocNoLookup ON ZQCreditCancelSub (DocNo);

-- The text columns that the find lists search anywhere in their text, each served
-- by a text index of its own (see the schema applier), kept with the rows.
CREATE TEXT INDEX ON ZQChqInDeposit (DocNo, BookNo);
CREATE TEXT INDEX ON ZQChqInPass (DocNo, BookNo);
CREATE TEXT INDEX ON ZQChqInCancel (DocNo, BookNo);
CREATE TEXT INDEX ON ZQChqInReturn (DocNo, BookNo);
CREATE TEXT INDEX ON ZQChqInDeposit2 (DocNo, BookNo);
CREATE TEXT INDEX ON ZQChqInSale (DocNo, BookNo);
CREATE TEXT INDEX ON ZQChqOutPass (DocNo, BookNo);
CREATE TEXT INDEX ON ZQChqOutCancel (DocNo, BookNo);
CREATE TEXT INDEX ON ZQCreditPass (DocNo, BookNo);
CREATE TEXT INDEX ON ZQCreditCancel (DocNo, BookNo);
