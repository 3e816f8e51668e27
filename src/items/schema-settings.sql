-- The price-list line number that the sale price update writes on a row it adds.
CREATE TABLE ZQPriceList (
    LineNumber INTEGER DEFAULT 0
);
