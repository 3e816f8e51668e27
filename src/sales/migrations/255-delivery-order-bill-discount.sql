-- A delivery order carries the bill discount its sales order gives the goods
-- it delivers, so that the invoice taken from it charges the customer what
-- the order agreed: the word (a percentage as the order has it, or the
-- delivery's share of the order's amount) beside the discount it takes.
ALTER TABLE ZQDeliveryOrder ADD COLUMN DiscountWord TEXT
