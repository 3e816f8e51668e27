-- Registers of received cheques, paid cheques and card charges. Rows come
-- mostly from the money lines of documents; the register forms and the status
-- documents maintain them.

CREATE TABLE ZQChqIn (
    RowOrder @IDENTITY@,
    DocNo TEXT,
    ChqNumber TEXT,
    BankCode TEXT,
    BankBranchCode TEXT,
    BookNo TEXT,
    ArCode TEXT,
    ReceiveDate TEXT,
    DueDate TEXT,
    Amount DOUBLE PRECISION DEFAULT 0,
    CurrencyCode TEXT,
    ExchangeRate DOUBLE PRECISION DEFAULT 1,
    MyDescription TEXT,
    SaleCode TEXT,
    DepartCode TEXT,
    Status INTEGER DEFAULT 0,
    StatusDocNo TEXT,
    StatusDate TEXT,
    ExtendStatus TEXT,
    SaveFrom INTEGER DEFAULT 0,
    Balance DOUBLE PRECISION DEFAULT 0,
    ChqUseStatus INTEGER DEFAULT 0,
    ConfirmCode TEXT,
    ConfirmDateTime TEXT,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT,
    PrintCount INTEGER DEFAULT 0
);
CREATE INDEX IX_ZQChqIn_Chq ON ZQChqIn (ChqNumber, BankCode);
CREATE INDEX IX_ZQChqIn_ArCode ON ZQChqIn (ArCode, Status);

CREATE TABLE ZQChqOut (
    RowOrder @IDENTITY@,
    DocNo TEXT,
    ChqNumber TEXT,
    BankCode TEXT,
    BankBranchCode TEXT,
    BookNo TEXT,
    ApCode TEXT,
    PaymentDate TEXT,
    DueDate TEXT,
    Amount DOUBLE PRECISION DEFAULT 0,
    CurrencyCode TEXT,
    ExchangeRate DOUBLE PRECISION DEFAULT 1,
    MyDescription TEXT,
    DepartCode TEXT,
    Status INTEGER DEFAULT 0,
    StatusDocNo TEXT,
    StatusDate TEXT,
    ExtendStatus TEXT,
    SaveFrom INTEGER DEFAULT 0,
    Balance DOUBLE PRECISION DEFAULT 0,
    ChqUseStatus INTEGER DEFAULT 0,
    ConfirmCode TEXT,
    ConfirmDateTime TEXT,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT,
    PrintCount INTEGER DEFAULT 0
);
CREATE INDEX IX_ZQChqOut_Chq ON ZQChqOut (ChqNumber, BookNo);

CREATE TABLE ZQCreditCard (
    RowOrder @IDENTITY@,
    DocNo TEXT,
    CreditCardNo TEXT,
    BankCode TEXT,
    BankBranchCode TEXT,
    BookNo TEXT,
    ArCode TEXT,
    ReceiveDate TEXT,
    DueDate TEXT,
    Amount DOUBLE PRECISION DEFAULT 0,
    CurrencyCode TEXT,
    ExchangeRate DOUBLE PRECISION DEFAULT 1,
    MyDescription TEXT,
    SaleCode TEXT,
    DepartCode TEXT,
    CreditType TEXT,
    ChargeAmount DOUBLE PRECISION DEFAULT 0,
    ConfirmNo TEXT,
    Status INTEGER DEFAULT 0,
    StatusDocNo TEXT,
    StatusDate TEXT,
    SaveFrom INTEGER DEFAULT 0,
    ConfirmCode TEXT,
    ConfirmDateTime TEXT,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT,
    PrintCount INTEGER DEFAULT 0
);
CREATE INDEX IX_ZQCreditCard_Doc ON ZQCreditCard (DocNo, SaveFrom);

-- The text columns that the find lists search anywhere in their text, each served
-- by a text index of its own (see the schema applier), kept with the rows.
CREATE TEXT INDEX ON ZQChqIn (ChqNumber, ArCode);
CREATE TEXT INDEX ON ZQChqOut (ChqNumber, ApCode);
CREATE TEXT INDEX ON ZQCreditCard (CreditCardNo, ArCode);
