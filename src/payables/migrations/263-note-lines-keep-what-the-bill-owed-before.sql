-- What each bill a customer's credit note or a supplier's return note lowers
-- owed before the note, in the bill's money, kept on the note's line of that
-- bill. A note at the bill's rate takes off the partner's balance what that
-- figure and the balance the note leaves are apart at the rate, as a part
-- received does, so that the parts of a bill add up to its whole at the rate.
-- An earlier version kept only the amount the bill was raised at, so that on
-- a bill already part received the note's home amount could miss the bill's
-- own by a satang, left on the card once the bill was settled. A line saved
-- before keeps no figure and is counted from the amount billed, as before.
ALTER TABLE ZQInvCreditNote ADD COLUMN BillBalance DOUBLE PRECISION;
ALTER TABLE ZQInvStkRefund ADD COLUMN BillBalance DOUBLE PRECISION;
