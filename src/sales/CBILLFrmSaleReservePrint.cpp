// The printed goods reservation: the Select Form dialog (one document, a
// range, or the document on screen once for each warehouse of its lines), its
// header variables, its lines ("MAIN_DETAIL") and the customer's open
// invoices and cheques on hand, read from what is stored.

#include "CBILLFrmSaleReserve.h"

#include "CBInputListWnd.h"
#include "CZQSWinApp.h"
#include "CZQTableItem.h"
#include "ZQDataAccess.h"
#include "ZQFormFields.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQSalePrint.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

namespace {

QString res(const char* key) { return ZQRes(QString::fromLatin1(key)); }

// An empty result has three causes: the query failed, it had no row, or the first row's first
// column is empty. A caller that must tell a row from no row passes found, which turns true as
// soon as a row exists, even if its value is empty. Columns are counted from 1 here.
QString firstValue(CQDataSource& ds, const QString& sql, const QVariantList& params, bool* found = nullptr)
{
    CQRowset rs(ds);
    const bool ok = rs.Open(sql, params) && !rs.IsEOF();
    if (found)
        *found = ok;
    return ok ? rs.GetFieldValue(1) : QString();
}

// The header amounts that also print in words: the variable's stem and its column.
const std::pair<const char*, const char*> kWordAmounts[] = {
    {"SUMOFITEMAMOUNT", "SumOfItemAmount"}, {"AFTERDISCOUNT", "AfterDiscount"}, {"BEFORETAXAMOUNT", "BeforeTaxAmount"},
    {"TOTALAMOUNT", "TotalAmount"},         {"EXCEPTTAXAMOUNT", "ExceptTaxAmount"}, {"ZEROTAXAMOUNT", "ZeroTaxAmount"},
    {"TAXAMOUNT", "TaxAmount"}};

} // namespace

void CBILLFrmSaleReserve::OnPrintForm()
{
    // A reservation waiting for the over-credit approval is not printed.
    if (HoldingStatus == 1) {
        ZQUi().MessageBox(this, QStringLiteral("Can not print holing document"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return;
    }
    PrintBySelectForm();
}

// The argument works both ways: it arrives holding the name of a form variable and leaves holding
// the text to print. A return of 1 means the name was dealt with here. The tests run from the
// warehouse variables through this form's own names to the shared sale header names, and what is
// still unknown goes to the base class.
int CBILLFrmSaleReserve::GetFormData(QString& variable, int lastPage)
{
    // The warehouse being printed, when the document prints once for each.
    if (!PrintWarehouse().isEmpty() && CMyEspeciallyFormView::GetFormData(variable, lastPage))
        return 1;
    CQDataSource& ds = DataSource();
    const CQRowset& header = PrintRowset();
    const int digits = ZQApp().AmountPoint;
    const QString no = header.GetFieldValue("DocNo");
    // The name is copied because variable is overwritten with the value, while the comparisons
    // below still need the name.
    const QString name = variable;
    auto money = [&](double v) { return FormatMoneyText(v, digits); };
    if (name == QLatin1String("CREATETIME") || name == QLatin1String("EDITTIME")) {
        // The time of day of the stamp.
        const QString stamp = header.GetFieldValue(name == QLatin1String("CREATETIME") ? "CreateDateTime" : "LastEditDateT").trimmed();
        // A full stamp such as "2024/05/01 13:45:10" has 19 characters, so eight characters from
        // position 11 give "13:45:10", and a fraction of a second behind it is cut off. A shorter
        // stamp gives its last eight characters.
        variable = stamp.length() >= 19 ? stamp.mid(11, 8) : stamp.right(8);
        return 1;
    }
    if (name == QLatin1String("CONDITIONSEND")) {
        variable = res(header.GetFieldValueInt(QStringLiteral("IsConditionSend")) != 0 ? "SEND_TO" : "OWN_RECEIVE");
        return 1;
    }
    if (name == QLatin1String("QUOTATIONNO")) {
        bool found = false;
        // Several lines can name different quotations; the lowest LineNumber with a number that is
        // not blank decides which one is printed.
        const QString quotation = firstValue(ds,
                                             QStringLiteral("SELECT StkReserveNo FROM ZQSaleOrderSub WHERE DocNo = ? AND TransState = 0"
                                                            " AND COALESCE(StkReserveNo, '') <> '' ORDER BY LineNumber"),
                                             {no}, &found);
        if (found)
            variable = quotation;
        return 1;
    }
    if (name == QLatin1String("PO_REFNO")) {
        variable = header.GetFieldValue("RefDocNo");
        return 1;
    }
    if (name == QLatin1String("DEPOSIT_REFNO") || name == QLatin1String("DEPOSIT_DATE")) {
        bool found = false;
        // A column name cannot be bound as a parameter, so it is put into the text from two fixed
        // choices, while the document number stays bound. With several deposits for one document
        // the lowest RowOrder is taken, and both variables use that same order, so number and date
        // come from the same deposit.
        const QString value = firstValue(ds,
                                         QStringLiteral("SELECT %1 FROM ZQARDeposit WHERE RefNo = ? ORDER BY RowOrder")
                                             .arg(name == QLatin1String("DEPOSIT_REFNO") ? QStringLiteral("DocNo") : QStringLiteral("DocDate")),
                                         {no}, &found);
        if (found)
            variable = name == QLatin1String("DEPOSIT_DATE") ? XDateToShow(value) : value;
        return 1;
    }
    const std::pair<const char*, const char*> partner[] = {
        {"ARDEBTAMOUNT", "DebtAmount"}, {"ARCHQONHAND", "ChqOnHand"}, {"ARCREDITONHAND", "CreditOnHand"}, {"ARCHQRETURN", "ChqReturn"}};
    for (const auto& [key, column] : partner)
        if (name == QLatin1String(key)) {
            // These four come from the customer's card as it stands at printing, not from the
            // document, so a reprint can show other amounts than the first print did. The card is
            // read after the name has matched, which spares the lookup for other variables.
            variable = money(MoneyValue(OLEDBGetTableData(QStringLiteral("ZQAR"), QStringLiteral("Code"), QLatin1String(column),
                                                          header.GetFieldValue("ArCode")),
                                        digits));
            return 1;
        }
    for (const auto& [stem, column] : kWordAmounts) {
        const double amount = header.GetFieldValueDouble(QLatin1String(column), digits);
        // The whole name is compared, so "BEFORETAXAMOUNT_WORD_TH" is not taken for
        // "TAXAMOUNT_WORD_TH" although it ends in it. A stem without either suffix falls through
        // to the shared header variables.
        if (name == QLatin1String(stem) + QLatin1String("_WORD_TH")) {
            variable = XMoneyWord(amount, 1);
            return 1;
        }
        if (name == QLatin1String(stem) + QLatin1String("_WORD_EN")) {
            variable = XMoneyEngWord(amount, 0);
            return 1;
        }
    }
    // Tried after the names above, so where both know a name this form's own value wins.
    if (ZQSaleHeaderVariable(ds, header, QStringLiteral("ZQSaleOrderSub"), variable))
        return 1;
    return CMyEspeciallyFormView::GetFormData(variable, lastPage);
}

int CBILLFrmSaleReserve::TableData(CZQTableItem* item, const QString& tableName)
{
    const CQRowset& header = PrintRowset();
    const QString no = header.GetFieldValue("DocNo");
    // Without a document number there is nothing to select the lines by, so the base class gets
    // the request.
    if (!item || no.isEmpty())
        return CMyEspeciallyFormView::TableData(item, tableName);
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    if (tableName == QLatin1String("MAIN_DETAIL")) {
        // The lines of the warehouse being printed, or all of them; the parts
        // of an item set only where the set's price is shown by its parts.
        CQRowset lines;
        // If the lines cannot be opened the table still counts as handled and is left without
        // rows.
        if (!OpenPrintLines(lines, no))
            return 1;
        const bool components = ZQItemDocCompanyInt(ds, "IsShowSetPrice") != 0;
        // An empty rate on the document falls back to the program's rate, but a stored 0 is a real
        // rate and stays 0.
        const double rate = header.GetFieldValue("TaxRate").isEmpty() ? app.TaxRate : header.GetFieldValueDouble(QStringLiteral("TaxRate"));
        // The description group is chosen by customer with the same arguments as in
        // GetMaxDataFromMainTable. Both must stay alike, or the number of rows counted would no
        // longer fit the rows filled.
        const ZQSaleBillDescriptions described =
            ZQSaleBillDescriptionsFor(ds, item, GetItemDescGroup(header.GetFieldValue("ArCode"), 1));
        const ZQItemColumnRule sale = described.Rule(ds, ZQSaleLineColumns(ds, rate));
        ZQFillItemLineTable(item, lines, {app.QtyPoint, app.PricePoint, app.AmountPoint, {}},
                            [&](const QString& variable, const CQRowset& line, const CQRowset* itemRow, QString& value) {
                                if (!components && !line.GetFieldValue("ItemSetCode").trimmed().isEmpty())
                                    return false;
                                return sale(variable, line, itemRow, value);
                            },
                            described.AfterRow(ds));
        return 1;
    }
    // The customer's open credit invoices, or the cheques received from it still on hand or cancelled.
    QString sql;
    if (tableName == QLatin1String("INV_LIST_TABLE"))
        sql = QStringLiteral("SELECT * FROM ZQArInvoice WHERE ArCode = ? AND BillType IN (1, 3) AND BillBalance > 0.0 ORDER BY DocDate, DocNo");
    else if (tableName == QLatin1String("CHQ_ON_HAND_TABLE"))
        sql = QStringLiteral("SELECT * FROM ZQChqIn WHERE ArCode = ? AND Status IN (0, 4) ORDER BY RowOrder");
    else
        return CMyEspeciallyFormView::TableData(item, tableName);
    CQRowset rows(ds);
    // A failed query leaves the table empty but handled, so the base class is not asked for it as
    // well.
    if (!rows.Open(sql, {header.GetFieldValue("ArCode")}))
        return 1;
    for (; !rows.IsEOF(); rows.FetchRow()) {
        for (int c = 0; c < item->GetColSize(); ++c) {
            const QString variable = item->GetColVariable(c);
            QString value;
            // A column name starting with '#' is a variable of the form's owner and not a column
            // of the query; it is fetched anew for every row.
            if (variable.startsWith(QLatin1Char('#')))
                GetOwnerVariableData(variable, value);
            else
                value = rows.GetFieldValue(variable);
            // Each column is inserted, even with an empty value, before AddNewRow moves on, so the
            // values stay with their own row.
            item->InsertData(variable, value);
        }
        item->AddNewRow();
    }
    return 1;
}

// Here -1 stands for no answer and sends the question to the sales order form, whereas 0 is a
// valid count and is returned as it is. Tables other than the first go straight to the sales order
// form.
long CBILLFrmSaleReserve::GetMaxDataFromMainTable(int table, CQRowset& rs)
{
    // With bill descriptions an item line takes a row for each of them.
    const long described = table == 0 ? ZQSaleBillDescriptionRows(DataSource(), QStringLiteral("ZQSaleOrderSub"), rs.GetFieldValue("DocNo"),
                                                                   GetItemDescGroup(rs.GetFieldValue("ArCode"), 1))
                                      : -1;
    return described >= 0 ? described : CBILLFrmSaleOrder::GetMaxDataFromMainTable(table, rs);
}

void CBILLFrmSaleReserve::UpdatePrintLog(const QString& from, const QString& to)
{
    // The count is raised before it is read back below, so the mark on screen includes the print
    // just made.
    IncPrintCount(from, to, QStringLiteral("ZQSaleOrder"), QStringLiteral("DocNo"));
    AddUserLogBook(res("PRINTFORM"), 0, LOGBOOK_PRINT, kLogKind, ZQFormFields::StoredDate(*this, IDC_DOCDATE), from,
                   Grid()->GetRecordCount());
    // The print count mark of the document on screen.
    const QString count = firstValue(DataSource(), QStringLiteral("SELECT PrintCount FROM ZQSaleOrder WHERE DocNo = ?"), {from});
    // The mark changes if the first printed document is the one on screen. A count of 3 shows as
    // "P[3]"; a zero, missing or unreadable count converts to 0 and clears the mark.
    if (from == GetDlgItemText(IDC_DOCNO).trimmed())
        SetDlgItemText(IDC_PRINTCOUNT, count.toInt() > 0 ? QStringLiteral("P[%1]").arg(count) : QString());
}
