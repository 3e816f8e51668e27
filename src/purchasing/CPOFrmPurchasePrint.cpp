// The printed purchase: the bill's own variables beside the receipt's (the
// money paid, the amounts in words, the contact, the orders billed), all read
// from what is stored. Its lines print as the receipt's; its cheques paid,
// withholding tax, voucher and serial numbers as the base prints what the
// purchase declares.

#include "CPOFrmPurchase.h"

#include "CZQSWinApp.h"
#include "ZQBuyingForm.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDocLookups.h"
#include "ZQMoney.h"
#include "ZQPrintItemColumns.h"
#include "CZQTableItem.h"
#include "ZQXHelpers.h"

using ZQBuyingForm::FirstValue;

namespace {

// The header's money columns a form prints formatted.
const char* const kAmounts[] = {"SUMOFITEMAMOUNT", "AFTERDISCOUNT",  "BEFORETAXAMOUNT", "TAXAMOUNT",     "TOTALAMOUNT",
                                "PETTYCASHAMOUNT", "SUMCASHAMOUNT",  "SUMCHQAMOUNT",    "SUMBANKAMOUNT", "SUMOFDEPOSIT1",
                                "SUMOFDEPOSIT2",   "EXCEPTTAXAMOUNT", "NETDEBTAMOUNT",  "HOMEAMOUNT",    "OTHERINCOME",
                                "OTHEREXPENSE",    "EXCESSAMOUNT1",  "EXCESSAMOUNT2",   "BILLBALANCE",   "EXCHANGEPROFIT",
                                "ZEROTAXAMOUNT",   "SUMOFWTAX",      "DISCOUNTAMOUNT"};

// Item descriptions print under their lines, unless the lines keep their own names.
bool printsDescriptions(CQDataSource& ds)
{
    // Both settings have to agree, and the row count and the row printing both ask here, so they
    // switch descriptions on or off together.
    return ZQItemDocCompanyInt(ds, "BillDetailDesc") == 1 && ZQItemDocCompanyInt(ds, "IsEditItemName") != 1;
}

} // namespace

// Counts the rows a printed purchase needs: its stored lines, the description rows under them and,
// when serials are printed, the serial rows. Three lines, one of them with an item that has two
// descriptions, give 3 + 2 = 5 before serials. What is counted here has to follow what
// PrintedLineExtras adds.
long CPOFrmPurchase::GetMaxDataFromMainTable(int table, CQRowset& rs)
{
    CQDataSource& ds = DataSource();
    const QString no = rs.GetFieldValue("DocNo");
    // Other tables, and a bill without a number, are counted as the receipt counts them.
    if (table != int(ZQPrintKind::Document) || no.isEmpty())
        return CPOFrmGoodsReceive::GetMaxDataFromMainTable(table, rs);
    long rows = FirstValue(ds, QStringLiteral("SELECT COUNT(*) FROM ZQAPInvoiceSub WHERE DocNo = ? AND TransState = 0"), {no}).toLong();
    // The join repeats an item's descriptions for each line that carries it: an item with two
    // descriptions on two lines adds four rows. Lines with the item code '.' add none.
    if (printsDescriptions(ds))
        rows += FirstValue(ds,
                           QStringLiteral("SELECT COUNT(*) FROM ZQAPInvoiceSub s JOIN ZQITEMBILLDESC d ON d.ItemCode = s.ItemCode"
                                          " WHERE s.DocNo = ? AND s.TransState = 0 AND s.ItemCode <> '.' AND d.DescGroup = ?"),
                           {no, GetItemDescGroup(rs.GetFieldValue("ApCode").trimmed(), 0)})
                    .toLong();
    if (IsPrintSerial())
        rows += CountSerialPrintLines(kSideKind, no, SerialPrintSelection);
    return rows;
}

// Hands back the callback that adds description rows under a printed line, or an empty one when
// descriptions are off. The supplier's description group is looked up once here, not for each
// line.
ZQItemRowDone CPOFrmPurchase::PrintedLineExtras()
{
    CQDataSource& ds = DataSource();
    if (!printsDescriptions(ds))
        return {};
    const int group = GetItemDescGroup(PrintRowset().GetFieldValue("ApCode").trimmed(), 0);
    // The data source is held by reference, so it must outlive the callback; the group is copied
    // in.
    return [&ds, group](CZQTableItem* table, const CQRowset& line, const CQRowset*) {
        const QString item = line.GetFieldValue("ItemCode").trimmed();
        // A table with a second name column shows the line's own text there instead.
        if (item.isEmpty() || item == QLatin1String(".") || table->HasColumn(QStringLiteral("ITEMNAME2")))
            return 0;
        // Each description is put in the table's current row before the next row is added, and the
        // number of rows added is returned. A query that fails to open adds none and returns 0.
        int rows = 0;
        CQRowset d(ds);
        if (d.Open(QStringLiteral("SELECT BillDesc FROM ZQITEMBILLDESC WHERE ItemCode = ? AND DescGroup = ? ORDER BY LineNumber"),
                   {item, group}))
            for (bool more = !d.IsEOF(); more; more = d.FetchRow(), ++rows) {
                table->InsertData(QStringLiteral("ITEMNAME"), d.GetFieldValue(1));
                table->AddNewRow();
            }
        return rows;
    };
}

// The variable comes in as a name and goes out as its printed value, with 1 returned once it is
// answered. Names are compared exactly, in capitals.
int CPOFrmPurchase::GetFormData(QString& variable, int lastPage)
{
    CQRowset& rs = PrintRowset();
    CQDataSource& ds = DataSource();
    const int digits = ZQApp().AmountPoint;
    const QString no = rs.GetFieldValue("DocNo"), supplier = rs.GetFieldValue("ApCode");
    // Shared by the orders and the discount sum, so both leave out cancelled lines and those with
    // another TransState.
    const QString live = QStringLiteral(" FROM ZQAPInvoiceSub WHERE DocNo = ? AND TransState = 0 AND IsCancel = 0");
    // A column the print rowset does not carry counts as zero, so the variable still gets an
    // answer.
    auto header = [&](const char* column) {
        return rs.FieldIndex(QLatin1String(column)) > 0 ? rs.GetFieldValueDouble(QLatin1String(column), digits) : 0.0;
    };
    // This overwrites the name being tested, so each match must return at once and not fall
    // through to later comparisons.
    auto answer = [&](const QString& value) {
        variable = value;
        return 1;
    };
    // The whole name must match, so PETTYCASHAMOUNT does not swallow PETTYCASHAMOUNT_WORD, which
    // is tested next.
    for (const char* a : kAmounts)
        if (variable == QLatin1String(a))
            return answer(MoneyType(header(a), digits));
    // Amounts in words.
    static const std::pair<const char*, const char*> words[] = {{"PETTYCASHAMOUNT_WORD", "PettyCashAmount"},
                                                                {"SUMCASHAMOUNT_WORD", "SumCashAmount"},
                                                                {"SUMCHQAMOUNT_WORD", "SumChqAmount"},
                                                                {"SUMBANKAMOUNT_WORD", "SumBankAmount"}};
    // The amount is rounded to the company's decimals before it is put in words, so words and
    // figures agree.
    for (const auto& [name, column] : words)
        if (variable == QLatin1String(name))
            return answer(XMoneyWord(header(column), 1));
    // The money paid: the first cheque's number and date, the bank of the first transfer.
    const QString paid = QStringLiteral(" FROM ZQPayMoney WHERE DocNo = ? AND ApCode = ? AND PaymentType = ? AND SaveFrom = ?"
                                        " ORDER BY LineNumber");
    // Payment type 2 picks the cheque lines and 3 the transfers. Number and date use the same
    // filter and order, so they describe the same cheque.
    if (variable == QLatin1String("CHEQUE_NO"))
        return answer(FirstValue(ds, QStringLiteral("SELECT RefNo") + paid, {no, supplier, 2, kSaveFrom}));
    if (variable == QLatin1String("CHEQUE_DATE"))
        return answer(FirstValue(ds, QStringLiteral("SELECT RefDate") + paid, {no, supplier, 2, kSaveFrom}));
    // Two steps: the payment line gives only the bank's code, and the name is then looked up in
    // the bank master.
    if (variable == QLatin1String("BANKNAME"))
        return answer(ZQBuyingForm::MasterName("ZQBank", FirstValue(ds, QStringLiteral("SELECT BankCode") + paid, {no, supplier, 3, kSaveFrom})));
    if (variable == QLatin1String("TAXDATE"))
        return answer(FirstValue(ds, QStringLiteral("SELECT TaxDate FROM ZQInputTax WHERE DocNo = ? ORDER BY LineNumber"), {no}));
    if (variable == QLatin1String("POREFNO") || variable == QLatin1String("REFNO")) {
        // The orders the lines were taken from, each once, in their order.
        QStringList orders;
        CQRowset o(ds);
        // Blank order numbers are skipped and repeats dropped: lines from PO1, none, PO2 and PO1
        // print as "PO1,PO2". If the query fails the variable prints empty.
        if (o.Open(QStringLiteral("SELECT PORefNo") + live + QStringLiteral(" ORDER BY LineNumber"), {no}))
            for (; !o.IsEOF(); o.FetchRow())
                if (const QString order = o.GetFieldValue(1).trimmed(); !order.isEmpty() && !orders.contains(order))
                    orders << order;
        return answer(orders.join(QLatin1Char(',')));
    }
    // The contact is sought under its supplier as well as by its code.
    if (variable == QLatin1String("CONTACT_NAME") || variable == QLatin1String("CONTACTNAME"))
        return answer(FirstValue(ds, QStringLiteral("SELECT Name FROM ZQContactList WHERE ParentCode = ? AND Code = ? AND MyType = 1"),
                                 {supplier, rs.GetFieldValue("ContactCode")}));
    // This is the sum of the lines' own discounts, not the header's DISCOUNTAMOUNT; a bill without
    // live lines sums to 0 instead of null.
    if (variable == QLatin1String("SUMDISCOUNT"))
        return answer(XMoneyFormat(FirstValue(ds, QStringLiteral("SELECT COALESCE(SUM(DiscountAmount), 0)") + live, {no}).toDouble(),
                                   QStringLiteral("-"), QString(), digits));
    // A name not matched above is still unchanged here, so the receipt can answer it.
    return CPOFrmGoodsReceive::GetFormData(variable, lastPage);
}
