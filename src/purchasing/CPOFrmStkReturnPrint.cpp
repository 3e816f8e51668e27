// The goods return printed: its rows, its variables and its tables.
#include "CPOFrmStkReturn.h"
#include "CPOFrmStkReturnParts.h"
#include "ZQLotLookup.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CBStatusbarProgress.h"
#include "CExQList.h"
#include "CLIBDlgLotOut.h"
#include "CMakeSQLScript.h"
#include "CMyDlgShowBalance.h"
#include "CPODlgHistoryPurchase.h"
#include "CPODlgOtherDetailStkReturn.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "CZQTableItem.h"
#include "ZQBuyingForm.h"
#include "ZQDataAccess.h"
#include "ZQDepositCommon.h"
#include "ZQDialogOptions.h"
#include "ZQDocQueues.h"
#include "ZQDocSettings.h"
#include "ZQFormFields.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQPeriodGuard.h"
#include "ZQPriceLookup.h"
#include "ZQSideCommon.h"
#include "ZQSql.h"
#include "ZQStockRequest.h"
#include "ZQSupplierNotePosting.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"
#include <QApplication>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

namespace {
using zqstkreturn::itemInt;
using zqstkreturn::kLineTexts;
using zqstkreturn::kOpenReceipt;
} // namespace

// --- printing ----------------------------------------------------------------------------------------------------------

long CPOFrmStkReturn::GetMaxDataFromMainTable(int table, CQRowset& rs)
{
    // The row count is worked out per table number, with the document number taken from the passed
    // rowset. The cases read the same rows TableData prints, so a filter changed in one must
    // change in the other.
    CQDataSource& ds = DataSource();
    const QString no = rs.GetFieldValue("DocNo");
    bool ok = false;
    long n = 0;
    switch (table) {
    // The left join keeps a line without descriptions as one row, and the item code '.' never
    // joins any. Three lines, one of them with four descriptions in the group, count 4 + 1 + 1 =
    // 6.
    case 0: {
        // As many rows as the goods table prints: an item printed by its bill
        // descriptions takes a row for each (one when it has none), and with
        // the serial numbers asked for, their rows follow the lines.
        if (ZQItemDocCompanyInt(ds, "BillDetailDesc") == 1 && ZQItemDocCompanyInt(ds, "IsEditItemName") != 1)
            n = ZQFirstValue(ds,
                             QStringLiteral("SELECT COUNT(*) FROM ZQStkRefundSub s LEFT JOIN ZQITEMBILLDESC d"
                                            " ON d.ItemCode = s.ItemCode AND s.ItemCode <> '.' AND d.DescGroup = ?"
                                            " WHERE s.DocNo = ? AND s.TransState = 0"),
                             {GetItemDescGroup(rs.GetFieldValue("ApCode"), 0), no}, &ok)
                    .toLong();
        else
            n = ZQFirstValue(ds, QStringLiteral("SELECT COUNT(*) FROM ZQStkRefundSub WHERE DocNo = ? AND TransState = 0"), {no}, &ok)
                    .toLong();
        // A failed count asks for one row, and leaves before the serial numbers are added to it.
        if (!ok)
            return 1;
        // The same condition as serials in TableData, where these rows are put after their lines.
        // Five goods rows with seven serial rows give 12.
        if (ZQApp().IsSerialMode == 1 && IsPrintSerial())
            n += serialPrintRows(no);
        return n;
    }
    case 1:
        // Voucher lines are picked by document number and source together, and a failed read again
        // counts as one row.
        n = ZQFirstValue(ds, QStringLiteral("SELECT COUNT(*) FROM ZQTransSub WHERE DocNo = ? AND Source = ?"), {no, kSource}, &ok).toLong();
        return ok ? n : 1;
    case 2: return CountAPWTaxLines(1, no);
    case 3: return serialPrintRows(no);
    default: return 0;
    }
}

// Counts with the same serial kind and SerialPrintSelection that TableData fills with, so the
// count and the printed serial rows follow one choice.
int CPOFrmStkReturn::serialPrintRows(const QString& no)
{
    RefreshSideContext();
    return Serials.CountSerialPrintLines(kSerialKind, no, SerialPrintSelection);
}

// variable comes in as the name asked for and goes out as its text, with 1 returned once it is
// answered. The order decides: supplier variables first, then the names handled here, then a
// header column of that name, and last the base form.
int CPOFrmStkReturn::GetFormData(QString& variable, int lastPage)
{
    CQRowset& rs = PrintRowset();
    CQDataSource& ds = DataSource();
    const QString no = rs.GetFieldValue("DocNo").trimmed();
    if (SupplierPrintVariable(variable, rs))
        return 1;
    // Gives an empty text for a column the header rowset does not have, so the branches using it
    // need no check of their own.
    auto header = [&](const char* column) {
        return rs.FieldIndex(QLatin1String(column)) > 0 ? rs.GetFieldValue(column).trimmed() : QString();
    };
    if (variable == QLatin1String("SALENAME")) {
        variable = ZQBuyingForm::MasterName("ZQSale", header("SaleCode"));
        return 1;
    }
    // Filled from the header's PassBillTo, not from its ApCode.
    if (variable == QLatin1String("_AP_CODE")) {
        variable = header("PassBillTo");
        return 1;
    }
    if (variable == QLatin1String("ARNAME2")) {
        const QString supplier = header("ApCode");
        // Without a supplier code the master table is not asked at all.
        variable = supplier.isEmpty()
                       ? QString()
                       : OLEDBGetTableData(QStringLiteral("ZQAR"), QStringLiteral("Code"), QStringLiteral("Name2"), supplier);
        return 1;
    }
    if (variable == QLatin1String("INVOICENO")) {
        variable = ZQFirstValue(ds, QStringLiteral("SELECT InvoiceNo FROM ZQInvStkRefund WHERE StkRefundNo = ?"), {no}).trimmed();
        return 1;
    }
    if (variable == QLatin1String("WHNAME")) {
        const QString wh = ZQFirstValue(ds, QStringLiteral("SELECT WHCode FROM ZQStkRefundSub WHERE DocNo = ? AND TransState = 0"
                                                           " AND COALESCE(IsCancel, 0) = 0 ORDER BY LineNumber LIMIT 1"),
                                        {no})
                               .trimmed();
        variable = OLEDBGetMasterName(QStringLiteral("ZQWarehouse"), wh);
        return 1;
    }
    if (variable == QLatin1String("CAUSENAME")) {
        variable = OLEDBGetTableData(QStringLiteral("ZQCNMaster"), QStringLiteral("Code"), QStringLiteral("Remark"),
                                     rs.GetFieldValue("CauseCode").trimmed());
        return 1;
    }
    if (variable == QLatin1String("TYPECAUSE")) {
        const int type = rs.GetFieldValueInt(QStringLiteral("CauseType"));
        // Only types 0 and 1 have a text; any other prints empty.
        variable = type == 0 ? ZQRes("DEBT_TYPE4") : type == 1 ? ZQRes("DEBT_TYPE2") : QString();
        return 1;
    }
    // These names serve as column names too. They must be caught before the plain column lookup
    // below, which would return them without the amount decimals of AmountPoint.
    static const char* const amounts[] = {"SUMOFBEFORETAX", "SUMOFTAXAMOUNT", "SUMOFTOTALTAX", "SUMOFEXCEPTTAX", "NETDEBTAMOUNT"};
    for (const char* a : amounts)
        if (variable == QLatin1String(a)) {
            variable = MoneyType(rs.GetFieldValueDouble(variable), ZQApp().AmountPoint);
            return 1;
        }
    // Any other header column prints as stored, without formatting.
    if (rs.FieldIndex(variable) > 0) {
        variable = rs.GetFieldValue(variable);
        return 1;
    }
    return ZQStkRefundForm::GetFormData(variable, lastPage);
}

// Picks the filler by table name; a name not known here goes to the base form. A null item ends
// the call before anything is read.
int CPOFrmStkReturn::TableData(CZQTableItem* item, const QString& tableName)
{
    if (!item)
        return 1;
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    CQRowset& header = PrintRowset();
    const QString no = header.GetFieldValue("DocNo");
    if (tableName == QLatin1String("SERIAL_TABLE")) {
        // Line -1 and no item code ask for the document as a whole, where afterLine below passes
        // one line's item and number.
        FillPrintSerialLines(item, kSerialKind, no, QString(), -1, SerialPrintSelection);
        return 1;
    }
    if (tableName == QLatin1String("WTAX_TABLE")) {
        FillPrintAPWTaxLines(item, 1, no);
        return 1;
    }
    if (tableName == QLatin1String("SLIP_TABLE")) {
        FillPrintGLLines(item, no, header.GetFieldValue("GLFormat"), kSource);
        return 1;
    }
    if (tableName != QLatin1String("MAIN_DETAIL"))
        return ZQStkRefundForm::TableData(item, tableName);
    CQRowset lines(ds);
    // A failed read and a document without lines end alike, with no goods row added.
    if (!lines.Open(QStringLiteral("SELECT * FROM ZQStkRefundSub WHERE DocNo = ? AND TransState = 0 ORDER BY LineNumber"), {no})
        || lines.IsEOF())
        return 1;
    const QString supplier = header.GetFieldValue("ApCode");
    // Returns true once it has set value, false to leave the column to the filler. The shared line
    // and class texts are tried first, so the names below are reached only when those decline. It
    // captures locals by reference and must not outlive this call.
    const ZQBuyingForm::PrintColumnRule own = [&](const QString& v, const CQRowset& line, const CQRowset* itemRow, QString& value) {
        if (ZQBuyingForm::LineText(ds, v, line, itemRow, supplier, value)
            || ZQBuyingForm::ClassName(v, line, itemRow, value))
            return true;
        // The line keeps its quantity sent back in TempQty.
        if (v == QLatin1String("QTY") || v == QLatin1String("TEMPQTY")) {
            value = MoneyType(line.GetFieldValueDouble(QStringLiteral("TempQty"), app.QtyPoint), app.QtyPoint);
            return true;
        }
        if (v == QLatin1String("LOTNUMBER") || v == QLatin1String("LOTNUMBER2")) {
            // Without lots kept on the lines, the lot the line was taken from.
            value = app.IsLotMode == 1 ? line.GetFieldValue("LotNumber")
                                       : GetLineLotNumber(no, line.GetFieldValue("ItemCode"),
                                                          line.GetFieldValueInt(QStringLiteral("LineNumber")), kSerialKind);
            // Keeps what stands before the first slash: "A12/3" prints "A12", and a lot without a
            // slash prints whole.
            if (v == QLatin1String("LOTNUMBER2"))
                value = value.section(QLatin1Char('/'), 0, 0);
            return true;
        }
        return false;
    };
    ZQBuyingForm::PrintLineRules rules = ZQBuyingForm::PrintLineRules::OfCompany(ds);
    // This setting and the description group must match those used in GetMaxDataFromMainTable, or
    // the rows filled and the rows counted part ways.
    rules.editItemName = ZQItemDocCompanyInt(ds, "IsEditItemName") == 1;
    rules.descGroup = GetItemDescGroup(supplier, 0);
    const bool serials = app.IsSerialMode == 1 && IsPrintSerial();
    // Counts goods lines, not printed rows, because afterLine steps the progress once per line.
    // qMax keeps the range at 1 when the count comes back as 0.
    const int count =
        ZQFirstValue(ds, QStringLiteral("SELECT COUNT(*) FROM ZQStkRefundSub WHERE DocNo = ? AND TransState = 0"), {no}).toInt();
    CBStatusbarProgress progress(QStringLiteral("Load Res"), 40, qMax(1, count));
    progress.SetText(QStringLiteral("%d%% Complete"));
    // Each line's serial numbers follow it.
    const ZQItemRowDone afterLine = [&](CZQTableItem* table, const CQRowset& line, const CQRowset*) {
        int added = 0;
        if (serials) {
            // The rows added are measured from the table itself: 10 before and 13 after report 3.
            // Without serial numbers the answer stays 0.
            const int before = table->GetRowCount();
            FillPrintSerialLines(table, kSerialKind, no, line.GetFieldValue("ItemCode"),
                                 line.GetFieldValueInt(QStringLiteral("LineNumber")), SerialPrintSelection);
            added = table->GetRowCount() - before;
        }
        progress.StepIt();
        return added;
    };
    ZQBuyingForm::FillPrintLines(*this, item, lines, own, rules, afterLine);
    return 1;
}
