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

QString res(const char* key) { return ZQRes(QString::fromLatin1(key)); }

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

// The line variables that carry the order's currency.
bool isCurrencyAmount(const QString& v)
{
    static const char* const names[] = {"DISCOUNTAMOUNT", "TAXAMOUNT", "AMOUNT2", "AMOUNT", "NETPRICE", "PRICE"};
    for (const char* n : names)
        if (v == QLatin1String(n))
            return true;
    return false;
}

} // namespace

void CBILLFrmSaleOrder::OnPrintForm()
{
    if (HoldingStatus == 1) {
        ZQUi().MessageBox(this, QStringLiteral("Can not print holing document"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return;
    }
    PrintBySelectForm();
    const QString no = m_number->GetData().trimmed();
    const int printed = no.isEmpty() ? 0
                                     : firstValue(DataSource(), QStringLiteral("SELECT PrintCount FROM ZQSaleOrder WHERE DocNo = ?"), {no})
                                           .toInt();
    SetDlgItemText(IDC_PRINTCOUNT, printed > 0 ? QStringLiteral("P[%1]").arg(printed) : QString());
}

int CBILLFrmSaleOrder::GetFormData(QString& variable, int lastPage)
{
    // The warehouse printing, while the order prints by warehouse.
    if (CMyEspeciallyFormView::GetFormData(variable, lastPage))
        return 1;
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    const CQRowset& rs = PrintRowset();
    const QString no = rs.GetFieldValue("DocNo");
    const QString live = QStringLiteral(" FROM ZQSaleOrderSub WHERE DocNo = ? AND TransState = 0 AND IsCancel = 0");
    bool found = false;
    if (variable == QLatin1String("WHCODE") || variable == QLatin1String("WHNAME"))
        return 0; // not printing by warehouse
    if (variable == QLatin1String("CREATETIME") || variable == QLatin1String("EDITTIME")) {
        variable = rs.GetFieldValue(variable == QLatin1String("CREATETIME") ? "CreateDateTime" : "LastEditDateT").right(8);
    } else if (variable == QLatin1String("CONDITIONSEND")) {
        variable = res(rs.GetFieldValueInt(QStringLiteral("IsConditionSend")) == 0 ? "OWN_RECEIVE" : "SEND_TO");
    } else if (variable == QLatin1String("QUOTATIONNO")) {
        const QString q = firstValue(ds,
                                     QStringLiteral("SELECT StkReserveNo FROM ZQSaleOrderSub WHERE DocNo = ? AND TransState = 0"
                                                    " AND COALESCE(StkReserveNo, '') <> '' ORDER BY LineNumber"),
                                     {no}, &found);
        if (found)
            variable = q;
    } else if (variable == QLatin1String("SUMDISCOUNT") || variable == QLatin1String("SUMQTY")) {
        const bool qty = variable == QLatin1String("SUMQTY");
        const QString sum = firstValue(ds, QStringLiteral("SELECT COALESCE(SUM(%1), 0)").arg(qty ? "Qty" : "DiscountAmount") + live, {no},
                                       &found);
        // Both sums print at the amount decimals.
        if (found)
            variable = money(ZQRound(sum.toDouble(), app.AmountPoint));
    } else if (variable.startsWith(QLatin1String("AR")) && QStringList{"ARDEBTAMOUNT", "ARCHQONHAND", "ARCREDITONHAND", "ARCHQRETURN"}.contains(variable)) {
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
            if (amount)
                break;
        }
        if (!amount) {
            if (rs.FieldIndex(variable) > 0)
                variable = rs.GetFieldValue(variable);
            else
                return 0;
        }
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
        if (!rows.Open(invoices ? QStringLiteral("SELECT * FROM ZQArInvoice WHERE ArCode = ? AND BillType IN (1, 3) AND BillBalance > 0")
                                : QStringLiteral("SELECT * FROM ZQChqIn WHERE ArCode = ? AND Status IN (0, 4)"),
                       {header.GetFieldValue("ArCode")}))
            return 1;
        for (; !rows.IsEOF(); rows.FetchRow()) {
            for (int c = 0; c < item->GetColSize(); ++c) {
                const QString v = item->GetColVariable(c);
                QString value;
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
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    const QString no = header.GetFieldValue("DocNo");
    const QString customer = header.GetFieldValue("ArCode");
    const bool showSetDetail = companyOption("IsShowSetDetail") == 1, showSetPrice = companyOption("IsShowSetPrice") != 0;
    const bool setParts = companyOption("SOItemSetDetail") == 1, editName = companyOption("IsEditItemName") == 1;
    const bool billDesc = companyOption("BillDetailDesc") == 1;
    const bool multi = app.IsMultiCurrency == 1;
    const int descGroup = GetItemDescGroup(customer, 1);
    const double companyRate = app.TaxRate;
    bool hasName2 = false;
    for (int c = 0; c < table->GetColSize(); ++c)
        hasName2 = hasName2 || table->GetColVariable(c).remove(QLatin1Char('@')) == QLatin1String("ITEMNAME2");
    const ZQItemColumnRule saleColumns = ZQSaleLineColumns(ds, header.GetFieldValueDouble(QStringLiteral("TaxRate")));
    const ZQItemColumnContext ctx{app.QtyPoint, app.PricePoint, app.AmountPoint, [this](const QString& name) {
                                      QString value;
                                      GetOwnerVariableData(name, value);
                                      return value;
                                  }};
    CQRowset lines;
    if (!OpenPrintLines(lines, no))
        return;
    int count = 0;
    for (; !lines.IsEOF(); lines.FetchRow()) {
        const QString code = lines.GetFieldValue("ItemCode");
        const bool text = code.compare(QLatin1String("."), Qt::CaseInsensitive) == 0;
        const QString setCode = lines.GetFieldValue("ItemSetCode").trimmed();
        const bool component = !setCode.isEmpty();
        // The parts of a set print only where the set shows its parts' prices.
        if (!showSetPrice && component)
            continue;
        if (!text)
            ++count;
        CQRowset itemRs(ds);
        const bool itemFound = !text && itemRs.Open(QStringLiteral("SELECT * FROM ZQItem WHERE Code = ?"), {code}) && !itemRs.IsEOF();
        const CQRowset* itemRow = itemFound ? &itemRs : nullptr;
        const int stockType = itemFound ? itemRs.GetFieldValueInt(QStringLiteral("StockType")) : 0;
        const bool setSums = stockType == 7 && (showSetDetail || !showSetPrice);
        const QString itemName = itemFound ? itemRs.GetFieldValue(app.NameSetting != 0 ? "Name2" : "Name1") : QString();
        const double qty = lines.GetFieldValueDouble(QStringLiteral("Qty"));
        // One variable of the line.
        auto value = [&](const QString& v) -> QString {
            const bool blankPart = component && showSetDetail;
            // A remark line prints its text only.
            if (text && v != QLatin1String("ITEMNAME") && v != QLatin1String("ITEMNAME2") && !v.startsWith(QLatin1Char('#')))
                return QString();
            if (v == QLatin1String("ORDER") || v == QLatin1String("NO"))
                return text ? QString() : QString::number(count);
            if (v == QLatin1String("DISCOUNTAMOUNT")) {
                if (blankPart)
                    return QString();
                if (setSums)
                    return FormatMoneyText(GetItemSetDiscountSum(ds, no, code, 1), app.PricePoint);
                return MoneyType(lines.GetFieldValueDouble(QStringLiteral("DiscountAmount")), app.AmountPoint);
            }
            if (v == QLatin1String("DISCOUNTWORD"))
                return blankPart ? QString() : lines.GetFieldValue("DiscountWord");
            if (v == QLatin1String("AMOUNT") || v == QLatin1String("PRICE")) {
                const bool amount = v == QLatin1String("AMOUNT");
                if (blankPart)
                    return QString();
                if (setSums)
                    return FormatMoneyText(GetItemSetLineSum(ds, no, code, 1, amount ? 1 : 0), app.PricePoint);
                return MoneyType(lines.GetFieldValueDouble(amount ? QStringLiteral("Amount") : QStringLiteral("Price")),
                                 amount ? app.AmountPoint : app.PricePoint);
            }
            if (v == QLatin1String("TAXAMOUNT")) {
                const double amount = lines.GetFieldValueDouble(QStringLiteral("Amount"));
                const double tax = lines.GetFieldValueInt(QStringLiteral("TaxType")) == 0
                                       ? ZQRound(amount * companyRate * 0.01, app.AmountPoint)
                                       : ZQRound(amount - lines.GetFieldValueDouble(QStringLiteral("NetAmount")), app.AmountPoint);
                return FormatMoneyText(tax, app.PricePoint);
            }
            if (v == QLatin1String("NETPRICE") && companyOption("DISCOUNTMETHOD") == 1) {
                const double price = lines.GetFieldValueDouble(QStringLiteral("Price"));
                const double net = price - XDiscount(price, lines.GetFieldValue("DiscountWord"), app.PricePoint);
                return XMoneyFormat(net, QString(), QString(), app.PricePoint);
            }
            if (v == QLatin1String("ITEMNAMEUNIT2") || v == QLatin1String("UNITNAME2") || v == QLatin1String("QTYUNIT2")
                || v == QLatin1String("PRICEUNIT2")) {
                double other = qty;
                QString line = itemName, unit2;
                FormatOtherUnitQty(ds, code, lines.GetFieldValue("UnitCode"), other, line, unit2, ZQAppDocSettings());
                if (v == QLatin1String("ITEMNAMEUNIT2"))
                    return line;
                if (v == QLatin1String("UNITNAME2"))
                    return GetUnitName(ds, unit2);
                if (v == QLatin1String("QTYUNIT2"))
                    return unit2.isEmpty() ? QString() : MoneyType(other, app.QtyPoint);
                if (unit2.isEmpty())
                    return QString();
                QString word = lines.GetFieldValue("DiscountWord");
                return MoneyType(ResolveSalePrice(ds, code, unit2, XDateToShow(lines.GetFieldValue("DocDate")), other, customer,
                                                  word, lines.GetFieldValueInt(QStringLiteral("TaxType")),
                                                  header.GetFieldValueInt(QStringLiteral("BillType")),
                                                  lines.GetFieldValueInt(QStringLiteral("IsConditionSend")), ZQAppDocSettings()),
                                 app.PricePoint);
            }
            if (v == QLatin1String("ITEMCODE_SUPPLIER") || v == QLatin1String("ITEMNAME_SUPPLIER"))
                return firstValue(ds,
                                  QStringLiteral("SELECT %1 FROM ZQItemSupplier WHERE ItemCode = ? AND ApCode = ?")
                                      .arg(v == QLatin1String("ITEMCODE_SUPPLIER") ? "ItemCodeSupplier" : "ItemNameSupplier"),
                                  {code, lines.GetFieldValue("ArCode")});
            static const QHash<QString, QPair<const char*, const char*>> masters{
                {"ITEMGROUPNAME", {"ZQItemGroup", "GroupCode"}},   {"ITEMTYPENAME", {"ZQItemType", "TypeCode"}},
                {"ITEMBRANDNAME", {"ZQItemBrand", "BrandCode"}},   {"ITEMFORMATNAME", {"ZQItemFormat", "FormatCode"}},
                {"ITEMCOLORNAME", {"zqitemcolor", "ColorCode"}},   {"ITEMSIZENAME", {"zqitemsize", "SizeCode"}},
                {"ITEMSTYLENAME", {"zqitemstyle", "StyleCode"}}};
            if (masters.contains(v)) {
                const auto& m = masters.value(v);
                return OLEDBGetMasterName(QLatin1String(m.first), lines.GetFieldValue(m.second));
            }
            if (v == QLatin1String("ITEMMYCLASS") || v == QLatin1String("ITEMMYGRADE"))
                return itemRow ? itemRow->GetFieldValue(v == QLatin1String("ITEMMYCLASS") ? "MyClass" : "MyGrade") : QString();
            QString out;
            if (saleColumns(v, lines, itemRow, out) || ZQItemColumnValue(v, lines, itemRow, ctx, out))
                return out;
            out = lines.FieldIndex(v) > 0 ? lines.GetFieldValue(v) : QString();
            return component && !out.isEmpty() ? QStringLiteral("  ") + out : out;
        };
        // Every column of the row; a currency amount carries the order's currency.
        auto fillRow = [&] {
            for (int c = 0; c < table->GetColSize(); ++c) {
                const QString v = table->GetColVariable(c);
                const QString name = multi ? QString(v).remove(QLatin1Char('@')) : v;
                QString text = value(name);
                if (multi && isCurrencyAmount(name))
                    AppendCurrencySymbol(text);
                table->InsertData(multi && v.contains(QLatin1Char('@')) ? QLatin1Char('@') + name : v, text);
            }
        };
        fillRow();
        if (editName) {
            table->InsertData(QStringLiteral("NO"), text ? QString() : QString::number(count));
            if (text)
                table->InsertData(QStringLiteral("ITEMCODE"), QString());
            const QString typed = lines.GetFieldValue("ItemName");
            table->InsertData(QStringLiteral("ITEMNAME"), typed.isEmpty() ? GetItemName(code) : typed);
            table->AddNewRow();
        } else if (text) {
            table->InsertData(QStringLiteral("ITEMCODE"), QString());
            table->InsertData(QStringLiteral("NO"), QString());
            table->InsertData(QStringLiteral("ITEMNAME"), lines.GetFieldValue("MyDescription"));
            table->InsertData(QStringLiteral("ITEMNAME2"), lines.GetFieldValue("MyDescription"));
            table->AddNewRow();
        } else {
            QStringList descs;
            if (billDesc && !hasName2) {
                CQRowset d(ds);
                if (d.Open(QStringLiteral("SELECT BillDesc FROM ZQITEMBILLDESC WHERE ItemCode = ? AND DescGroup = ? ORDER BY LineNumber"),
                           {code, descGroup}))
                    for (; !d.IsEOF(); d.FetchRow())
                        descs << d.GetFieldValue(1);
            }
            if (!descs.isEmpty()) {
                for (int i = 0; i < descs.size(); ++i) {
                    if (i > 0)
                        fillRow();
                    table->InsertData(QStringLiteral("NO"), QString::number(count));
                    table->InsertData(QStringLiteral("ITEMNAME"), descs.at(i));
                    table->AddNewRow();
                }
            } else {
                const QString remark = lines.GetFieldValue("MyDescription");
                table->InsertData(QStringLiteral("NO"), QString::number(count));
                table->InsertData(QStringLiteral("ITEMNAME"), itemName);
                table->InsertData(QStringLiteral("ITEMNAME2"), remark.isEmpty() ? itemName : remark);
                table->AddNewRow();
            }
        }
        // The parts of a made-up item, under its line.
        if (stockType == 5 && setParts) {
            for (const ZQSetComponent& part : ZQSaleSetComponents(ds, code)) {
                for (int c = 0; c < table->GetColSize(); ++c)
                    table->InsertData(table->GetColVariable(c), QString());
                table->InsertData(QStringLiteral("ITEMCODE"), QStringLiteral("   ") + part.item);
                table->InsertData(QStringLiteral("ITEMNAME"), OLEDBGetTableData(QStringLiteral("ZQItem"), QStringLiteral("Code"),
                                                                                QStringLiteral("Name1"), part.item));
                table->InsertData(QStringLiteral("UNITNAME"), GetUnitName(ds, part.unit));
                table->InsertData(QStringLiteral("QTY"), XMoneyFormat(qty * part.qty, QStringLiteral("-"), QString(), app.QtyPoint));
                table->AddNewRow();
            }
        }
    }
}

void CBILLFrmSaleOrder::UpdatePrintLog(const QString& from, const QString& to)
{
    IncPrintCount(from, to, QStringLiteral("ZQSaleOrder"), QStringLiteral("DocNo"));
    AddUserLogBook(res("PRINTFORM"), 0, LOGBOOK_PRINT, m_kind.templateId, storedDate(IDC_DOCDATE), from, m_grid->GetRecordCount());
}
