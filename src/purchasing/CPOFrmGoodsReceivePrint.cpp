// The printed goods receipt: its own variables, its lines ("MAIN_DETAIL"),
// and the count of prints, all read from what is stored.

#include "CPOFrmGoodsReceive.h"

#include "CBRunningEdit.h"
#include "CZQSWinApp.h"
#include "ZQBuyingForm.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQPrintItemColumns.h"
#include "ZQXHelpers.h"

using ZQBuyingForm::FirstValue;

// Names the stored column and the value that pick the document to print. The value is the number
// now standing in the number field, trimmed, so it must be that of a stored receipt for anything
// to be found.
int CPOFrmGoodsReceive::GetPrepareFormData(QString& keyField, QString& keyValue)
{
    keyField = QStringLiteral("ZQAPInvoice.DocNo");
    keyValue = m_number->GetData().trimmed();
    return 1;
}

// The variable comes in as a name and leaves as the text to print. Names are tried in order: the
// header amounts, the order number, the values of printedValue, then the base form.
int CPOFrmGoodsReceive::GetFormData(QString& variable, int lastPage)
{
    CQRowset& rs = PrintRowset();
    CQDataSource& ds = DataSource();
    const QString no = rs.GetFieldValue("DocNo");
    // Starts at FROM so that a query can put its own SELECT before it and more conditions after
    // it; its one parameter is the document number. Cancelled lines are left out here, while the
    // printed lines below keep them.
    const QString live = QStringLiteral(" FROM ZQAPInvoiceSub WHERE DocNo = ? AND TransState = 0 AND IsCancel = 0");
    static const char* const amounts[] = {"SUMOFITEMAMOUNT", "BEFORETAXAMOUNT", "TAXAMOUNT",    "TOTALAMOUNT",
                                          "EXCEPTTAXAMOUNT", "ZEROTAXAMOUNT",   "NETDEBTAMOUNT", "HOMEAMOUNT",
                                          "DISCOUNTAMOUNT"};
    for (const char* a : amounts)
        if (variable == QLatin1String(a)) {
            // The name doubles as the column name, so it is read before the formatted amount
            // overwrites it.
            variable = MoneyType(rs.GetFieldValueDouble(variable), ZQApp().AmountPoint);
            return 1;
        }
    if (variable == QLatin1String("PODOCNO")) {
        // Only one order is printed: with lines naming none, PO7 and PO9 in that order, the result
        // is PO7.
        variable = FirstValue(ds, QStringLiteral("SELECT PORefNo") + live + QStringLiteral(" AND PORefNo <> '' ORDER BY LineNumber"), {no});
    } else if (!printedValue(variable, rs, live)) {
        return CMyEspeciallyFormView::GetFormData(variable, lastPage);
    }
    return 1;
}

int CPOFrmGoodsReceive::TableData(CZQTableItem* item, const QString& tableName)
{
    const QString no = PrintRowset().GetFieldValue("DocNo");
    if (!item || no.isEmpty() || tableName != QLatin1String("MAIN_DETAIL"))
        return CMyEspeciallyFormView::TableData(item, tableName);
    printLines(item, QStringLiteral("SELECT * FROM ZQAPInvoiceSub WHERE DocNo = ? AND TransState = 0 ORDER BY LineNumber"), no,
               [&](const QString& v, const CQRowset& line, const CQRowset*, QString& value) {
                   // The order the line was taken from, under either name.
                   if (v == QLatin1String("REFNO") || v == QLatin1String("POREFNO")) {
                       value = line.GetFieldValue("PORefNo");
                       return true;
                   }
                   if (v != QLatin1String("LOTNUMBER") && v != QLatin1String("LOTNUMBER2"))
                       return false;
                   // In lot mode the line itself holds its lot; otherwise the lot is looked up by
                   // document, item and line number.
                   value = ZQApp().IsLotMode ? line.GetFieldValue("LotNumber")
                                             : GetLineLotNumber(no, line.GetFieldValue("ItemCode"),
                                                                line.GetFieldValueInt(QStringLiteral("LineNumber")), kSideKind);
                   // Keeps what stands before the first slash: "A12/B3" prints "A12", and a text
                   // without a slash prints whole.
                   if (v == QLatin1String("LOTNUMBER2"))
                       value = value.section(QLatin1Char('/'), 0, 0);
                   return true;
               },
               PrintedLineExtras());
    return 1;
}

// Adds one print to each receipt in the range, both ends included; an empty count becomes 1. The
// ends are put in order first, since BETWEEN finds nothing when the greater comes first. They
// compare as text, so "10" stands before "9".
void CPOFrmGoodsReceive::UpdatePrintLog(const QString& from, const QString& to)
{
    // Only documents of the form's kind count their prints: the others between two numbers keep theirs.
    DataSource().Execute(QStringLiteral("UPDATE ZQAPInvoice SET PrintCount = COALESCE(PrintCount, 0) + 1"
                                        " WHERE DocNo BETWEEN ? AND ? AND GRIRBillStatus = ?"),
                         {qMin(from, to), qMax(from, to), DocKind});
}
