-- The uses of deposits in foreign money, as an earlier version stored them:
-- what each use took off its deposit's account at the deposit's own rate was
-- worked out again from the use's balance before it and its part whenever its
-- document's voucher was written (the balance before it, taken net of the
-- deposit's VAT in the use's proportion, at the rate less what the use left of
-- it at the rate; a part above that balance at the rate alone), while the use
-- kept another figure (the part alone at the rate, or for a note giving
-- deposits back the note's own amount at the note's rate). The vouchers now
-- take what the use keeps (each use is valued at its save against what its
-- deposit's account holds), so each stored use keeps the figure its voucher
-- took: a document posted again books what it booked before. Only where the
-- company keeps foreign money; the uses of customers' deposits and of advances
-- to suppliers alike. The home amount first holds the balance before the use
-- net of VAT, then what the use took at the deposit's rate.
UPDATE ZQARDepositUse
SET HomeAmount1 = CASE WHEN ROUND(CAST(COALESCE(Amount, 0) AS NUMERIC), 2) > 0
                            AND ROUND(CAST(COALESCE(Amount, 0) AS NUMERIC), 2) <> ROUND(CAST(NetAmount AS NUMERIC), 2)
                       THEN ROUND(ROUND(CAST(COALESCE(Balance, 0) AS NUMERIC), 2) * ROUND(CAST(NetAmount AS NUMERIC), 2)
                                  / ROUND(CAST(Amount AS NUMERIC), 2), 2)
                       ELSE ROUND(CAST(COALESCE(Balance, 0) AS NUMERIC), 2) END
WHERE EXISTS (SELECT 1 FROM ZQConfigurations WHERE MultiCurrency = 1)
  AND ROUND(CAST(COALESCE(NetAmount, 0) AS NUMERIC), 2) <> 0;

UPDATE ZQARDepositUse
SET HomeAmount1 = CASE WHEN ROUND(CAST(NetAmount AS NUMERIC), 2) > ROUND(CAST(HomeAmount1 AS NUMERIC), 2) OR HomeAmount1 <= 0
                       THEN ROUND(CAST(COALESCE((SELECT MAX(NULLIF(d.ExchangeRate, 0)) FROM ZQARDeposit d WHERE d.DocNo = ZQARDepositUse.DepositNo), NULLIF(DPExchangeRate, 0), 1) AS NUMERIC) * ROUND(CAST(NetAmount AS NUMERIC), 2), 2)
                       ELSE ROUND(CAST(COALESCE((SELECT MAX(NULLIF(d.ExchangeRate, 0)) FROM ZQARDeposit d WHERE d.DocNo = ZQARDepositUse.DepositNo), NULLIF(DPExchangeRate, 0), 1) AS NUMERIC) * ROUND(CAST(HomeAmount1 AS NUMERIC), 2), 2)
                            - ROUND(CAST(COALESCE((SELECT MAX(NULLIF(d.ExchangeRate, 0)) FROM ZQARDeposit d WHERE d.DocNo = ZQARDepositUse.DepositNo), NULLIF(DPExchangeRate, 0), 1) AS NUMERIC) * (ROUND(CAST(HomeAmount1 AS NUMERIC), 2) - ROUND(CAST(NetAmount AS NUMERIC), 2)), 2) END
WHERE EXISTS (SELECT 1 FROM ZQConfigurations WHERE MultiCurrency = 1)
  AND ROUND(CAST(COALESCE(NetAmount, 0) AS NUMERIC), 2) <> 0;

UPDATE ZQAPDepositUse
SET HomeAmount1 = CASE WHEN ROUND(CAST(COALESCE(Amount, 0) AS NUMERIC), 2) > 0
                            AND ROUND(CAST(COALESCE(Amount, 0) AS NUMERIC), 2) <> ROUND(CAST(NetAmount AS NUMERIC), 2)
                       THEN ROUND(ROUND(CAST(COALESCE(Balance, 0) AS NUMERIC), 2) * ROUND(CAST(NetAmount AS NUMERIC), 2)
                                  / ROUND(CAST(Amount AS NUMERIC), 2), 2)
                       ELSE ROUND(CAST(COALESCE(Balance, 0) AS NUMERIC), 2) END
WHERE EXISTS (SELECT 1 FROM ZQConfigurations WHERE MultiCurrency = 1)
  AND ROUND(CAST(COALESCE(NetAmount, 0) AS NUMERIC), 2) <> 0;

UPDATE ZQAPDepositUse
SET HomeAmount1 = CASE WHEN ROUND(CAST(NetAmount AS NUMERIC), 2) > ROUND(CAST(HomeAmount1 AS NUMERIC), 2) OR HomeAmount1 <= 0
                       THEN ROUND(CAST(COALESCE((SELECT MAX(NULLIF(d.ExchangeRate, 0)) FROM ZQAPDeposit d WHERE d.DocNo = ZQAPDepositUse.DepositNo), NULLIF(DPExchangeRate, 0), 1) AS NUMERIC) * ROUND(CAST(NetAmount AS NUMERIC), 2), 2)
                       ELSE ROUND(CAST(COALESCE((SELECT MAX(NULLIF(d.ExchangeRate, 0)) FROM ZQAPDeposit d WHERE d.DocNo = ZQAPDepositUse.DepositNo), NULLIF(DPExchangeRate, 0), 1) AS NUMERIC) * ROUND(CAST(HomeAmount1 AS NUMERIC), 2), 2)
                            - ROUND(CAST(COALESCE((SELECT MAX(NULLIF(d.ExchangeRate, 0)) FROM ZQAPDeposit d WHERE d.DocNo = ZQAPDepositUse.DepositNo), NULLIF(DPExchangeRate, 0), 1) AS NUMERIC) * (ROUND(CAST(HomeAmount1 AS NUMERIC), 2) - ROUND(CAST(NetAmount AS NUMERIC), 2)), 2) END
WHERE EXISTS (SELECT 1 FROM ZQConfigurations WHERE MultiCurrency = 1)
  AND ROUND(CAST(COALESCE(NetAmount, 0) AS NUMERIC), 2) <> 0;
