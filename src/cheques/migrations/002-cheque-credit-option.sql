-- The company option by which clearing, discounting or cancelling a customer's
-- cheque, or cashing a card charge, gives the amount back to the customer's
-- open credit: 1 on, 0 off.
ALTER TABLE ZQConfigurations ADD COLUMN ChqCreditBalance INTEGER DEFAULT 0
