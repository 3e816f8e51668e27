-- The customer and supplier cards without a code format raise the longest,
-- highest code: an index by length and code gives it from its top instead of
-- sorting every code.
CREATE INDEX ZQAR_CodeLength ON ZQAR (LENGTH(Code), Code);
CREATE INDEX ZQAP_CodeLength ON ZQAP (LENGTH(Code), Code);
