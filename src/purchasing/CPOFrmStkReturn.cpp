#include "CPOFrmStkReturn.h"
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

ZQ_REGISTER_VIEW(CPOFrmStkReturn);

namespace {

using StkReturnForm = CPOFrmStkReturn;
using K = ZQFormFields::FieldKind;

const std::vector<ZQFormFields::FieldPlace>& headerFields()
{
    static const std::vector<ZQFormFields::FieldPlace> f = {
        {StkReturnForm::IDC_DOCNO, K::Number, "REFUND_DOCNO", 0, 0},        {StkReturnForm::IDC_DOCDATE, K::Edit, "DOCNO_DATE", 0, 2},
        {StkReturnForm::IDC_APCODE, K::Edit, "APCODE", 1, 0},               {StkReturnForm::IDC_APNAME, K::Display, nullptr, 1, 2},
        {StkReturnForm::IDC_RECEIPT, K::Edit, "PO_GOODS_RECEIVE", 2, 0},    {StkReturnForm::IDC_RETURNTYPE, K::Edit, "RETURN_TYPE", 2, 2},
        {StkReturnForm::IDC_DEPART, K::Edit, "DEPART_CODE", 3, 0},          {StkReturnForm::IDC_CAUSE, K::Edit, "CAUSE_REFUND", 3, 2},
        {StkReturnForm::IDC_PROJECT, K::Edit, "PROJECT", 4, 0},             {StkReturnForm::IDC_ALLOCATE, K::Edit, "ALLOCATECODE", 4, 2},
        {StkReturnForm::IDC_BILLGROUP, K::Edit, "BILLGROUP", 5, 0},         {StkReturnForm::IDC_REMARK, K::Edit, "REMARK", 5, 2},
        {StkReturnForm::IDC_CURRENCY, K::Edit, "CURRENCY", 6, 0},           {StkReturnForm::IDC_RATE, K::Edit, "EXCHANGE_RATE", 6, 2},
        {StkReturnForm::IDC_TAXABLE, K::Edit, "CALC_TAXAMOUNT", 8, 0},      {StkReturnForm::IDC_EXEMPT, K::Edit, "SUM_EXCEPT_TAX", 8, 2},
        {StkReturnForm::IDC_NET, K::Edit, "NETAMOUNT", 9, 0},
    };
    return f;
}

struct StkReturnColumnDef {
    const char* key;
    int width, kind;
};
const StkReturnColumnDef kStkReturnColumns[] = {
    {"ITEMCODE", 80, GRID_PICK},        {"ITEMNAME", 160, GRID_TEXT_LOCKED}, {"PO_BUYTRANS", 90, GRID_TEXT_LOCKED},
    {"WAREHOUSE_ITEM", 60, GRID_LIST},  {"SHELF", 60, GRID_LIST},            {"UNITCODE", 60, GRID_LIST},
    {"STKREFUND_NUMBER", 70, GRID_NUMBER}, {"BUYPRICE_DECREASE", 70, GRID_NUMBER_LOCKED},
    {"DISCOUNT", 70, GRID_TEXT_LOCKED}, {"AMOUNT", 90, GRID_NUMBER_LOCKED},
};
const char* const kStkReturnShadows[] = {
    "RowOrder",     "ItemType",     "MyDescription", "ProjectCode",  "AllocateCode", "OppositeQty",   "OppositeUnit",
    "ExceptTax",    "BarCode",      "CategoryCode",  "GroupCode",    "BrandCode",    "TypeCode",      "FormatCode",
    "OldUnitCode",  "OldInvoiceUnit", "NetAmount",   "HomeAmount",   "BillQty",      "RefDocNo",      "OldQty",
    "SetCode",      "DepartCode",   "CurrencyCode",  "ExchangeRate", "StockProcess", "LotScript",     "DiscountAmount",
    "LineNumber",   "RefLineNumber", "LotNumber",    "ColorCode",    "SizeCode",     "StyleCode",     "BehindIndex",
    "OldItemCode",  "OldWHCode",    "OldShelfCode"};
static_assert(std::size(kStkReturnShadows) == StkReturnForm::ShOldShelf + 1, "one name for every hidden goods column");

// Line columns kept as they are in hidden columns, by shadow.
const struct {
    int shadow;
    const char* column;
} kLineTexts[] = {
    {StkReturnForm::ShDesc, "MyDescription"}, {StkReturnForm::ShProject, "ProjectCode"},   {StkReturnForm::ShAllocate, "AllocateCode"}, {StkReturnForm::ShOppUnit, "OppositeUnit"},
    {StkReturnForm::ShBarCode, "BarCode"},    {StkReturnForm::ShCategory, "CategoryCode"}, {StkReturnForm::ShGroup, "GroupCode"},       {StkReturnForm::ShBrand, "BrandCode"},
    {StkReturnForm::ShTypeCode, "TypeCode"},  {StkReturnForm::ShFormat, "FormatCode"},     {StkReturnForm::ShColor, "ColorCode"},       {StkReturnForm::ShSize, "SizeCode"},
    {StkReturnForm::ShStyle, "StyleCode"},    {StkReturnForm::ShLotNumber, "LotNumber"},
};

// The supplier's receipts open to returns: goods received, bill not yet, not all sent back.
const char* const kOpenReceipt = "COALESCE(GRIRBillStatus, 0) = 1 AND COALESCE(IsCancel, 0) = 0 AND COALESCE(IsCreditNote, 0) = 0";

int itemInt(CQDataSource& ds, const QString& item, const char* column)
{
    return ZQFirstValue(ds, QStringLiteral("SELECT %1 FROM ZQItem WHERE Code = ?").arg(QLatin1String(column)), {item}).toInt();
}

} // namespace

CPOFrmStkReturn::CPOFrmStkReturn()
    : ZQStkRefundForm({IDD, kBillType, kCommand, kFormatGroup, "20012", "POStkReturnConfig", IDC_REMARK, IDC_CURRENCY, 1056})
{
    SetLineTable(QStringLiteral("ZQStkRefundSub"));
    SetDocument(ZQDocumentDecl(QStringLiteral("ZQStkRefund"))
                    .Number(IDC_DOCNO)
                    .Dated(IDC_DOCDATE)
                    .Lines({QStringLiteral("ZQStkRefundSub")})
                    .GLLines()
                    .Serials(kSerialKind)
                    .Lots(kSerialKind)
                    // Goods sent back leave the receipt lines only what is still returnable.
                    .TakesFrom(ZQPurchaseReturnRule(), QStringLiteral("ZQStkRefundSub"))
                    .Balance(QStringLiteral("ZQStkRefund"))
                    .Stock(kQueueStkReturn, QStringLiteral("ZQStkRefundSub"))
                    .Voucher(kGLGroup, kSource)
                    .Log(IDD, QStringLiteral("SAVE_APRETURN"), QStringLiteral("DELETE_APRETURN"), QStringLiteral("CANCEL_APRETURN")));

    QGridLayout* lay = ZQFormFields::LayOut(this, *this, headerFields(), m_number,
                                            [this](CBMergeEdit* field, int code) { onFieldNotify(field, code); });
    m_goods = new CBInputListWnd(this, IDC_GOODS);
    RegisterControl(IDC_GOODS, m_goods);
    lay->addWidget(m_goods, 7, 0, 1, 5);
    auto* check = RegisterControlT(CMD_CHECK_STOCK, new QPushButton(ZQRes("CHECK_STOCKREWOAD"), this));
    connect(check, &QPushButton::clicked, this, [this] { stockCoversGoods(); });
    lay->addWidget(check, 9, 2);
    lay->addWidget(DocStatusLabel(), 0, 4);
    lay->setRowStretch(7, 1);
    for (int c : {1, 3})
        lay->setColumnStretch(c, 1);
}

CPOFrmStkReturn::~CPOFrmStkReturn() = default;

double CPOFrmStkReturn::cell(int col, int row) const
{
    const CZQSWinApp& app = ZQApp();
    const int digits = col == ColQty ? app.QtyPoint : col == ColPrice ? app.PricePoint : app.AmountPoint;
    return MoneyValue(m_goods->GetData(col, row), digits);
}

int CPOFrmStkReturn::ReturnType() const { return qMax(0, Field(IDC_RETURNTYPE)->GetComboIndex()); }

// --- set-up, new document, clearing ----------------------------------------------------------------

void CPOFrmStkReturn::OnInitialUpdate()
{
    ZQStkRefundForm::OnInitialUpdate();
    CQDataSource* ds = &DataSource();
    const CZQSWinApp& app = ZQApp();
    SetUpCommonFields();
    Field(IDC_RECEIPT)->InitialLink(1014, nullptr, QString(), QStringLiteral("Code"), QString());
    Field(IDC_RETURNTYPE)->InitialCombo(1015, {ZQRes("DEBT_TYPE4"), ZQRes("DEBT_TYPE2")}, QStringLiteral("MyDescription,X,150"));
    const std::pair<int, int> numbers[] = {{IDC_TAXABLE, 1052}, {IDC_EXEMPT, 1064}, {IDC_NET, 1062}};
    for (const auto& [id, button] : numbers)
        Field(id)->InitialNumber(button, app.AmountPoint, 1);
    EnableControl(CMD_CHECK_STOCK, app.ItemWarehouseRestriction != 0);

    m_goods->SetDataSource(ds);
    const int limits[] = {999, 999, 999, 999, 999, 999, app.QtyPoint, app.PricePoint, 999, app.AmountPoint};
    const bool editName = ZQSide::ConfigOption(*ds, "IsEditItemName", 0) == 1;
    for (int c = 0; c < int(std::size(kStkReturnColumns)); ++c)
        m_goods->InsertColumn(c, ZQRes(kStkReturnColumns[c].key), kStkReturnColumns[c].width, c == ColName && editName ? GRID_TEXT : kStkReturnColumns[c].kind,
                              QString(), limits[c]);
    for (int s = 0; s < int(std::size(kStkReturnShadows)); ++s)
        m_goods->InsertShadowColumn(s, QString::fromLatin1(kStkReturnShadows[s]));
    const struct {
        int col;
        const char* columns;
        const char* sql;
        const char* key;
    } lists[] = {
        {ColWH, "WH Code,Code,70^WH Name,Name,150", "SELECT DISTINCT Code, Name FROM ZQWarehouse", "Code"},
        {ColShelf, "Shelf Code,Code,70^Shelf Name,Name,150", "SELECT Code, Name FROM ZQShelf", "Code"},
        {ColUnit, "Unit Code,Code,50^Unit Name,Name,150", "SELECT Code,Name FROM ZQItemUnit ", "Code"},
    };
    for (const auto& l : lists)
        for (const char* t : {l.columns, l.sql, l.key})
            m_goods->AddComboData(l.col, QString::fromLatin1(t));
    m_goods->SetLineColor(0xFFFDD5);
    m_goods->SetOtherCommandIcon(196);
    m_goods->SetDeleteSelectRow(0);
    m_goods->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) { onGoodsNotify(code, col, row); });
    IsPeriodClosed(DataSource(), ZQFormFields::StoredDate(*this, IDC_DOCDATE), true);
    OnClearData();
    OnBeginNewRecord();
}

void CPOFrmStkReturn::OnClearData()
{
    ZQStkRefundForm::OnClearData();
    CQDataSource& ds = DataSource();
    // The stock asked for this document's number is asked afresh for the next one.
    if (!m_number->GetData().trimmed().isEmpty()) {
        const QString pattern = ZQLikeStartsWith(ZQStockRequestKey(QStringLiteral("20012"), m_number->GetData().trimmed()));
        for (const char* t : {"FunctionStock", "FunctionStockResult"})
            ds.Execute(QStringLiteral("DELETE FROM %1 WHERE SessionId LIKE ?%2").arg(QLatin1String(t), QLatin1String(kZQLikeEscape)), {pattern});
    }
    ClearTaxLines();
    ClearGLLines();
    IsManualKey = 0;
    GLFormat = GetDefaultGLFormat(ds, kFormatGroup);
    m_number->ClearData();
    const QString work = XDateToStore(ZQDlgOptions().WorkDate);
    if (work.isEmpty())
        Field(IDC_DOCDATE)->ClearData();
    else
        Field(IDC_DOCDATE)->SetDate(QDate::fromString(work, QStringLiteral("yyyy/MM/dd")));
    for (const ZQFormFields::FieldPlace& f : headerFields())
        if (f.id != IDC_DOCNO && f.id != IDC_DOCDATE) {
            if (CBMergeEdit* e = Field(f.id))
                e->ClearData();
            else
                SetDlgItemText(f.id, QString());
        }
    Field(IDC_RETURNTYPE)->SetComboData(0);
    m_goods->DeleteContents();
    applyCellKinds(0);
    m_goods->Redraw();
    m_loadedType = 0;
    ClearState();
    m_checkedDate.clear();
    m_taxType = qBound(0, ZQSide::ConfigOption(ds, "DefaultTaxType", 0), 2);
    m_taxRate = ZQApp().TaxRate;
    m_taxAmount = m_zeroTax = 0;
    m_storedReceipts.clear();
    GotoDlgCtrl(IDC_DOCNO);
}

void CPOFrmStkReturn::applyCellKinds(int type)
{
    // A price lowered moves no goods: its price is typed; goods sent back are counted.
    m_goods->SetColStyle(ColQty, type == 1 ? GRID_NUMBER_LOCKED : GRID_NUMBER);
    m_goods->SetColStyle(ColPrice, type == 1 ? GRID_NUMBER : GRID_NUMBER_LOCKED);
    m_goods->SetColStyle(ColDiscount, type == 1 ? GRID_TEXT : GRID_TEXT_LOCKED);
    m_goods->SetColStyle(ColAmount, GRID_NUMBER_LOCKED);
}

// --- the header ------------------------------------------------------------------------------------------

void CPOFrmStkReturn::returnTypeChanged()
{
    const int type = ReturnType();
    // A stored document keeps the kind it was saved with.
    if (!IsNewRecord() && type != m_loadedType) {
        ZQFormFields::Refuse(this, *this, ZQRes("NOTEDIT_REFUND") + QLatin1Char('\n') + ZQRes("CANCEL_REFUND"));
        Field(IDC_RETURNTYPE)->SetComboData(m_loadedType);
        return;
    }
    for (int row = 0; row < m_goods->GetRecordCount(); ++row)
        m_goods->SetShadowData(QString::number(type), ShStockProcess, row);
    applyCellKinds(type);
    m_goods->Redraw();
}

void CPOFrmStkReturn::rateChanged()
{
    const int d = ZQApp().AmountPoint;
    double rate = Field(IDC_RATE)->GetDouble();
    if (rate <= 0)
        rate = 1;
    for (int row = 0; row < m_goods->GetRecordCount(); ++row)
        m_goods->SetShadowData(MoneyType(ZQRound(MoneyValue(m_goods->GetShadowData(ShNetAmount, row), d) * rate, d), d), ShHomeAmount, row);
}

bool CPOFrmStkReturn::TakeReceipt(const QString& number, bool fill)
{
    const int d = ZQApp().AmountPoint;
    CQRowset rs(DataSource());
    if (number.isEmpty()
        || !rs.Open(QStringLiteral("SELECT * FROM ZQAPInvoice WHERE DocNo = ? AND ApCode = ? AND %1").arg(QLatin1String(kOpenReceipt)),
                    {number, Code(IDC_APCODE)})
        || rs.IsEOF()) {
        for (int id : {int(IDC_RECEIPT), int(IDC_DEPART), int(IDC_PROJECT), int(IDC_ALLOCATE), int(IDC_BILLGROUP),
                       int(IDC_CURRENCY), int(IDC_RATE)})
            Field(id)->ClearData();
        m_taxType = qBound(0, ZQSide::ConfigOption(DataSource(), "DefaultTaxType", 0), 2);
        m_taxRate = ZQApp().TaxRate;
        return false;
    }
    Field(IDC_RECEIPT)->SetData(number);
    Field(IDC_DEPART)->SetComboData(rs.GetFieldValue("DepartCode").trimmed());
    Field(IDC_PROJECT)->SetComboData(rs.GetFieldValue("ProjectCode").trimmed());
    Field(IDC_ALLOCATE)->SetComboData(rs.GetFieldValue("AllocateCode").trimmed());
    SetDlgItemText(IDC_BILLGROUP, rs.GetFieldValue("BillGroup"));
    Field(IDC_CURRENCY)->SetComboData(rs.GetFieldValue("CurrencyCode").trimmed());
    Field(IDC_RATE)->SetData(rs.GetFieldValueDouble(QStringLiteral("ExchangeRate"), 9));
    m_taxType = qBound(0, rs.GetFieldValueInt(QStringLiteral("TaxType")), 2);
    m_taxRate = rs.GetFieldValueDouble(QStringLiteral("TaxRate"), d);
    rs.Close();
    if (fill)
        FillLinesFromReceipt(number);
    return true;
}

int CPOFrmStkReturn::PickReceipt()
{
    const QString supplier = Code(IDC_APCODE);
    if (supplier.isEmpty()) {
        Refuse("BEFORE_ARCODE_GR", IDC_APCODE);
        return 0;
    }
    m_goods->DeleteContents();
    CExQList list(this);
    list.SetExFilter(QStringLiteral("ZQApInvoice.ApCode = %1 AND ZQApInvoice.GRIRBillStatus = 1 AND ZQApInvoice.IsCancel = 0"
                                    " AND ZQApInvoice.IsCreditNote = 0")
                         .arg(ZQQuote(supplier)));
    CQRowset picked(DataSource());
    const bool chosen = list.Browse2(picked, QStringLiteral("GoodsReceiveConfig"), QString()) && !picked.IsEOF();
    const bool taken = TakeReceipt(chosen ? picked.GetFieldValue(QStringLiteral("DocNo")).trimmed() : QString(), true);
    GotoDlgCtrl(IDC_RECEIPT);
    CalcReturnTotals();
    return taken ? 1 : 0;
}

void CPOFrmStkReturn::onFieldNotify(CBMergeEdit* field, int code)
{
    const int id = field->GetDlgCtrlID();
    if (code == FN_LOOKUP) {
        if (id == IDC_RECEIPT)
            PickReceipt();
        else if (id == IDC_APCODE)
            PickSupplier(field);
        return;
    }
    if (code == FN_SELCHANGE && id == IDC_RETURNTYPE) {
        returnTypeChanged();
        return;
    }
    const bool chosen = code == FN_SELCHANGE && id == IDC_CURRENCY;
    if (!chosen && !(code == FN_KILLFOCUS && field->IsChanged()))
        return;
    switch (id) {
    case IDC_APCODE: SupplierTyped(field); return;
    case IDC_DOCNO: CheckNumberLength(); return;
    case IDC_RECEIPT:
        TakeReceipt(field->GetData().trimmed(), true);
        CalcReturnTotals();
        return;
    case IDC_EXEMPT: SetAmount(IDC_NET, Amount(IDC_TAXABLE) + Amount(IDC_EXEMPT) + m_zeroTax); return;
    case IDC_RATE: rateChanged(); return;
    case IDC_DOCDATE: OnDateChanged(); return;
    case IDC_CURRENCY:
        CurrencyChanged();
        rateChanged();
        return;
    default: return;
    }
}

// --- the goods ---------------------------------------------------------------------------------------------

void CPOFrmStkReturn::CalcReturnTotals()
{
    const CZQSWinApp& app = ZQApp();
    const int d = app.AmountPoint;
    double taxable = 0, exempt = 0, zero = 0;
    for (int row = 0; row < m_goods->GetRecordCount(); ++row) {
        const double amount = cell(ColAmount, row);
        const int except = m_goods->GetShadowData(ShExceptTax, row).toInt();
        if (except == 1 && app.IsExceptTaxApart) {
            exempt += amount;
        } else {
            taxable += amount;
            if (except == 2 && app.IsZeroTaxApart)
                zero += amount;
        }
    }
    m_zeroTax = ZQRound(zero, d);
    m_taxAmount = ZQRound(m_taxType == 1 ? taxable * m_taxRate / (m_taxRate + 100) : taxable * m_taxRate * 0.01, d);
    SetAmount(IDC_TAXABLE, taxable);
    SetAmount(IDC_EXEMPT, exempt);
    SetAmount(IDC_NET, taxable);
}

void CPOFrmStkReturn::RecalcLineAmount(int row, int col)
{
    const CZQSWinApp& app = ZQApp();
    if (row < 0 || row >= m_goods->GetRecordCount())
        return;
    const int d = app.AmountPoint;
    double rate = Field(IDC_RATE)->GetDouble();
    if (rate <= 0)
        rate = 1;
    const int except = m_goods->GetShadowData(ShExceptTax, row).toInt();
    double amount = 0, discount = 0;
    const double qty = cell(ColQty, row);
    if (col == ColAmount) {
        amount = cell(ColAmount, row);
        if (m_goods->GetData(ColPrice, row).trimmed().isEmpty())
            m_goods->SetData(MoneyType(qty != 0 ? ZQRound(amount / qty, app.PricePoint) : 0.0, app.PricePoint), ColPrice, row);
    } else {
        const QString word = m_goods->GetData(ColDiscount, row).trimmed();
        if (ZQSide::ConfigOption(DataSource(), "IsDiscountPrice", 0) == 1) {
            double price = cell(ColPrice, row), off = 0;
            XDiscount(price, off, word, app.PricePoint);
            amount = ZQRound(price * qty, d);
            discount = ZQRound(off * qty, d);
        } else {
            amount = ZQRound(cell(ColPrice, row) * qty, d);
            XDiscount(amount, discount, word, d);
            amount = ZQRound(amount, d);
        }
        m_goods->SetData(MoneyType(amount, d), ColAmount, row);
        m_goods->SetShadowData(MoneyType(discount, d), ShDiscountAmount, row);
    }
    const double net = m_taxType == 1 && except != 1 && m_taxRate > 1 ? ZQRound(amount - amount * m_taxRate / (m_taxRate + 100), d) : amount;
    m_goods->SetShadowData(MoneyType(net, d), ShNetAmount, row);
    m_goods->SetShadowData(MoneyType(ZQRound(net * rate, d), d), ShHomeAmount, row);
    CalcReturnTotals();
}

void CPOFrmStkReturn::FillLinesFromReceipt(const QString& receipt)
{
    const CZQSWinApp& app = ZQApp();
    CQDataSource& ds = DataSource();
    QStringList present;
    for (int row = 0; row < m_goods->GetRecordCount(); ++row)
        if (m_goods->GetShadowData(ShRefDocNo, row).trimmed() == receipt)
            present << m_goods->GetData(ColItem, row).trimmed();
    QVariantList params{receipt};
    QString notIn;
    if (!present.isEmpty()) {
        QStringList marks;
        for (const QString& c : std::as_const(present)) {
            marks << QStringLiteral("?");
            params << c;
        }
        notIn = QStringLiteral(" AND ItemCode NOT IN (%1)").arg(marks.join(QLatin1Char(',')));
    }
    CQRowset l(ds);
    if (!l.Open(QStringLiteral("SELECT * FROM ZQAPInvoiceSub WHERE DocNo = ? AND CNQty > 0 AND COALESCE(IsCancel, 0) = 0"
                               " AND TransState = 0%1 ORDER BY LineNumber")
                    .arg(notIn),
                params))
        return;
    const QString type = QString::number(ReturnType());
    m_filling = true;
    for (; !l.IsEOF(); l.FetchRow()) {
        const QString item = l.GetFieldValue("ItemCode").trimmed();
        const int row = m_goods->AppendRow();
        QString name = item == QLatin1String(".") ? l.GetFieldValue("MyDescription") : l.GetFieldValue("ItemName");
        if (name.trimmed().isEmpty())
            name = GetItemName(item);
        QString word = l.GetFieldValue("DiscountWord").trimmed();
        if (word == QLatin1String("0"))
            word.clear();
        const double qty = l.GetFieldValueDouble(QStringLiteral("Qty")), left = l.GetFieldValueDouble(QStringLiteral("CNQty"));
        const double price = l.GetFieldValueDouble(QStringLiteral("Price"));
        const QString unit = l.GetFieldValue("UnitCode").trimmed();
        m_goods->SetData(item, ColItem, row);
        m_goods->SetData(name, ColName, row);
        m_goods->SetData(receipt, ColReceipt, row);
        m_goods->SetData(l.GetFieldValue("WHCode").trimmed(), ColWH, row);
        m_goods->SetData(l.GetFieldValue("ShelfCode").trimmed(), ColShelf, row);
        m_goods->SetData(unit, ColUnit, row);
        m_goods->SetData(MoneyType(left, app.QtyPoint), ColQty, row);
        m_goods->SetData(MoneyType(price, app.PricePoint), ColPrice, row);
        m_goods->SetData(word, ColDiscount, row);
        // The whole line at its own amount; a part of it at the price of what is left.
        double amount = ZQRound(price * (ZQRound(left - qty, app.QtyPoint) == 0 ? qty : left), app.AmountPoint);
        amount -= XDiscount(amount, word, app.AmountPoint);
        m_goods->SetData(MoneyType(amount, app.AmountPoint), ColAmount, row);
        for (const auto& t : kLineTexts)
            m_goods->SetShadowData(l.GetFieldValue(t.column), t.shadow, row);
        m_goods->SetShadowData(l.GetFieldValue("StockType"), ShItemType, row);
        m_goods->SetShadowData(l.GetFieldValue("OppositeQty"), ShOppQty, row);
        m_goods->SetShadowData(l.GetFieldValue("ExceptTax"), ShExceptTax, row);
        m_goods->SetShadowData(unit, ShOldInvoiceUnit, row);
        m_goods->SetShadowData(unit, ShOldUnit, row);
        m_goods->SetShadowData(MoneyType(qty, app.QtyPoint), ShBillQty, row);
        m_goods->SetShadowData(receipt, ShRefDocNo, row);
        m_goods->SetShadowData(MoneyType(left, app.QtyPoint), ShOldQty, row);
        m_goods->SetShadowData(l.GetFieldValue("DepartCode"), ShDepart, row);
        m_goods->SetShadowData(l.GetFieldValue("CurrencyCode"), ShCurrency, row);
        m_goods->SetShadowData(MoneyType(l.GetFieldValueDouble(QStringLiteral("ExchangeRate")), 9), ShExchange, row);
        m_goods->SetShadowData(type, ShStockProcess, row);
        m_goods->SetShadowData(l.GetFieldValue("LineNumber"), ShRefLine, row);
        m_goods->SetShadowData(item, ShOldItem, row);
        m_goods->SetShadowData(l.GetFieldValue("WHCode").trimmed(), ShOldWH, row);
        m_goods->SetShadowData(l.GetFieldValue("ShelfCode").trimmed(), ShOldShelf, row);
        RecalcLineAmount(row, ColAmount);
    }
    // What a stored version held of the receipt's lines is still the document's to send back.
    m_filling = false;
    m_goods->Redraw();
    CalcReturnTotals();
}

bool CPOFrmStkReturn::FillLineFromItem(int row)
{
    const CZQSWinApp& app = ZQApp();
    CQDataSource& ds = DataSource();
    QString item = m_goods->GetData(ColItem, row).trimmed().toUpper();
    if (item.isEmpty())
        return false;
    // "quantity*barcode": the barcode's item in the barcode's unit, that many.
    QString typedQty, barcodeUnit;
    if (const int star = item.indexOf(QLatin1Char('*')); star >= 0) {
        typedQty = item.left(star).trimmed();
        QString code;
        if (!FindBarcodeItem(ds, item.mid(star + 1).trimmed(), code, barcodeUnit))
            code.clear();
        item = code.trimmed().toUpper();
        m_goods->SetData(item, ColItem, row);
        if (item.isEmpty())
            return false;
    }
    m_goods->SetData(item, ColItem, row);
    // A line taken from a goods receipt keeps what the receipt gave it.
    if (!m_goods->GetShadowData(ShRefDocNo, row).trimmed().isEmpty())
        return true;
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT Name1, Name2, DefBuyUnitCode, DefBuyWHCode, DefBuyShelf, MyDescription, StockType,"
                                " OppositeUnit2, UnitType, OppositeUnit, ExceptTax, CategoryCode, GroupCode, BrandCode, TypeCode,"
                                " FormatCode, MySize, ColorCode, MyClass FROM ZQItem WHERE ActiveStatus = 1 AND Code = ?"),
                 {item})
        || rs.IsEOF())
        return false;
    const bool sameItem = m_goods->GetShadowData(ShOldItem, row).trimmed() == item;
    if (m_goods->GetData(ColName, row).trimmed().isEmpty() || !sameItem)
        m_goods->SetData(ZQMasterName(ZQNameKind::Item, rs), ColName, row);
    m_goods->SetData(rs.GetFieldValue("DefBuyWHCode").trimmed(), ColWH, row);
    m_goods->SetData(rs.GetFieldValue("DefBuyShelf").trimmed(), ColShelf, row);
    const QString buyUnit = barcodeUnit.isEmpty() ? rs.GetFieldValue("DefBuyUnitCode").trimmed() : barcodeUnit;
    if (rs.GetFieldValueInt(QStringLiteral("UnitType")) == 2)
        m_goods->SetData(rs.GetFieldValue("OppositeUnit").trimmed(), ColUnit, row);
    else if (m_goods->GetData(ColUnit, row).trimmed().isEmpty() || !sameItem || !barcodeUnit.isEmpty())
        m_goods->SetData(buyUnit, ColUnit, row);
    if (!typedQty.isEmpty())
        m_goods->SetData(MoneyType(MoneyValue(typedQty, app.QtyPoint), app.QtyPoint), ColQty, row);
    else if (cell(ColQty, row) <= 0)
        m_goods->SetData(MoneyType(1, app.QtyPoint), ColQty, row);
    if (cell(ColPrice, row) <= 0)
        m_goods->SetData(MoneyType(GetSupplierBuyPrice(ds, Code(IDC_APCODE), item, buyUnit, ZQFormFields::StoredDate(*this, IDC_DOCDATE),
                                                       ZQAppDocSettings()),
                                   app.PricePoint),
                         ColPrice, row);
    m_goods->SetData(QString(), ColDiscount, row);
    m_goods->SetShadowData(rs.GetFieldValue("StockType"), ShItemType, row);
    m_goods->SetShadowData(rs.GetFieldValue("MyDescription"), ShDesc, row);
    m_goods->SetShadowData(rs.GetFieldValue("OppositeUnit2"), ShOppUnit, row);
    m_goods->SetShadowData(rs.GetFieldValue("ExceptTax"), ShExceptTax, row);
    int s = ShCategory;
    for (const char* c : {"CategoryCode", "GroupCode", "BrandCode", "TypeCode", "FormatCode"})
        m_goods->SetShadowData(rs.GetFieldValue(c), s++, row);
    const std::pair<int, const char*> kept[] = {{ShColor, "ColorCode"}, {ShSize, "MySize"}, {ShStyle, "MyClass"}};
    for (const auto& [shadow, column] : kept)
        if (m_goods->GetShadowData(shadow, row).trimmed().isEmpty())
            m_goods->SetShadowData(rs.GetFieldValue(column), shadow, row);
    m_goods->SetShadowData(QString::number(ReturnType()), ShStockProcess, row);
    m_goods->SetShadowData(item, ShOldItem, row);
    RecalcLineAmount(row, ColItem);
    return true;
}

void CPOFrmStkReturn::FindLineItems(int row, Qt::KeyboardModifiers modifiers)
{
    // The item finders of the buying forms: the first item found goes into the row, the others into new lines.
    bool first = true;
    const QList<ZQBuyingForm::FoundItem> found =
        ZQBuyingForm::FindItems(this, DataSource(), *m_goods, ColItem, row, Code(IDC_APCODE), modifiers, false, first, nullptr);
    for (const ZQBuyingForm::FoundItem& it : found) {
        int r = first ? row : m_goods->GetRecordCount();
        first = false;
        const bool append = r >= m_goods->GetRecordCount();
        m_goods->SetData(it.code, ColItem, r);
        if (append)
            r = m_goods->AppendRow();
        if (!FillLineFromItem(r))
            ClearLine(r);
    }
    m_goods->Redraw();
    m_goods->Select(ColItem, qMax(row, 0));
}

void CPOFrmStkReturn::ClearLine(int row)
{
    if (row < 0 || row >= m_goods->GetRecordCount())
        return;
    // The serial numbers keyed for a serial item's line go with it.
    if (m_goods->GetShadowData(ShItemType, row).trimmed() == QLatin1String("2"))
        RemoveLineSerials(row);
    for (int c = 0; c <= ColAmount; ++c)
        m_goods->SetData(QString(), c, row);
    for (int s = 0; s <= ShOldShelf; ++s)
        m_goods->SetShadowData(QString(), s, row);
    RecalcLineAmount(row, ColQty);
}

void CPOFrmStkReturn::onGoodsNotify(int code, int col, int row)
{
    if (m_filling)
        return;
    if (code == GN_ROWS_CHANGED || code == GN_TOTALS) {
        CalcReturnTotals();
        return;
    }
    if (code == GN_ROW_COMMAND && row >= 0 && row < m_goods->GetRecordCount() && !m_goods->GetData(ColItem, row).trimmed().isEmpty()) {
        EditLineDetails(row);
        return;
    }
    if (code == GN_PICK && col == ColItem) {
        FindLineItems(row, QApplication::keyboardModifiers());
        return;
    }
    if (code != GN_CELL_COMMITTED || row < 0 || row >= m_goods->GetRecordCount()
        || ZQFormFields::RefuseUnknownPlace(this, DataSource(), *m_goods, ColWH, ColShelf, col, row))
        return;
    const CZQSWinApp& app = ZQApp();
    switch (col) {
    case ColItem: {
        const QString item = m_goods->GetData(ColItem, row).trimmed();
        if (item.isEmpty()) {
            ClearLine(row);
        } else if (item != QLatin1String(".") && !FillLineFromItem(row)) {
            Refuse("NOT_SEEITEMCODE");
            ClearLine(row);
            m_goods->SetEditAccepted(false); // the code is typed again where it was refused
        }
        return;
    }
    case ColQty: {
        // A line from a goods receipt sends back no more than the receipt left returnable.
        const QString item = m_goods->GetData(ColItem, row).trimmed();
        if (!m_goods->GetShadowData(ShRefDocNo, row).trimmed().isEmpty() && item != QLatin1String(".")) {
            CQDataSource& ds = DataSource();
            QString unit = ZQFormFields::LineCode(*m_goods, ColUnit, row), oldUnit = m_goods->GetShadowData(ShOldInvoiceUnit, row).trimmed();
            if (oldUnit.isEmpty())
                oldUnit = unit;
            const double wanted = ConvertToBaseUnitQty(ds, item, unit, cell(ColQty, row), app.QtyPoint);
            const double left = ConvertToBaseUnitQty(ds, item, oldUnit, MoneyValue(m_goods->GetShadowData(ShOldQty, row), app.QtyPoint),
                                                     app.QtyPoint);
            if (wanted > left) {
                Refuse("QTY_RETURN_MUCH_RECEIVE");
                m_goods->SetData(MoneyType(left, app.QtyPoint), ColQty, row);
            }
        }
        RecalcLineAmount(row, col);
        return;
    }
    case ColPrice:
    case ColDiscount:
    case ColAmount: RecalcLineAmount(row, col); return;
    default: return;
    }
}

// --- stock at the document date --------------------------------------------------------------------------------

bool CPOFrmStkReturn::stockCoversGoods()
{
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    const ZQDocSettings settings = ZQAppDocSettings();
    const QString shown = GetDlgItemText(IDC_DOCDATE), key = ZQStockRequestKey(QStringLiteral("20012"), m_number->GetData().trimmed());
    auto line = [this](int col, int r) { return ZQFormFields::LineCode(*m_goods, col, r); };
    QSet<QString> compared, asked;
    for (int r = 0; r < m_goods->GetRecordCount(); ++r) {
        const QString item = m_goods->GetData(ColItem, r).trimmed(), wh = line(ColWH, r), shelf = line(ColShelf, r);
        if (item.isEmpty() || item == QLatin1String(".") || itemInt(ds, item, "StockType") == 1
            || compared.contains(item + QLatin1Char('\t') + wh))
            continue;
        compared.insert(item + QLatin1Char('\t') + wh);
        // This line and every later one of the item at the warehouse, less what the stored version held.
        double needed = 0;
        for (int k = r; k < m_goods->GetRecordCount(); ++k) {
            if (m_goods->GetData(ColItem, k).trimmed() != item || line(ColWH, k) != wh)
                continue;
            QString unit = line(ColUnit, k), oldUnit = m_goods->GetShadowData(ShOldUnit, k).trimmed();
            if (oldUnit.isEmpty())
                oldUnit = unit;
            needed += ConvertToBaseUnitQty(ds, item, unit, cell(ColQty, k), app.QtyPoint);
            if (!IsNewRecord() && m_goods->GetShadowData(ShRowOrder, k).trimmed().size() > 0)
                needed -= ConvertToBaseUnitQty(ds, item, oldUnit, MoneyValue(m_goods->GetShadowData(ShOldQty, k), app.QtyPoint),
                                               app.QtyPoint);
        }
        if (!asked.contains(item)) {
            asked.insert(item);
            if (RequestStockBalanceCalc(ds, key, shown, item, settings) == ZQStockRequestResult::TimedOut)
                return false;
        }
        const double balance = GetItemStockQty(ds, item, wh, shelf, key, shown, settings);
        if (needed > 0 && balance < needed) {
            m_goods->Select(ColItem, r);
            return ZQFormFields::Refuse(this, *this,
                                        QStringLiteral("%1 %2 [%3] = %4  \n%5 = %6 %7")
                                            .arg(ZQRes("SUMAMOUNT"), ZQRes("ITEMCODE"), item, QString::number(needed, 'f', 2), ZQRes("BALANCE"),
                                                 QString::number(balance, 'f', 2), ZQRes("STOCK_NOT_ENOUGHLIST")));
        }
    }
    return true;
}

// --- keys and commands -----------------------------------------------------------------------------------------

bool CPOFrmStkReturn::OnKey(int key, Qt::KeyboardModifiers modifiers)
{
    switch (key) {
    case Qt::Key_PageDown: m_goods->Select(ColItem, 0); return true;
    case Qt::Key_PageUp:
        if (modifiers & Qt::ControlModifier)
            ShowItems();
        else
            m_goods->Select(ColItem, 0);
        return true;
    case Qt::Key_Home:
        if (ZQApp().ItemWarehouseRestriction != 0 && ReturnType() != 1)
            stockCoversGoods();
        return true;
    case Qt::Key_F2:
        if (modifiers & Qt::ShiftModifier)
            return OnCommand(CMD_LINE_DETAILS);
        if (modifiers & Qt::ControlModifier)
            return OnCommand(CMD_LINE_STOCK);
        return ZQStkRefundForm::OnKey(key, modifiers);
    case Qt::Key_F12:
        if (modifiers & Qt::ControlModifier)
            OnCommand(CMD_HISTORY);
        return true;
    case Qt::Key_F9:
        if (modifiers & Qt::ControlModifier)
            EditLineSerials();
        if (modifiers & Qt::ShiftModifier)
            EditLineLots();
        return true;
    default: return ZQStkRefundForm::OnKey(key, modifiers);
    }
}

bool CPOFrmStkReturn::OnCommand(int id)
{
    const int row = m_goods->GetSelectRow();
    const bool line = row >= 0 && row < m_goods->GetRecordCount() && !m_goods->GetData(ColItem, row).trimmed().isEmpty();
    switch (id) {
    case CMD_LINE_DETAILS:
        if (line)
            EditLineDetails(row);
        return true;
    case CMD_LINE_STOCK:
        if (line)
            ShowLineStockBalance(row);
        return true;
    case CMD_HISTORY: {
        if (!line) {
            Refuse("SET_CURSER_ITEM");
            m_goods->Select(ColItem, qMax(row, 0));
            return true;
        }
        CPODlgHistoryPurchase dlg(this);
        dlg.m_ApCode = Code(IDC_APCODE);
        dlg.m_ItemCode = m_goods->GetData(ColItem, row).trimmed();
        dlg.DoModal();
        return true;
    }
    default: return false;
    }
}

int CPOFrmStkReturn::EditLineDetails(int row)
{
    if (row < 0 || row >= m_goods->GetRecordCount())
        return 0;
    const CZQSWinApp& app = ZQApp();
    auto sh = [&](int s) { return m_goods->GetShadowData(s, row); };
    CPODlgOtherDetailStkReturn dlg(this);
    // A price lowered moves no goods: its lines offer only what leaves the goods where they are.
    dlg.CostOnly = ReturnType() == 1;
    dlg.m_ItemCode = m_goods->GetData(ColItem, row).trimmed();
    dlg.m_DepartCode = sh(ShDepart).trimmed().isEmpty() ? Code(IDC_DEPART) : sh(ShDepart);
    dlg.m_Comment = sh(ShDesc);
    dlg.m_ProjectCode = sh(ShProject);
    dlg.m_AllocateCode = sh(ShAllocate);
    dlg.m_NetAmount = MoneyValue(sh(ShNetAmount), app.AmountPoint);
    dlg.m_HomeAmount = MoneyValue(sh(ShHomeAmount), app.AmountPoint);
    dlg.m_OldQty = MoneyValue(sh(ShBillQty), app.QtyPoint);
    dlg.m_RefNo = sh(ShRefDocNo);
    dlg.m_ResultStock = sh(ShStockProcess).toInt();
    dlg.m_ColorCode = sh(ShColor);
    dlg.m_SizeCode = sh(ShSize);
    dlg.m_StyleCode = sh(ShStyle);
    dlg.m_CategoryCode = sh(ShCategory);
    dlg.m_GroupCode = sh(ShGroup);
    dlg.m_BrandCode = sh(ShBrand);
    dlg.m_TypeCode = sh(ShTypeCode);
    dlg.m_FormatCode = sh(ShFormat);
    if (ZQUi().DoModal(&dlg) != IDOK)
        return 0;
    const std::pair<int, QString> back[] = {
        {ShDesc, dlg.m_Comment},         {ShProject, dlg.m_ProjectCode},
        {ShAllocate, dlg.m_AllocateCode}, {ShNetAmount, MoneyType(dlg.m_NetAmount, app.AmountPoint)},
        {ShHomeAmount, MoneyType(dlg.m_HomeAmount, app.AmountPoint)}, {ShBillQty, MoneyType(dlg.m_OldQty, app.QtyPoint)},
        {ShRefDocNo, dlg.m_RefNo},       {ShDepart, dlg.m_DepartCode},
        {ShStockProcess, QString::number(dlg.m_ResultStock)},
        {ShColor, dlg.m_ColorCode},      {ShSize, dlg.m_SizeCode},
        {ShStyle, dlg.m_StyleCode},      {ShCategory, dlg.m_CategoryCode},
        {ShGroup, dlg.m_GroupCode},      {ShBrand, dlg.m_BrandCode},
        {ShTypeCode, dlg.m_TypeCode},    {ShFormat, dlg.m_FormatCode}};
    for (const auto& [shadow, value] : back)
        m_goods->SetShadowData(value, shadow, row);
    if (dlg.m_ItemCode == QLatin1String("."))
        m_goods->SetData(dlg.m_Comment, ColName, row);
    return 1;
}

void CPOFrmStkReturn::ShowLineStockBalance(int row)
{
    CMyDlgShowBalance dlg(this);
    dlg.ItemCode = m_goods->GetData(ColItem, row).trimmed();
    dlg.WHCode = ZQFormFields::LineCode(*m_goods, ColWH, row);
    dlg.ShelfCode = ZQFormFields::LineCode(*m_goods, ColShelf, row);
    dlg.UnitCode = ZQFormFields::LineCode(*m_goods, ColUnit, row);
    dlg.NeedQty = m_goods->GetData(ColQty, row);
    dlg.DisplayDate = GetDlgItemText(IDC_DOCDATE);
    dlg.RequestKey = ZQStockRequestKey(QStringLiteral("20012"), m_number->GetData().trimmed());
    if (ZQUi().DoModal(&dlg) != IDOK || dlg.IsSplitDone)
        return;
    // The places chosen: the first into the row, each further one a new line.
    int r = row;
    for (const _SELSTOCK_ITEM& pick : std::as_const(dlg.PickList)) {
        if (r >= m_goods->GetRecordCount())
            r = m_goods->AppendRow();
        m_goods->SetData(pick.ItemCode, ColItem, r);
        m_goods->SetData(GetItemName(pick.ItemCode), ColName, r);
        m_goods->SetData(pick.WHCode, ColWH, r);
        m_goods->SetData(pick.ShelfCode, ColShelf, r);
        m_goods->SetData(pick.UnitCode, ColUnit, r);
        m_goods->SetData(QString(), ColQty, r);
        ++r;
    }
    m_goods->Redraw();
}

QStringList CPOFrmStkReturn::FunctionMenuTexts()
{
    return {ZQRes("F2GL"), ZQRes("CTRL_F2_GETSTOCK"), ZQRes("HISTORY_PURCHASE")};
}

int CPOFrmStkReturn::OnFunctionMenu(const QPoint& at)
{
    const int chosen = ZQPopupChoice(this, at, FunctionMenuTexts());
    switch (chosen) {
    case 0: EditGLEntries(0); break;
    case 1: OnCommand(CMD_LINE_STOCK); break;
    case 2: OnCommand(CMD_HISTORY); break;
    default: break;
    }
    return chosen;
}

void CPOFrmStkReturn::contextMenuEvent(QContextMenuEvent* e) { OnFunctionMenu(e->globalPos()); }

void CPOFrmStkReturn::OnDateChanged()
{
    // A price lowered moves no goods; the stock of a day is asked once for the day.
    const QString date = ZQFormFields::StoredDate(*this, IDC_DOCDATE);
    if (ReturnType() == 1 || ZQApp().ItemWarehouseRestriction == 0 || date.isEmpty() || m_goods->GetRecordCount() == 0
        || date >= QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")) || date == m_checkedDate)
        return;
    m_checkedDate = date;
    ZQUi().MessageBox(this, ZQRes("CHECKSTOCK_BACKDATE"), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
    stockCoversGoods();
}

void CPOFrmStkReturn::keyPressEvent(QKeyEvent* e)
{
    if (OnKey(e->key(), e->modifiers())) {
        e->accept();
        return;
    }
    ZQStkRefundForm::keyPressEvent(e);
}

// --- loading ---------------------------------------------------------------------------------------------------

void CPOFrmStkReturn::OnLoadData(CQRowset& rs)
{
    OnClearData();
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    const int d = app.AmountPoint;
    const QString no = rs.GetFieldValue("DocNo").trimmed();
    if (no.isEmpty())
        return;
    const bool pattern = IsRecallMode();
    LoadCommonHeader(rs);
    m_loadedType = qBound(0, rs.GetFieldValueInt(QStringLiteral("CauseType")), 1);
    Field(IDC_RETURNTYPE)->SetComboData(m_loadedType);
    m_taxType = qBound(0, rs.GetFieldValueInt(QStringLiteral("TaxType")), 2);
    m_taxRate = rs.GetFieldValueDouble(QStringLiteral("TaxRate"), d);
    m_zeroTax = rs.GetFieldValueDouble(QStringLiteral("SumOfZeroTax"), d);
    LoadState(rs);

    applyCellKinds(m_loadedType);
    CQRowset l(ds);
    if (l.Open(QStringLiteral("SELECT * FROM ZQStkRefundSub WHERE DocNo = ? AND TransState = 0 ORDER BY LineNumber"), {no})) {
        m_filling = true;
        for (; !l.IsEOF(); l.FetchRow()) {
            const int row = m_goods->AppendRow();
            const QString item = l.GetFieldValue("ItemCode").trimmed();
            if (row == 0)
                Field(IDC_RECEIPT)->SetData(l.GetFieldValue("InvoiceNo").trimmed());
            QString name = item == QLatin1String(".") && !l.GetFieldValue("MyDescription").trimmed().isEmpty()
                ? l.GetFieldValue("MyDescription")
                : l.GetFieldValue("ItemName");
            if (name.trimmed().isEmpty() || l.GetFieldValueInt(QStringLiteral("ItemType")) == 2)
                name = GetItemName(item);
            QString word = l.GetFieldValue("DiscountWord").trimmed();
            if (word == QLatin1String("0"))
                word.clear();
            const QString unit = l.GetFieldValue("UnitCode").trimmed();
            m_goods->SetData(item, ColItem, row);
            m_goods->SetData(name, ColName, row);
            m_goods->SetData(l.GetFieldValue("InvoiceNo").trimmed(), ColReceipt, row);
            m_goods->SetData(l.GetFieldValue("WHCode").trimmed(), ColWH, row);
            m_goods->SetData(l.GetFieldValue("ShelfCode").trimmed(), ColShelf, row);
            m_goods->SetData(unit, ColUnit, row);
            m_goods->SetData(MoneyType(l.GetFieldValueDouble(QStringLiteral("TempQty")), app.QtyPoint), ColQty, row);
            m_goods->SetData(MoneyType(l.GetFieldValueDouble(QStringLiteral("Price")), app.PricePoint), ColPrice, row);
            m_goods->SetData(word, ColDiscount, row);
            m_goods->SetData(MoneyType(l.GetFieldValueDouble(QStringLiteral("Amount")), d), ColAmount, row);
            for (const auto& t : kLineTexts)
                m_goods->SetShadowData(l.GetFieldValue(t.column), t.shadow, row);
            m_goods->SetShadowData(l.GetFieldValue("RowOrder"), ShRowOrder, row);
            m_goods->SetShadowData(l.GetFieldValue("ItemType"), ShItemType, row);
            m_goods->SetShadowData(l.GetFieldValue("OppositeQty"), ShOppQty, row);
            m_goods->SetShadowData(l.GetFieldValue("ExceptTax"), ShExceptTax, row);
            m_goods->SetShadowData(unit, ShOldUnit, row);
            m_goods->SetShadowData(MoneyType(l.GetFieldValueDouble(QStringLiteral("NetAmount")), d), ShNetAmount, row);
            m_goods->SetShadowData(MoneyType(l.GetFieldValueDouble(QStringLiteral("HomeAmount")), d), ShHomeAmount, row);
            m_goods->SetShadowData(MoneyType(l.GetFieldValueDouble(QStringLiteral("BillQty")), app.QtyPoint), ShBillQty, row);
            m_goods->SetShadowData(l.GetFieldValue("InvoiceNo").trimmed(), ShRefDocNo, row);
            m_goods->SetShadowData(MoneyType(l.GetFieldValueDouble(QStringLiteral("TempQty")), app.QtyPoint), ShOldQty, row);
            m_goods->SetShadowData(l.GetFieldValue("DepartCode"), ShDepart, row);
            m_goods->SetShadowData(l.GetFieldValue("CurrencyCode"), ShCurrency, row);
            m_goods->SetShadowData(MoneyType(l.GetFieldValueDouble(QStringLiteral("ExchangeRate")), 9), ShExchange, row);
            m_goods->SetShadowData(l.GetFieldValue("StockProcess"), ShStockProcess, row);
            m_goods->SetShadowData(MoneyType(l.GetFieldValueDouble(QStringLiteral("DiscountAmount")), d), ShDiscountAmount, row);
            m_goods->SetShadowData(l.GetFieldValue("LineNumber"), ShLineNumber, row);
            m_goods->SetShadowData(l.GetFieldValue("RefLineNumber"), ShRefLine, row);
            m_goods->SetShadowData(l.GetFieldValue("behindindex"), ShBehind, row);
            m_goods->SetShadowData(item, ShOldItem, row);
            m_goods->SetShadowData(l.GetFieldValue("WHCode").trimmed(), ShOldWH, row);
            m_goods->SetShadowData(l.GetFieldValue("ShelfCode").trimmed(), ShOldShelf, row);
            // The lot the line took, as its lot entry gave it: a re-save keeps
            // it. A line the program split over several lots names none: saved
            // again, the program takes them again.
            const int line = l.GetFieldValueInt(QStringLiteral("LineNumber"));
            if (app.IsLotMode && item != QLatin1String(".") && ZQLotsTakenBy(item, no, line, kSerialKind).size() <= 1)
                m_goods->SetShadowData(ZQStoredLotOutText(item, no, kSerialKind, line, l.GetFieldValue("WHCode").trimmed(),
                                                          l.GetFieldValue("ShelfCode").trimmed()),
                                       ShLotScript, row);
        }
        m_filling = false;
    }
    // A line of a receipt may send back what the receipt has left and what this document holds already.
    for (int row = 0; row < m_goods->GetRecordCount(); ++row) {
        const QString receipt = m_goods->GetShadowData(ShRefDocNo, row).trimmed();
        if (receipt.isEmpty())
            continue;
        const double left = MoneyValue(ZQFirstValue(ds, QStringLiteral("SELECT CNQty FROM ZQAPInvoiceSub WHERE DocNo = ? AND LineNumber = ?"
                                                                       " AND TransState = 0"),
                                                    {receipt, m_goods->GetShadowData(ShRefLine, row).toInt()}),
                                       app.QtyPoint);
        const double held = ReturnType() == 0 ? cell(ColQty, row) : 0;
        m_goods->SetShadowData(MoneyType(left + held, app.QtyPoint), ShOldQty, row);
        m_goods->SetShadowData(m_goods->GetData(ColUnit, row), ShOldInvoiceUnit, row);
    }
    m_goods->Redraw();
    CalcReturnTotals();
    // The totals as stored (typed totals kept).
    SetAmount(IDC_TAXABLE, rs.GetFieldValueDouble(QStringLiteral("SumOfBeforeTax"), d));
    SetAmount(IDC_EXEMPT, rs.GetFieldValueDouble(QStringLiteral("SumOfExceptTax"), d));
    SetAmount(IDC_NET, rs.GetFieldValueDouble(QStringLiteral("NetDebtAmount"), d));
    if (!pattern) {
        LoadInputTaxLines(1, no, kSource);
        LoadGLTrans(no, kSource);
    }
    GotoDlgCtrl(IDC_DOCNO);
}

// --- serial numbers, lots and the item list -------------------------------------------------------------------------

void CPOFrmStkReturn::EditLineSerials()
{
    const int row = m_goods->GetSelectRow();
    if (!ZQApp().IsSerialMode || row < 0 || row >= m_goods->GetRecordCount())
        return;
    const QString item = m_goods->GetData(ColItem, row).trimmed();
    if (item.isEmpty())
        return;
    if (itemInt(DataSource(), item, "StockType") != 2) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("ITEM_NO_SERIAL")), ZQUiCaption(), MB_OK);
        return;
    }
    const QString line = m_goods->GetShadowData(ShLineNumber, row).trimmed();
    // The serials leave from the line's place on the receipt they came in with.
    const QString receipt = m_goods->GetShadowData(ShRefDocNo, row).trimmed();
    const QString itemKey = receipt.isEmpty() ? item
                                              : QStringList{item, ZQFormFields::LineCode(*m_goods, ColShelf, row),
                                                            ZQFormFields::LineCode(*m_goods, ColWH, row), receipt}
                                                    .join(QLatin1Char(','));
    EditSerialNumbers(kSerialKind, int(cell(ColQty, row)), itemKey, line.isEmpty() ? row : line.toInt(), m_number->GetData().trimmed());
}

void CPOFrmStkReturn::EditLineLots()
{
    const CZQSWinApp& app = ZQApp();
    CQDataSource& ds = DataSource();
    const int row = m_goods->GetSelectRow();
    if (!app.IsLotMode || row < 0 || row >= m_goods->GetRecordCount())
        return;
    const QString item = m_goods->GetData(ColItem, row).trimmed();
    if (item.isEmpty() || itemInt(ds, item, "CostType") != 1)
        return;
    // The lots the goods are taken from: lots bought from the supplier they go back to.
    ChooseLineLotsOut(m_goods, row, ShLotScript, ShOldWH, ShOldShelf, item, ZQFormFields::LineCode(*m_goods, ColWH, row),
                      ZQFormFields::LineCode(*m_goods, ColShelf, row), ZQFormFields::LineCode(*m_goods, ColUnit, row),
                      cell(ColQty, row), m_number->GetData().trimmed(), GetDlgItemText(IDC_DOCDATE), Code(IDC_APCODE));
}

bool CPOFrmStkReturn::lotsCoverGoods()
{
    const CZQSWinApp& app = ZQApp();
    CQDataSource& ds = DataSource();
    if (!app.IsLotMode)
        return true;
    if (ZQFirstValue(ds, QStringLiteral("SELECT LotStatus FROM ZQConfigurations"), {}).toInt() != 1) {
        // Without the lot check the program takes the lots of a line naming
        // none: those at its place must hold its goods.
        QList<ZQSideLots::Need> needs;
        RefreshSideContext();
        for (int r = 0; ReturnType() == 0 && r < m_goods->GetRecordCount(); ++r) {
            const QString item = m_goods->GetData(ColItem, r).trimmed();
            if (item.isEmpty() || item == QLatin1String(".") || itemInt(ds, item, "StockType") == 1
                || itemInt(ds, item, "CostType") != 1)
                continue;
            QString unit = ZQFormFields::LineCode(*m_goods, ColUnit, r);
            const QStringList parts = m_goods->GetShadowData(ShLotScript, r).split(QLatin1Char('\t'));
            const QString lot = parts.size() == 4 ? parts[0].trimmed() : QString();
            needs << ZQSideLots::Need{r, item, ZQFormFields::LineCode(*m_goods, ColWH, r), ZQFormFields::LineCode(*m_goods, ColShelf, r),
                                      ConvertToBaseUnitQty(ds, item, unit, cell(ColQty, r), app.QtyPoint), !lot.isEmpty(), lot,
                                      receiptLots(r)};
        }
        return RefuseUncoveredLots(needs, kSerialKind, [this](int r) { m_goods->Select(ColItem, r); });
    }
    for (int r = 0; r < m_goods->GetRecordCount(); ++r) {
        const QString item = m_goods->GetData(ColItem, r).trimmed();
        if (item.isEmpty() || item == QLatin1String(".") || itemInt(ds, item, "StockType") == 1 || itemInt(ds, item, "CostType") != 1)
            continue;
        double qty = cell(ColQty, r);
        QString unit = ZQFormFields::LineCode(*m_goods, ColUnit, r);
        if (itemInt(ds, item, "UnitType") == 1)
            qty = ConvertToBaseUnitQty(ds, item, unit, qty, app.QtyPoint);
        const QStringList parts = m_goods->GetShadowData(ShLotScript, r).split(QLatin1Char('\t'));
        const QString lot = parts.size() == 4 ? parts[0].trimmed() : QString();
        // A line without its lot, or moved off the place its lot was taken from, opens the lot entry.
        const char* wrong = nullptr;
        if (lot.isEmpty())
            wrong = "NOT_SET_LOT";
        else if (ZQFormFields::LineCode(*m_goods, ColWH, r).compare(m_goods->GetShadowData(ShOldWH, r).trimmed(), Qt::CaseInsensitive) != 0
                 || ZQFormFields::LineCode(*m_goods, ColShelf, r).compare(m_goods->GetShadowData(ShOldShelf, r).trimmed(), Qt::CaseInsensitive)
                        != 0)
            wrong = "CHANG_WH_SHELF";
        if (wrong) {
            QString text = QStringLiteral("%1 %2 %3 %4 %5").arg(ZQRes("ITEMCODE"), item, ZQRes("LIST_AT")).arg(r + 1).arg(ZQRes(wrong));
            if (!lot.isEmpty())
                text += QLatin1Char(' ') + ZQRes("SPECIF_NEWLOT");
            ZQUi().MessageBox(this, text, ZQUiCaption(), MB_OK | MB_ICONSTOP);
            m_goods->Select(ColItem, r);
            EditLineLots();
            return false;
        }
        if (qty > MoneyValue(parts[1], app.QtyPoint) + 0.0000001) {
            ZQUi().MessageBox(this, ZQRes(QStringLiteral("LOT_NO_NOT_ENOUGH")).arg(lot, ZQRes("STOCK_NOT_ENOUGHLIST")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
            return false;
        }
        m_goods->SetShadowData(lot, ShLotNumber, r);
    }
    return true;
}

void CPOFrmStkReturn::ShowItems()
{
    ShowItemList(m_goods, ColItem, ColName, ColWH, ColShelf, ColUnit, ColQty, ColPrice, ColDiscount, ColAmount, ColDiscount,
                 Code(IDC_APCODE), GetDlgItemText(IDC_DOCDATE), 0, 2, true);
    for (int r = 0; r < m_goods->GetRecordCount(); ++r)
        if (!m_goods->GetData(ColItem, r).trimmed().isEmpty())
            RecalcLineAmount(r, ColItem);
}

// --- checks ---------------------------------------------------------------------------------------------------------

int CPOFrmStkReturn::ConfirmSaveData()
{
    CQDataSource& ds = DataSource();
    if (!CheckHeaderForSave())
        return 0;
    if (m_goods->GetRecordCount() == 0)
        return Refuse("CANNOT_SAVE_NOTITEM");
    // A receipt named must be the supplier's and still open to returns (or the one the document was stored with).
    const QString receipt = Code(IDC_RECEIPT);
    if (!receipt.isEmpty() && !m_storedReceipts.contains(receipt)
        && ZQFirstValue(ds, QStringLiteral("SELECT DocNo FROM ZQAPInvoice WHERE DocNo = ? AND ApCode = ? AND %1").arg(QLatin1String(kOpenReceipt)),
                        {receipt, Code(IDC_APCODE)})
               .isEmpty()
        && ZQFirstValue(ds, QStringLiteral("SELECT InvoiceNo FROM ZQInvStkRefund WHERE StkRefundNo = ? AND InvoiceNo = ?"), {CurrentKey(), receipt})
               .isEmpty())
        return Refuse("NOT_FOUND_INVOICENO_AP", IDC_RECEIPT);
    const QString head = ZQRes("NOT_SAVE_FORMITEM");
    m_goods->Select(0, 0);
    for (int r = 0; r < m_goods->GetRecordCount(); ++r) {
        const QString item = m_goods->GetData(ColItem, r).trimmed();
        if (item.isEmpty() || item == QLatin1String("."))
            continue;
        const int stockType = itemInt(ds, item, "StockType");
        if (stockType == 1 || stockType == 7)
            continue;
        const std::pair<int, const char*> needed[] = {{ColWH, "NOT_SET_WHCODE"}, {ColShelf, "NOT_SET_SHELFCODE"}, {ColUnit, "NOT_SET_UNITCODE"}};
        for (const auto& [col, key] : needed)
            if (ZQFormFields::LineCode(*m_goods, col, r).isEmpty()) {
                m_goods->Select(col, r);
                return ZQFormFields::Refuse(this, *this, head + QStringLiteral("  ") + item + QStringLiteral("  ") + ZQRes(key));
            }
        // A serial item's line names as many serial numbers as it sends back.
        if (ZQApp().IsSerialMode && stockType == 2) {
            const char* missing = !HasLineSerials(item, r) ? "NOT_SPECIFY_SERIAL"
                                  : !IsLineSerialCountEqual(item, r, cell(ColQty, r)) ? "SPECIFY_NOTEQUAL_SERIAL"
                                                                                      : nullptr;
            if (missing) {
                ZQUi().MessageBox(this, QStringLiteral("%1 %2 %3 %4").arg(ZQRes("ITEMCODE"), ZQRes("LIST_AT")).arg(r + 1).arg(ZQRes(missing)),
                                  ZQUiCaption(), MB_OK | MB_ICONSTOP);
                m_goods->Select(ColItem, r);
                EditLineSerials();
                return 0;
            }
        }
    }
    if (!lotsCoverGoods())
        return 0;
    if (ZQApp().ItemWarehouseRestriction == 2 && ReturnType() == 0 && !stockCoversGoods())
        return 0;
    return FinishSaveChecks() ? 1 : 0;
}

// --- the road ---------------------------------------------------------------------------------------------------------

void CPOFrmStkReturn::DocumentValues(ZQDocValues& v)
{
    ZQStkRefundForm::DocumentValues(v);
    v.lineLocations.clear();
    QStringList receipts;
    for (int row = 0; row < m_goods->GetRecordCount(); ++row) {
        const QString item = m_goods->GetData(ColItem, row).trimmed();
        if (item.isEmpty())
            continue;
        v.lineLocations << QStringList{item, ZQFormFields::LineCode(*m_goods, ColWH, row), ZQFormFields::LineCode(*m_goods, ColShelf, row)}
                               .join(QLatin1Char('\t'));
        const QString receipt = m_goods->GetShadowData(ShRefDocNo, row).trimmed();
        if (!receipt.isEmpty() && !receipts.contains(receipt))
            receipts << receipt;
    }
    v.sourceNumbers = {receipts};
}

QStringList CPOFrmStkReturn::lineReceipts(CQDataSource& ds, const QString& no, bool* ok) const
{
    QStringList out;
    CQRowset rs(ds);
    *ok = rs.Open(QStringLiteral("SELECT DISTINCT InvoiceNo FROM ZQStkRefundSub WHERE DocNo = ? AND InvoiceNo IS NOT NULL"), {no});
    for (; *ok && !rs.IsEOF(); rs.FetchRow())
        if (!rs.GetFieldValue(1).trimmed().isEmpty())
            out << rs.GetFieldValue(1).trimmed();
    return out;
}

bool CPOFrmStkReturn::OnTakeBack(ZQDocRoad& road)
{
    bool ok = true;
    m_storedReceipts = road.IsNew() ? QStringList() : lineReceipts(road.DataSource(), road.StoredNo(), &ok);
    return ok;
}

bool CPOFrmStkReturn::OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& f)
{
    const int d = ZQApp().AmountPoint;
    // What lowers the receipt is the taxable total as the user left it.
    const double typed = ZQRound(Amount(IDC_TAXABLE), d), typedExempt = ZQRound(Amount(IDC_EXEMPT), d),
                 typedNet = ZQRound(Amount(IDC_NET), d);
    f.AddFieldForSave(QStringLiteral("CauseType"), ReturnType());
    f.AddFieldForSave(QStringLiteral("DocDate"), road.DocDate());
    f.AddFieldForSave(QStringLiteral("DueDate"), road.DocDate());
    f.AddFieldForSave(QStringLiteral("ApCode"), Code(IDC_APCODE));
    f.AddFieldForSave(QStringLiteral("DepartCode"), Code(IDC_DEPART));
    f.AddFieldForSave(QStringLiteral("RecurName"), m_recurName);
    f.AddFieldForSave(QStringLiteral("CauseCode"), Code(IDC_CAUSE));
    f.AddFieldForSave(QStringLiteral("MyDescription"), GetDlgItemText(IDC_REMARK));
    f.AddFieldForSave(QStringLiteral("AllocateCode"), Code(IDC_ALLOCATE));
    f.AddFieldForSave(QStringLiteral("ProjectCode"), Code(IDC_PROJECT));
    f.AddFieldForSave(QStringLiteral("BillGroup"), GetDlgItemText(IDC_BILLGROUP).trimmed());
    f.AddFieldForSave(QStringLiteral("CurrencyCode"), Code(IDC_CURRENCY));
    const double rate = Field(IDC_RATE)->GetDouble();
    f.AddFieldForSave(QStringLiteral("ExchangeRate"), rate > 0 ? rate : 1.0, 9);
    f.AddFieldForSave(QStringLiteral("SumOfBeforeTax"), typed, d);
    CalcReturnTotals();
    f.AddFieldForSave(QStringLiteral("SumOfTaxAmount"), m_taxAmount, d);
    f.AddFieldForSave(QStringLiteral("SumOfTotalTax"), typed, d);
    f.AddFieldForSave(QStringLiteral("SumOfExceptTax"), typedExempt, d);
    f.AddFieldForSave(QStringLiteral("NetDebtAmount"), typedNet, d);
    f.AddFieldForSave(QStringLiteral("SumOfZeroTax"), m_zeroTax, d);
    f.AddFieldForSave(QStringLiteral("TaxType"), m_taxType);
    f.AddFieldForSave(QStringLiteral("TaxRate"), m_taxRate, d);
    f.AddFieldForSave(QStringLiteral("ReturnMoney"), 0);
    f.AddFieldForSave(QStringLiteral("BillBalance"), 0.0, d);
    f.AddFieldForSave(QStringLiteral("BillType"), int(kBillType));
    f.AddFieldForSave(QStringLiteral("GLFormat"), GLFormat);
    f.AddFieldForSave(QStringLiteral("GLTransData"), IsManualKey == 1 ? 1 : 0);
    f.AddFieldForSave(QStringLiteral("GLStartPosting"), 0);
    // The totals shown stay as the user left them.
    SetAmount(IDC_TAXABLE, typed);
    SetAmount(IDC_EXEMPT, typedExempt);
    SetAmount(IDC_NET, typedNet);
    return true;
}

bool CPOFrmStkReturn::OnWriteLines(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    const CZQSWinApp& app = ZQApp();
    const int d = app.AmountPoint, type = ReturnType();
    const QString supplier = Code(IDC_APCODE), receipt = Code(IDC_RECEIPT), depart = Code(IDC_DEPART), currency = Code(IDC_CURRENCY);
    double rate = Field(IDC_RATE)->GetDouble();
    if (rate <= 0)
        rate = 1;
    // The link to the receipt, rewritten under the document's number.
    if (!road.IsNew() && ds.Execute(QStringLiteral("DELETE FROM ZQInvStkRefund WHERE StkRefundNo = ?"), {road.StoredNo()}) < 0)
        return false;
    if (!receipt.isEmpty()) {
        const double net = ZQRound(Amount(IDC_NET), d), exempt = ZQRound(Amount(IDC_EXEMPT), d);
        ZQSideFields k;
        k.Add(QStringLiteral("StkRefundNo"), road.DocNo());
        k.Add(QStringLiteral("CreditNoteNo"), road.DocNo());
        k.AddDate(QStringLiteral("DocDate"), road.DocDate());
        k.Add(QStringLiteral("ApCode"), supplier);
        k.Add(QStringLiteral("ReturnMoney"), 0);
        k.Add(QStringLiteral("ReturnStatus"), 0);
        k.Add(QStringLiteral("InvoiceNo"), receipt);
        k.AddNumber(QStringLiteral("DiffAmount"), net);
        k.AddNumber(QStringLiteral("ExceptTaxAmount"), exempt);
        k.AddNumber(QStringLiteral("ZeroTaxAmount"), m_zeroTax);
        k.AddNumber(QStringLiteral("HomeAmount2"), ZQRound(ZQRound(m_zeroTax + exempt + net, d) * rate, d));
        k.Add(QStringLiteral("BillType"), 0);
        k.Add(QStringLiteral("IsCancel"), 0);
        k.Add(QStringLiteral("TransState"), 0);
        k.Add(QStringLiteral("LineNumber"), 0);
        if (!k.Insert(ds, QStringLiteral("ZQInvStkRefund")))
            return false;
    }
    const int serverTime = GetServerTime(ds);
    for (int row = 0; row < m_goods->GetRecordCount(); ++row) {
        const QString item = m_goods->GetData(ColItem, row).trimmed();
        if (item.isEmpty())
            continue;
        auto sh = [&](int s) { return m_goods->GetShadowData(s, row); };
        const double qty = cell(ColQty, row);
        const QString wh = ZQFormFields::LineCode(*m_goods, ColWH, row), shelf = ZQFormFields::LineCode(*m_goods, ColShelf, row),
                      unit = ZQFormFields::LineCode(*m_goods, ColUnit, row);
        const QString lineReceipt = sh(ShRefDocNo).trimmed().isEmpty() ? receipt : sh(ShRefDocNo).trimmed();
        ZQSideFields l;
        l.Add(QStringLiteral("DocNo"), road.DocNo());
        l.AddDate(QStringLiteral("DocDate"), road.DocDate());
        l.Add(QStringLiteral("ApCode"), supplier);
        l.Add(QStringLiteral("CauseType"), type);
        l.Add(QStringLiteral("ItemCode"), item);
        l.Add(QStringLiteral("ItemName"), m_goods->GetData(ColName, row));
        l.Add(QStringLiteral("InvoiceNo"), lineReceipt);
        l.Add(QStringLiteral("WHCode"), wh);
        l.Add(QStringLiteral("ShelfCode"), shelf);
        l.Add(QStringLiteral("UnitCode"), unit);
        l.AddNumber(QStringLiteral("Price"), cell(ColPrice, row));
        l.Add(QStringLiteral("DiscountWord"), m_goods->GetData(ColDiscount, row).trimmed());
        l.AddNumber(QStringLiteral("Amount"), cell(ColAmount, row));
        // A price lowered moves no goods.
        l.AddNumber(QStringLiteral("DiscQty"), type == 0 ? qty : 0.0);
        l.AddNumber(QStringLiteral("TempQty"), qty);
        l.Add(QStringLiteral("StockProcess"), sh(ShStockProcess).toInt());
        l.AddNumber(QStringLiteral("DiscountAmount"), MoneyValue(sh(ShDiscountAmount), d));
        l.Add(QStringLiteral("DepartCode"), sh(ShDepart).trimmed().isEmpty() ? depart : sh(ShDepart).trimmed());
        l.Add(QStringLiteral("ItemType"), sh(ShItemType).toInt());
        l.AddNumber(QStringLiteral("OppositeQty"), MoneyValue(sh(ShOppQty), app.QtyPoint));
        l.Add(QStringLiteral("ExceptTax"), sh(ShExceptTax).toInt());
        for (const auto& t : kLineTexts)
            l.Add(QString::fromLatin1(t.column), sh(t.shadow));
        l.AddNumber(QStringLiteral("NetAmount"), MoneyValue(sh(ShNetAmount), d));
        l.AddNumber(QStringLiteral("HomeAmount"), MoneyValue(sh(ShHomeAmount), d));
        l.AddNumber(QStringLiteral("BillQty"), MoneyValue(sh(ShBillQty), app.QtyPoint));
        l.Add(QStringLiteral("CurrencyCode"), currency);
        l.AddNumber(QStringLiteral("ExChangeRate"), rate);
        l.Add(QStringLiteral("RefLineNumber"), sh(ShRefLine).toInt());
        l.Add(QStringLiteral("TaxType"), m_taxType);
        l.AddNumber(QStringLiteral("TaxRate"), m_taxRate);
        double r1 = 1, r2 = 1;
        if (itemInt(ds, item, "UnitType") == 1)
            GetPackingOrTaxRate(ds, item, unit, 1, QString(), r1, r2);
        l.AddNumber(QStringLiteral("PackingRate1"), r1 > 0 ? r1 : 1.0);
        l.AddNumber(QStringLiteral("PackingRate2"), r2 > 0 ? r2 : 1.0);
        const QString behind = sh(ShBehind).trimmed();
        l.Add(QStringLiteral("behindindex"), road.IsNew() || behind.isEmpty() ? serverTime : behind.toInt());
        l.Add(QStringLiteral("LineNumber"), row);
        l.Add(QStringLiteral("IsProcess"), road.IsNew() ? 0 : 1);
        l.Add(QStringLiteral("IsCancel"), 0);
        l.Add(QStringLiteral("TransState"), 0);
        if (!l.Insert(ds, QStringLiteral("ZQStkRefundSub")))
            return false;
        // The lot the goods leave from (nothing leaves when only the price was lowered).
        // A line naming no lot takes the lots the program chooses (when it does).
        if (app.IsLotMode) {
            AddLotLineAtLotCost(item, wh, shelf, sh(ShLotScript), type == 0 ? qty : 0.0, unit, row);
            Lots.PreferLots(row, receiptLots(row));
        }
    }
    return true;
}

QStringList CPOFrmStkReturn::receiptLots(int row)
{
    // Goods sent back leave the lots their goods receipt's line brought first.
    const QString receipt = m_goods->GetShadowData(ShRefDocNo, row).trimmed();
    if (receipt.isEmpty())
        return {};
    RefreshSideContext();
    return Lots.LotsBroughtBy(receipt, m_goods->GetData(ColItem, row).trimmed(),
                              m_goods->GetShadowData(ShRefLine, row).remove(QLatin1Char(',')).toInt());
}

bool CPOFrmStkReturn::RecountReceiptReturns(CQDataSource& ds, const QStringList& receipts, int qtyDigits)
{
    QStringList done;
    for (const QString& receipt : receipts) {
        if (receipt.isEmpty() || done.contains(receipt))
            continue;
        done << receipt;
        bool ok = false;
        const double received = MoneyValue(ZQFirstValue(ds, QStringLiteral("SELECT SUM(Qty) FROM ZQAPInvoiceSub WHERE DocNo = ? AND TransState = 0"
                                                                           " AND COALESCE(IsCancel, 0) = 0"),
                                                        {receipt}, &ok),
                                           qtyDigits);
        if (!ok)
            return false;
        const double returned = MoneyValue(ZQFirstValue(ds, QStringLiteral("SELECT SUM(TempQty) FROM ZQStkRefundSub WHERE InvoiceNo = ?"
                                                                           " AND TransState = 0 AND COALESCE(IsCancel, 0) = 0"),
                                                        {receipt}, &ok),
                                           qtyDigits);
        if (!ok)
            return false;
        const bool all = returned > 0 && ZQRound(received - returned, qtyDigits) <= 0, some = returned > 0;
        if (ds.Execute(QStringLiteral("UPDATE ZQAPInvoice SET IsCreditNote = ?, IsConfirm = ? WHERE DocNo = ? AND GRIRBillStatus = 1"),
                       {all ? 1 : 0, some ? 1 : 0, receipt})
            < 0)
            return false;
    }
    return true;
}

bool CPOFrmStkReturn::OnApply(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    const bool save = road.Work() == ZQRoadWork::Save;
    const QString no = save ? road.DocNo() : road.StoredNo();
    switch (road.Work()) {
    case ZQRoadWork::Save:
        if (!QueueProcessDoc(ds, no))
            return false;
        break;
    case ZQRoadWork::Cancel:
        if (ds.Execute(QStringLiteral("UPDATE ZQStkRefundSub SET IsCancel = 1 WHERE DocNo = ?"), {no}) < 0
            || ds.Execute(QStringLiteral("UPDATE ZQInvStkRefund SET IsCancel = 1 WHERE StkRefundNo = ?"), {no}) < 0)
            return false;
        break;
    case ZQRoadWork::Delete:
        if (ds.Execute(QStringLiteral("DELETE FROM ZQInvStkRefund WHERE StkRefundNo = ?"), {no}) < 0)
            return false;
        break;
    }
    // The receipts the stored and the new version name, marked by what came back of them.
    QStringList receipts = m_storedReceipts;
    if (save) {
        bool ok = false;
        receipts += lineReceipts(ds, no, &ok);
        if (!ok)
            return false;
    }
    return RecountReceiptReturns(ds, receipts, ZQApp().QtyPoint);
}

// --- printing ----------------------------------------------------------------------------------------------------------

long CPOFrmStkReturn::GetMaxDataFromMainTable(int table, CQRowset& rs)
{
    CQDataSource& ds = DataSource();
    const QString no = rs.GetFieldValue("DocNo");
    bool ok = false;
    long n = 0;
    switch (table) {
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
        if (!ok)
            return 1;
        if (ZQApp().IsSerialMode == 1 && IsPrintSerial())
            n += serialPrintRows(no);
        return n;
    }
    case 1:
        n = ZQFirstValue(ds, QStringLiteral("SELECT COUNT(*) FROM ZQTransSub WHERE DocNo = ? AND Source = ?"), {no, kSource}, &ok).toLong();
        return ok ? n : 1;
    case 2: return CountAPWTaxLines(1, no);
    case 3: return serialPrintRows(no);
    default: return 0;
    }
}

int CPOFrmStkReturn::serialPrintRows(const QString& no)
{
    RefreshSideContext();
    return Serials.CountSerialPrintLines(kSerialKind, no, SerialPrintSelection);
}

int CPOFrmStkReturn::GetFormData(QString& variable, int lastPage)
{
    CQRowset& rs = PrintRowset();
    CQDataSource& ds = DataSource();
    const QString no = rs.GetFieldValue("DocNo").trimmed();
    if (SupplierPrintVariable(variable, rs))
        return 1;
    auto header = [&](const char* column) {
        return rs.FieldIndex(QLatin1String(column)) > 0 ? rs.GetFieldValue(column).trimmed() : QString();
    };
    if (variable == QLatin1String("SALENAME")) {
        variable = ZQBuyingForm::MasterName("ZQSale", header("SaleCode"));
        return 1;
    }
    if (variable == QLatin1String("_AP_CODE")) {
        variable = header("PassBillTo");
        return 1;
    }
    if (variable == QLatin1String("ARNAME2")) {
        const QString supplier = header("ApCode");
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
        variable = type == 0 ? ZQRes("DEBT_TYPE4") : type == 1 ? ZQRes("DEBT_TYPE2") : QString();
        return 1;
    }
    static const char* const amounts[] = {"SUMOFBEFORETAX", "SUMOFTAXAMOUNT", "SUMOFTOTALTAX", "SUMOFEXCEPTTAX", "NETDEBTAMOUNT"};
    for (const char* a : amounts)
        if (variable == QLatin1String(a)) {
            variable = MoneyType(rs.GetFieldValueDouble(variable), ZQApp().AmountPoint);
            return 1;
        }
    if (rs.FieldIndex(variable) > 0) {
        variable = rs.GetFieldValue(variable);
        return 1;
    }
    return ZQStkRefundForm::GetFormData(variable, lastPage);
}

int CPOFrmStkReturn::TableData(CZQTableItem* item, const QString& tableName)
{
    if (!item)
        return 1;
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    CQRowset& header = PrintRowset();
    const QString no = header.GetFieldValue("DocNo");
    if (tableName == QLatin1String("SERIAL_TABLE")) {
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
    if (!lines.Open(QStringLiteral("SELECT * FROM ZQStkRefundSub WHERE DocNo = ? AND TransState = 0 ORDER BY LineNumber"), {no})
        || lines.IsEOF())
        return 1;
    const QString supplier = header.GetFieldValue("ApCode");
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
            if (v == QLatin1String("LOTNUMBER2"))
                value = value.section(QLatin1Char('/'), 0, 0);
            return true;
        }
        return false;
    };
    ZQBuyingForm::PrintLineRules rules = ZQBuyingForm::PrintLineRules::OfCompany(ds);
    rules.editItemName = ZQItemDocCompanyInt(ds, "IsEditItemName") == 1;
    rules.descGroup = GetItemDescGroup(supplier, 0);
    const bool serials = app.IsSerialMode == 1 && IsPrintSerial();
    const int count =
        ZQFirstValue(ds, QStringLiteral("SELECT COUNT(*) FROM ZQStkRefundSub WHERE DocNo = ? AND TransState = 0"), {no}).toInt();
    CBStatusbarProgress progress(QStringLiteral("Load Res"), 40, qMax(1, count));
    progress.SetText(QStringLiteral("%d%% Complete"));
    // Each line's serial numbers follow it.
    const ZQItemRowDone afterLine = [&](CZQTableItem* table, const CQRowset& line, const CQRowset*) {
        int added = 0;
        if (serials) {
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
