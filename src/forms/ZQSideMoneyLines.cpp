/*
 * Loads, checks, saves and undoes the payment lines of a document, and keeps the registers behind
 * them in step: cheques, card slips, bank books and petty cash. A loaded record keeps its
 * RowOrder, by which a save later finds the stored row again. SaveMoneyLines first takes back what
 * the stored lines did to balances, then writes the current lines and applies their effects anew;
 * the undo methods do the taking back and delete the rows. Saves and undos need an open unit, so
 * that rows and registers change together. The closing functions work out the card slips and
 * credit that received papers hold for a customer.
 */
#include "ZQSideMoneyLines.h"

#include "CZQProcess.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQPostingUtil.h"

#include <algorithm>

namespace {

// Modes 0 and 2 receive money, other values pay it out. The answer picks the table, the sign of
// book movements and the way other income and expense count in the balance check.
bool isReceive(int mode) { return mode == 0 || mode == 2; }

// The text key of the description given to a line that has none.
QString descriptionKey(bool receive, int saveFrom)
{
    // The same saveFrom has a different text for each direction, so the direction is settled
    // first. A kind without a text gives an empty key, and SaveMoneyLines then leaves the line's
    // description empty.
    if (receive) {
        switch (saveFrom) {
        case 0: return QStringLiteral("DEP_CONDIT");
        case 1: return QStringLiteral("SALE_CASH");
        case 2: return QStringLiteral("RECEIPT_PAY");
        case 3: return QStringLiteral("INCOME_OTHER");
        case 8: return QStringLiteral("300601");
        case 9: return QStringLiteral("20022");
        default: return QString();
        }
    }
    switch (saveFrom) {
    case 0: return QStringLiteral("PAY_EARNEST");
    case 1: return QStringLiteral("BUY_CASH");
    case 2: return QStringLiteral("42006");
    case 3: return QStringLiteral("PAY_OTHER");
    case 8: return QStringLiteral("EARNEST_APPAY");
    case 9: return QStringLiteral("300602");
    case 10: return QStringLiteral("CREDITNOTE_CASH");
    case 30: return QStringLiteral("70010");
    default: return QString();
    }
}

// The table name is put into the SQL text itself, where it cannot be bound as a value, so it is
// first matched against the three money tables. The load stops when this gives an empty name.
QString moneyTable(const QString& name)
{
    return ZQSide::KnownTable(name, {QStringLiteral("ZQRecMoney"), QStringLiteral("ZQPayMoney"), QStringLiteral("ZQPayMoney2")});
}

// The columns of a line that is not cash: its reference, and a card's charge.
void addReferenceFields(ZQSideFields& f, const ZQMoneyLine& r, const QString& docDate)
{
    // PaymentType tells how a line is paid: 0 cash, 1 card, 2 cheque, 3 bank book, 4 petty cash.
    // For the last two RefNo is the code of the book or fund that SaveMoneyLines moves. A line
    // without a reference date takes the document's date.
    if (r.PaymentType != 0) {
        f.Add(QStringLiteral("RefNo"), r.RefNo);
        f.AddDate(QStringLiteral("RefDate"), r.RefDate.isEmpty() ? docDate : r.RefDate);
        f.AddNumber(QStringLiteral("ChqTotalAmount"), r.ChqTotalAmount);
        f.Add(QStringLiteral("PayChqState"), r.PayChqState);
        f.Add(QStringLiteral("BankCode"), r.BankCode);
        f.Add(QStringLiteral("BankBranchCode"), r.BankBranchCode);
        f.AddDate(QStringLiteral("TransBankDate"), r.TransBankDate);
    }
    if (r.PaymentType == 1) {
        f.Add(QStringLiteral("CreditType"), r.CreditType);
        f.Add(QStringLiteral("ConfirmNo"), r.ConfirmNo);
        f.AddNumber(QStringLiteral("ChargeAmount"), r.ChargeAmount);
        f.Add(QStringLiteral("ChargeWord"), r.ChargeWord);
    }
}

// A stored line's amount in home money: the bank books and petty-cash funds
// are kept in home money, the line in the document's currency at its rate.
double storedHomeAmount(CQRowset& rs, int digits)
{
    // A stored rate of 0 or less counts as 1. The product is rounded to the same digits as when
    // the line was booked, so that taking it back cancels the booking exactly: 100 at 35.5 gives
    // 3550 both ways. Rounding differently would leave small remainders in the book.
    const double rate = ZQSide::Number(rs.GetFieldValue("ExchangeRate"));
    return ZQRound(ZQSide::Number(rs.GetFieldValue("PayAmount")) * (rate > 0.0 ? rate : 1.0), digits);
}

} // namespace

// ------------------------------------------------------------------ load

bool ZQSideMoneyLines::LoadRecMoneyList(int saveFrom, const QString& docNo)
{
    return LoadMoneyList(QStringLiteral("ZQRecMoney"), saveFrom, docNo);
}

bool ZQSideMoneyLines::LoadPayMoneyList(int saveFrom, const QString& docNo)
{
    return LoadMoneyList(QStringLiteral("ZQPayMoney"), saveFrom, docNo);
}

bool ZQSideMoneyLines::LoadPayMoney2List(int saveFrom, const QString& docNo)
{
    return LoadMoneyList(QStringLiteral("ZQPayMoney2"), saveFrom, docNo);
}

// Records are appended to MoneyList without emptying it, so the caller clears it first when it may
// still hold lines. DocKind and MoneyDirection are set before the query runs, and so change even
// when the query fails.
bool ZQSideMoneyLines::LoadMoneyList(const QString& tableName, int saveFrom, const QString& docNo)
{
    const QString table = moneyTable(tableName);
    if (table.isEmpty())
        return false;
    DocKind = saveFrom;
    MoneyDirection = table == QLatin1String("ZQRecMoney") ? 1 : 0;
    CQRowset rs(m_ctx->ds);
    if (!rs.Open(QStringLiteral("SELECT * FROM %1 WHERE SaveFrom = ? AND DocNo = ? ORDER BY LineNumber").arg(table),
                 QVariantList{saveFrom, docNo}))
        return false;
    // For kind 3 the header's ChargeAmount is rebuilt as the sum of the card lines' charges in the
    // loop below. It is reset only when there is a stored line; with none it keeps the value it
    // had.
    if (!rs.IsEOF() && saveFrom == 3)
        ChargeAmount = 0.0;
    const int d = m_ctx->AmountDecimals;
    // BookNo is read for the two paying tables only. A paid cheque is found by its number and
    // book, a received one by number, bank and branch, which each line carries anyway.
    const bool withBook = table != QLatin1String("ZQRecMoney");
    for (; !rs.IsEOF(); rs.FetchRow()) {
        _MONEYREC_LIST r;
        r.PaymentType = rs.GetFieldValueInt(QStringLiteral("PaymentType"));
        r.RefNo = rs.GetFieldValue("RefNo");
        r.RefDate = rs.GetFieldValue("RefDate");
        r.TransBankDate = rs.GetFieldValue("TransBankDate");
        r.PayAmount = rs.GetFieldValueDouble(QStringLiteral("PayAmount"), d);
        r.MyDescription = rs.GetFieldValue("MyDescription");
        // The row's key for the next save: with it the line is updated in place, while -1 marks a
        // line that has no stored row yet.
        r.RowOrder = rs.GetFieldValueInt(QStringLiteral("RowOrder"));
        r.ChqTotalAmount = rs.GetFieldValueDouble(QStringLiteral("ChqTotalAmount"), d);
        r.PayChqState = rs.GetFieldValueInt(QStringLiteral("PayChqState"));
        r.BankCode = rs.GetFieldValue("BankCode");
        r.BankBranchCode = rs.GetFieldValue("BankBranchCode");
        if (withBook)
            r.BookNo = rs.GetFieldValue("BookNo");
        if (r.PaymentType == 1) {
            r.ChargeAmount = rs.GetFieldValueDouble(QStringLiteral("ChargeAmount"), d);
            r.ChargeWord = rs.GetFieldValue("ChargeWord");
            r.CreditType = rs.GetFieldValue("CreditType");
            r.ConfirmNo = rs.GetFieldValue("ConfirmNo");
            if (saveFrom == 3)
                ChargeAmount += r.ChargeAmount;
        }
        MoneyList.append(r);
    }
    return true;
}

// ------------------------------------------------------------------ balance check

int ZQSideMoneyLines::IsPaymentBalanced(int mode, double netAmount)
{
    // With an option switched off its amounts are set to 0 in the object itself, not just left out
    // of the sum. What the caller reads from these members after the check is therefore what the
    // check counted.
    if (!m_ctx->MoneyOver)
        ExcessAmount1 = ExcessAmount2 = 0.0;
    if (!m_ctx->IncomePayOther)
        OtherIncome = OtherExpense = 0.0;
    // ExcessAmount2 counts towards the paid total and ExcessAmount1 against it. With a net of
    // 1000, cash of 1005 and an ExcessAmount1 of 5, the total is 1000 and the payment balances.
    double total = ExcessAmount2 + SumBankAmount + SumCreditAmount + SumChqAmount + SumCashAmount + PettyCashAmount
                   - ExcessAmount1;
    // Other income and expense change sides with the direction. Receiving 990 into a bank with an
    // expense of 10 settles a net of 1000 (990 + 10); paying 1010 from a bank with an expense of
    // 10 also settles 1000 (1010 - 10).
    total += isReceive(mode) ? OtherExpense - OtherIncome : OtherIncome - OtherExpense;
    // The comparison is made at the company's amount decimals, so that tiny remainders of
    // floating-point sums do not make a balanced payment fail.
    return ZQMoneyEqual(netAmount, total, m_ctx->AmountDecimals) ? 1 : 0;
}

// ------------------------------------------------------------------ save

bool ZQSideMoneyLines::SaveRecMoneyList(int saveFrom, const QString& keyDocNo, const QString& docNo,
                                        const QString& docDate, const QString& customerCode,
                                        const QString& currencyCode, double exchangeRate, const QString& departCode,
                                        const QString& saleCode, const QString& projectCode)
{
    if (!SaveMoneyLines(0, saveFrom, keyDocNo, docNo, docDate, customerCode, currencyCode, exchangeRate, departCode,
                        saleCode, projectCode))
        return false; // the lines stay, so that the user can save again
    // Emptied once the lines are stored for good: a unit that rolls back, or is
    // tried again, still has every line to write.
    m_ctx->db().AfterCommit([this] { ClearMoneyLines(); });
    return true;
}

// The paying side has no sale code and passes a null one. Unlike SaveRecMoneyList it leaves
// MoneyList filled after the commit, so a caller that goes on using the object empties it with
// ClearMoneyLines.
bool ZQSideMoneyLines::SavePayMoneyList(int saveFrom, const QString& keyDocNo, const QString& docNo,
                                        const QString& docDate, const QString& supplierCode,
                                        const QString& currencyCode, double exchangeRate, const QString& departCode,
                                        const QString& projectCode)
{
    return SaveMoneyLines(1, saveFrom, keyDocNo, docNo, docDate, supplierCode, currencyCode, exchangeRate, departCode,
                          QString(), projectCode);
}

// The keys are those under which registerCheque looks for a cheque: number, bank and branch when
// received, number and book when paid. The two must stay alike, or a deleted line would leave its
// cheque in the register. The document number is not part of the key.
bool ZQSideMoneyLines::deleteCheque(bool receive, const ZQMoneyLine& r)
{
    CQDataSource& ds = m_ctx->db();
    if (receive)
        return ZQSide::Exec(ds, QStringLiteral("DELETE FROM ZQChqIn WHERE ChqNumber = ? AND BankCode = ? AND BankBranchCode = ?"),
                            {r.RefNo, r.BankCode, r.BankBranchCode});
    return ZQSide::Exec(ds, QStringLiteral("DELETE FROM ZQChqOut WHERE ChqNumber = ? AND BookNo = ?"), {r.RefNo, r.BookNo});
}

// Writes the cheque of a line into its register: an existing row that this document holds, or that
// is free to take over, is updated; otherwise a row is inserted. It refuses a cheque that another
// document holds. keyDocNo is the number the document was stored under, docNo the one it is saved
// under now.
bool ZQSideMoneyLines::registerCheque(bool receive, const ZQMoneyLine& r, int saveFrom, const QString& keyDocNo,
                                      const QString& docNo, const QString& docDate, const QString& partyCode,
                                      const QString& currencyCode, double exchangeRate, const QString& departCode,
                                      const QString& saleCode, int status, bool recomputeBalance)
{
    CQDataSource& ds = m_ctx->db();
    const QString table = receive ? QStringLiteral("ZQChqIn") : QStringLiteral("ZQChqOut");
    // Two users registering one cheque wait for each other, so that the second
    // finds the first one's row.
    const QString lockKey = receive ? QStringLiteral("ZQChqIn|%1|%2|%3").arg(r.RefNo, r.BankCode, r.BankBranchCode)
                                    : QStringLiteral("ZQChqOut|%1|%2").arg(r.RefNo, r.BookNo);
    // The lock has to come before the look-up. Taken after it, two saves could both find no row
    // and both insert the cheque. The key text is made of the same parts as the WHERE clause
    // below.
    if (!ZQLockKeys(ds, {lockKey}))
        return ZQSide::Fail(ds);
    int rowOrder = -1;
    {
        // The block closes this rowset before the register is written. Only the first row by
        // RowOrder is looked at, and columns are read by position, counted from 1 in the order of
        // the SELECT.
        CQRowset rs(m_ctx->ds);
        const bool open = receive
                              ? rs.Open(QStringLiteral("SELECT RowOrder, DocNo, SaveFrom, Status FROM ZQChqIn WHERE ChqNumber = ? "
                                                       "AND BankCode = ? AND BankBranchCode = ? ORDER BY RowOrder"),
                                        QVariantList{r.RefNo, r.BankCode, r.BankBranchCode})
                              : rs.Open(QStringLiteral("SELECT RowOrder, DocNo, SaveFrom, Status FROM ZQChqOut WHERE ChqNumber = ? "
                                                       "AND BookNo = ? ORDER BY RowOrder"),
                                        QVariantList{r.RefNo, r.BookNo});
        if (!open)
            return ZQSide::Fail(ds);
        if (!rs.IsEOF()) {
            rowOrder = rs.GetFieldValueInt(1);
            // A cheque another document holds stays with it. Free to take over: a
            // cheque of a cancelled receipt (4) or payment (2), and a paid cheque a
            // payment preparation wrote (3) for the payment that pays it.
            const QString holder = rs.GetFieldValue(2);
            // Both numbers count as this document's own. When a document is renumbered from A1 to
            // A2, its cheque still carries A1 at this point; comparing with A2 alone would refuse
            // the document its own cheque.
            const bool own = rs.GetFieldValueInt(3) == saveFrom && (holder == docNo || holder == keyDocNo);
            const int held = rs.GetFieldValueInt(4);
            const bool free = receive ? held == 4 : (held == 2 || held == 3);
            if (!own && !free)
                return m_ctx->RefuseWith(QStringLiteral("Chq Duplicate"));
        }
    }
    ZQSideFields f;
    // A total on the line means that the line takes just a part of the cheque. A cheque of 1000
    // with a line of 300 gets Amount 1000 and Balance 700, and other lines may draw on the rest
    // through useCheque. Without a total the cheque is worth the line's amount and no Balance is
    // written.
    const bool partial = r.ChqTotalAmount > 0.0;
    if (partial) {
        f.AddNumber(QStringLiteral("Amount"), r.ChqTotalAmount);
        f.AddNumber(QStringLiteral("Balance"), r.ChqTotalAmount - r.PayAmount);
        f.Add(QStringLiteral("ChqUseStatus"), 1);
    } else {
        f.AddNumber(QStringLiteral("Amount"), r.PayAmount);
        f.Add(QStringLiteral("ChqUseStatus"), 0);
    }
    f.Add(QStringLiteral("DepartCode"), departCode);
    if (receive)
        f.Add(QStringLiteral("SaleCode"), saleCode);
    else
        f.Add(QStringLiteral("Status"), status);
    f.Add(QStringLiteral("MyDescription"), r.MyDescription);
    f.Add(QStringLiteral("ChqNumber"), r.RefNo);
    f.Add(QStringLiteral("BankCode"), r.BankCode);
    f.Add(QStringLiteral("BankBranchCode"), r.BankBranchCode);
    f.Add(QStringLiteral("DocNo"), docNo);
    f.AddDate(QStringLiteral("DueDate"), r.RefDate);
    f.Add(QStringLiteral("SaveFrom"), saveFrom);
    f.Add(QStringLiteral("CurrencyCode"), currencyCode);
    f.AddNumber(QStringLiteral("ExchangeRate"), exchangeRate);
    if (receive) {
        f.Add(QStringLiteral("ArCode"), partyCode);
        f.AddDate(QStringLiteral("ReceiveDate"), docDate);
    } else {
        f.Add(QStringLiteral("ApCode"), partyCode);
        f.AddDate(QStringLiteral("PaymentDate"), docDate);
        f.Add(QStringLiteral("BookNo"), r.BookNo);
    }
    // A new row needs no recount: its balance was set above as the total less this line.
    if (rowOrder == -1)
        return f.Insert(ds, table);
    // Update gives the number of rows changed and a negative number on failure, so a result of 0
    // is not an error here.
    if (f.Update(ds, table, QStringLiteral("RowOrder = ?"), {rowOrder}) < 0)
        return false;
    // A cheque used whole has no remainder to work out, and the payment preparation
    // (SavePayMoney2List) asks for no recount.
    if (!partial || !recomputeBalance)
        return true;
    // The cheque's balance after every document that takes a part of it.
    double balance = r.ChqTotalAmount - r.PayAmount;
    // The update above set the balance as if this line were the only taker, so what other lines
    // took from the cheque (PayChqState 1) is subtracted again. A total of 1000 with 300 here and
    // 200 and 100 elsewhere leaves 400. Without this, saving the registering document again would
    // give those parts back to the cheque.
    CQRowset rs(m_ctx->ds);
    const bool open =
        receive ? rs.Open(QStringLiteral("SELECT PayAmount FROM ZQRecMoney WHERE PaymentType = 2 AND PayChqState = 1 "
                                         "AND RefNo = ? AND BankCode = ? AND ArCode = ? AND BankBranchCode = ? "
                                         "ORDER BY DocDate"),
                          QVariantList{r.RefNo, r.BankCode, partyCode, r.BankBranchCode})
                : rs.Open(QStringLiteral("SELECT PayAmount FROM ZQPayMoney WHERE PaymentType = 2 AND PayChqState = 1 "
                                         "AND RefNo = ? AND BankCode = ? AND ApCode = ? ORDER BY DocDate"),
                          QVariantList{r.RefNo, r.BankCode, partyCode});
    if (!open)
        return ZQSide::Fail(ds);
    for (; !rs.IsEOF(); rs.FetchRow())
        balance -= ZQSide::Number(rs.GetFieldValue(1));
    return ZQSide::Exec(ds, QStringLiteral("UPDATE %1 SET Balance = ? WHERE RowOrder = ?").arg(table),
                        {ZQRound(balance, 4), rowOrder});
}

// Takes a part of a cheque that is already registered. SaveMoneyLines has by then given back what
// this document's stored line took, so saving again unchanged passes: a cheque emptied by a line
// of 100 stands at 100 again when the same 100 is asked for.
bool ZQSideMoneyLines::useCheque(bool receive, const ZQMoneyLine& r, double amount)
{
    CQDataSource& ds = m_ctx->db();
    const QString table = receive ? QStringLiteral("ZQChqIn") : QStringLiteral("ZQChqOut");
    const QString where = receive ? QStringLiteral("ChqNumber = ? AND BankCode = ? AND BankBranchCode = ?")
                                  : QStringLiteral("ChqNumber = ? AND BookNo = ?");
    // The values stand in the order of the question marks in the condition above; the lock call
    // below depends on that order too.
    const QVariantList key = receive ? QVariantList{r.RefNo, r.BankCode, r.BankBranchCode} : QVariantList{r.RefNo, r.BookNo};
    // What is left is read under the cheque's lock, so two documents cannot both take the last of it.
    if (!ZQLockRows(ds, table, QStringLiteral("ChqNumber"), {r.RefNo}, where.section(QStringLiteral(" AND "), 1),
                    key.mid(1)))
        return ZQSide::Fail(ds);
    double left = 0.0;
    {
        CQRowset rs(m_ctx->ds);
        // Read only after the lock is held. The sum covers the rows matching the whole key, the
        // same rows that the update below reduces.
        if (!rs.Open(QStringLiteral("SELECT SUM(COALESCE(Balance, 0)) FROM %1 WHERE %2").arg(table, where), key))
            return ZQSide::Fail(ds);
        if (!rs.IsEOF())
            left = rs.GetFieldValueDouble(1);
    }
    // Rounding to 2 decimals keeps floating-point remainders from refusing the last of a cheque:
    // 100 left against 100.001 rounds to 0 and passes, while 99.99 against 100 gives -0.01 and is
    // refused with both amounts in the message.
    if (ZQRound(left - amount, 2) < 0.0)
        return m_ctx->RefuseWith(ZQRes(QStringLiteral("CHEQUE_BALANCE_SHORT"))
                                     .arg(r.RefNo, MoneyType(left, m_ctx->AmountDecimals),
                                          MoneyType(amount, m_ctx->AmountDecimals)));
    // The amount is bound first because the balance stands before the condition in the statement;
    // the key values follow it. It is the line's own amount, not converted into home money.
    return ZQSide::Exec(ds, QStringLiteral("UPDATE %1 SET Balance = COALESCE(Balance, 0) - ? WHERE %2").arg(table, where),
                        QVariantList{amount} + key);
}

// Writes the slip of a card line into the card register and notes its row in usedRows. The list is
// shared by the card lines of one save: it stops two lines from writing to the same row, and tells
// SaveMoneyLines at its end which rows to keep.
bool ZQSideMoneyLines::registerCard(const ZQMoneyLine& r, int saveFrom, const QString& keyDocNo,
                                    const QString& docNo, const QString& docDate, const QString& partyCode,
                                    const QString& currencyCode, double exchangeRate, const QString& departCode,
                                    const QString& saleCode, QList<int>& usedRows)
{
    CQDataSource& ds = m_ctx->db();
    int rowOrder = -1;
    {
        CQRowset rs(m_ctx->ds);
        // Looked up under the stored number, since an existing slip still carries it; the update
        // then writes the new one. For a new document there is normally nothing to find and a row
        // is inserted.
        if (!rs.Open(QStringLiteral("SELECT RowOrder FROM ZQCreditCard WHERE CreditCardNo = ? AND BankCode = ? "
                                    "AND DocNo = ? AND SaveFrom = ? ORDER BY RowOrder"),
                     QVariantList{r.RefNo, r.BankCode, keyDocNo, saveFrom}))
            return ZQSide::Fail(ds);
        // Two card lines of one card and bank each keep a row of their own.
        for (; !rs.IsEOF(); rs.FetchRow()) {
            const int ro = rs.GetFieldValueInt(1);
            if (!usedRows.contains(ro)) {
                rowOrder = ro;
                break;
            }
        }
    }
    ZQSideFields f;
    f.AddNumber(QStringLiteral("Amount"), r.ChqTotalAmount);
    f.Add(QStringLiteral("MyDescription"), r.MyDescription);
    f.Add(QStringLiteral("CreditCardNo"), r.RefNo);
    f.Add(QStringLiteral("BankCode"), r.BankCode);
    f.Add(QStringLiteral("BankBranchCode"), r.BankBranchCode);
    f.Add(QStringLiteral("DocNo"), docNo);
    f.AddDate(QStringLiteral("DueDate"), r.RefDate);
    f.Add(QStringLiteral("DepartCode"), departCode);
    // The test is for null, not for empty. A paying line passes a null text and leaves the column
    // alone, while a receiving line with an empty sale code still writes it and so clears an
    // earlier one.
    if (!saleCode.isNull())
        f.Add(QStringLiteral("SaleCode"), saleCode);
    f.Add(QStringLiteral("CreditType"), r.CreditType);
    f.Add(QStringLiteral("ConfirmNo"), r.ConfirmNo);
    f.AddNumber(QStringLiteral("ChargeAmount"), r.ChargeAmount);
    f.Add(QStringLiteral("SaveFrom"), saveFrom);
    f.Add(QStringLiteral("CurrencyCode"), currencyCode);
    f.AddNumber(QStringLiteral("ExchangeRate"), exchangeRate);
    f.Add(QStringLiteral("ArCode"), partyCode);
    f.AddDate(QStringLiteral("ReceiveDate"), docDate);
    // The row is noted as used before it is written, so that the next line with the same card and
    // bank passes over it and takes the following row, or inserts one.
    if (rowOrder != -1) {
        usedRows << rowOrder;
        return f.Update(ds, QStringLiteral("ZQCreditCard"), QStringLiteral("RowOrder = ?"), {rowOrder}) >= 0;
    }
    if (!f.Insert(ds, QStringLiteral("ZQCreditCard")))
        return false;
    CQRowset rs(m_ctx->ds);
    // The number of the row just inserted is read back as the highest of this document, which
    // relies on RowOrder growing with each insert. Without it in usedRows the clean-up at the end
    // of the save would delete the new slip as stale.
    if (rs.Open(QStringLiteral("SELECT MAX(RowOrder) FROM ZQCreditCard WHERE DocNo = ? AND SaveFrom = ?"),
                QVariantList{docNo, saveFrom})
        && !rs.IsEOF())
        usedRows << rs.GetFieldValueInt(1);
    return true;
}

// The common save behind SaveRecMoneyList and SavePayMoneyList. The order of the three steps
// matters: the stored rows have to be read before they are overwritten, and a cheque's balance has
// to be given back before the new amount is checked against it. On false the caller must let the
// unit roll back, as rows and balances may already have changed.
bool ZQSideMoneyLines::SaveMoneyLines(int mode, int saveFrom, const QString& keyDocNo, const QString& docNo,
                                      const QString& docDate, const QString& partyCode, const QString& currencyCode,
                                      double exchangeRate, const QString& departCode, const QString& saleCode,
                                      const QString& projectCode)
{
    CQDataSource& ds = m_ctx->db();
    if (!ZQSide::RequireUnit(ds, "money lines"))
        return false;
    const bool receive = isReceive(mode);
    DocKind = saveFrom;
    MoneyDirection = receive ? 1 : 0;
    // Without the multi-currency option a rate handed in is ignored, so amounts count as home
    // money.
    if (!m_ctx->MultiCurrency || exchangeRate <= 0.0)
        exchangeRate = 1.0;
    const QString table = receive ? QStringLiteral("ZQRecMoney") : QStringLiteral("ZQPayMoney");
    // The sign of a movement in a bank book or petty-cash fund. Taking a line back uses the
    // opposite sign.
    const double sign = receive ? 1.0 : -1.0; // money into a book when receiving

    // 1. Take back what the stored lines did to the registers (a new
    // document, with no stored number, has no stored lines).
    if (!keyDocNo.isEmpty()) {
        CQRowset rs(m_ctx->ds);
        // Selects only lines that changed a running balance: parts taken from a registered cheque,
        // bank books and petty cash. Cheques that a line registers itself, and card slips, are
        // rows of their own and are updated or deleted further down; cash has no register.
        if (!rs.Open(QStringLiteral("SELECT * FROM %1 WHERE SaveFrom = ? AND DocNo = ? AND "
                                    "((PaymentType = 2 AND PayChqState = 1) OR PaymentType = 3 OR PaymentType = 4)")
                         .arg(table),
                     QVariantList{saveFrom, keyDocNo}))
            return ZQSide::Fail(ds);
        for (; !rs.IsEOF(); rs.FetchRow()) {
            const int type = rs.GetFieldValueInt(QStringLiteral("PaymentType"));
            const double amount = ZQSide::Number(rs.GetFieldValue("PayAmount"));
            // Worked out at the rate stored with the line, not the rate of this save. If the rate
            // was changed from 35 to 36, a stored line of 100 must still be taken back as the 3500
            // that was booked.
            const double home = storedHomeAmount(rs, m_ctx->AmountDecimals);
            const QString refNo = rs.GetFieldValue("RefNo");
            bool ok = true;
            if (type == 2) {
                ok = receive ? ZQSide::Exec(ds, QStringLiteral("UPDATE ZQChqIn SET Balance = COALESCE(Balance, 0) + ? "
                                                               "WHERE ChqNumber = ? AND BankCode = ? AND BankBranchCode = ?"),
                                            {amount, refNo, rs.GetFieldValue("BankCode"), rs.GetFieldValue("BankBranchCode")})
                             : ZQSide::Exec(ds, QStringLiteral("UPDATE ZQChqOut SET Balance = COALESCE(Balance, 0) + ? "
                                                               "WHERE ChqNumber = ? AND BookNo = ?"),
                                            {amount, refNo, rs.GetFieldValue("BookNo")});
            } else if (type == 3) {
                // Receiving 3500 added 3500 to the book, so -3500 goes in now; for a payment that
                // took 3500 out, 3500 goes back in.
                ok = m_ctx->BankBook(refNo, -sign * home);
            } else {
                ok = m_ctx->PettyCash(refNo, -sign * home);
            }
            if (!ok)
                return ZQSide::Fail(ds);
        }
    }

    // 2. The lines, and their effects.
    const QString where = QStringLiteral("SaveFrom = ? AND DocNo = ? AND RowOrder = ?");
    // Asked once for the whole document, since the answer depends on the company setting and the
    // customer, not on the line.
    const bool holds = receive && CreditHeldFor(ds, partyCode);
    const QString descKey = descriptionKey(receive, saveFrom);
    // Filled by registerCard and compared with the card register in step 3.
    QList<int> usedCardRows;
    bool changeTaken = false;
    // Counts the lines written, not those in the list, so that LineNumber has no gaps when deleted
    // or zero lines are passed over. The load sorts by it.
    int line = 0;
    ZQSideFields f;
    // Each line is written from a copy: the form's records stay as the user left
    // them until the unit has committed.
    for (_MONEYREC_LIST r : std::as_const(MoneyList)) {
        const bool stored = r.RowOrder != -1;
        // A deleted line needs no balance put right here: step 1 has already given back what it
        // took from a cheque, book or fund. What remains is its own row and the slip or cheque it
        // registered, found under the stored number or the cheque's key.
        if (r.IsDeleted) {
            if (stored && !ZQSide::Exec(ds, QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, where),
                                        {saveFrom, keyDocNo, r.RowOrder}))
                return false;
            if (r.PaymentType == 1
                && !ZQSide::Exec(ds, QStringLiteral("DELETE FROM ZQCreditCard WHERE CreditCardNo = ? AND BankCode = ? "
                                                    "AND DocNo = ?"),
                                 {r.RefNo, r.BankCode, keyDocNo}))
                return false;
            if (r.PaymentType == 2 && r.PayChqState == 0 && !deleteCheque(receive, r))
                return false;
            continue;
        }
        // A line without an amount is not kept, and its stored row goes if it has one. The test
        // comes before the change is taken off, so it sees the amount as entered.
        if (r.PayAmount <= 0.0) {
            if (stored && !ZQSide::Exec(ds, QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, where),
                                        {saveFrom, keyDocNo, r.RowOrder}))
                return false;
            continue;
        }
        // One field set serves the whole loop. Without clearing it, columns that only some lines
        // write, such as a card's charge, would pass on to the next line.
        f.Clear();
        f.Add(QStringLiteral("DocNo"), docNo);
        f.AddDate(QStringLiteral("DocDate"), docDate);
        f.Add(QStringLiteral("SaveFrom"), saveFrom);
        f.Add(QStringLiteral("CurrencyCode"), currencyCode);
        f.AddNumber(QStringLiteral("ExchangeRate"), exchangeRate);
        f.Add(receive ? QStringLiteral("ArCode") : QStringLiteral("ApCode"), partyCode);
        if (r.MyDescription.isEmpty() && !descKey.isEmpty())
            r.MyDescription = ZQRes(descKey);
        // The change is given back once, from the cash received.
        const bool cashWithChange = receive && r.PaymentType == 0 && !changeTaken;
        // With cash of 1000 and change of 150 the line is stored as 850, with ChangeAmount 150
        // beside it. A second cash line keeps its full amount, or the change would be taken off
        // twice.
        if (cashWithChange) {
            r.PayAmount -= ChangeAmount;
            changeTaken = true;
        }
        f.Add(QStringLiteral("LineNumber"), line++);
        f.AddNumber(QStringLiteral("PayAmount"), r.PayAmount);
        f.Add(QStringLiteral("PaymentType"), r.PaymentType);
        f.Add(QStringLiteral("MyDescription"), r.MyDescription);
        f.Add(QStringLiteral("DepartCode"), departCode);
        if (receive) {
            f.Add(QStringLiteral("SaleCode"), saleCode);
            if (cashWithChange)
                f.AddNumber(QStringLiteral("ChangeAmount"), ChangeAmount);
            // A card slip, or a cheque this line registers, holds its face
            // (ChequesOnHandMove) while the option and the line say so now.
            const bool paper = r.PaymentType == 1 || (r.PaymentType == 2 && r.PayChqState == 0);
            // For a paper with a total of 1030 and a line amount of 1000, 1030 is held; without a
            // total it is 1000. Lines of other kinds, or of a customer whose credit is not held,
            // write 0, which also clears what an earlier save kept there.
            f.AddNumber(QStringLiteral("CreditHeld"), holds && paper ? (r.ChqTotalAmount > 0.0 ? r.ChqTotalAmount : r.PayAmount) : 0.0);
        }
        f.Add(QStringLiteral("ProjectCode"), projectCode);
        addReferenceFields(f, r, docDate);
        if (!receive)
            f.Add(QStringLiteral("BookNo"), r.BookNo);
        // The condition uses the stored number while the fields carry the new one, so a renumbered
        // document takes its rows along instead of leaving them under the old number.
        const bool ok = f.Store(ds, table, r.RowOrder, where, {saveFrom, keyDocNo, r.RowOrder});
        if (!ok)
            return false;

        const double amount = r.PayAmount;
        bool effect = true;
        // The effects follow the stored line and use the same amount, after the change was taken
        // off. Cash falls to the default and moves nothing.
        switch (r.PaymentType) {
        case 1:
            effect = registerCard(r, saveFrom, keyDocNo, docNo, docDate, partyCode, currencyCode, exchangeRate,
                                  departCode, receive ? saleCode : QString(), usedCardRows);
            break;
        case 2:
            // State 1 draws on a cheque already in the register, state 0 enters the line's own
            // cheque there. Another state touches no register.
            if (r.PayChqState == 1)
                effect = useCheque(receive, r, amount);
            else if (r.PayChqState == 0)
                effect = registerCheque(receive, r, saveFrom, keyDocNo, docNo, docDate, partyCode, currencyCode, exchangeRate,
                                        departCode, saleCode, 0, true);
            break;
        // The book moves in home money at the rate just stored with the line, rounded as
        // storedHomeAmount rounds it. Receiving 100 at 35 books +3500, paying the same books
        // -3500, and a later save or undo finds that same figure.
        case 3: effect = m_ctx->BankBook(r.RefNo, sign * ZQRound(amount * exchangeRate, m_ctx->AmountDecimals)); break;
        case 4: effect = m_ctx->PettyCash(r.RefNo, sign * ZQRound(amount * exchangeRate, m_ctx->AmountDecimals)); break;
        default: break;
        }
        if (!effect)
            return ZQSide::Fail(ds);
    }

    // 3. Card rows of this document that no card line kept any more (a stored
    // card line whose number was changed leaves its earlier row behind). A
    // new document that registered no card has none.
    if (!keyDocNo.isEmpty() || !usedCardRows.isEmpty()) {
        CQRowset rs(m_ctx->ds);
        // Both numbers are searched: slips kept by this save already carry the new number, while a
        // slip left behind still carries the stored one.
        if (!rs.Open(QStringLiteral("SELECT RowOrder FROM ZQCreditCard WHERE SaveFrom = ? AND (DocNo = ? OR DocNo = ?)"),
                     QVariantList{saveFrom, keyDocNo, docNo}))
            return ZQSide::Fail(ds);
        // The rows are gathered first and deleted after the loop, so that the register is not
        // changed while it is being read.
        QList<int> stale;
        for (; !rs.IsEOF(); rs.FetchRow()) {
            const int ro = rs.GetFieldValueInt(1);
            if (!usedCardRows.contains(ro))
                stale << ro;
        }
        for (int ro : stale)
            if (!ZQSide::Exec(ds, QStringLiteral("DELETE FROM ZQCreditCard WHERE RowOrder = ?"), {ro}))
                return false;
    }
    return true;
}

// Saves the lines of a payment preparation. Unlike SaveMoneyLines it moves no bank book, petty
// cash, card slip or balance of a cheque already registered, and so has nothing to take back
// first; new cheques alone reach a register. MoneyList stays filled after the save.
bool ZQSideMoneyLines::SavePayMoney2List(int saveFrom, const QString& keyDocNo, const QString& docNo,
                                         const QString& docDate, const QString& supplierCode,
                                         const QString& currencyCode, double exchangeRate, const QString& departCode,
                                         const QString& projectCode)
{
    CQDataSource& ds = m_ctx->db();
    if (!ZQSide::RequireUnit(ds, "money lines"))
        return false;
    DocKind = saveFrom;
    MoneyDirection = 0;
    if (!m_ctx->MultiCurrency || exchangeRate <= 0.0)
        exchangeRate = 1.0;
    const QString table = QStringLiteral("ZQPayMoney2");
    const QString where = QStringLiteral("SaveFrom = ? AND DocNo = ? AND RowOrder = ?");
    int line = 0;
    ZQSideFields f;
    for (_MONEYREC_LIST r : std::as_const(MoneyList)) {
        const bool stored = r.RowOrder != -1;
        if (r.IsDeleted || r.PayAmount <= 0.0) {
            if (stored && !ZQSide::Exec(ds, QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, where),
                                        {saveFrom, keyDocNo, r.RowOrder}))
                return false;
            if (r.IsDeleted && r.PaymentType == 2 && r.PayChqState == 0 && !deleteCheque(false, r))
                return false;
            continue;
        }
        // Each line gets this fixed text, replacing a description the record carried. The change
        // is made to the copy, so the form still shows its own.
        r.MyDescription = ZQRes(QStringLiteral("40010"));
        f.Clear();
        f.Add(QStringLiteral("DocNo"), docNo);
        f.AddDate(QStringLiteral("DocDate"), docDate);
        f.Add(QStringLiteral("SaveFrom"), saveFrom);
        f.Add(QStringLiteral("CurrencyCode"), currencyCode);
        f.AddNumber(QStringLiteral("ExchangeRate"), exchangeRate);
        f.Add(QStringLiteral("ApCode"), supplierCode);
        f.Add(QStringLiteral("LineNumber"), line++);
        f.AddNumber(QStringLiteral("PayAmount"), r.PayAmount);
        f.Add(QStringLiteral("PaymentType"), r.PaymentType);
        f.Add(QStringLiteral("MyDescription"), r.MyDescription);
        f.Add(QStringLiteral("DepartCode"), departCode);
        f.Add(QStringLiteral("ProjectCode"), projectCode);
        addReferenceFields(f, r, docDate);
        f.Add(QStringLiteral("BookNo"), r.BookNo);
        const bool ok = f.Store(ds, table, r.RowOrder, where, {saveFrom, keyDocNo, r.RowOrder});
        if (!ok)
            return false;
        // The cheque is registered with status 3, one of the states registerCheque counts as free.
        // The payment that follows, saved under another number or kind, can therefore take the row
        // over instead of being refused. The last argument leaves out the recount of the balance.
        if (r.PaymentType == 2 && r.PayChqState == 0
            && !registerCheque(false, r, saveFrom, keyDocNo, docNo, docDate, supplierCode, currencyCode, exchangeRate, departCode,
                               QString(), 3, false))
            return false;
    }
    return true;
}

// ------------------------------------------------------------------ undo

bool ZQSideMoneyLines::UndoRecMoney(int saveFrom, const QString& docNo)
{
    // Takes back a whole received document from its stored rows, not from MoneyList, so it does
    // not matter what the form holds. Each row's effect is reversed by its payment type, and the
    // rows are deleted last because the reversal reads them.
    CQDataSource& ds = m_ctx->db();
    if (!ZQSide::RequireUnit(ds, "money lines"))
        return false;
    CQRowset rs(m_ctx->ds);
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQRecMoney WHERE SaveFrom = ? AND DocNo = ?"), QVariantList{saveFrom, docNo}))
        return ZQSide::Fail(ds);
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const int type = rs.GetFieldValueInt(QStringLiteral("PaymentType"));
        const double amount = ZQSide::Number(rs.GetFieldValue("PayAmount"));
        const QString refNo = rs.GetFieldValue("RefNo");
        const QString bank = rs.GetFieldValue("BankCode");
        const QString branch = rs.GetFieldValue("BankBranchCode");
        bool ok = true;
        // The document number is part of the key, so slips of the same card on other documents
        // stay.
        if (type == 1) {
            ok = ZQSide::Exec(ds, QStringLiteral("DELETE FROM ZQCreditCard WHERE CreditCardNo = ? AND BankCode = ? AND DocNo = ?"),
                              {refNo, bank, docNo});
        } else if (type == 2) {
            const QString key = QStringLiteral(" WHERE ChqNumber = ? AND BankCode = ? AND BankBranchCode = ?");
            // A line that took a part of a cheque gives only that part back, and the cheque stays
            // for its other users. A line that registered the cheque decides over the whole row:
            // kept as cancelled, or deleted, according to KeepChequesOnUndo.
            if (rs.GetFieldValueInt(QStringLiteral("PayChqState")) == 1)
                ok = ZQSide::Exec(ds, QStringLiteral("UPDATE ZQChqIn SET Balance = COALESCE(Balance, 0) + ?") + key,
                                  {amount, refNo, bank, branch});
            else if (KeepChequesOnUndo == 1)
                // The cheque of a cancelled document stays in the register as
                // cancelled, as a cancelled receipt's does: left on hand it could
                // be deposited against money the cancel already took back.
                ok = ZQSide::Exec(ds, QStringLiteral("UPDATE ZQChqIn SET Balance = Amount, Status = 4") + key, {refNo, bank, branch});
            else
                ok = ZQSide::Exec(ds, QStringLiteral("DELETE FROM ZQChqIn") + key, {refNo, bank, branch});
        } else if (type == 3) {
            // These rows are always receipts, so the money goes out of the book again, at the rate
            // stored with the line.
            ok = m_ctx->BankBook(refNo, -storedHomeAmount(rs, m_ctx->AmountDecimals));
        } else if (type == 4) {
            ok = m_ctx->PettyCash(refNo, -storedHomeAmount(rs, m_ctx->AmountDecimals));
        }
        if (!ok)
            return ZQSide::Fail(ds);
    }
    // Must stay after the loop: with the rows gone there would be nothing left to tell which
    // balances to put back. If an earlier step failed, the rows are still there.
    if (!ZQSide::Exec(ds, QStringLiteral("DELETE FROM ZQRecMoney WHERE SaveFrom = ? AND DocNo = ?"), {saveFrom, docNo}))
        return false;
    m_ctx->db().AfterCommit([this] { ClearMoneyLines(); });
    return true;
}

// The paying counterpart of UndoRecMoney, for both paying tables. chequesOnly is set for
// ZQPayMoney2, whose save never moved a bank book or petty cash; reversing those lines would add
// money that was never taken out. MoneyList is not emptied here.
bool ZQSideMoneyLines::undoPaid(const QString& table, int saveFrom, const QString& docNo, bool chequesOnly)
{
    CQDataSource& ds = m_ctx->db();
    if (!ZQSide::RequireUnit(ds, "money lines"))
        return false;
    CQRowset rs(m_ctx->ds);
    if (!rs.Open(QStringLiteral("SELECT * FROM %1 WHERE SaveFrom = ? AND DocNo = ?").arg(table),
                 QVariantList{saveFrom, docNo}))
        return ZQSide::Fail(ds);
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const int type = rs.GetFieldValueInt(QStringLiteral("PaymentType"));
        const double amount = ZQSide::Number(rs.GetFieldValue("PayAmount"));
        const QString refNo = rs.GetFieldValue("RefNo");
        bool ok = true;
        if (type == 2) {
            // A paid cheque is found by number and bank book, as the save registered it.
            const QString key = QStringLiteral(" WHERE ChqNumber = ? AND BookNo = ?");
            const QString book = rs.GetFieldValue("BookNo");
            if (rs.GetFieldValueInt(QStringLiteral("PayChqState")) == 1)
                ok = ZQSide::Exec(ds, QStringLiteral("UPDATE ZQChqOut SET Balance = COALESCE(Balance, 0) + ?") + key,
                                  {amount, refNo, book});
            else if (KeepChequesOnUndo == 1)
                // Cancelled with its document, as a received cheque is: left
                // issued it would stay open in the register after the cancel
                // took it off the supplier's cheques on hand.
                ok = ZQSide::Exec(ds, QStringLiteral("UPDATE ZQChqOut SET Balance = Amount, Status = 2") + key, {refNo, book});
            else
                ok = ZQSide::Exec(ds, QStringLiteral("DELETE FROM ZQChqOut") + key, {refNo, book});
        } else if (!chequesOnly && type == 3) {
            // A payment took this amount out of the book, so it goes back in with a plus sign.
            ok = m_ctx->BankBook(refNo, storedHomeAmount(rs, m_ctx->AmountDecimals));
        } else if (!chequesOnly && type == 4) {
            ok = m_ctx->PettyCash(refNo, storedHomeAmount(rs, m_ctx->AmountDecimals));
        }
        if (!ok)
            return ZQSide::Fail(ds);
    }
    return ZQSide::Exec(ds, QStringLiteral("DELETE FROM %1 WHERE SaveFrom = ? AND DocNo = ?").arg(table), {saveFrom, docNo});
}

bool ZQSideMoneyLines::UndoPayMoney(int saveFrom, const QString& docNo)
{
    return undoPaid(QStringLiteral("ZQPayMoney"), saveFrom, docNo, false);
}

bool ZQSideMoneyLines::UndoPayMoney2(int saveFrom, const QString& docNo)
{
    return undoPaid(QStringLiteral("ZQPayMoney2"), saveFrom, docNo, true);
}

// Adds to or takes from the cheques on hand of a supplier (isSupplier not 0) or a customer. The
// sign gives the direction: an amount of 500 with sign -1 lowers the figure by 500. An amount of 0
// or less changes nothing and counts as success, even outside a unit.
bool ZQSideMoneyLines::UpdateChqOnHand(int isSupplier, const QString& code, double amount, int sign)
{
    if (amount <= 0.0)
        return true;
    CQDataSource& ds = m_ctx->db();
    if (!ZQSide::RequireUnit(ds, "cheques on hand"))
        return false;
    return ZQSide::Exec(ds,
                        QStringLiteral("UPDATE %1 SET ChqOnHand = COALESCE(ChqOnHand, 0) + ? WHERE Code = ?")
                            .arg(isSupplier ? QStringLiteral("ZQAP") : QStringLiteral("ZQAR")),
                        {ZQRound(sign * amount, 4), code});
}

// True when a line that is not deleted brings a cheque of its own (state 0). Lines that draw on a
// cheque already registered do not count.
bool ZQSideMoneyLines::RegistersCheque() const
{
    return std::any_of(MoneyList.cbegin(), MoneyList.cend(),
                       [](const _MONEYREC_LIST& m) { return !m.IsDeleted && m.PaymentType == 2 && m.PayChqState == 0; });
}

// Adds to moves what a received document's papers change in the customer's balances, read from its
// stored rows, so those have to be written before this is called. Paying documents and an empty
// partner add nothing and still succeed; false means that the sums could not be read.
bool ZQSideMoneyLines::ChequesOnHandMove(CQDataSource& ds, bool receive, int saveFrom, const QString& docNo,
                                         const QString& partner, QList<ZQBalanceMove>& moves)
{
    // The partner's cheques on hand are no move of the document: the road
    // recounts them from the register once the document's cheques stand
    // there (ZQChequeFigures). Only a receiving document moves more.
    if (partner.trimmed().isEmpty() || !receive)
        return true;
    CQRowset rs(ds);
    if (!rs.Open(ReceivedPapersSums(), {saveFrom, docNo}))
        return false;
    if (!rs.IsEOF())
        ReceivedPapersMoves(partner, rs.GetFieldValueDouble(1), rs.GetFieldValueDouble(2), moves);
    return true;
}

// Gives the statement behind ChequesOnHandMove. It binds the save kind first and the document
// number second, and returns the slips in column 1 and the held credit in column 2; callers read
// them by position, so the order must stay.
QString ZQSideMoneyLines::ReceivedPapersSums()
{
    // A card slip received is on the customer's slips on hand from the save
    // until its cashing takes it off at the register's amount: the slip's
    // total (the amount and the charge the card costs), which the line keeps
    // in ChqTotalAmount.
    const QString face = QStringLiteral("CASE WHEN COALESCE(ChqTotalAmount, 0) > 0 THEN ChqTotalAmount ELSE PayAmount END");
    // The credit the save's cheques and slips held (kept on the rows received).
    const QString held = QStringLiteral("COALESCE(SUM(CASE WHEN PaymentType = 1 OR COALESCE(PayChqState, 0) = 0"
                                        " THEN COALESCE(CreditHeld, 0) ELSE 0 END), 0)");
    // A slip with a total of 1030 and a line amount of 1000 counts as 1030, one without a total as
    // its line amount. The outer COALESCE makes a document without such lines return 0 and 0
    // instead of nulls.
    return QStringLiteral("SELECT COALESCE(SUM(CASE WHEN PaymentType = 1 THEN %1 ELSE 0 END), 0) AS Slips, %2 AS Held"
                          " FROM ZQRecMoney WHERE SaveFrom = ? AND DocNo = ? AND PaymentType IN (1, 2) AND PayAmount > 0")
        .arg(face, held);
}

// Turns the two sums into balance moves: slips raise CreditOnHand, held credit lowers
// DebtLimitBal, hence the minus sign. Slips of 1030 with 1030 held give +1030 and -1030. A sum of
// 0 adds no move.
void ZQSideMoneyLines::ReceivedPapersMoves(const QString& customer, double slips, double credit, QList<ZQBalanceMove>& moves)
{
    if (customer.trimmed().isEmpty())
        return;
    if (slips > 0.0)
        moves.append({QStringLiteral("ZQAR"), QStringLiteral("Code"), QStringLiteral("CreditOnHand"), customer.trimmed(), slips, false});
    if (credit > 0.0)
        moves.append({QStringLiteral("ZQAR"), QStringLiteral("Code"), QStringLiteral("DebtLimitBal"), customer.trimmed(), -credit, false});
}

// Credit is held only when the company setting is on and the customer has a credit limit above 0.
// An empty code, a customer not found and a query that fails all give false, so the caller cannot
// tell these apart.
bool ZQSideMoneyLines::CreditHeldFor(CQDataSource& ds, const QString& customer)
{
    if (customer.trimmed().isEmpty() || !CreditWaitsForTheBank(ds))
        return false;
    CQRowset rs(ds);
    return rs.Open(QStringLiteral("SELECT COALESCE(DebtLimit1, 0) FROM ZQAR WHERE Code = ?"), {customer.trimmed()}) && !rs.IsEOF()
        && rs.GetFieldValueDouble(1) > 0.0;
}

// Adds up the credit still held for a customer by papers whose register row is open: cheques with
// status 0 or 1, slips with a status other than 1. The register is tested with EXISTS rather than
// joined, because two slips of one card on a document would match each money row twice and double
// the sum.
bool ZQSideMoneyLines::CreditHeldOpen(CQDataSource& ds, const QString& customer, double& held)
{
    held = 0.0;
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT COALESCE(SUM(m.CreditHeld), 0) FROM ZQRecMoney m WHERE m.ArCode = ? AND COALESCE(m.CreditHeld, 0) > 0"
                                " AND ((m.PaymentType = 2 AND COALESCE(m.PayChqState, 0) = 0 AND EXISTS (SELECT 1 FROM ZQChqIn c"
                                " WHERE c.ChqNumber = m.RefNo AND c.BankCode = m.BankCode AND COALESCE(c.BankBranchCode, '') ="
                                " COALESCE(m.BankBranchCode, '') AND c.DocNo = m.DocNo AND c.SaveFrom = m.SaveFrom"
                                " AND COALESCE(c.Status, 0) IN (0, 1)))"
                                " OR (m.PaymentType = 1 AND EXISTS (SELECT 1 FROM ZQCreditCard c WHERE c.CreditCardNo = m.RefNo"
                                " AND c.BankCode = m.BankCode AND c.DocNo = m.DocNo AND c.SaveFrom = m.SaveFrom"
                                " AND COALESCE(c.Status, 0) <> 1)))"),
                 {customer.trimmed()}))
        return false;
    held = rs.IsEOF() ? 0.0 : rs.GetFieldValueDouble(1);
    return true;
}

// Finds the credit that one register row holds, from the money line that registered it. held is 0
// unless something is found, and false is returned only when the main query fails. Slips are also
// matched by amount, within 0.005, since card and bank alone do not tell two slips on one document
// apart.
bool ZQSideMoneyLines::CreditHeldBy(CQDataSource& ds, bool card, int registerRow, double& held)
{
    held = 0.0;
    // The registering money row: of the row's document, paper and bank (a
    // cheque also by branch; a slip by its total, two slips of one card on a
    // document keeping a row each).
    const QString money = card
        ? QStringLiteral("FROM ZQRecMoney m WHERE m.SaveFrom = c.SaveFrom AND m.DocNo = c.DocNo AND m.PaymentType = 1"
                         " AND m.RefNo = c.CreditCardNo AND m.BankCode = c.BankCode"
                         " AND ABS(CASE WHEN COALESCE(m.ChqTotalAmount, 0) > 0 THEN m.ChqTotalAmount ELSE m.PayAmount END"
                         " - COALESCE(c.Amount, 0)) < 0.005")
        : QStringLiteral("FROM ZQRecMoney m WHERE m.SaveFrom = c.SaveFrom AND m.DocNo = c.DocNo AND m.PaymentType = 2"
                         " AND COALESCE(m.PayChqState, 0) = 0 AND m.RefNo = c.ChqNumber AND m.BankCode = c.BankCode"
                         " AND COALESCE(m.BankBranchCode, '') = COALESCE(c.BankBranchCode, '')");
    CQRowset rs(ds);
    // The same FROM text goes into both subqueries: the count tells whether a money line exists,
    // the maximum what it holds. The columns are read below by position, 1 to 5.
    if (!rs.Open(QStringLiteral("SELECT COALESCE(c.SaveFrom, 0), c.ArCode, COALESCE(c.Amount, 0), (SELECT COUNT(*) %1),"
                                " (SELECT COALESCE(MAX(m.CreditHeld), 0) %1) FROM %2 c WHERE c.RowOrder = ?")
                     .arg(money, card ? QStringLiteral("ZQCreditCard") : QStringLiteral("ZQChqIn")),
                 QVariantList{registerRow}))
        return false;
    if (rs.IsEOF())
        return true;
    // The count is tested, not the amount: a line that exists and holds 0 is a final answer, and
    // must not fall through to the estimate below.
    if (rs.GetFieldValueInt(4) > 0) {
        held = rs.GetFieldValueDouble(5);
        return true;
    }
    // No money row keeps it: a paper typed into the register alone held
    // nothing; one whose document's rows are gone (brought over from an
    // earlier version without them) by the option and the line as they stand.
    if (rs.GetFieldValueInt(1) == 4)
        return true;
    const QString customer = rs.GetFieldValue(2).trimmed();
    const double amount = rs.GetFieldValueDouble(3);
    // Customer and amount are copied out before the rowset is closed, and it is closed before
    // CreditHeldFor opens a query of its own.
    rs.Close();
    // Here the register's full amount stands for the credit held: a paper of 500 gives 500 when
    // the customer's credit is held today, otherwise 0.
    held = CreditHeldFor(ds, customer) ? amount : 0.0;
    return true;
}

bool ZQSideMoneyLines::CreditWaitsForTheBank(CQDataSource& ds)
{
    // A company setting: read with the save's other settings (0 where the column is not there).
    return ZQCompanySetting(ds, QStringLiteral("ChqCreditBalance")) == 1;
}

// Empties the lines and the sums entered with them, so that the next document starts from 0.
// DocKind and MoneyDirection are left as they are; a load or save sets them again.
void ZQSideMoneyLines::ClearMoneyLines()
{
    MoneyList.clear();
    SumCashAmount = SumChqAmount = SumCreditAmount = ChargeAmount = SumBankAmount = PettyCashAmount = 0.0;
    ExcessAmount1 = ExcessAmount2 = OtherIncome = OtherExpense = ChangeAmount = 0.0;
}
