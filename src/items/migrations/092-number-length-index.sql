-- The item card without a code format raises the longest, highest code: an
-- index by length and code gives it from its top instead of sorting every code.
CREATE INDEX ZQItem_CodeLength ON ZQItem (LENGTH(Code), Code);
