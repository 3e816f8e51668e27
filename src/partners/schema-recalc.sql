-- The supplier master as far as the balance tools read it: which codes exist.

CREATE TABLE ZQAP (
    RowOrder @IDENTITY@, Code TEXT, Name1 TEXT, Name2 TEXT
);
CREATE INDEX ZQAP_Code ON ZQAP (Code);
