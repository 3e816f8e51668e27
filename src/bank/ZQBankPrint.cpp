/*
 * Turns stored documents into printed text and table rows. Both fill functions work alike:
 * columnsOf first copies the raw columns the layout asks for, fixed variables then overwrite them
 * with names and formatted amounts, and AddNewRow ends the row. A failed statement is not
 * reported: the table simply gets no rows, and a single value comes back empty.
 */
#include "ZQBankPrint.h"

#include "CZQSWinApp.h"
#include "CZQTableItem.h"
#include "ZQBankFormShared.h"
#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQXHelpers.h"

namespace {

// Always judged at two decimals, whatever the company's amount decimals are.
bool zero(double amount) { return ZQMoneyEqual(amount, 0.0, 2); }

QString money(double v) { return MoneyType(v, ZQApp().AmountPoint); }

// Every column variable of the table takes the row's column of that name.
void columnsOf(CZQTableItem* item, CQRowset& rs)
{
    // A variable with no column of that name is set to empty text. Field positions count from 1,
    // so a result of 0 or below means the column was not found.
    for (int i = 0; i < item->GetColSize(); ++i) {
        const QString v = item->GetColVariable(i);
        item->InsertData(v, rs.FieldIndex(v) > 0 ? rs.GetFieldValue(v) : QString());
    }
}

QString nameOf(const char* table, const QString& code) { return OLEDBGetMasterName(QString::fromLatin1(table), code.trimmed()); }

} // namespace

QString ZQBankWordsTh(double amount, bool blankZero)
{
    // Without blankZero an amount of 0 is still put into words.
    return blankZero && zero(amount) ? QString() : XMoneyWord(amount, 1);
}

QString ZQBankWordsEn(double amount, bool blankZero)
{
    return blankZero && zero(amount) ? QString() : ZQApp().GetEngWord_Currency(XMoneyEngWord(amount, 0), QString());
}

QString ZQBankFirstValue(CQDataSource& ds, const QString& sql, const QVariantList& params, const QString& column, bool asMoney)
{
    CQRowset rs(ds);
    // A failed statement and an empty result both give empty text, so the caller cannot tell them
    // apart.
    if (!rs.Open(sql, params) || rs.IsEOF())
        return QString();
    return asMoney ? money(rs.GetFieldValueDouble(column)) : rs.GetFieldValue(column);
}

void ZQBankFillSlip(CZQTableItem* item, CQDataSource& ds, const QString& docNo, int source, bool englishName)
{
    CQRowset rs(ds);
    // The left join keeps a line whose account is not in the chart; it prints with empty names.
    // The account names get aliases so that they stay apart from the line's own columns, which t.*
    // brings in.
    if (!item || !rs.Open(QStringLiteral("SELECT t.*, a.Name1 AS AccountName1, a.Name2 AS AccountName2 FROM ZQTransSub t "
                                         "LEFT JOIN ZQChartOfAccount a ON a.Code = t.AccountCode "
                                         "WHERE t.DocNo = ? AND t.Source = ? ORDER BY t.LineNumber"),
                          {docNo, source}))
        return;
    ZQBankLoadProgress bar(rs.GetRecordCount());
    for (; !rs.IsEOF(); rs.FetchRow()) {
        // Must come before the inserts below. Run after them, it would put the raw value back into
        // DEBIT or blank a variable such as ACCOUNTNAME_1 that has no column of its own.
        columnsOf(item, rs);
        const QString name1 = rs.GetFieldValue("AccountName1"), name2 = rs.GetFieldValue("AccountName2");
        item->InsertData(QStringLiteral("ACCOUNTCODE"), rs.GetFieldValue("AccountCode").trimmed());
        item->InsertData(QStringLiteral("ACCOUNTNAME_1"), name1);
        item->InsertData(QStringLiteral("ACCOUNTNAME"), englishName ? ZQMasterName(ZQNameKind::Account, name1, name2) : name1);
        item->InsertData(QStringLiteral("ACCOUNTNAME_2"), name2);
        item->InsertData(QStringLiteral("DESCRIPTION"), rs.GetFieldValue("ExtDescription"));
        item->InsertData(QStringLiteral("DEPART_NAME"), nameOf("ZQDepartment", rs.GetFieldValue("DepartCode")));
        item->InsertData(QStringLiteral("PROJECT_NAME"), nameOf("ZQProject", rs.GetFieldValue("ProjectCode")));
        item->InsertData(QStringLiteral("ALLOCATE_NAME"), nameOf("ZQAllocate", rs.GetFieldValue("AllocateCode")));
        for (const char* c : {"DEBIT", "CREDIT", "FDEBIT", "FCREDIT"}) {
            const QString column = QString::fromLatin1(c);
            // An amount column the table does not have is skipped, so its variable keeps the empty
            // text from columnsOf.
            if (rs.FieldIndex(column) > 0)
                item->InsertData(column, money(rs.GetFieldValueDouble(column)));
        }
        item->AddNewRow();
        bar.StepIt();
    }
}

void ZQBankFillCheques(CZQTableItem* item, CQDataSource& ds, const QString& moneyTable, int saveFrom, const QString& docNo,
                       bool bankOfBook)
{
    CQRowset rs(ds);
    // The table name is placed in the statement because a name cannot be bound, so it must come
    // from the calling code; the document number and SaveFrom are bound.
    if (!item
        || !rs.Open(QStringLiteral("SELECT * FROM %1 WHERE PaymentType = 2 AND SaveFrom = ? AND DocNo = ? ORDER BY LineNumber")
                        .arg(moneyTable),
                    {saveFrom, docNo}))
        return;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        columnsOf(item, rs);
        QString bank = rs.GetFieldValue("BankCode").trimmed(), branch = rs.GetFieldValue("BankBranchCode").trimmed();
        // The book's bank and branch replace the line's own without falling back: a line with no
        // book does not print the bank stored on the line.
        if (bankOfBook) {
            const QString book = rs.FieldIndex(QStringLiteral("BookNo")) > 0 ? rs.GetFieldValue("BookNo").trimmed() : QString();
            bank = OLEDBGetTableData(QStringLiteral("ZQBankBook"), QStringLiteral("BookNo"), QStringLiteral("BankCode"), book).trimmed();
            branch = OLEDBGetTableData(QStringLiteral("ZQBankBook"), QStringLiteral("BookNo"), QStringLiteral("BranchCode"), book).trimmed();
        }
        // On a cheque line RefNo is the cheque number, DocDate the cheque's date and RefDate the
        // day it falls due.
        item->InsertData(QStringLiteral("CHQ_NO"), rs.GetFieldValue("RefNo"));
        item->InsertData(QStringLiteral("CHQ_DATE"), rs.GetFieldValue("DocDate"));
        item->InsertData(QStringLiteral("CHQDUE_DATE"), rs.GetFieldValue("RefDate"));
        item->InsertData(QStringLiteral("BANK_CODE"), bank);
        item->InsertData(QStringLiteral("CHQ_BANK"), nameOf("ZQBank", bank));
        item->InsertData(QStringLiteral("CHQ_BANKBRANCH"), nameOf("ZQBankBranch", branch));
        // The amount is PayAmount, formatted at the company's amount decimals like the voucher
        // lines.
        item->InsertData(QStringLiteral("CHQ_AMOUNT"), money(rs.GetFieldValueDouble(QStringLiteral("PayAmount"))));
        item->AddNewRow();
    }
}
