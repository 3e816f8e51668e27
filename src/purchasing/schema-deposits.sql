-- Deposits paid to suppliers before the goods are invoiced: one row a
-- payment, with its amounts, the money paid and what is still open for the
-- supplier's invoices (BillBalance).

CREATE TABLE ZQAPDeposit (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, TaxNo TEXT, TaxDate TEXT, ApCode TEXT,
    DepartCode TEXT, CreditDay DOUBLE PRECISION DEFAULT 0, DueDate TEXT, AllocateCode TEXT,
    ProjectCode TEXT, BillGroup TEXT, MyDescription TEXT, TaxType INTEGER DEFAULT 0,
    TaxRate DOUBLE PRECISION DEFAULT 0, CurrencyCode TEXT, ExchangeRate DOUBLE PRECISION DEFAULT 1,
    BeforeTaxAmount DOUBLE PRECISION DEFAULT 0, TaxAmount DOUBLE PRECISION DEFAULT 0,
    TotalAmount DOUBLE PRECISION DEFAULT 0, NetAmount DOUBLE PRECISION DEFAULT 0,
    BillBalance DOUBLE PRECISION DEFAULT 0, SumOfWTax DOUBLE PRECISION DEFAULT 0,
    SumCashAmount DOUBLE PRECISION DEFAULT 0, SumChqAmount DOUBLE PRECISION DEFAULT 0,
    SumCreditAmount DOUBLE PRECISION DEFAULT 0, SumBankAmount DOUBLE PRECISION DEFAULT 0,
    PettyCashAmount DOUBLE PRECISION DEFAULT 0,
    ChargeAmount DOUBLE PRECISION DEFAULT 0, ChangeAmount DOUBLE PRECISION DEFAULT 0,
    ExcessAmount1 DOUBLE PRECISION DEFAULT 0, ExcessAmount2 DOUBLE PRECISION DEFAULT 0,
    OtherIncome DOUBLE PRECISION DEFAULT 0, OtherExpense DOUBLE PRECISION DEFAULT 0,
    CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT,
    @DOC_STATUS@
);
CREATE UNIQUE INDEX ZQAPDeposit_UniqueDocNo ON ZQAPDeposit (DocNo);
CREATE INDEX ZQAPDeposit_Supplier ON ZQAPDeposit (ApCode, BillBalance);

-- The text columns that the find lists search anywhere in their text, each served
-- by a text index of its own (see the schema applier), kept with the rows.
CREATE TEXT INDEX ON ZQAPDeposit (DocNo, ApCode);
