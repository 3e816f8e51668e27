// Printing of register rows: each cheque is one printed document, found by
// its document number and cheque number ranges.

#include "CCQFrmChqRegister.h"

#include "CZQObForm.h"
#include "CZQSWinApp.h"
#include "CZQTableItem.h"
#include "ZQDataAccess.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"

#include <QDate>

namespace {

// Reads the bytes as Latin-1, which suits the column, table and key names passed here; Thai text
// such as a declaration's title would come out garbled.
QString latin(const char* s) { return QString::fromLatin1(s); }

// The amount between marks: "**1,234.50**" and the like.
const struct {
    const char* name;
    // GetFormData also goes by the length: two marks serve both cheque registers, one mark only
    // paid cheques.
    const char* marks;
} kMarked[] = {{"CHQAMOUNT_TYPE1", "**"}, {"CHQAMOUNT_TYPE2", "##"}, {"CHQAMOUNT_TYPE3", "=="}, {"CHQAMOUNT_TYPE4", "++"},
               {"CHQAMOUNT_TYPE11", "*"}, {"CHQAMOUNT_TYPE21", "#"}, {"CHQAMOUNT_TYPE31", "="}, {"CHQAMOUNT_TYPE41", "+"}};

} // namespace

// Rows are always found by RowOrder, whatever keyField asks, because one DocNo can stand on
// several cheques. Outside PrintCheques, first and last are therefore RowOrder values. The result
// is the number of rows to print, 0 when the query fails or finds none.
int ZQChqRegisterForm::OpenFormRowset(const QString& keyField, const QString& first, const QString& last)
{
    const QString key = ZQChqRegisterTable(m_decl.reg) + QStringLiteral(".RowOrder");
    if (!m_chequeRange)
        return CMyBaseDBFormView::OpenFormRowset(key, first, last);
    // An empty end copies the other: from "" to "R5" becomes R5 to R5. With both ends empty the
    // range stays empty and is not widened to the whole register.
    QString fromDoc = m_fromDoc, toDoc = m_toDoc.isEmpty() ? m_fromDoc : m_toDoc;
    QString fromChq = m_fromChq, toChq = m_toChq.isEmpty() ? m_fromChq : m_toChq;
    if (fromDoc.isEmpty())
        fromDoc = toDoc;
    if (fromChq.isEmpty())
        fromChq = toChq;
    CQRowset rs(DataSource());
    QStringList keys;
    if (!rs.Open(QStringLiteral("SELECT RowOrder FROM %1 WHERE DocNo BETWEEN ? AND ? AND %2 BETWEEN ? AND ? ORDER BY DocNo, %2, RowOrder")
                     .arg(ZQChqRegisterTable(m_decl.reg), latin(m_decl.numberColumn)),
                 {fromDoc, toDoc, fromChq, toChq}))
        return 0;
    for (; !rs.IsEOF(); rs.FetchRow())
        keys << rs.GetFieldValue(1).trimmed();
    if (keys.isEmpty())
        return 0;
    // The print rows are read by key; the run takes the keys of both ranges.
    CMyBaseDBFormView::OpenFormRowset(key, keys.first(), keys.first());
    // Replaces the key list after the base call, which was given the first key alone; the keys of
    // the two ranges need not be consecutive, so no first and last could name them.
    PrintKeys() = keys;
    return int(keys.size());
}

QStringList ZQChqRegisterForm::PrintCheques(const QString& formFile, const QString& fromDoc, const QString& toDoc,
                                            const QString& fromChq, const QString& toChq, ZQPrintTarget target)
{
    m_chequeRange = true;
    m_fromDoc = fromDoc.trimmed();
    m_toDoc = toDoc.trimmed();
    m_fromChq = fromChq.trimmed();
    m_toChq = toChq.trimmed();
    // The range arguments stay empty because OpenFormRowset takes the ranges from the members
    // while m_chequeRange is set.
    const QStringList printed = PrintDocuments(ZQPrintKind::Document, formFile, QString(), QString(), target);
    // Must be cleared, or a later ordinary print would select by these old ranges instead of its
    // own first and last key.
    m_chequeRange = false;
    // Logged key by key: with rows 12 and 40 printed, one call from 12 to 40 would also name the
    // rows between them.
    for (const QString& key : printed)
        UpdatePrintLog(key, key);
    return printed;
}

// The variable's name comes in and its text goes out through the same argument. Returns 1 when the
// text was set here, even to blank, and 0 when the name is left to the framework.
int ZQChqRegisterForm::GetFormData(QString& variable, int)
{
    CQRowset& rs = PrintRowset();
    // Card charges print with the framework's own fields.
    if (rs.IsEOF() || m_decl.reg == ZQChqRegister::Card)
        return 0;
    const QString name = variable.trimmed().toUpper();
    const bool paid = m_decl.reg == ZQChqRegister::Paid;
    const int digits = ZQApp().AmountPoint;
    const double amount = rs.GetFieldValueDouble(QStringLiteral("Amount"), digits);
    const QString money = FormatMoneyText(amount, digits);
    for (const auto& m : kMarked)
        // A received cheque's slip knows the double marks only.
        if (name == QLatin1String(m.name) && (paid || qstrlen(m.marks) == 2)) {
            variable = latin(m.marks) + money + latin(m.marks);
            return 1;
        }
    // The register's dates on paper, in the era of the year setting.
    for (const char* column : {"RECEIVEDATE", "PAYMENTDATE", "DUEDATE"})
        if (name == QLatin1String(column) && rs.FieldIndex(name) > 0) {
            // Reached only when the print row has the column, since received cheques keep a
            // ReceiveDate and paid ones a PaymentDate; a date the row lacks ends in the final
            // return 0.
            variable = XDateToShow(rs.GetFieldValue(name).trimmed());
            return 1;
        }
    if (name == QLatin1String("AMOUNT_WORD_TH")) {
        variable = XMoneyWord(amount, 1);
        return 1;
    }
    if (name == QLatin1String("AMOUNT_WORD_EN") || (paid && name == QLatin1String("AMOUNT_WORD_EN2"))) {
        const QString words = ZQApp().GetEngWord_Currency(XMoneyEngWord(amount, 0), rs.GetFieldValue(QStringLiteral("CurrencyCode")));
        // Only AMOUNT_WORD_EN2 ends in 2, and it puts the same words in parentheses.
        variable = name.endsWith(QLatin1Char('2')) ? QLatin1Char('(') + words + QLatin1Char(')') : words;
        return 1;
    }
    if (name == QLatin1String("BANKBRANCHCODE") || name == QLatin1String("BRANCHCODE")) {
        variable = rs.GetFieldValue(QStringLiteral("BankBranchCode")).trimmed();
        return 1;
    }
    // The branch as the register's branch field names it.
    if (name == QLatin1String("BANKBRANCHNAME") || name == QLatin1String("BRANCHNAME")) {
        variable = OLEDBGetTableData(QStringLiteral("ZQBankBranch"), QStringLiteral("Code"), QStringLiteral("Name"),
                                     rs.GetFieldValue(QStringLiteral("BankBranchCode")).trimmed());
        return 1;
    }
    if (name == QLatin1String("PAYEE_NAME")) {
        // Column and table come from the declaration, so one branch serves both the customer of a
        // received cheque and the supplier of a paid one.
        const QString code = rs.GetFieldValue(latin(m_decl.partnerColumn)).trimmed();
        variable = GetMasterName(latin(m_decl.partnerTable), code);
        return 1;
    }
    // The eight date boxes of a cheque leaf: day, month and year of the due date, digit by digit.
    if (name.startsWith(QLatin1String("CHQDATE_"))) {
        const QDate due = QDate::fromString(rs.GetFieldValue(QStringLiteral("DueDate")).trimmed(), QStringLiteral("yyyy/MM/dd"));
        // The box number follows the eight characters of "CHQDATE_"; a suffix that is no number
        // gives 0 and so a blank box.
        const int at = name.mid(8).toInt();
        if (!due.isValid() || at < 1 || at > 8) {
            variable.clear();
            return 1;
        }
        const int year = due.year() + (ZQApp().IsChristianYear ? 0 : 543);
        // Zero padding keeps every digit in its box. Due 2024/03/05 in the Buddhist era gives year
        // 2567 and "05032567": box 1 prints 0, box 4 prints 3 and box 8 prints 7.
        const QString digitsText = QStringLiteral("%1%2%3").arg(due.day(), 2, 10, QLatin1Char('0')).arg(due.month(), 2, 10, QLatin1Char('0')).arg(year, 4, 10, QLatin1Char('0'));
        variable = digitsText.mid(at - 1, 1);
        return 1;
    }
    return 0;
}

// Fills at most one table row, from the earliest money line that carries the cheque. Returns 1 for
// both cheque registers even when nothing was added, and 0 only for cards.
int ZQChqRegisterForm::TableData(CZQTableItem* item, const QString& tableName)
{
    // A card charge's print has no table of its own.
    if (m_decl.reg == ZQChqRegister::Card)
        return 0;
    CQRowset& row = PrintRowset();
    const QString table = tableName.trimmed().toUpper();
    if (!item || row.IsEOF() || (table != QLatin1String("MAIN_DETAIL") && table != QLatin1String("MAIN_DETAIL_HOME")))
        return 1;
    // Money lines are matched by payment type, number, bank and branch, not by RowOrder. If
    // several documents carry the cheque, the order by date and number decides which one is shown.
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT SaveFrom, DocNo, DocDate, PayAmount, MyDescription FROM %1 WHERE PaymentType = ? "
                                "AND RefNo = ? AND BankCode = ? AND BankBranchCode = ? ORDER BY DocDate, DocNo")
                     .arg(latin(m_decl.moneyTable)),
                 {m_decl.moneyPaymentType, row.GetFieldValue(latin(m_decl.numberColumn)).trimmed(),
                  row.GetFieldValue(QStringLiteral("BankCode")).trimmed(), row.GetFieldValue(QStringLiteral("BankBranchCode")).trimmed()})
        || rs.IsEOF())
        return 1;
    // Field numbers start at 1 and follow the SELECT list, so a change to its order must be
    // repeated in the branches below.
    const int kind = rs.GetFieldValueInt(1);
    for (int c = 0; c < item->GetColSize(); ++c) {
        const QString v = item->GetColVariable(c).toUpper();
        QString text;
        if (v == QLatin1String("LISTDETAIL")) {
            // A kind the declaration does not list leaves the cell blank.
            for (const ZQChqMoneyKind& m : m_decl.moneyKinds)
                if (m.saveFrom == kind)
                    text = kind == -1 ? QStringLiteral("GL") : ZQRes(latin(m.caption));
        } else if (v == QLatin1String("DOCNO")) {
            text = rs.GetFieldValue(2).trimmed();
        } else if (v == QLatin1String("DOCDATE")) {
            text = XDateToShow(rs.GetFieldValue(3).trimmed());
        } else if (v == QLatin1String("PAYAMOUNT")) {
            text = FormatMoneyText(rs.GetFieldValueDouble(4), ZQApp().AmountPoint);
        } else if (v == QLatin1String("MYDESC") || v == QLatin1String("MYDESCRIPTION")) {
            text = rs.GetFieldValue(5);
        }
        // Runs for unknown column names too, with blank text, and passes the name as the form
        // spells it rather than the upper-case copy.
        item->InsertData(item->GetColVariable(c), text);
    }
    item->AddNewRow();
    return 1;
}
