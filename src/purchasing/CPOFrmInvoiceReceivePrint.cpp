// The printed debt set-up: its own variables, its lines ("MAIN_DETAIL"), the
// count of prints, all read from what is stored.

#include "CPOFrmInvoiceReceive.h"

#include "CBRunningEdit.h"
#include "CZQSWinApp.h"
#include "ZQBuyingForm.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQPrintItemColumns.h"
#include "ZQXHelpers.h"

// Answers the print run from stored rows, so amounts and lines come from the database and not from
// the grid. The number in the form's field picks the header row, and the later steps take DocNo
// from the rowset they are given. Header variables, table rows and the row count each read ZQIRSub
// through the same live-line condition, which has to stay the same in all three. What is not
// answered here goes on to CMyEspeciallyFormView.
int CPOFrmInvoiceReceive::GetPrepareFormData(QString& keyField, QString& keyValue)
{
    keyField = QStringLiteral("ZQAPInvoice.DocNo");
    keyValue = m_number->GetData().trimmed();
    return 1;
}

// The parameter carries the variable's name in and its printed text out, so each branch must
// finish with the name before assigning. Names special to this form are tried first, then
// printedValue, then the base class.
int CPOFrmInvoiceReceive::GetFormData(QString& variable, int lastPage)
{
    CQRowset& rs = PrintRowset();
    CQDataSource& ds = DataSource();
    const QString no = rs.GetFieldValue("DocNo");
    // Starts at FROM so that each query can put its own column or sum before it and an ORDER BY
    // after it; its one placeholder takes the document number.
    const QString live = QStringLiteral(" FROM ZQIRSub WHERE DocNo = ? AND TransState = 0 AND IsCancel = 0");
    static const char* const amounts[] = {"SUMOFITEMAMOUNT", "DISCOUNTAMOUNT", "BEFORETAXAMOUNT", "TAXAMOUNT",
                                          "TOTALAMOUNT",     "EXCEPTTAXAMOUNT", "ZEROTAXAMOUNT",  "NETDEBTAMOUNT"};
    for (const char* a : amounts)
        if (variable == QLatin1String(a)) {
            // The variable's name is also the column read.
            variable = MoneyType(rs.GetFieldValueDouble(variable), ZQApp().AmountPoint);
            return 1;
        }
    if (variable == QLatin1String("TAXDATE")) {
        variable = ZQBuyingForm::FirstValue(ds, QStringLiteral("SELECT TaxDate FROM ZQInputTax WHERE DocNo = ? AND SaveFrom = ?"
                                                               " ORDER BY LineNumber"),
                                            {no, kSaveFrom});
    } else if (variable == QLatin1String("GRDOCNO") || variable == QLatin1String("GRREFNO")
               || variable == QLatin1String("REFDOCNO") || variable == QLatin1String("REFDATE")) {
        // The receipt of the first line; its date.
        const QString receipt = ZQBuyingForm::FirstValue(ds, QStringLiteral("SELECT GRRefNo") + live + QStringLiteral(" ORDER BY LineNumber"), {no});
        // With no receipt on the first line, REFDATE prints empty too, even if a later line names
        // one. Otherwise the receipt's number is the key to its date, as receipts are headers in
        // ZQAPInvoice.
        variable = variable != QLatin1String("REFDATE") || receipt.isEmpty()
                       ? receipt
                       : OLEDBGetTableData(QStringLiteral("ZQAPInvoice"), QStringLiteral("DocNo"), QStringLiteral("DocDate"), receipt);
    } else if (variable == QLatin1String("PODOCNO") || variable == QLatin1String("POREFNO")) {
        variable = ZQBuyingForm::FirstValue(ds, QStringLiteral("SELECT PORefNo") + live + QStringLiteral(" ORDER BY LineNumber"), {no});
    } else if (variable == QLatin1String("SUMDISCOUNT")) {
        // A document with no live lines sums to NULL, which COALESCE turns into 0.
        variable = XMoneyFormat(ZQBuyingForm::FirstValue(ds, QStringLiteral("SELECT COALESCE(SUM(DiscountAmount), 0)") + live, {no})
                                    .toDouble(),
                                QStringLiteral("-"), QString(), ZQApp().AmountPoint);
    } else if (!printedValue(variable, rs, live)) {
        return CMyEspeciallyFormView::GetFormData(variable, lastPage);
    }
    return 1;
}

int CPOFrmInvoiceReceive::TableData(CZQTableItem* item, const QString& tableName)
{
    const QString no = PrintRowset().GetFieldValue("DocNo");
    if (!item || no.isEmpty() || tableName != QLatin1String("MAIN_DETAIL"))
        return CMyEspeciallyFormView::TableData(item, tableName);
    printLines(item, QStringLiteral("SELECT * FROM ZQIRSub WHERE DocNo = ? AND TransState = 0 AND IsCancel = 0 ORDER BY LineNumber"),
               no, [](const QString& v, const CQRowset& line, const CQRowset*, QString& value) {
                   // Returning false leaves the column to printLines.
                   if (v != QLatin1String("GRREFNO") && v != QLatin1String("POREFNO"))
                       return false;
                   value = line.GetFieldValue(v == QLatin1String("GRREFNO") ? "GRRefNo" : "PORefNo");
                   return true;
               });
    return 1;
}

long CPOFrmInvoiceReceive::GetMaxDataFromMainTable(int table, CQRowset& rs)
{
    const QString no = rs.GetFieldValue("DocNo");
    if (ZQPrintKind(table) != ZQPrintKind::Document || no.isEmpty())
        return CMyEspeciallyFormView::GetMaxDataFromMainTable(table, rs);
    // This count must match the rows TableData selects, so a change to either condition belongs in
    // both.
    return ZQBuyingForm::FirstValue(DataSource(),
                                    QStringLiteral("SELECT COUNT(*) FROM ZQIRSub WHERE DocNo = ? AND TransState = 0 AND IsCancel = 0"),
                                    {no})
        .toLong();
}

// BETWEEN finds nothing when its bounds are reversed, so a range given as A9 to A2 is run as A2 to
// A9. The bounds compare as text, not as numbers. A count still NULL becomes 1 at the first print.
void CPOFrmInvoiceReceive::UpdatePrintLog(const QString& from, const QString& to)
{
    // Only debt set-ups count their prints: purchases and receipts between two numbers keep theirs.
    DataSource().Execute(QStringLiteral("UPDATE ZQAPInvoice SET PrintCount = COALESCE(PrintCount, 0) + 1"
                                        " WHERE DocNo BETWEEN ? AND ? AND GRIRBillStatus = 2"),
                         {qMin(from, to), qMax(from, to)});
}
