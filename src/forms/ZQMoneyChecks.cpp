/*
 * Answers the money forms' questions about cheques, card charges and transfers with short
 * read-only queries, and compares the rows of a cheque grid in memory. The database checks write
 * nothing and show no message; the two grid checks warn the user themselves. A query that fails
 * gives the same answer as one that finds no row, so a negative result doesn't prove that the
 * record is absent.
 */
#include "ZQMoneyChecks.h"

#include "ZQDataAccess.h"
#include "ZQTexts.h"
#include "ZQUi.h"

namespace {

QString moneyTable(bool pay) { return pay ? QStringLiteral("ZQPayMoney") : QStringLiteral("ZQRecMoney"); }

bool exists(CQDataSource& ds, const QString& sql, const QVariantList& params)
{
    CQRowset rs(ds);
    return rs.Open(sql, params) && !rs.IsEOF();
}

} // namespace

void GetMoneyLineRef(CQDataSource& ds, const QString& docNo, int saveFrom, int payFlag, QString& refNo, QString& bankCode,
                     int paymentType)
{
    CQRowset rs(ds);
    // A table name can't be a bound parameter, so it is put into the text from moneyTable's fixed
    // names, while the values are bound.
    if (rs.Open(QStringLiteral("SELECT RefNo,BankCode FROM %1 WHERE DocNo = ? AND SaveFrom = ? AND PaymentType = ? "
                               "ORDER BY RowOrder")
                    .arg(moneyTable(payFlag == 1)),
                QVariantList{docNo, saveFrom, paymentType})
        && !rs.IsEOF()) {
        refNo = rs.GetFieldValue(QStringLiteral("RefNo"));
        bankCode = rs.GetFieldValue(QStringLiteral("BankCode"));
    }
}

int GetCreditCardStatus(CQDataSource& ds, const QString& cardNo, const QString& bankCode, const QString& docNo, int saveFrom)
{
    CQRowset rs(ds);
    if (rs.Open(QStringLiteral("SELECT Status FROM ZQCreditCard WHERE CreditCardNo = ? AND BankCode = ? AND DocNo = ? AND SaveFrom = ?"),
                QVariantList{cardNo, bankCode, docNo, saveFrom})
        && !rs.IsEOF())
        return rs.GetFieldValueInt(QStringLiteral("Status"));
    // A charge stored with status 0 gives the same result as no charge.
    return 0;
}

// Works in two steps: reads the document's first cheque line of state 0, then looks in the same
// table for a line of state 1, of any document, with the same number, bank and branch. Further
// cheque lines of the document are not looked at.
bool CheckChqUsed(CQDataSource& ds, const QString& docNo, int saveFrom, int payFlag)
{
    // Any nonzero flag picks the paid table here, not just 1.
    const QString table = moneyTable(payFlag != 0);
    QString number, bank, branch;
    {
        // The block ends this rowset's life before exists opens its own.
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT RefNo,BankCode,BankBranchCode FROM %1 WHERE DocNo = ? AND PaymentType = 2 "
                                    "AND PayChqState = 0 AND SaveFrom = ? ORDER BY RowOrder")
                         .arg(table),
                     QVariantList{docNo, saveFrom})
            || rs.IsEOF())
            return false;
        number = rs.GetFieldValue(QStringLiteral("RefNo"));
        bank = rs.GetFieldValue(QStringLiteral("BankCode"));
        branch = rs.GetFieldValue(QStringLiteral("BankBranchCode"));
    }
    if (number.isEmpty())
        return false;
    // Without COALESCE a line whose bank or branch is NULL would fail the comparison, since NULL
    // equals nothing in SQL.
    return exists(ds,
                  QStringLiteral("SELECT RefNo FROM %1 WHERE RefNo = ? AND PaymentType = 2 AND PayChqState = 1 "
                                 "AND COALESCE(BankCode, '') = ? AND COALESCE(BankBranchCode, '') = ?")
                      .arg(table),
                  {number, bank, branch});
}

int GetChqStatus(CQDataSource& ds, const QString& chqNumber, const QString& bankCode, int outFlag)
{
    CQRowset rs(ds);
    if (rs.Open(QStringLiteral("SELECT Status FROM %1 WHERE ChqNumber = ? AND BankCode = ?")
                    .arg(outFlag == 1 ? QStringLiteral("ZQChqOut") : QStringLiteral("ZQChqIn")),
                QVariantList{chqNumber, bankCode})
        && !rs.IsEOF())
        return rs.GetFieldValueInt(QStringLiteral("Status"));
    return 0;
}

bool IsMoneyRefUsed(CQDataSource& ds, const QString& refNo)
{
    return exists(ds, QStringLiteral("SELECT RefNo FROM ZQRecMoney WHERE PaymentType = 3 AND RefNo = ?"), {refNo})
        || exists(ds, QStringLiteral("SELECT RefNo FROM ZQPayMoney WHERE PaymentType = 3 AND RefNo = ?"), {refNo});
}

bool CheckChqStatus(CQDataSource& ds, const QString& number, int kind, int selector)
{
    // For a paid cheque the selector is the status itself; for a card it is ignored and status 0
    // is required.
    if (kind == 1)
        return exists(ds, QStringLiteral("SELECT ChqNumber FROM ZQChqOut WHERE ChqNumber = ? AND Status = ?"), {number, selector});
    if (kind == 2)
        return exists(ds, QStringLiteral("SELECT CreditCardNo FROM ZQCreditCard WHERE CreditCardNo = ? AND Status = 0"), {number});
    QVariantList states;
    if (kind == 0) {
        // Here the selector names a set of statuses: selector 2 accepts 2 or 6, giving "Status = ?
        // OR Status = ?" with the number, 2 and 6 bound in that order.
        switch (selector) {
        case 0: states = {0, 1}; break;
        case 1: states = {0, 3}; break;
        case 2: states = {2, 6}; break;
        case 3: states = {3}; break;
        case 4:
        case 5: states = {0}; break;
        case 6: states = {2}; break;
        case 7: states = {1}; break;
        case 8: states = {6}; break;
        default: break;
        }
    }
    // A selector outside 0 to 8, or a kind other than 0 to 2, sets no states, so the number alone
    // decides, whatever its status.
    if (states.isEmpty())
        return exists(ds, QStringLiteral("SELECT ChqNumber FROM ZQChqIn WHERE ChqNumber = ?"), {number});
    QStringList marks;
    QVariantList params{number};
    for (const QVariant& st : states) {
        marks << QStringLiteral("Status = ?");
        params << st;
    }
    // The parentheses are needed: AND binds tighter than OR, so without them a second status would
    // match cheques of any number.
    return exists(ds, QStringLiteral("SELECT ChqNumber FROM ZQChqIn WHERE ChqNumber = ? AND (%1)").arg(marks.join(QStringLiteral(" OR "))),
                  params);
}

int CheckChqRowDuplicate(const std::vector<ZQChqGridRow>& rows, int row)
{
    // A row outside the grid gives -1, as if no duplicate was found, and must be turned away
    // before it is used as an index.
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return -1;
    const ZQChqGridRow& r = rows[static_cast<size_t>(row)];
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        if (i == row)
            continue;
        const ZQChqGridRow& o = rows[static_cast<size_t>(i)];
        if (o.number.compare(r.number, Qt::CaseInsensitive) == 0 && o.bankCode.compare(r.bankCode, Qt::CaseInsensitive) == 0
            && o.branchCode.compare(r.branchCode, Qt::CaseInsensitive) == 0) {
            // Returning at once keeps it to one message, however many rows match.
            AfxMessageBox(ZQRes(QStringLiteral("Chq duplicate")), MB_OK);
            return i;
        }
    }
    return -1;
}

int CheckChqNumberDuplicate(const std::vector<ZQChqGridRow>& rows, int row)
{
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return 0;
    int warnings = 0;
    const QString number = rows[static_cast<size_t>(row)].number;
    // Goes on after a match, so each one brings its own message: numbers 7, 8, 7, 9 tested at row
    // 0 warn once, for row 2, and give 1.
    for (int i = 0; i + 1 < static_cast<int>(rows.size()); ++i) {
        if (i == row)
            continue;
        if (rows[static_cast<size_t>(i)].number.compare(number, Qt::CaseInsensitive) == 0) {
            AfxMessageBox(ZQRes(QStringLiteral("Chq duplicate")), MB_OK);
            ++warnings;
        }
    }
    return warnings;
}
