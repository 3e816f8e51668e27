-- Transaction configuration: per configuration key (TransKey) the find list,
-- the printed forms, the document groups and the number formats of a form.

CREATE TABLE ZQSysTRFormat (
    TransKey TEXT,
    MainTable TEXT,
    JoinTable TEXT,
    FilterBy TEXT,
    SortBy TEXT,
    TransTitle TEXT,
    FindRect TEXT,
    SearchStyle INTEGER,
    IsSearchFirst INTEGER,
    DisplayStyle INTEGER,
    PrintLimit INTEGER,
    PrintFrmInText INTEGER,
    SlipFomName TEXT,
    WTaxFomName TEXT,
    DocFormat TEXT,
    TaxFormat TEXT
);
CREATE INDEX IX_ZQSysTRFormat_Key ON ZQSysTRFormat (TransKey);

CREATE TABLE ZQSysTRFind (
    TransKey TEXT,
    FieldName TEXT,
    ColText TEXT,
    SortBy TEXT,
    ColWidth INTEGER,
    ColAlign INTEGER,
    LineNumber INTEGER,
    ColColor INTEGER
);
CREATE INDEX IX_ZQSysTRFind_Key ON ZQSysTRFind (TransKey, LineNumber);

CREATE TABLE ZQSysTRFom (
    TransKey TEXT,
    FormFileName TEXT
);
CREATE INDEX IX_ZQSysTRFom_Key ON ZQSysTRFom (TransKey);

CREATE TABLE ZQSysTRFomName (
    transkey TEXT,
    formfilename TEXT,
    formname TEXT
);
CREATE INDEX IX_ZQSysTRFomName_Key ON ZQSysTRFomName (transkey, formfilename);

CREATE TABLE ZQSysTRDocG (
    TransKey TEXT,
    GoupCode TEXT,
    GoupDesc TEXT,
    LineNumber INTEGER,
    WHCode TEXT,
    ShelfCode TEXT,
    IsTaxGoup INTEGER
);
CREATE INDEX IX_ZQSysTRDocG_Key ON ZQSysTRDocG (TransKey, GoupCode);
