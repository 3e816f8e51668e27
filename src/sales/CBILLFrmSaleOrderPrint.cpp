// The printed sales order: the print command (an order waiting for approval
// does not print), its header variables and its tables: the lines
// ("MAIN_DETAIL"), the customer's open invoices ("INV_LIST_TABLE") and
// cheques on hand ("CHQ_ON_HAND_TABLE"), read from what is stored.

#include "CBILLFrmSaleOrder.h"

#include "CBInputListWnd.h"
#include "CBRunningEdit.h"
#include "CZQSWinApp.h"
#include "CZQTableItem.h"
#include "ZQDataAccess.h"
#include "ZQDocSettings.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQPriceLookup.h"
#include "ZQPrintItemColumns.h"
#include "ZQSaleLines.h"
#include "ZQSalePrint.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

namespace {

// A failed query and an empty result look alike here: both return an empty string and set found to
// false. A caller that must tell an empty stored value from a missing row passes found and looks
// at it. Columns count from 1, so the first selected column is the answer.
QString firstValue(CQDataSource& ds, const QString& sql, const QVariantList& params, bool* found = nullptr)
{
    CQRowset rs(ds);
    const bool ok = rs.Open(sql, params) && !rs.IsEOF();
    if (found)
        *found = ok;
    return ok ? rs.GetFieldValue(1) : QString();
}

QString money(double value) { return XMoneyFormat(value, QStringLiteral("-"), QString(), ZQApp().AmountPoint); }

// The amounts of the order that print as figures and in words.
const char* const kWordAmounts[] = {"SUMOFITEMAMOUNT", "AFTERDISCOUNT", "BEFORETAXAMOUNT", "TOTALAMOUNT",
                                    "EXCEPTTAXAMOUNT", "ZEROTAXAMOUNT", "TAXAMOUNT"};

} // namespace

// HoldingStatus becomes 1 when the credit check in ConfirmSaveData leaves the order held, and such
// an order is turned away before PrintBySelectForm runs.
void CBILLFrmSaleOrder::OnPrintForm()
{
    if (HoldingStatus == 1) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("SO_CANNOT_PRINT_HELD")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return;
    }
    PrintBySelectForm();
    const QString no = m_number->GetData().trimmed();
    // The count is read back from the stored order after printing instead of being raised on the
    // form, so the field agrees with the table. A PrintCount of 3 shows as P[3]; a count of 0, a
    // failed read or an empty number leaves the field blank.
    const int printed = no.isEmpty() ? 0
                                     : firstValue(DataSource(), QStringLiteral("SELECT PrintCount FROM ZQSaleOrder WHERE DocNo = ?"), {no})
                                           .toInt();
    SetDlgItemText(IDC_PRINTCOUNT, printed > 0 ? QStringLiteral("P[%1]").arg(printed) : QString());
}

// The parameter variable brings a name in and takes its value out, and the result tells whether
// the name was handled: 1 for yes, 0 for no. The branches test the name one after another, and
// what none of them knows ends at ZQSaleHeaderVariable. A lookup that finds no row leaves variable
// as it came.
int CBILLFrmSaleOrder::GetFormData(QString& variable, int lastPage)
{
    // The warehouse printing, while the order prints by warehouse.
    if (CMyEspeciallyFormView::GetFormData(variable, lastPage))
        return 1;
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    const CQRowset& rs = PrintRowset();
    const QString no = rs.GetFieldValue("DocNo");
    // The shared tail of the two line sums. It leaves out cancelled lines and lines whose
    // TransState is not 0, and its one placeholder takes the order number.
    const QString live = QStringLiteral(" FROM ZQSaleOrderSub WHERE DocNo = ? AND TransState = 0 AND IsCancel = 0");
    bool found = false;
    if (variable == QLatin1String("WHCODE") || variable == QLatin1String("WHNAME"))
        return 0; // not printing by warehouse
    if (variable == QLatin1String("CREATETIME") || variable == QLatin1String("EDITTIME")) {
        // The last eight characters are the time when the stored text ends in hh:mm:ss, so a text
        // ending in 14:20:09 prints just that.
        variable = rs.GetFieldValue(variable == QLatin1String("CREATETIME") ? "CreateDateTime" : "LastEditDateT").right(8);
    } else if (variable == QLatin1String("CONDITIONSEND")) {
        variable = ZQRes(rs.GetFieldValueInt(QStringLiteral("IsConditionSend")) == 0 ? "OWN_RECEIVE" : "SEND_TO");
    } else if (variable == QLatin1String("QUOTATIONNO")) {
        // The lines may come from several sources; the first non-empty number in line order is the
        // one that prints.
        const QString q = firstValue(ds,
                                     QStringLiteral("SELECT StkReserveNo FROM ZQSaleOrderSub WHERE DocNo = ? AND TransState = 0"
                                                    " AND COALESCE(StkReserveNo, '') <> '' ORDER BY LineNumber"),
                                     {no}, &found);
        if (found)
            variable = q;
    } else if (variable == QLatin1String("SUMDISCOUNT") || variable == QLatin1String("SUMQTY")) {
        const bool qty = variable == QLatin1String("SUMQTY");
        // COALESCE turns a sum over no lines into 0, so an order without live lines still prints
        // an amount. The column name is one of two fixed texts, while the order number is bound.
        const QString sum = firstValue(ds, QStringLiteral("SELECT COALESCE(SUM(%1), 0)").arg(qty ? "Qty" : "DiscountAmount") + live, {no},
                                       &found);
        // Both sums print at the amount decimals.
        if (found)
            variable = money(ZQRound(sum.toDouble(), app.AmountPoint));
    } else if (variable.startsWith(QLatin1String("AR")) && QStringList{"ARDEBTAMOUNT", "ARCHQONHAND", "ARCREDITONHAND", "ARCHQRETURN"}.contains(variable)) {
        // The column name becomes part of the SQL text, so this map must hold each name that the
        // condition above lets through. A name added there but not here would put an empty column
        // into the query.
        static const QHash<QString, QString> columns{{"ARDEBTAMOUNT", "DebtAmount"},
                                                     {"ARCHQONHAND", "ChqOnHand"},
                                                     {"ARCREDITONHAND", "CreditOnHand"},
                                                     {"ARCHQRETURN", "ChqReturn"}};
        const QString v = firstValue(ds, QStringLiteral("SELECT COALESCE(%1, 0) FROM ZQAR WHERE Code = ?").arg(columns.value(variable)),
                                     {rs.GetFieldValue("ArCode")}, &found);
        if (found)
            variable = money(v.toDouble());
    } else if (variable == QLatin1String("TOTALTRANSPORT") || variable == QLatin1String("TAXRATE")) {
        variable = MoneyType(rs.GetFieldValueDouble(variable == QLatin1String("TAXRATE") ? QStringLiteral("TaxRate")
                                                                                          : QStringLiteral("TotalTransport")),
                             app.AmountPoint);
    } else if (variable == QLatin1String("PO_REFNO")) {
        variable = rs.GetFieldValue("RefDocNo");
    } else if (variable == QLatin1String("DEPOSIT_REFNO") || variable == QLatin1String("DEPOSIT_DATE")) {
        CQRowset d(ds);
        if (d.Open(QStringLiteral("SELECT DocNo, DocDate FROM ZQARDeposit WHERE RefNo = ? ORDER BY DocNo"), {no}) && !d.IsEOF())
            variable = variable == QLatin1String("DEPOSIT_REFNO") ? d.GetFieldValue(1) : XDateToShow(d.GetFieldValue(2));
    } else {
        bool amount = false;
        // TAXAMOUNT alone prints the figure, TAXAMOUNT_WORD_TH goes to XMoneyWord and
        // TAXAMOUNT_WORD_EN to XMoneyEngWord. The value for the words is rounded first: 70.004 at
        // two decimals is spelt from 70.00.
        for (const char* a : kWordAmounts) {
            const QString name = QLatin1String(a);
            if (variable == name) {
                variable = MoneyType(rs.GetFieldValueDouble(name), app.AmountPoint);
                amount = true;
            } else if (variable == name + QLatin1String("_WORD_TH") || variable == name + QLatin1String("_WORD_EN")) {
                const double value = ZQRound(rs.GetFieldValueDouble(name), app.AmountPoint);
                variable = variable.endsWith(QLatin1String("_TH")) ? XMoneyWord(value, 1) : XMoneyEngWord(value, 1);
                amount = true;
            }
            // By now variable holds the value and no longer the name, so the loop must end before
            // that value is compared with the remaining names.
            if (amount)
                break;
        }
        // The customer's and the salesperson's names, and the order's own columns.
        if (!amount && !ZQSaleHeaderVariable(ds, rs, QStringLiteral("ZQSaleOrderSub"), variable))
            return 0;
    }
    return 1;
}

int CBILLFrmSaleOrder::TableData(CZQTableItem* item, const QString& tableName)
{
    CQRowset& header = PrintRowset();
    const QString no = header.GetFieldValue("DocNo");
    if (!item || no.isEmpty())
        return CMyEspeciallyFormView::TableData(item, tableName);
    CQDataSource& ds = DataSource();
    if (tableName == QLatin1String("INV_LIST_TABLE") || tableName == QLatin1String("CHQ_ON_HAND_TABLE")) {
        const bool invoices = tableName == QLatin1String("INV_LIST_TABLE");
        CQRowset rows(ds);
        // A failed query still answers 1, so the table counts as handled and stays without rows.
        if (!rows.Open(invoices ? QStringLiteral("SELECT * FROM ZQArInvoice WHERE ArCode = ? AND BillType IN (1, 3) AND BillBalance > 0")
                                : QStringLiteral("SELECT * FROM ZQChqIn WHERE ArCode = ? AND Status IN (0, 4)"),
                       {header.GetFieldValue("ArCode")}))
            return 1;
        for (; !rows.IsEOF(); rows.FetchRow()) {
            for (int c = 0; c < item->GetColSize(); ++c) {
                const QString v = item->GetColVariable(c);
                QString value;
                // A column name that starts with # is not a field of the row: for #X the value of
                // X is asked from GetOwnerVariableData. Other names are looked up in the row, and
                // one that the row does not have gives an empty cell.
                if (v.startsWith(QLatin1Char('#')))
                    GetOwnerVariableData(v.mid(1), value);
                else if (rows.FieldIndex(v) > 0)
                    value = rows.GetFieldValue(v);
                item->InsertData(v, value);
            }
            item->AddNewRow();
        }
        return 1;
    }
    if (tableName != QLatin1String("MAIN_DETAIL"))
        return CMyEspeciallyFormView::TableData(item, tableName);
    fillPrintedLines(item, header);
    return 1;
}

void CBILLFrmSaleOrder::fillPrintedLines(CZQTableItem* table, const CQRowset& header)
{
    CQRowset lines;
    // When the lines cannot be opened nothing is filled in, and TableData reports the table as
    // handled all the same.
    if (!OpenPrintLines(lines, header.GetFieldValue("DocNo")))
        return;
    ZQSaleLinePrint how;
    how.lineTable = QStringLiteral("ZQSaleOrderSub");
    how.orderColumns = true;
    ZQFillSaleLineTable(*this, table, lines, header, how);
}

void CBILLFrmSaleOrder::UpdatePrintLog(const QString& from, const QString& to)
{
    // The whole range is passed on for the print count, while the log book entry carries the first
    // number with the date and the row count of the order on screen.
    IncPrintCount(from, to, QStringLiteral("ZQSaleOrder"), QStringLiteral("DocNo"));
    AddUserLogBook(ZQRes("PRINTFORM"), 0, LOGBOOK_PRINT, m_kind.templateId, storedDate(IDC_DOCDATE), from, m_grid->GetRecordCount());
}
