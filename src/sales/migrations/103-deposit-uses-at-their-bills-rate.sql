-- The deposits in foreign money that sales invoices (and the sales of the point
-- of sale) used, as an earlier version stored them: each use kept the rate the
-- deposit dialog had when the deposits were chosen (F8), with its home amount
-- and exchange result at that rate, and the bill kept their sum as its exchange
-- result, even where the clerk typed the bill's rate again afterwards. The
-- bill's voucher values the uses at the bill's rate as saved, so the stored
-- figures disagreed with it, and a bill posted to the ledger cannot be saved
-- again to mend them. Each use is valued again at its bill's rate: its new rate
-- is the bill's, its home amounts the part used (before the deposit's VAT) at
-- the deposit's own rate, as the deposit's voucher took it, and at the bill's,
-- its exchange result the difference (a customer's deposit, a debt to the
-- customer, gains what its own rate makes more than the bill's); the bill's
-- exchange result and its deposits' home amount are its uses' sums. Only where
-- the company keeps foreign money (else the uses stand in home money and their
-- result is nothing); the uses of deposit credit notes, kept under the note's
-- number in the same table, are left alone. The vouchers stay as they are: each
-- is built from the uses' amounts and the rates, not from these figures.
UPDATE ZQARDepositUse
SET NewExchangeRate = (SELECT MAX(b.ExchangeRate) FROM ZQArInvoice b WHERE b.DocNo = ZQARDepositUse.DocNo),
    HomeAmount1 = ROUND(CAST(ROUND(CAST(COALESCE(NetAmount, 0) AS NUMERIC), 2) * COALESCE((SELECT MAX(NULLIF(d.ExchangeRate, 0)) FROM ZQARDeposit d WHERE d.DocNo = ZQARDepositUse.DepositNo), NULLIF(DPExchangeRate, 0), 1) AS NUMERIC), 2),
    HomeAmount2 = ROUND(CAST(ROUND(CAST(COALESCE(NetAmount, 0) AS NUMERIC), 2) * (SELECT MAX(b.ExchangeRate) FROM ZQArInvoice b WHERE b.DocNo = ZQARDepositUse.DocNo) AS NUMERIC), 2)
WHERE EXISTS (SELECT 1 FROM ZQConfigurations WHERE MultiCurrency = 1)
  AND EXISTS (SELECT 1 FROM ZQArInvoice b WHERE b.DocNo = ZQARDepositUse.DocNo AND b.ExchangeRate > 0)
  AND NOT EXISTS (SELECT 1 FROM ZQCreditNote n WHERE n.DocNo = ZQARDepositUse.DocNo AND COALESCE(n.IsCNDeposit, 0) = 1);

UPDATE ZQARDepositUse
SET ExchangeProfit = HomeAmount1 - HomeAmount2
WHERE EXISTS (SELECT 1 FROM ZQConfigurations WHERE MultiCurrency = 1)
  AND EXISTS (SELECT 1 FROM ZQArInvoice b WHERE b.DocNo = ZQARDepositUse.DocNo AND b.ExchangeRate > 0)
  AND NOT EXISTS (SELECT 1 FROM ZQCreditNote n WHERE n.DocNo = ZQARDepositUse.DocNo AND COALESCE(n.IsCNDeposit, 0) = 1);

UPDATE ZQArInvoice
SET ExchangeProfit = (SELECT ROUND(CAST(SUM(u.ExchangeProfit) AS NUMERIC), 2) FROM ZQARDepositUse u WHERE u.DocNo = ZQArInvoice.DocNo),
    SumOfDeposit2 = (SELECT ROUND(CAST(SUM(u.HomeAmount1) AS NUMERIC), 2) FROM ZQARDepositUse u WHERE u.DocNo = ZQArInvoice.DocNo)
WHERE EXISTS (SELECT 1 FROM ZQConfigurations WHERE MultiCurrency = 1)
  AND ExchangeRate > 0
  AND EXISTS (SELECT 1 FROM ZQARDepositUse u WHERE u.DocNo = ZQArInvoice.DocNo)
  AND NOT EXISTS (SELECT 1 FROM ZQCreditNote n WHERE n.DocNo = ZQArInvoice.DocNo AND COALESCE(n.IsCNDeposit, 0) = 1);
