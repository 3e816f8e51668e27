-- The text indexes of a company were built from the rows it held when they
-- were made, which leaves each in large parts still to be merged: every
-- document saved after carried on that merge. They are merged whole once.
MERGE TEXT INDEXES;
