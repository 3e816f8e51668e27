#include "ZQNoteForm.h"

#include "CBInputListWnd.h"
#include "ZQSql.h"
#include "CMyMultiSelect.h"
#include "CMyDlgFindGoods2.h"
#include "CExQList.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CMakeSQLScript.h"
#include "CZQSWinApp.h"
#include "ZQBillTax.h"
#include "ZQDataAccess.h"
#include "ZQDepositCommon.h"
#include "ZQDialect.h"
#include "ZQDialogOptions.h"
#include "ZQFormFields.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQNotePosting.h"
#include "ZQPeriodGuard.h"
#include "ZQPriceLookup.h"
#include "ZQRemainQty.h"
#include "ZQSideCommon.h"
#include "ZQStockRequest.h"
#include "ZQDocSettings.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <algorithm>
#include <QCheckBox>
#include <QCursor>
#include <QDate>
#include <QBoxLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>

namespace {

using F = ZQNoteForm;
using K = ZQFormFields::FieldKind;

bool sameAt(double a, double b, int digits) { return ZQRound(a - b, digits) == 0.0; }

// The header fields both notes show; the note type and the debit note's credit terms are added by kind.
std::vector<ZQFormFields::FieldPlace> headerFields(const ZQNoteKind& kind)
{
    std::vector<ZQFormFields::FieldPlace> f = {
        {F::IDC_DOCNO, K::Number, kind.numberCaption, 0, 0}, {F::IDC_DOCDATE, K::Edit, "DOCNO_DATE", 0, 2},
        {F::IDC_TAXNO, K::Edit, "TAXNO", 1, 0},               {F::IDC_TAXDATE, K::Edit, "TAXDATE", 1, 2},
        {F::IDC_ARCODE, K::Edit, kind.side->partyCaption, 2, 0},             {F::IDC_ARNAME, K::Edit, nullptr, 2, 2},
        {F::IDC_TAXTYPE, K::Edit, "TAX_TYPE", 3, 0},          {F::IDC_TAXRATE, K::Edit, "TAXRATE", 3, 2},
        {F::IDC_DEPART, K::Edit, "DEPART_CODE", 4, 0},
        {kind.noteTypeId, K::Edit, kind.credit ? "AR_CREDITNOTE_TYPE" : "AR_DEDITNOTE_TYPE", 4, 2},
        {F::IDC_SUMITEM, K::Edit, "SUMITEMAMOUNT", 8, 0},     {F::IDC_BEFORETAX, K::Edit, "BEFORE_TAX", 8, 2},
        {F::IDC_TAXAMOUNT, K::Edit, "TAXAMOUNT", 9, 0},       {F::IDC_NET, K::Edit, "TOTAL_NET", 9, 2},
    };
    if (!kind.credit) {
        f.push_back({F::IDC_CREDITDAY, K::Edit, "CREDITDAY", 5, 0});
        f.push_back({F::IDC_DUEDATE, K::Edit, "DATED", 5, 2});
    }
    return f;
}

// The credit note's check boxes: id and caption key (the customer's, the supplier's).
const struct {
    int id;
    const char* caption;
    const char* supplierCaption; // null: the supplier's note has no such box
} kBoxes[] = {{F::IDC_NOREFRETURN, "CASH_CREDITNOTE", "CASH_APDEBITNOTE"},
              {F::IDC_REDUCETAX, "REDOCE_OLD_TAX", "REDOCE_OLD_TAX"},
              {F::IDC_LIMITBACK, "PUSHCASH", nullptr},
              {F::IDC_DEPOSITNOTE, "DEPOSIT_CREDITNOTE", "DEPOSIT_CREDITNOTE"},
              {F::IDC_CASHREFUND, "CREDITNOTE_CASH", nullptr}};

struct ColumnDef {
    const char* key;
    int width, kind;
};
const ColumnDef kGoodsColumns[] = {
    {"ITEMCODE", 80, GRID_PICK},       {"ITEMNAME", 160, GRID_TEXT_LOCKED}, {"INVOICE_NO", 90, GRID_TEXT},
    {"WAREHOUSE_ITEM", 60, GRID_LIST}, {"SHELF", 60, GRID_LIST},            {"UNITCODE", 60, GRID_LIST},
    {"ISSUERET_NUMBER", 70, GRID_NUMBER}, {"PERPRICE", 70, GRID_NUMBER},   {"DISCOUNT", 70, GRID_TEXT_LOCKED},
    {"AMOUNT", 90, GRID_NUMBER_LOCKED},
};
const char* const kGoodsShadows[] = {
    "RowOrder",     "ItemType",      "MyDescription", "ProjectCode",   "AllocateCode", "OppositeQty",  "OppositeUnit",
    "ExceptTax",    "BarCode",       "CategoryCode",  "GroupCode",     "BrandCode",    "TypeCode",     "FormatCode",
    "WHCode",       "ShelfCode",     "NetAmount",     "HomeAmount",    "BillQty",      "RefDocNo",     "OldQty",
    "SetCode",      "DepartCode",    "CurrencyCode",  "ExchangeRate",  "StockProcess", "LotScript",    "DiscountAmount",
    "OldPrice",     "LineNumber",    "RefLineNumber", "LotNumber",     "LotExpireDate", "LotMyDesc",   "OldWHCode",
    "OldShelfCode", "OldUnitCode",   "ColorCode",     "SizeCode",      "StyleCode",    "BehindIndex",  "OldItemCode",
    "InvoiceLine"};
static_assert(std::size(kGoodsShadows) == F::ShInvoiceLine + 1, "one name for every hidden goods column");

const ColumnDef kInvoiceColumns[] = {
    {"DOCNO", 140, GRID_TEXT},       {"ODL_DISCOUNT", 120, GRID_TEXT_LOCKED}, {"OLD_AMOUNT", 120, GRID_AMOUNT},
    {"DIFF_AMOUNT_SUMVAT", 120, GRID_AMOUNT}, {"TRUE_AMOUNT", 120, GRID_NUMBER_FLAG},
};
const char* const kInvoiceShadows[] = {"RowOrder",  "InvExchangeRate", "NewExchangeRate", "HomeAmount1",   "HomeAmount2",
                                       "ExchangeProfit", "BillType",   "SumOfItemAmount", "DiscountAmount", "ZeroTaxAmount",
                                       "ExceptTaxAmount", "BillBalance", "CreditNoteAmount"};
static_assert(std::size(kInvoiceShadows) == F::IvCredited + 1, "one name for every hidden invoice column");

// Goods line columns kept as they are in hidden columns, by shadow.
const struct {
    int shadow;
    const char* column;
} kLineTexts[] = {
    {F::ShDesc, "MyDescription"}, {F::ShProject, "ProjectCode"},  {F::ShAllocate, "AllocateCode"}, {F::ShOppUnit, "OppositeUnit"},
    {F::ShBarCode, "BarCode"},    {F::ShCategory, "CategoryCode"}, {F::ShGroup, "GroupCode"},      {F::ShBrand, "BrandCode"},
    {F::ShTypeCode, "TypeCode"},  {F::ShFormat, "FormatCode"},     {F::ShColor, "ColorCode"},      {F::ShSize, "SizeCode"},
    {F::ShStyle, "StyleCode"},    {F::ShLotNumber, "LotNumber"},
};

// Invoice line amounts kept in hidden columns, by shadow.
const struct {
    int shadow;
    const char* column;
} kInvoiceAmounts[] = {
    {F::IvExchange, "InvExchangeRate"}, {F::IvNewExchange, "NewExchangeRate"}, {F::IvHome1, "HomeAmount1"},
    {F::IvHome2, "HomeAmount2"},        {F::IvProfit, "ExchangeProfit"},        {F::IvItemAmount, "SumOfItemAmount"},
    {F::IvDiscount, "DiscountAmount"},  {F::IvZeroTax, "ZeroTaxAmount"},        {F::IvExceptTax, "ExceptTaxAmount"},
};

} // namespace

ZQNoteForm::ZQNoteForm(const ZQNoteKind& kind) : CMyEspeciallyFormView(kind.idd), m_kind(kind)
{
    // A confirmed document is neither changed nor removed: the bar greys both.
    SetConfirmedLocks(true, true);
    SetFormTitle(QString::fromUtf8(kind.title));
    SetConfigKey(QLatin1String(kind.configKey));
    SetHelpKey(QLatin1String(kind.helpKey));
    SetUserAuthorization(kind.command);
    SetMainTable(QLatin1String(kind.header));
    SetKeyField(QStringLiteral("DocNo"));
    SetLineTable(QLatin1String(kind.lines));
    // Credit notes made at the point of sale are not this form's.
    if (kind.credit && kind.side->customer)
        SetBaseFilter(QStringLiteral("ZQCreditNote.IsPos = 0"));
    // Notes that share their tables with other documents see only their own rows.
    if (kind.headerBillType >= 0)
        SetBaseFilter(QStringLiteral("%1.BillType = %2").arg(QLatin1String(kind.header)).arg(kind.headerBillType));
    kind.side->registerPosting();
    ZQDocumentDecl d(QLatin1String(kind.header));
    d.Number(IDC_DOCNO).Dated(IDC_DOCDATE)
        .Lines({QLatin1String(kind.lines)})
        .Serials(kind.serialKind)
        .Lots(kind.serialKind)
        .GLLines()
        .Balance(QLatin1String(kind.header))
        .Stock(kind.queueKind, QLatin1String(kind.lines))
        .Voucher(kind.glGroup, kind.glGroup)
        .Log(kind.idd, QLatin1String(kind.logSave), QLatin1String(kind.logDelete), QLatin1String(kind.logCancel));
    if (kind.side->customer)
        d.OutputTax(kind.taxFrom, kind.taxSource).ReceivableWTax(kind.taxFrom);
    else
        d.InputTax(kind.taxFrom, kind.taxSource).PayableWTax(kind.taxFrom);
    // Goods taken back leave only what is still returnable on the invoice lines.
    if (kind.credit)
        d.TakesFrom(kind.side->returnRule(), QLatin1String(kind.lines));
    // A note paid back in money pays it out of the books, as any payment does.
    if (kind.credit && kind.refundMoneyFrom >= 0)
        d.PaidMoney(kind.refundMoneyFrom);
    // A credit note may give the party's deposits back: its uses lower their balances.
    if (kind.credit && kind.side->depositHeader) {
        if (kind.side->customer)
            d.CustomerDeposits();
        else
            d.SupplierDeposits();
    }
    SetDocument(d);
    buildControls();
}

ZQNoteForm::~ZQNoteForm() = default;

void ZQNoteForm::buildControls()
{
    QGridLayout* lay = ZQFormFields::LayOut(this, *this, headerFields(m_kind), m_number,
                                            [this](CBMergeEdit* field, int code) { onFieldNotify(field, code); });
    if (m_kind.credit) {
        // The note's choices in one row of their own; a note of a side adds
        // its own buttons at the row's end (kNoteChoicesRow).
        auto* row = new QHBoxLayout;
        row->setObjectName(QLatin1String(kNoteChoicesRow));
        lay->addLayout(row, 6, 0, 1, 5);
        for (const auto& b : kBoxes) {
            const char* caption = m_kind.side->customer ? b.caption : b.supplierCaption;
            if (!caption || (b.id == IDC_CASHREFUND && m_kind.refundMoneyFrom < 0))
                continue;
            auto* c = RegisterControlT(b.id, new QCheckBox(ZQRes(caption), this));
            connect(c, &QCheckBox::clicked, this, [this, id = b.id] { onCheckBox(id); });
            row->addWidget(c);
        }
        row->addStretch(1);
    }
    lay->addWidget(DocStatusLabel(), 0, 4);
    m_invoices = new CBInputListWnd(this, IDC_INVOICES);
    RegisterControl(IDC_INVOICES, m_invoices);
    lay->addWidget(m_invoices, 7, 0, 1, 5);
    m_goods = new CBInputListWnd(this, IDC_GOODS);
    RegisterControl(IDC_GOODS, m_goods);
    lay->addWidget(m_goods, 10, 0, 1, 5);
    lay->setRowStretch(10, 2);
    lay->setRowStretch(7, 1);
    lay->setColumnStretch(1, 1);
    lay->setColumnStretch(3, 1);
}

void ZQNoteForm::OnInitialUpdate()
{
    CMyEspeciallyFormView::OnInitialUpdate();
    CQDataSource* ds = &DataSource();
    const CZQSWinApp& app = ZQApp();
    ZQFormFields::SetUpNumber(*this, *m_number, QLatin1String(m_kind.header), 1013);
    for (int id : {IDC_DOCDATE, IDC_TAXDATE})
        GetDlgItemT<CBMergeEdit>(id)->InitialDate(id == IDC_DOCDATE ? 1017 : 1019, 8);
    GetDlgItemT<CBMergeEdit>(IDC_ARCODE)->InitialLink(1012, ds, QLatin1String(m_kind.side->partyTable), QStringLiteral("Code"), QString());
    GetDlgItemT<CBMergeEdit>(IDC_ARNAME)->SetReadOnly(true);
    GetDlgItemT<CBMergeEdit>(IDC_TAXTYPE)->InitialCombo(1018, {ZQRes("CB_TAXTYPE_1"), ZQRes("CB_TAXTYPE_2"), ZQRes("TAX_ZERO")},
                                                       QStringLiteral("MyDescription,X,150"));
    QStringList types;
    for (const QString& k : m_kind.noteTypes)
        types << ZQRes(k);
    GetDlgItemT<CBMergeEdit>(m_kind.noteTypeId)->InitialCombo(1014, types, QStringLiteral("MyDescription,X,150"));
    GetDlgItemT<CBMergeEdit>(IDC_DEPART)->InitialComboTable(1048, ds, QStringLiteral("SELECT Code, Name FROM ZQDepartment"));
    GetDlgItemT<CBMergeEdit>(IDC_TAXRATE)->InitialNumber(0, app.AmountPoint);
    for (int id : {IDC_SUMITEM, IDC_BEFORETAX, IDC_TAXAMOUNT, IDC_NET}) {
        GetDlgItemT<CBMergeEdit>(id)->InitialNumber(0, app.AmountPoint);
        GetDlgItemT<CBMergeEdit>(id)->SetReadOnly(true);
    }
    if (!m_kind.credit) {
        GetDlgItemT<CBMergeEdit>(IDC_CREDITDAY)->InitialNumber(0, 0);
        ZQFormFields::WholeDays(*this, IDC_CREDITDAY);
        GetDlgItemT<CBMergeEdit>(IDC_DUEDATE)->InitialDate(1045, 2);
    }

    m_invoices->SetDataSource(ds);
    for (int c = 0; c < int(std::size(kInvoiceColumns)); ++c) {
        // The debit notes head their invoices by kind: the supplier's names purchases, the
        // customer's names invoices and the amount it adds.
        const bool debit = !m_kind.credit, customer = m_kind.side->customer;
        const char* key = c == InvNo && debit                ? (customer ? "INVOICE_NO" : "PO_DOCNO")
                          : c == InvDiff && debit && customer ? "UPDATE_AMOUNT"
                                                              : kInvoiceColumns[c].key;
        m_invoices->InsertColumn(c, ZQRes(key), kInvoiceColumns[c].width, kInvoiceColumns[c].kind, QString(),
                                 c >= InvOld ? app.AmountPoint : 999);
    }
    for (int s = 0; s < int(std::size(kInvoiceShadows)); ++s)
        m_invoices->InsertShadowColumn(s, QString::fromLatin1(kInvoiceShadows[s]));
    m_invoices->SetLineColor(0xDFEFFF);
    m_invoices->SetOtherCommandIcon(196);
    m_invoices->SetDeleteSelectRow(0);
    m_invoices->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) { onInvoicesNotify(code, col, row); });

    m_goods->SetDataSource(ds);
    const int limits[] = {999, 999, 999, 999, 999, 999, app.QtyPoint, app.PricePoint, 999, app.AmountPoint};
    const bool editName = ZQSide::ConfigOption(*ds, "IsEditItemName", 0) == 1;
    for (int c = 0; c < int(std::size(kGoodsColumns)); ++c)
        m_goods->InsertColumn(c, ZQRes(kGoodsColumns[c].key), kGoodsColumns[c].width,
                              c == ColName && editName ? GRID_TEXT : kGoodsColumns[c].kind, QString(), limits[c]);
    for (int s = 0; s < int(std::size(kGoodsShadows)); ++s)
        m_goods->InsertShadowColumn(s, QString::fromLatin1(kGoodsShadows[s]));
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
    m_goods->SetLineColor(0xFFEEDD);
    m_goods->SetOtherCommandIcon(196);
    m_goods->SetDeleteSelectRow(0);
    m_goods->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) { onGoodsNotify(code, col, row); });

    for (const auto& e : {std::pair{"DEPARTCODE", "DepartCode"}, std::pair{"ALLOCATE_CODE", "AllocateCode"},
                          std::pair{"PROJECT_CODE", "ProjectCode"}, std::pair{"SALE_CODE", "SaleCode"},
                          std::pair{"DOCGROUP", "BillGroup"}, std::pair{"REMARK", "MyDescription"}})
        if (m_kind.credit && m_kind.side->customer)
            AddCanEditField(QString::fromLatin1(e.second), ZQRes(e.first), 1);
    OnClearData();
    OnBeginNewRecord();
}

// --- record state ----------------------------------------------------------------------------------

void ZQNoteForm::OnClearData()
{
    CMyEspeciallyFormView::OnClearData();
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    MyDescription.clear();
    ProjectCode.clear();
    AllocateCode.clear();
    SaleCode.clear();
    CurrencyCode.clear();
    BillGroup.clear();
    DiscountWord.clear();
    CauseCode.clear();
    RecurName.clear();
    ExchangeRate = 1;
    TaxRate = app.TaxRate;
    CustomerTaxRate = 0;
    SumOldAmount = SumTrueAmount = SumOfBeforeTax = SumOfTaxAmount = SumOfTotalTax = NetDebtAmount = 0;
    SumOfItemAmount = DiscountAmount = SumOfZeroTax = SumOfExceptTax = 0;
    LoadedConfirm = LoadedCancel = LoadedPayBillStatus = LoadedReturnStatus = LoadedReturnMoney = 0;
    LoadedBillBalance = LoadedNet = 0;
    m_storedBills.clear();
    m_storedInvoices.clear();
    if (auto* e = GetDlgItemT<CBMergeEdit>(IDC_TAXTYPE))
        e->SetComboData(qBound(0, ZQSide::ConfigOption(ds, "DefaultTaxType", 0), 2));
    if (auto* e = GetDlgItemT<CBMergeEdit>(m_kind.noteTypeId))
        e->SetComboData(0);
    if (auto* e = GetDlgItemT<CBMergeEdit>(IDC_DEPART))
        e->SetComboData(QString());
    for (int id : {IDC_TAXNO, IDC_ARCODE, IDC_ARNAME})
        SetDlgItemText(id, QString());
    if (!m_kind.credit) {
        SetDlgItemText(IDC_CREDITDAY, QString());
        SetDlgItemText(IDC_DUEDATE, QString());
    }
    QString work = XDateToStore(ZQDlgOptions().WorkDate);
    if (work.isEmpty())
        work = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    for (int id : {IDC_DOCDATE, IDC_TAXDATE})
        if (auto* d = GetDlgItemT<CBMergeEdit>(id))
            d->SetDate(work);
    if (m_kind.credit) {
        // A deposit note stays one for the next note until the box is cleared.
        for (int id : {IDC_NOREFRETURN, IDC_REDUCETAX, IDC_CASHREFUND})
            setBox(id, false);
        setBox(IDC_LIMITBACK, m_kind.side->customer);
        for (const auto& b : kBoxes)
            EnableControl(b.id, true);
    }
    IsManualKey = 0;
    GLProcess.m_NoPost = 0;
    GLFormat = GetNoteGLFormat();
    if (m_number)
        m_number->ClearData();
    for (CBInputListWnd* g : {m_invoices, m_goods})
        if (g) {
            g->DeleteContents();
            g->Redraw();
        }
    if (m_goods)
        applyCellKinds();
    showTotals();
    GotoDlgCtrl(IDC_DOCNO);
}

void ZQNoteForm::OnBeginNewRecord()
{
    CMyEspeciallyFormView::OnBeginNewRecord();
    // A customer's note takes the next number at once; a supplier's waits for
    // the group the user draws it in when the configuration has groups.
    if (m_number && !TransConfig().docFormat.isEmpty() && (m_kind.side->customer || TransConfig().docGroups.isEmpty())) {
        m_number->RunningAgain(QString());
        SetDlgItemText(IDC_TAXNO, m_number->GetData());
    }
    GotoDlgCtrl(IsControlEnabled(IDC_DOCNO) ? IDC_DOCNO : IDC_ARCODE);
}

// --- small helpers ---------------------------------------------------------------------------------

int ZQNoteForm::NoteType() const
{
    auto* e = GetDlgItemT<CBMergeEdit>(m_kind.noteTypeId);
    return e ? qMax(0, e->GetComboIndex()) : 0;
}

int ZQNoteForm::TaxType() const
{
    auto* e = GetDlgItemT<CBMergeEdit>(IDC_TAXTYPE);
    return e ? qMax(0, e->GetComboIndex()) : 0;
}

bool ZQNoteForm::box(int id) const
{
    auto* c = GetDlgItemT<QCheckBox>(id);
    return c && c->isChecked();
}

void ZQNoteForm::setBox(int id, bool on)
{
    if (auto* c = GetDlgItemT<QCheckBox>(id))
        c->setChecked(on);
}

QString ZQNoteForm::storedDate(int id) const { return ZQFormFields::StoredDate(*this, id); }

double ZQNoteForm::cell(int col, int row) const
{
    const CZQSWinApp& app = ZQApp();
    const int decimals = col == ColQty ? app.QtyPoint : col == ColPrice ? app.PricePoint : app.AmountPoint;
    return MoneyValue(m_goods->GetData(col, row), decimals);
}

double ZQNoteForm::invCell(int col, int row) const { return MoneyValue(m_invoices->GetData(col, row), ZQApp().AmountPoint); }

bool ZQNoteForm::refuseKey(const char* key, int focusId) { return ZQFormFields::Refuse(this, *this, ZQRes(key), focusId); }

QStringList ZQNoteForm::goodsInvoices() const
{
    QStringList out;
    for (int row = 0; row < m_goods->GetRecordCount(); ++row) {
        const QString no = m_goods->GetData(ColInvoice, row).trimmed();
        if (!no.isEmpty() && no != QLatin1String(".") && !m_goods->GetData(ColItem, row).trimmed().isEmpty() && !out.contains(no))
            out << no;
    }
    return out;
}

QString ZQNoteForm::GetNoteGLFormat() const
{
    if (m_kind.credit && box(IDC_DEPOSITNOTE))
        return GetDefaultGLFormat(const_cast<ZQNoteForm*>(this)->DataSource(), m_kind.depositFormatGroup);
    const int type = NoteType();
    const int group = type >= 0 && type < m_kind.formatGroups.size() ? m_kind.formatGroups[type] : m_kind.formatGroups.value(0);
    return GetDefaultGLFormat(const_cast<ZQNoteForm*>(this)->DataSource(), group);
}

void ZQNoteForm::showTotals()
{
    const int digits = ZQApp().AmountPoint;
    ZQFormFields::SetNumber(*this, IDC_TAXRATE, TaxRate, digits);
    ZQFormFields::SetNumber(*this, IDC_SUMITEM, SumOfItemAmount, digits);
    ZQFormFields::SetNumber(*this, IDC_BEFORETAX, SumOfBeforeTax, digits);
    ZQFormFields::SetNumber(*this, IDC_TAXAMOUNT, SumOfTaxAmount, digits);
    ZQFormFields::SetNumber(*this, IDC_NET, NetDebtAmount, digits);
}

// --- header handlers ---------------------------------------------------------------------------------

void ZQNoteForm::onFieldNotify(CBMergeEdit* field, int code)
{
    const int id = field->GetDlgCtrlID();
    if (code == FN_LINK_PICKED && id == IDC_ARCODE) {
        customerChanged(true);
        return;
    }
    if (code == FN_SELCHANGE) {
        if (id == IDC_TAXTYPE) {
            // A zero-rated note has no VAT; otherwise an empty rate takes the customer's or the default.
            if (TaxType() == 2)
                TaxRate = 0;
            else if (TaxRate <= 0)
                TaxRate = CustomerTaxRate >= 0 ? CustomerTaxRate : ZQApp().TaxRate;
            SpreadGoodsToInvoices();
        } else if (id == m_kind.noteTypeId) {
            noteTypeChanged();
        }
        return;
    }
    if (code != FN_KILLFOCUS || !field->IsChanged())
        return;
    switch (id) {
    case IDC_DOCNO:
    case IDC_TAXNO: {
        const QString no = GetDlgItemText(id);
        if (no.size() > 20) {
            refuseKey(id == IDC_DOCNO ? "DOCNO_MORE_LENG" : "TAXNO_MORE_LENG");
            SetDlgItemText(id, no.left(20));
        }
        if (id == IDC_TAXNO) {
            // The tax invoice's date follows the note's on a debit note and on a supplier's notes.
            if ((!m_kind.credit || !m_kind.side->customer) && !GetDlgItemText(IDC_TAXNO).trimmed().isEmpty())
                GetDlgItemT<CBMergeEdit>(IDC_TAXDATE)->SetDate(GetDlgItemT<CBMergeEdit>(IDC_DOCDATE)->GetDate());
            SpreadGoodsToInvoices();
        }
        break;
    }
    case IDC_TAXDATE: SyncTaxLine(); break;
    case IDC_DOCDATE: OnDocDateKillFocus(); break;
    case IDC_TAXRATE:
        TaxRate = ZQFormFields::Number(*this, IDC_TAXRATE);
        SpreadGoodsToInvoices();
        break;
    case IDC_ARCODE: customerChanged(false); break;
    case IDC_CREDITDAY: {
        const QDate date = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE)->GetDate();
        if (date.isValid())
            GetDlgItemT<CBMergeEdit>(IDC_DUEDATE)->SetDate(date.addDays(int(MoneyValue(GetDlgItemText(IDC_CREDITDAY), -1))));
        break;
    }
    case IDC_DUEDATE: {
        const QDate date = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE)->GetDate(), due = GetDlgItemT<CBMergeEdit>(IDC_DUEDATE)->GetDate();
        if (date.isValid() && due.isValid())
            SetDlgItemText(IDC_CREDITDAY, QString::number(date.daysTo(due)));
        break;
    }
    default: break;
    }
}

void ZQNoteForm::customerChanged(bool picked)
{
    const CZQSWinApp& app = ZQApp();
    const QString code = GetDlgItemText(IDC_ARCODE).trimmed();
    const bool customer = m_kind.side->customer;
    CQRowset rs(DataSource());
    if (!rs.Open(customer ? QStringLiteral("SELECT Name1, Name2, DefaultTaxRate, SaleCode, TaxType, SaleAreaCode, BillCredit AS Credit"
                                           " FROM ZQAR WHERE Code = ?")
                          : QStringLiteral("SELECT Name1, Name2, DefaultTaxRate, CreditDay AS Credit FROM ZQAP WHERE Code = ?"),
                 {code})
        || rs.IsEOF()) {
        SetDlgItemText(IDC_ARNAME, QString());
        TaxRate = app.TaxRate;
        SaleCode.clear();
        if (!m_kind.credit) {
            SetDlgItemText(IDC_CREDITDAY, QString());
            SetDlgItemText(IDC_DUEDATE, QString());
        }
        if (!code.isEmpty()) {
            refuseKey(m_kind.side->wrongPartyKey, IDC_ARCODE);
            SetDlgItemText(IDC_ARCODE, QString());
        }
        showTotals();
        return;
    }
    SetDlgItemText(IDC_ARNAME, ZQMasterName(ZQNameKindOf(QLatin1String(m_kind.side->partyTable)), rs));
    // A debit note takes the party's credit terms: a new one always, a stored one only when it has none.
    if (!m_kind.credit && (picked || IsNewRecord() || GetDlgItemText(IDC_CREDITDAY).trimmed().isEmpty())) {
        const int days = int(rs.GetFieldValueDouble(QStringLiteral("Credit")));
        SetDlgItemText(IDC_CREDITDAY, QString::number(days));
        const QDate date = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE)->GetDate();
        if (date.isValid())
            GetDlgItemT<CBMergeEdit>(IDC_DUEDATE)->SetDate(date.addDays(days));
    }
    if (!customer) {
        // A supplier's own rate; a negative one stands for the company's. A stored note keeps a rate it has.
        const double own = rs.GetFieldValueDouble(QStringLiteral("DefaultTaxRate"));
        if (picked || IsNewRecord())
            TaxRate = picked ? (own < 0 ? app.TaxRate : own) : (own > 0 ? own : app.TaxRate);
        else if (TaxRate <= 0)
            TaxRate = own >= 0 ? own : app.TaxRate;
        CustomerTaxRate = TaxRate;
        showTotals();
        return;
    }
    const int tax = qBound(0, rs.GetFieldValueInt(QStringLiteral("TaxType")), 2);
    GetDlgItemT<CBMergeEdit>(IDC_TAXTYPE)->SetComboData(tax);
    const double own = tax == 2 ? 0.0 : ZQRound(rs.GetFieldValueDouble(QStringLiteral("DefaultTaxRate")), app.AmountPoint);
    const double rate = own > 0 || tax == 2 ? own : app.TaxRate;
    // A stored note keeps its rate and salesperson when the customer is visited again.
    if (picked || IsNewRecord() || TaxRate <= 0)
        TaxRate = CustomerTaxRate = rate;
    if (picked || IsNewRecord() || SaleCode.isEmpty())
        SaleCode = rs.GetFieldValue("SaleCode");
    if (picked)
        SaleAreaCode = rs.GetFieldValue("SaleAreaCode");
    showTotals();
}

void ZQNoteForm::noteTypeChanged()
{
    const QString type = QString::number(NoteType());
    for (int row = 0; row < m_goods->GetRecordCount(); ++row)
        m_goods->SetShadowData(type, ShStockProcess, row);
    applyCellKinds();
    GLFormat = GetNoteGLFormat();
}

// Which cells of the goods lines the clerk types, by note type: goods back
// (quantity and price), a price corrected (price and discount), damaged goods
// (quantity). A supplier's note leaves quantity, price and discount open to
// every type: its lines follow the supplier's own note.
void ZQNoteForm::applyCellKinds()
{
    const int type = m_kind.side->customer ? NoteType() : -1;
    m_goods->SetColStyle(ColQty, type == 1 ? GRID_NUMBER_LOCKED : GRID_NUMBER);
    m_goods->SetColStyle(ColPrice, type == 2 ? GRID_NUMBER_LOCKED : GRID_NUMBER);
    m_goods->SetColStyle(ColDiscount, type == 1 || type < 0 ? GRID_TEXT : GRID_TEXT_LOCKED);
    m_goods->SetColStyle(ColAmount, GRID_NUMBER_LOCKED);
}

void ZQNoteForm::onCheckBox(int id)
{
    const bool on = box(id);
    auto enable = [this](std::initializer_list<int> ids, bool e) {
        for (int i : ids)
            EnableControl(i, e);
    };
    auto clear = [this](std::initializer_list<int> ids) {
        for (int i : ids)
            setBox(i, false);
    };
    switch (id) {
    case IDC_NOREFRETURN:
        if (on) {
            clear({IDC_REDUCETAX, IDC_LIMITBACK});
            enable({IDC_REDUCETAX, IDC_LIMITBACK}, false);
        } else {
            EnableControl(IDC_LIMITBACK, true);
            EnableControl(IDC_REDUCETAX, !box(IDC_DEPOSITNOTE));
        }
        break;
    case IDC_REDUCETAX:
        if (on)
            clear({IDC_NOREFRETURN, IDC_DEPOSITNOTE, IDC_CASHREFUND});
        enable({IDC_NOREFRETURN, IDC_DEPOSITNOTE, IDC_CASHREFUND}, !on);
        break;
    case IDC_CASHREFUND:
        // Money paid back leaves the receivable alone, and gives back neither tax invoices, credit nor deposits.
        setBox(IDC_NOREFRETURN, on);
        setBox(IDC_LIMITBACK, !on);
        clear({IDC_REDUCETAX, IDC_DEPOSITNOTE});
        enable({IDC_NOREFRETURN, IDC_REDUCETAX, IDC_LIMITBACK, IDC_DEPOSITNOTE}, !on);
        GLFormat = GetNoteGLFormat();
        break;
    case IDC_DEPOSITNOTE: {
        clear({IDC_REDUCETAX, IDC_LIMITBACK});
        enable({IDC_REDUCETAX, IDC_LIMITBACK}, !on);
        GLFormat = GetNoteGLFormat();
        // Deposits and invoices are not credited on one note: the lines of the other kind go.
        bool removed = false;
        for (int r = m_invoices->GetRecordCount() - 1; r >= 0; --r) {
            const QString no = m_invoices->GetData(InvNo, r).trimmed();
            if (!no.isEmpty() && (m_invoices->GetShadowData(IvBillType, r).toInt() == 3) != on) {
                m_invoices->DeleteRow(r);
                removed = true;
            }
        }
        if (removed) {
            m_invoices->Redraw();
            SumInvoiceLines();
        }
        break;
    }
    default: break;
    }
}

// --- totals ----------------------------------------------------------------------------------------------

void ZQNoteForm::CalcLineAmount(int row)
{
    const CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    const double gross = ZQRound(cell(ColQty, row) * cell(ColPrice, row), digits);
    double amount = gross, discount = 0;
    XDiscount(amount, discount, m_goods->GetData(ColDiscount, row).trimmed(), digits);
    amount = ZQRound(amount, digits);
    // An invoice line given back whole is credited at what it was sold or bought for.
    if (const std::optional<double> whole = wholeInvoiceLineAmount(row)) {
        amount = *whole;
        discount = ZQRound(gross - amount, digits);
    }
    const bool taxIncluded = TaxType() == 1 && !GetDlgItemText(IDC_TAXNO).trimmed().isEmpty()
        && m_goods->GetShadowData(ShExceptTax, row).toInt() != 1;
    const double net = taxIncluded && TaxRate > 1 ? ZQRound(amount - amount * TaxRate / (100 + TaxRate), digits) : amount;
    const double home = app.IsMultiCurrency == 1 && ExchangeRate > 0 ? ZQRound(net * ExchangeRate, digits) : net;
    m_goods->SetData(MoneyType(amount, digits), ColAmount, row);
    m_goods->SetShadowData(MoneyType(discount, digits), ShDiscountAmount, row);
    m_goods->SetShadowData(MoneyType(net, digits), ShNetAmount, row);
    m_goods->SetShadowData(MoneyType(home, digits), ShHomeAmount, row);
}

void ZQNoteForm::SpreadGoodsToInvoices()
{
    const CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    const bool hasGoods = [this] {
        for (int row = 0; row < m_goods->GetRecordCount(); ++row)
            if (!m_goods->GetData(ColItem, row).trimmed().isEmpty())
                return true;
        return false;
    }();
    if (hasGoods && m_invoices->GetRecordCount() == 0) {
        m_invoices->AppendRow();
        m_invoices->SetData(QStringLiteral("."), InvNo, 0);
    }
    const bool taxNo = !GetDlgItemText(IDC_TAXNO).trimmed().isEmpty();
    for (int r = 0; r < m_invoices->GetRecordCount() && hasGoods; ++r) {
        const QString no = m_invoices->GetData(InvNo, r).trimmed();
        if (no.isEmpty())
            continue;
        const bool all = no == QLatin1String(".");
        double taxable = 0, exempt = 0, zero = 0;
        for (int row = 0; row < m_goods->GetRecordCount(); ++row) {
            if (m_goods->GetData(ColItem, row).trimmed().isEmpty())
                continue;
            if (!all && m_goods->GetData(ColInvoice, row).trimmed() != no)
                continue;
            const int except = m_goods->GetShadowData(ShExceptTax, row).toInt();
            const double amount = cell(ColAmount, row);
            if (except == 1 && app.IsExceptTaxApart)
                exempt += amount;
            else if (except == 2)
                zero += amount;
            else
                taxable += amount;
        }
        double reduced = taxable, discount = 0;
        XDiscount(reduced, discount, m_invoices->GetData(InvDiscount, r).trimmed(), digits);
        const double credited = TaxType() == 0 && taxNo ? ZQRound(reduced + reduced * TaxRate / 100, digits) : ZQRound(reduced, digits);
        double asInvoiced = invCell(InvOld, r);
        // A line of no invoice stands for what the goods come to (a debit note keeps what was typed).
        if (all && m_kind.credit) {
            if (asInvoiced < credited || !IsNewRecord())
                asInvoiced = credited;
            m_invoices->SetData(MoneyType(credited, digits), InvOld, r);
        }
        m_invoices->SetData(MoneyType(credited, digits), InvDiff, r);
        // A credit note leaves the invoice at less, a debit note at more.
        const double corrected = credited + exempt + zero;
        m_invoices->SetData(MoneyType(m_kind.credit ? asInvoiced - corrected : asInvoiced + corrected, digits), InvTrue, r);
        m_invoices->SetShadowData(MoneyType(taxable, digits), IvItemAmount, r);
        m_invoices->SetShadowData(MoneyType(discount, digits), IvDiscount, r);
        m_invoices->SetShadowData(MoneyType(zero, digits), IvZeroTax, r);
        m_invoices->SetShadowData(MoneyType(exempt, digits), IvExceptTax, r);
    }
    SumInvoiceLines();
}

void ZQNoteForm::SumInvoiceLines()
{
    const int digits = ZQApp().AmountPoint;
    SumOldAmount = SumOfTotalTax = SumOfItemAmount = DiscountAmount = SumOfZeroTax = SumOfExceptTax = 0;
    for (int r = 0; r < m_invoices->GetRecordCount(); ++r) {
        if (m_invoices->GetData(InvNo, r).trimmed().isEmpty())
            continue;
        auto sh = [&](int s) { return MoneyValue(m_invoices->GetShadowData(s, r), digits); };
        SumOldAmount += invCell(InvOld, r);
        SumOfTotalTax += invCell(InvDiff, r);
        SumOfItemAmount += sh(IvItemAmount);
        DiscountAmount += sh(IvDiscount);
        SumOfZeroTax += sh(IvZeroTax);
        SumOfExceptTax += sh(IvExceptTax);
    }
    NetDebtAmount = SumOfTotalTax + SumOfZeroTax + SumOfExceptTax;
    CalcBillTax();
}

void ZQNoteForm::CalcBillTax()
{
    const int digits = ZQApp().AmountPoint;
    const bool goods = m_goods->GetRecordCount() > 0 && !(m_kind.credit && box(IDC_DEPOSITNOTE));
    _BILLTAX_DATA t;
    t.Clear();
    t.CalcMode = BILLTAX_FROM_WORD;
    // The credited amount includes its VAT; a zero-rated note has none.
    t.TaxType = TaxType() == 2 ? BILLTAX_NO_VAT : BILLTAX_VAT_INCLUDED;
    t.TaxRate = TaxType() == 2 ? 0.0 : TaxRate;
    t.TaxNo = GetDlgItemText(IDC_TAXNO).trimmed();
    t.ItemAmount = goods ? SumOfTotalTax : NetDebtAmount - SumOfZeroTax - SumOfExceptTax;
    BillTaxProcess(&t, digits);
    SumOfBeforeTax = t.BeforeTaxAmount;
    SumOfTaxAmount = t.TaxAmount;
    NetDebtAmount = ZQRound(t.TotalAmount + SumOfExceptTax + SumOfZeroTax - (m_kind.credit ? 0.0 : SumOfWTax), digits);
    SumTrueAmount = m_kind.credit ? SumOldAmount - NetDebtAmount : SumOldAmount + NetDebtAmount;
    SyncTaxLine();
    showTotals();
}

void ZQNoteForm::SyncTaxLine()
{
    const CZQSWinApp& app = ZQApp();
    double base = SumOfBeforeTax, zero = SumOfZeroTax, tax = SumOfTaxAmount, exempt = SumOfExceptTax;
    if (TaxType() == 2) {
        zero += base;
        base = 0;
    }
    if (app.IsMultiCurrency) {
        const double rate = ExchangeRate > 0 ? ExchangeRate : 1.0;
        for (double* v : {&base, &zero, &tax, &exempt})
            *v = ZQRound(*v * rate, app.AmountPoint);
    }
    SetSingleTaxLine(GetDlgItemText(IDC_TAXNO).trimmed(), storedDate(IDC_TAXDATE), TaxRate, base, exempt, tax,
                     ZQRes(m_kind.taxLineText), QString(), zero);
}

// --- invoice lines -----------------------------------------------------------------------------------------

void ZQNoteForm::onInvoicesNotify(int code, int col, int row)
{
    if (m_filling)
        return;
    if (code == GN_ROWS_CHANGED || code == GN_TOTALS) {
        SumInvoiceLines();
        return;
    }
    if (code == GN_PICK && col == InvNo) {
        OnInvoiceLookup(QCursor::pos());
        return;
    }
    if (code == GN_ROW_COMMAND && row >= 0 && row < m_invoices->GetRecordCount()
        && !m_invoices->GetData(InvNo, row).trimmed().isEmpty()) {
        EditInvoiceExchange(row);
        m_invoices->Select(InvDiff, row);
        return;
    }
    if (code != GN_CELL_COMMITTED || row < 0 || row >= m_invoices->GetRecordCount())
        return;
    const int digits = ZQApp().AmountPoint;
    if (col == InvNo) {
        const QString no = m_invoices->GetData(InvNo, row).trimmed().toUpper();
        m_invoices->SetData(no, InvNo, row);
        if (no.isEmpty() || no == QLatin1String(".")) {
            SumInvoiceLines();
            return;
        }
        for (int r = 0; r < m_invoices->GetRecordCount(); ++r)
            if (r != row && m_invoices->GetData(InvNo, r).trimmed() == no) {
                refuseKey("DOCNO_DUPLICATE");
                for (int c = InvNo; c <= InvDiff; ++c)
                    m_invoices->SetData(QString(), c, row);
                return;
            }
        if (!FillInvoiceLine(GetDlgItemText(IDC_ARCODE).trimmed(), no, row)) {
            // The number goes too: a row naming no invoice would be saved as a note of nothing.
            m_invoices->SetEditAccepted(false);
            refuseKey(m_kind.side->invoiceNotFoundKey);
            for (int c = InvNo; c <= InvDiff; ++c)
                m_invoices->SetData(QString(), c, row);
            return;
        }
        // A deposit given back carries no goods.
        if (CreditsDeposits())
            SumInvoiceLines();
        else
            SpreadGoodsToInvoices();
        return;
    }
    if (col == InvDiff) {
        // A note that lowers the invoice cannot lower it below nothing.
        const double balance = MoneyValue(m_invoices->GetShadowData(IvBalance, row), digits);
        if (m_kind.credit && box(IDC_REDUCETAX) && invCell(InvDiff, row) > balance) {
            ZQFormFields::Refuse(this, *this,
                                 ZQRes("INCORRECT_CREDITNOTE2").arg(MoneyType(invCell(InvDiff, row), digits), MoneyType(balance, digits)));
            m_invoices->SetData(MoneyType(balance, digits), InvDiff, row);
        } else if (CreditsDeposits() && invCell(InvDiff, row) > balance) {
            // A deposit cannot give back more than is left of it.
            ZQFormFields::Refuse(this, *this, QStringLiteral("%1 %2 %3").arg(ZQRes("QTY"), ZQRes("20204"), MoneyType(balance, digits)));
            m_invoices->SetData(MoneyType(balance, digits), InvDiff, row);
        }
        if (!m_invoices->GetData(InvOld, row).trimmed().isEmpty()) {
            const double left = invCell(InvOld, row) - invCell(InvDiff, row);
            m_invoices->SetData(MoneyType(m_kind.credit ? qMax(0.0, left) : invCell(InvOld, row) + invCell(InvDiff, row), digits),
                                InvTrue, row);
        }
    }
    SumInvoiceLines();
}

bool ZQNoteForm::FillInvoiceLine(const QString& customer, const QString& number, int row, bool picked)
{
    if (CreditsDeposits())
        return FillDepositLine(customer, number, row);
    const int digits = ZQApp().AmountPoint;
    CQRowset rs(DataSource());
    const ZQNoteSide& side = *m_kind.side;
    // A supplier's invoice raised for goods received earlier is a bill of its own kind (3).
    if (!rs.Open(QStringLiteral("SELECT SumOfItemAmount, BillBalance, NetDebtAmount, DiscountWord, BillType, TaxType, ExchangeRate,"
                                " DiscountAmount, SumOfDeposit1, TaxRate, TaxNo, ZeroTaxAmount, ExceptTaxAmount, %4 AS InvoiceKind FROM %1"
                                " WHERE DocNo = ? AND %2 = ? AND COALESCE(IsCancel, 0) = 0 AND %3")
                     .arg(QLatin1String(side.invoiceHeader), QLatin1String(side.partyColumn), QLatin1String(side.invoiceFilter),
                          side.customer ? QStringLiteral("0") : QStringLiteral("CASE WHEN GRIRBillStatus = 2 THEN 3 ELSE 0 END")),
                 {number, customer})
        || rs.IsEOF())
        return false;
    auto d = [&](const char* c) { return rs.GetFieldValueDouble(QString::fromLatin1(c)); };
    double deposit = d("SumOfDeposit1");
    if (rs.GetFieldValueInt(QStringLiteral("TaxType")) == 0 && !rs.GetFieldValue("TaxNo").trimmed().isEmpty() && d("TaxRate") > 0)
        deposit = ZQRound(deposit + deposit * d("TaxRate") / 100, digits);
    if (row == 0)
        GetDlgItemT<CBMergeEdit>(IDC_TAXTYPE)->SetComboData(qBound(0, rs.GetFieldValueInt(QStringLiteral("TaxType")), 2));
    QString word = rs.GetFieldValue("DiscountWord");
    if (word == QLatin1String("0"))
        word.clear();
    const int billType = rs.GetFieldValueInt(QStringLiteral("BillType"));
    const double net = d("NetDebtAmount");
    m_invoices->SetData(number, InvNo, row);
    m_invoices->SetData(word, InvDiscount, row);
    // A credit invoice picked from the list offers what is left of it.
    const double offered = picked && billType != 0 && billType != 2 ? d("BillBalance") : net;
    m_invoices->SetData(MoneyType(offered + deposit, digits), InvOld, row);
    m_invoices->SetData(MoneyType(offered, digits), InvDiff, row);
    m_invoices->SetData(QString(), InvTrue, row);
    m_invoices->SetShadowData(QString(), IvRowOrder, row);
    m_invoices->SetShadowData(MoneyType(d("ExchangeRate"), 9), IvExchange, row);
    m_invoices->SetShadowData(MoneyType(net, digits), IvHome1, row);
    m_invoices->SetShadowData(QString::number(rs.GetFieldValueInt(QStringLiteral("InvoiceKind"))), IvBillType, row);
    m_invoices->SetShadowData(MoneyType(d("SumOfItemAmount"), digits), IvItemAmount, row);
    m_invoices->SetShadowData(MoneyType(d("DiscountAmount"), digits), IvDiscount, row);
    m_invoices->SetShadowData(MoneyType(d("ZeroTaxAmount"), digits), IvZeroTax, row);
    m_invoices->SetShadowData(MoneyType(d("ExceptTaxAmount"), digits), IvExceptTax, row);
    m_invoices->SetShadowData(MoneyType(billType == 0 || billType == 2 ? net : d("BillBalance"), digits), IvBalance, row);
    // What earlier live notes credited on the invoice already.
    CQRowset c(DataSource());
    if (m_kind.credit
        && c.Open(QStringLiteral("SELECT COALESCE(SUM(DiffAmount), 0) FROM %1 WHERE InvoiceNo = ? AND BillType = 0"
                                 " AND COALESCE(IsCancel, 0) = 0 AND TransState = 0 AND %2 <> ?")
                      .arg(QLatin1String(m_kind.invoices), QLatin1String(m_kind.noteColumn)),
                  {number, CurrentKey()})
        && !c.IsEOF())
        m_invoices->SetShadowData(MoneyType(c.GetFieldValueDouble(1), digits), IvCredited, row);
    return true;
}

// --- checks before the save and the delete -------------------------------------------------------------

int ZQNoteForm::ConfirmSaveData()
{
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    const QString docNo = m_number->GetData().trimmed();
    const QString date = storedDate(IDC_DOCDATE);
    if (IsPeriodClosed(ds, date, true)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return 0;
    }
    const QString party = GetDlgItemText(IDC_ARCODE).trimmed();
    // A supplier's debit note tells every missing field of its head before it refuses.
    if (!m_kind.side->customer && !m_kind.credit) {
        bool fit = true;
        if (docNo.isEmpty())
            fit = refuseKey("CANNOT_SAVE_NOTDOCNO", IDC_DOCNO);
        if (!docNo.isEmpty() && !IsNewRecord() && docNo.compare(CurrentKey(), Qt::CaseInsensitive) != 0
            && !OLEDBGetTableData(QLatin1String(m_kind.header), QStringLiteral("DocNo"), QStringLiteral("DocNo"), docNo).isEmpty())
            return refuseKey("DOCNO_DUPLICATE", IDC_DOCNO);
        if (party.isEmpty())
            fit = refuseKey(m_kind.side->noPartyKey, IDC_ARCODE);
        else if (OLEDBGetTableData(QLatin1String(m_kind.side->partyTable), QStringLiteral("Code"), QStringLiteral("Code"), party).isEmpty())
            fit = refuseKey("CANNOT_SAVE_NOTAPCODE_INDB", IDC_ARCODE);
        if (!fit)
            return 0;
    }
    if (docNo.isEmpty())
        return refuseKey("CANNOT_SAVE_NOTDOCNO", IDC_DOCNO);
    // Renumbering onto another note's number is refused, as is a new note's taken number.
    if (!IsNewRecord() && docNo.compare(CurrentKey(), Qt::CaseInsensitive) != 0
        && !OLEDBGetTableData(QLatin1String(m_kind.header), QStringLiteral("DocNo"), QStringLiteral("DocNo"), docNo).isEmpty())
        return refuseKey("DOCNO_DUPLICATE", IDC_DOCNO);
    if (party.isEmpty())
        return refuseKey(m_kind.side->noPartyKey, IDC_ARCODE);
    bool hasInvoice = false;
    // A line of no invoice (".") lowers no invoice.
    for (int r = 0; r < m_invoices->GetRecordCount(); ++r) {
        const QString inv = m_invoices->GetData(InvNo, r).trimmed();
        hasInvoice = hasInvoice || (!inv.isEmpty() && inv != QLatin1String("."));
    }
    if (m_kind.credit && box(IDC_REDUCETAX) && !hasInvoice)
        return refuseKey("CANNOT_SAVE_REDUCETAXMUSTREF");
    // Money paid back must add up to the note; a note not paid back in money pays nothing out.
    if (RefundsMoney() && !IsPaymentBalanced(1, NetDebtAmount)) {
        refuseKey("AMOUNT_NOT_EQUAL_RECEIVE");
        EditRefundMoney();
        return 0;
    }
    if (!RefundsMoney()) {
        for (_MONEYREC_LIST& m : MoneyList)
            m.IsDeleted = true;
        for (const auto& total : refundTotals())
            *total.second = 0;
        PettyCashAmount = 0;
    }
    if (!GetDlgItemText(IDC_TAXNO).trimmed().isEmpty() && storedDate(IDC_TAXDATE).isEmpty())
        return refuseKey("CHECK_TAXDATE", IDC_TAXDATE);
    if (!taxNumberFree(IsNewRecord() ? docNo : CurrentKey()))
        return 0;
    if (!IsNewRecord()) {
        if (IsPostGL(1))
            return 0;
        if (LoadedCancel == 1)
            return refuseKey("NOT_SAVE_ISCANCEL");
        if (LoadedConfirm == 1)
            return refuseKey("NOT_SAVE_ISCONFIRM");
        if (LoadedPayBillStatus != 0)
            return refuseKey(m_kind.side->usedKey);
        const bool open = !m_kind.credit || (LoadedReturnStatus == 0 && LoadedReturnMoney == 0);
        if (open && !sameAt(LoadedBillBalance, LoadedNet, app.AmountPoint))
            return refuseKey("NOT_EDIT_BILLBALANCE");
        if (refundChequeUsed())
            return 0;
    }
    for (int row = 0; row < m_goods->GetRecordCount(); ++row) {
        const QString item = m_goods->GetData(ColItem, row).trimmed();
        const int kind = m_goods->GetShadowData(ShItemType, row).toInt();
        if (item.isEmpty() || item == QLatin1String(".") || kind == 1 || kind == 7)
            continue;
        for (const auto& [col, key] : {std::pair{int(ColWH), "NOT_SET_WHCODE"}, std::pair{int(ColShelf), "NOT_SET_SHELFCODE"},
                                       std::pair{int(ColUnit), "NOT_SET_UNITCODE"}})
            if (ZQFormFields::LineCode(*m_goods, col, row).isEmpty()) {
                m_goods->Select(col, row);
                return ZQFormFields::Refuse(this, *this, QStringLiteral("%1%2  %3  ").arg(ZQRes("NOT_SAVE_FORMITEM"), ZQRes(key), item));
            }
    }
    if (!goodsWithinInvoices() || !goodsSerialsReady() || !goodsLotsReady())
        return 0;
    if (GoodsLeave() && app.ItemWarehouseRestriction == 2 && NoteType() == 0 && !stockCoversGoods())
        return 0;
    if (GLFormat.isEmpty())
        GLFormat = GetNoteGLFormat();
    if (IsNewRecord() && !ZQFormFields::NumberIsFree(this, *this, *m_number, docNo, IsControlEnabled(IDC_DOCNO) ? IDC_DOCNO : IDC_ARCODE))
        return 0;
    SyncTaxLine();
    if (!taxRecordKept())
        return 0;
    // The home amounts of the invoice lines.
    for (int r = 0; r < m_invoices->GetRecordCount(); ++r) {
        if (m_invoices->GetData(InvNo, r).trimmed().isEmpty())
            continue;
        double home = invCell(InvDiff, r) + MoneyValue(m_invoices->GetShadowData(IvZeroTax, r), app.AmountPoint)
            + MoneyValue(m_invoices->GetShadowData(IvExceptTax, r), app.AmountPoint);
        if (app.IsMultiCurrency == 1 && ExchangeRate > 0)
            home = ZQRound(home * ExchangeRate, app.AmountPoint);
        m_invoices->SetShadowData(QString::number(home, 'f', 6), IvHome1, r);
        m_invoices->SetShadowData(QString::number(home, 'f', 6), IvHome2, r);
        m_invoices->SetShadowData(QString(), IvProfit, r);
    }
    return 1;
}

int ZQNoteForm::ConfirmDeleteData()
{
    const int digits = ZQApp().AmountPoint;
    if (m_number->GetData().trimmed().isEmpty() || IsNewRecord())
        return refuseKey("CANNOT_DELETE_DOCNO");
    if (IsPostGL(1))
        return 0;
    if (LoadedCancel == 1)
        return refuseKey("NOT_DELETE_ISCANCEL");
    if (LoadedConfirm == 1)
        return refuseKey("NOT_DELETE_ISCONFIRM");
    if (LoadedPayBillStatus != 0)
        return refuseKey(m_kind.side->usedKey);
    const bool open = !m_kind.credit || (LoadedReturnStatus == 0 && LoadedReturnMoney == 0);
    if (open && !sameAt(LoadedBillBalance, LoadedNet, digits))
        return refuseKey("NOT_EDIT_BILLBALANCE");
    if (refundChequeUsed())
        return 0;
    // Goods that came back with serial numbers stay while a number has moved on since.
    if (!GoodsLeave()) {
        for (int row = 0; row < m_goods->GetRecordCount(); ++row) {
            const QString item = m_goods->GetData(ColItem, row).trimmed();
            if (item.isEmpty() || item == QLatin1String(".") || ItemInt(DataSource(), item, "StockType") != 2)
                continue;
            const int key = serialLineKey(row);
            if (!IsLineSerialStatusClear(item, key))
                return refuseKey("CANNOT_DELETE_SERIALSTATUS");
            if (IsLineSerialElsewhere(item, key, m_goods->GetShadowData(ShOldWH, row).trimmed(),
                                      m_goods->GetShadowData(ShOldShelf, row).trimmed()))
                return refuseKey("CANNOT_DELETE_SERIALWH");
        }
    }
    return ZQUi().MessageBox(this, ZQRes("CONFIRM_DELETEDATA"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}

int ZQNoteForm::serialLineKey(int row) const
{
    const QString line = m_goods->GetShadowData(ShLineNumber, row).trimmed();
    return line.isEmpty() ? row : line.toInt();
}

bool ZQNoteForm::goodsSerialsReady()
{
    CQDataSource& ds = DataSource();
    // A credit note of a price lowered moves no serial numbers; a debit note's lines always carry theirs.
    if (!ZQApp().IsSerialMode || (m_kind.credit && NoteType() == 1))
        return true;
    for (int row = 0; row < m_goods->GetRecordCount(); ++row) {
        const QString item = m_goods->GetData(ColItem, row).trimmed();
        if (item.isEmpty() || item == QLatin1String(".") || ItemInt(ds, item, "StockType") != 2)
            continue;
        const int key = serialLineKey(row);
        const char* missing = !HasLineSerials(item, key)                           ? "NOT_SPECIFY_SERIAL"
                              : !IsLineSerialCountEqual(item, key, cell(ColQty, row)) ? "SPECIFY_NOTEQUAL_SERIAL"
                                                                                     : nullptr;
        if (missing) {
            m_goods->Select(ColItem, row);
            ZQFormFields::Refuse(this, *this, QStringLiteral("%1 %2 %3 %4").arg(ZQRes("ITEMCODE"), ZQRes("LIST_AT")).arg(row + 1).arg(ZQRes(missing)));
            EditGoodsSerials(row);
            return false;
        }
        // Numbers that came back into stock and moved on since keep the note's place.
        if (!GoodsLeave() && !IsNewRecord()
            && IsLineSerialElsewhere(item, key, m_goods->GetShadowData(ShOldWH, row).trimmed(), m_goods->GetShadowData(ShOldShelf, row).trimmed())) {
            m_goods->Select(ColItem, row);
            return refuseKey("CANNOT_EDIT_SERIALWH");
        }
    }
    return true;
}

bool ZQNoteForm::goodsLotsReady()
{
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    if (!app.IsLotMode)
        return true;
    for (int row = 0; row < m_goods->GetRecordCount(); ++row) {
        const QString item = m_goods->GetData(ColItem, row).trimmed();
        if (item.isEmpty() || item == QLatin1String(".") || ItemInt(ds, item, "StockType") == 1 || ItemInt(ds, item, "CostType") != 1)
            continue;
        const QStringList parts = m_goods->GetShadowData(ShLotScript, row).split(QLatin1Char('\t'));
        auto lineText = [&](const QString& tail) {
            return QStringLiteral("%1 %2 %3 %4 %5").arg(ZQRes("ITEMCODE"), item, ZQRes("LIST_AT")).arg(row + 1).arg(tail);
        };
        auto refuse = [&](const QString& text, bool reopen) {
            m_goods->Select(ColItem, row);
            ZQFormFields::Refuse(this, *this, text);
            if (reopen)
                EditGoodsLot(row);
            return false;
        };
        if (!GoodsLeave()) {
            // Goods coming back name the lot they come back into: number, expiry and remark.
            if (parts.size() < 4 || parts[0].trimmed().isEmpty())
                return refuse(lineText(ZQRes("NOT_SET_LOT")), true);
            m_goods->SetShadowData(parts[0].trimmed(), ShLotNumber, row);
            m_goods->SetShadowData(parts[1].trimmed(), ShLotExpire, row);
            m_goods->SetShadowData(parts[2].trimmed(), ShLotDesc, row);
            continue;
        }
        // Goods going out are taken from a lot where the line takes them, holding enough of them.
        const QString lot = parts.size() == 4 ? parts[0].trimmed() : QString();
        if (lot.isEmpty())
            return refuse(lineText(ZQRes("NOT_SET_LOT")), true);
        if (ZQFormFields::LineCode(*m_goods, ColWH, row).compare(m_goods->GetShadowData(ShOldWH, row).trimmed(), Qt::CaseInsensitive) != 0
            || ZQFormFields::LineCode(*m_goods, ColShelf, row).compare(m_goods->GetShadowData(ShOldShelf, row).trimmed(), Qt::CaseInsensitive)
                != 0)
            return refuse(lineText(ZQRes("CHANG_WH_SHELF") + QLatin1Char(' ') + ZQRes("SPECIF_NEWLOT")), m_kind.side->customer);
        QString unit = ZQFormFields::LineCode(*m_goods, ColUnit, row);
        const double need = ConvertToBaseUnitQty(ds, item, unit, cell(ColQty, row), app.QtyPoint);
        if (ZQRound(MoneyValue(parts[1], app.QtyPoint) - need, app.QtyPoint) < 0)
            return refuse(ZQRes(QStringLiteral("LOT_NO_NOT_ENOUGH")).arg(lot, ZQRes("STOCK_NOT_ENOUGHLIST")), false);
        m_goods->SetShadowData(lot, ShLotNumber, row);
    }
    return true;
}

// A stored note that a later document used, or whose state forbids the work,
// is kept as it is. A note that cannot be read counts as used.
const char* ZQNoteForm::storedRefusal(CQDataSource& ds, const QString& no, ZQRoadWork work)
{
    const bool save = work == ZQRoadWork::Save, del = work == ZQRoadWork::Delete;
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT COALESCE(IsCancel, 0), COALESCE(IsConfirm, 0), COALESCE(%3, 0), BillBalance,"
                                " NetDebtAmount, %1 FROM %2 WHERE DocNo = ?")
                     .arg(m_kind.credit ? QStringLiteral("COALESCE(ReturnStatus, 0) + COALESCE(ReturnMoney, 0)") : QStringLiteral("0"),
                          QLatin1String(m_kind.header), QLatin1String(m_kind.side->usedColumn)),
                 {no})
        || rs.IsEOF())
        return "CANNOT_CANCEL";
    if (rs.GetFieldValueInt(1) == 1)
        return save ? "NOT_SAVE_ISCANCEL" : del ? "NOT_DELETE_ISCANCEL" : "MSG_CANNOT_CANCEL";
    if (rs.GetFieldValueInt(2) == 1)
        return save ? "NOT_SAVE_ISCONFIRM" : del ? "NOT_DELETE_ISCONFIRM" : "CANNOT_CANCEL";
    if (rs.GetFieldValueInt(3) != 0)
        return m_kind.side->usedKey;
    if (rs.GetFieldValueInt(6) == 0 && !sameAt(rs.GetFieldValueDouble(4), rs.GetFieldValueDouble(5), ZQApp().AmountPoint))
        return "NOT_EDIT_BILLBALANCE";
    return nullptr;
}

// --- the document road -----------------------------------------------------------------------------------

void ZQNoteForm::DocumentValues(ZQDocValues& v)
{
    CMyEspeciallyFormView::DocumentValues(v);
    v.docDate = storedDate(IDC_DOCDATE);
    v.partyCode = GetDlgItemText(IDC_ARCODE).trimmed();
    v.currencyCode = CurrencyCode;
    v.exchangeRate = ExchangeRate > 0 ? ExchangeRate : 1.0;
    v.departCode = GetDlgItemT<CBMergeEdit>(IDC_DEPART)->GetComboData();
    v.saleCode = SaleCode;
    v.projectCode = ProjectCode;
    v.description = MyDescription;
    v.taxGroup = BillGroup;
    v.lineLocations.clear();
    for (int row = 0; row < m_goods->GetRecordCount(); ++row)
        if (!m_goods->GetData(ColItem, row).trimmed().isEmpty())
            v.lineLocations << QStringList{m_goods->GetData(ColItem, row).trimmed(), ZQFormFields::LineCode(*m_goods, ColWH, row),
                                           ZQFormFields::LineCode(*m_goods, ColShelf, row)}
                                   .join(QLatin1Char('\t'));
    if (m_kind.credit)
        v.sourceNumbers = {goodsInvoices()};
    depositUsesForSave();
}

bool ZQNoteForm::OnCheckStored(ZQDocRoad& road)
{
    if (road.IsNew())
        return true;
    if (const char* refusal = storedRefusal(road.DataSource(), road.StoredNo(), road.Work())) {
        road.Refuse(ZQRes(refusal));
        return false;
    }
    return true;
}

bool ZQNoteForm::OnTakeBack(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    m_storedBills.clear();
    m_storedInvoices.clear();
    if (!m_kind.credit)
        return true;
    if (!reopenStoredDeposits(road))
        return false;
    bool ok = false;
    m_storedBills = NoteBills(ds, road.StoredNo(), &ok);
    if (!ok)
        return false;
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT DISTINCT InvoiceNo FROM %1 WHERE DocNo = ?").arg(QLatin1String(m_kind.lines)), {road.StoredNo()}))
        return false;
    for (; !rs.IsEOF(); rs.FetchRow())
        m_storedInvoices << rs.GetFieldValue(1).trimmed();
    return true;
}

bool ZQNoteForm::OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& f)
{
    CQDataSource& ds = road.DataSource();
    const QString sale = SaleCode;
    const bool credit = m_kind.credit, customer = m_kind.side->customer;
    const int returnStatus = credit && box(IDC_REDUCETAX) ? 1 : 0;
    const int returnMoney = credit && (box(IDC_NOREFRETURN) || RefundsMoney()) ? 1 : 0;
    f.AddFieldForSave(QStringLiteral("DocDate"), road.DocDate());
    f.AddFieldForSave(QStringLiteral("TaxType"), TaxType());
    f.AddFieldForSave(QStringLiteral("CauseType"), NoteType());
    f.AddFieldForSave(QLatin1String(m_kind.side->partyColumn), GetDlgItemText(IDC_ARCODE).trimmed());
    f.AddFieldForSave(QStringLiteral("TaxNo"), GetDlgItemText(IDC_TAXNO).trimmed());
    f.AddFieldForSave(QStringLiteral("DepartCode"), GetDlgItemT<CBMergeEdit>(IDC_DEPART)->GetComboData());
    if (customer) {
        f.AddFieldForSave(QStringLiteral("SaleCode"), sale);
        f.AddFieldForSave(QStringLiteral("UserGroup"),
                          OLEDBGetTableData(QStringLiteral("ZQSale"), QStringLiteral("Code"), QStringLiteral("UserGroup"), sale));
    }
    if (m_kind.headerBillType >= 0)
        f.AddFieldForSave(QStringLiteral("BillType"), m_kind.headerBillType);
    f.AddFieldForSave(QStringLiteral("TaxRate"), TaxRate, 4);
    f.AddFieldForSave(QStringLiteral("MyDescription"), MyDescription);
    f.AddFieldForSave(QStringLiteral("CurrencyCode"), CurrencyCode);
    f.AddFieldForSave(QLatin1String(m_kind.rateColumn), ExchangeRate > 0 ? ExchangeRate : 1.0, 9);
    f.AddFieldForSave(QStringLiteral("AllocateCode"), AllocateCode);
    f.AddFieldForSave(QStringLiteral("ProjectCode"), ProjectCode);
    f.AddFieldForSave(QStringLiteral("BillGroup"), BillGroup);
    f.AddFieldForSave(QStringLiteral("RecurName"), RecurName);
    f.AddFieldForSave(QStringLiteral("CauseCode"), CauseCode);
    f.AddFieldForSave(QStringLiteral("DiscountWord"), DiscountWord);
    const struct {
        const char* column;
        double value;
    } amounts[] = {{"DiscountAmount", DiscountAmount}, {"SumOldAmount", SumOldAmount},   {"SumTrueAmount", SumTrueAmount},
                   {"SumOfBeforeTax", SumOfBeforeTax}, {"SumOfTaxAmount", SumOfTaxAmount}, {"SumOfTotalTax", SumOfTotalTax},
                   {"SumOfExceptTax", SumOfExceptTax}, {"SumOfZeroTax", SumOfZeroTax},     {"NetDebtAmount", NetDebtAmount},
                   {"SumOfItemAmount", SumOfItemAmount}};
    for (const auto& a : amounts)
        f.AddFieldForSave(QString::fromLatin1(a.column), a.value, 4);
    // What is still open of the note: nothing when it lowered the invoices or was paid back.
    const double open = returnStatus == 1 || returnMoney == 1 ? 0.0 : NetDebtAmount;
    f.AddFieldForSave(QStringLiteral("BillBalance"), open, 4);
    f.AddFieldForSave(QStringLiteral("PayBillAmount"), open, 4);
    if (customer)
        f.AddFieldForSave(QStringLiteral("BillTemporary"), open, 4);
    if (credit) {
        f.AddFieldForSave(QStringLiteral("DueDate"), road.DocDate());
        if (customer) {
            f.AddFieldForSave(QStringLiteral("SaleAreaCode"), SaleAreaCode);
            f.AddFieldForSave(QStringLiteral("IsPos"), 0);
            f.AddFieldForSave(QStringLiteral("DebtLimitState"), box(IDC_LIMITBACK) ? 1 : 0);
            f.AddFieldForSave(QStringLiteral("ReturnCash"), RefundsMoney() ? 1 : 0);
        }
        // What was paid back, and how: the voucher reads these totals.
        if (m_kind.refundMoneyFrom >= 0) {
            const bool paid = RefundsMoney();
            for (const auto& [column, value] : refundTotals())
                f.AddFieldForSave(QLatin1String(column), paid ? *value : 0.0, 4);
        }
        f.AddFieldForSave(QStringLiteral("ReturnMoney"), returnMoney);
        f.AddFieldForSave(QStringLiteral("ReturnStatus"), returnStatus);
        f.AddFieldForSave(QStringLiteral("IsCNDeposit"), box(IDC_DEPOSITNOTE) ? 1 : 0);
    } else {
        f.AddFieldForSave(QStringLiteral("CreditDay"), MoneyValue(GetDlgItemText(IDC_CREDITDAY), 0), 0);
        const QString due = storedDate(IDC_DUEDATE);
        f.AddFieldForSave(QStringLiteral("DueDate"), due.isEmpty() ? road.DocDate() : due);
    }
    f.AddFieldForSave(QLatin1String(m_kind.side->usedColumn), 0);
    f.AddFieldForSave(QStringLiteral("GLFormat"), GLFormat.isEmpty() ? GetNoteGLFormat() : GLFormat);
    f.AddFieldForSave(QStringLiteral("GLTransData"), IsManualKey == 1 ? 1 : 0);
    f.AddFieldForSave(QStringLiteral("GLStartPosting"), 0);
    (void)ds;
    return true;
}

bool ZQNoteForm::OnWriteLines(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    const CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    const QString customer = GetDlgItemText(IDC_ARCODE).trimmed(), taxNo = GetDlgItemText(IDC_TAXNO).trimmed();
    const ZQNoteSide& side = *m_kind.side;
    const QString partyColumn = QLatin1String(side.partyColumn);
    const QString depart = GetDlgItemT<CBMergeEdit>(IDC_DEPART)->GetComboData();
    const QString userGroup = OLEDBGetTableData(QStringLiteral("ZQSale"), QStringLiteral("Code"), QStringLiteral("UserGroup"), SaleCode);
    const int type = NoteType();
    const bool credit = m_kind.credit;
    const QString invoices = QLatin1String(m_kind.invoices), noteColumn = QLatin1String(m_kind.noteColumn);
    const double rate = ExchangeRate > 0 ? ExchangeRate : 1.0;

    // The invoices the note corrects, rewritten under its number.
    if (!road.IsNew()
        && ds.Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(invoices, noteColumn), {road.StoredNo()}) < 0)
        return false;
    for (int r = 0; r < m_invoices->GetRecordCount(); ++r) {
        const QString no = m_invoices->GetData(InvNo, r).trimmed();
        if (no.isEmpty())
            continue;
        auto sh = [&](int s) { return MoneyValue(m_invoices->GetShadowData(s, r), digits); };
        ZQSideFields l;
        l.Add(noteColumn, road.DocNo());
        l.AddDate(QStringLiteral("DocDate"), road.DocDate());
        l.Add(partyColumn, customer);
        l.Add(QStringLiteral("ReturnStatus"), credit && box(IDC_REDUCETAX) ? 1 : 0);
        // Earlier readers of the supplier's notes know the note by CreditNoteNo.
        if (!side.customer && credit)
            l.Add(QStringLiteral("CreditNoteNo"), road.DocNo());
        if (credit) {
            l.Add(QStringLiteral("ReturnMoney"), box(IDC_NOREFRETURN) ? 1 : 0);
            l.Add(QStringLiteral("BillType"), m_invoices->GetShadowData(IvBillType, r).toInt());
        }
        l.Add(QStringLiteral("InvoiceNo"), no);
        l.Add(QStringLiteral("InvoiceDisc"), m_invoices->GetData(InvDiscount, r).trimmed());
        l.AddNumber(QStringLiteral("OldAmount"), invCell(InvOld, r));
        l.AddNumber(QStringLiteral("DiffAmount"), invCell(InvDiff, r));
        l.AddNumber(QStringLiteral("TrueAmount"), invCell(InvTrue, r));
        for (const auto& a : kInvoiceAmounts)
            if (a.shadow != IvHome2)
                l.AddNumber(QString::fromLatin1(a.column), MoneyValue(m_invoices->GetShadowData(a.shadow, r), a.shadow <= IvNewExchange ? 9 : digits));
        l.AddNumber(QStringLiteral("HomeAmount2"),
                    ZQRound(ZQRound(invCell(InvDiff, r) + sh(IvZeroTax) + sh(IvExceptTax), digits) * rate, digits));
        l.Add(QStringLiteral("IsCancel"), 0);
        l.Add(QStringLiteral("TransState"), 0);
        l.Add(QStringLiteral("LineNumber"), r);
        if (!l.Insert(ds, invoices))
            return false;
    }

    const int serverTime = GetServerTime(ds);
    LotList.clear();
    for (int row = 0; row < m_goods->GetRecordCount(); ++row) {
        const QString item = m_goods->GetData(ColItem, row).trimmed();
        if (item.isEmpty())
            continue;
        auto sh = [&](int s) { return m_goods->GetShadowData(s, row); };
        const double qty = cell(ColQty, row);
        const QString wh = ZQFormFields::LineCode(*m_goods, ColWH, row), shelf = ZQFormFields::LineCode(*m_goods, ColShelf, row),
                      unit = ZQFormFields::LineCode(*m_goods, ColUnit, row);
        // A price-only note (or a debit note of added debt) moves no goods.
        const bool movesGoods = credit ? type == 0 || type == 2 : type == 0;
        int stockProcess = sh(ShStockProcess).toInt();
        if (credit && stockProcess == 1)
            stockProcess = 2;
        QString invoice = m_goods->GetData(ColInvoice, row).trimmed();
        ZQSideFields l;
        l.Add(QStringLiteral("DocNo"), road.DocNo());
        l.Add(QStringLiteral("TaxNo"), taxNo);
        l.Add(QStringLiteral("TaxType"), TaxType());
        l.Add(QStringLiteral("CauseType"), type);
        l.AddDate(QStringLiteral("DocDate"), road.DocDate());
        l.Add(partyColumn, customer);
        if (side.customer) {
            l.Add(QStringLiteral("SaleCode"), SaleCode);
            l.Add(QStringLiteral("UserGroup"), userGroup);
        }
        l.Add(QStringLiteral("ItemCode"), item);
        l.Add(QStringLiteral("ItemName"), m_goods->GetData(ColName, row));
        l.Add(QStringLiteral("InvoiceNo"), invoice);
        l.Add(QStringLiteral("RefLineNumber"), sh(ShRefLine).toInt());
        l.Add(QStringLiteral("WHCode"), wh);
        l.Add(QStringLiteral("ShelfCode"), shelf);
        l.Add(QStringLiteral("UnitCode"), unit);
        l.AddNumber(QStringLiteral("TempQty"), qty);
        l.AddNumber(QStringLiteral("DiscQty"), movesGoods ? qty : 0.0);
        l.Add(QStringLiteral("StockProcess"), stockProcess);
        l.AddNumber(QStringLiteral("Price"), cell(ColPrice, row));
        l.Add(QStringLiteral("DiscountWord"), m_goods->GetData(ColDiscount, row).trimmed());
        l.AddNumber(QStringLiteral("DiscountAmount"), MoneyValue(sh(ShDiscountAmount), digits));
        l.AddNumber(QStringLiteral("Amount"), cell(ColAmount, row));
        l.AddNumber(QStringLiteral("NetAmount"), MoneyValue(sh(ShNetAmount), digits));
        l.AddNumber(QStringLiteral("HomeAmount"), MoneyValue(sh(ShHomeAmount), digits));
        l.AddNumber(QStringLiteral("BillQty"), MoneyValue(sh(ShBillQty), app.QtyPoint));
        l.Add(QStringLiteral("ItemType"), sh(ShItemType).toInt());
        l.Add(QStringLiteral("ExceptTax"), sh(ShExceptTax).toInt());
        l.AddNumber(QStringLiteral("OppositeQty"), MoneyValue(sh(ShOppQty), app.QtyPoint));
        for (const auto& t : kLineTexts)
            l.Add(QString::fromLatin1(t.column), sh(t.shadow));
        const QString lineDepart = sh(ShDepart).trimmed();
        l.Add(QStringLiteral("DepartCode"), lineDepart.isEmpty() ? depart : lineDepart);
        l.Add(QStringLiteral("CurrencyCode"), CurrencyCode);
        l.AddNumber(QStringLiteral("ExChangeRate"), rate);
        l.AddNumber(QStringLiteral("TaxRate"), TaxRate);
        if (credit) {
            l.AddDate(QStringLiteral("LotExpireDate"), sh(ShLotExpire));
            l.Add(QStringLiteral("LotMyDesc"), sh(ShLotDesc));
            if (side.customer)
                l.Add(QStringLiteral("IsPos"), 0);
        }
        double r1 = 1, r2 = 1;
        if (ItemInt(ds, item, "UnitType") == 1)
            GetPackingOrTaxRate(ds, item, unit, 1, QString(), r1, r2);
        l.AddNumber(QStringLiteral("PackingRate1"), r1 > 0 ? r1 : 1.0);
        l.AddNumber(QStringLiteral("PackingRate2"), r2 > 0 ? r2 : 1.0);
        const QString behind = sh(ShBehind).trimmed();
        l.Add(QStringLiteral("behindindex"), road.IsNew() || behind.isEmpty() ? serverTime : behind.toInt());
        l.Add(QStringLiteral("IsProcess"), road.IsNew() ? 0 : 1);
        l.Add(QStringLiteral("IsCancel"), 0);
        l.Add(QStringLiteral("TransState"), 0);
        l.Add(QStringLiteral("LineNumber"), row);
        if (!l.Insert(ds, QLatin1String(m_kind.lines)))
            return false;
        if (item != QLatin1String(".") && movesGoods && !EnsureItemPlace(ds, item, wh, shelf))
            return false;
        if (app.IsLotMode && !sh(ShLotScript).trimmed().isEmpty()) {
            if (GoodsLeave())
                AddLotLineAtLotCost(item, wh, shelf, sh(ShLotScript), movesGoods ? qty : 0.0, unit, row);
            else {
                // Goods a customer gives back go into their lot at their cost, not at the price credited.
                double value = MoneyValue(sh(ShHomeAmount), digits);
                if (m_kind.credit && movesGoods)
                    if (const double cost = Lots.ReturnValue(item, sh(ShRefDocNo), sh(ShRefLine).toInt(), unit, qty); cost >= 0)
                        value = cost;
                AddLotLine(item, wh, shelf, sh(ShLotScript), movesGoods ? qty : 0.0, unit, value, row);
            }
        }
    }
    // A note without a tax number keeps no output-tax line.
    if (taxNo.isEmpty())
        DetachTaxLines();
    return true;
}

bool ZQNoteForm::OnApply(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    const int digits = ZQApp().AmountPoint;
    const bool save = road.Work() == ZQRoadWork::Save;
    const QString no = save ? road.DocNo() : road.StoredNo();
    const QString invoices = QLatin1String(m_kind.invoices), noteColumn = QLatin1String(m_kind.noteColumn);
    switch (road.Work()) {
    case ZQRoadWork::Save:
        // The processing service is told of the saved note.
        if (ds.Execute(QStringLiteral("DELETE FROM processdoc WHERE DocNo = ? AND DocType = ?"), {no, m_kind.processDocType}) < 0
            || ds.Execute(QStringLiteral("INSERT INTO processdoc (DocNo, DocType) VALUES (?, ?)"), {no, m_kind.processDocType}) != 1)
            return false;
        break;
    case ZQRoadWork::Cancel:
        // A cancelled note is owed nothing, and its invoice lines count no more.
        if (ds.Execute(QStringLiteral("UPDATE %1 SET BillBalance = 0, PayBillAmount = 0%2 WHERE DocNo = ?")
                           .arg(QLatin1String(m_kind.header),
                                m_kind.side->customer ? QStringLiteral(", BillTemporary = 0") : QString()),
                       {no})
                != 1
            || ds.Execute(QStringLiteral("UPDATE %1 SET IsCancel = 1 WHERE %2 = ?").arg(invoices, noteColumn), {no}) < 0)
            return false;
        break;
    case ZQRoadWork::Delete:
        if (ds.Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(invoices, noteColumn), {no}) < 0)
            return false;
        break;
    }
    if (!m_kind.credit)
        return save ? m_kind.side->recountOwn(ds, m_kind.billType, no, digits) : true;
    // The bills the stored and the new version name, recounted from every live note line.
    QStringList bills = m_storedBills;
    if (save) {
        bool ok = false;
        bills += NoteBills(ds, no, &ok);
        if (!ok)
            return false;
    }
    if (!m_kind.side->recountBills(ds, bills, digits))
        return false;
    if (save && !m_kind.side->recountOwn(ds, m_kind.billType, no, digits))
        return false;
    // The invoices whose goods came back are costed again by the processing service.
    QStringList named = m_storedInvoices;
    if (save)
        named += goodsInvoices();
    named.removeDuplicates();
    for (const QString& inv : std::as_const(named))
        if (!inv.isEmpty() && inv != QLatin1String(".")
            && ds.Execute(QStringLiteral("UPDATE %1 SET IsProcess = 0 WHERE DocNo = ?").arg(QLatin1String(m_kind.side->invoiceLines)), {inv})
                < 0)
            return false;
    return true;
}

void ZQNoteForm::PleaseUpdateRecurName(const QString& name)
{
    if (CurrentKey().isEmpty())
        return;
    DataSource().Execute(QStringLiteral("UPDATE %1 SET RecurName = ? WHERE DocNo = ?").arg(QLatin1String(m_kind.header)),
                         {name, CurrentKey()});
}

// --- loading ---------------------------------------------------------------------------------------------

void ZQNoteForm::OnLoadData(CQRowset& rs)
{
    OnClearData();
    const CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    const QString no = rs.GetFieldValue("DocNo");
    if (no.isEmpty())
        return;
    m_filling = true;
    const bool pattern = IsRecallMode();
    if (!pattern) {
        m_number->SetData(no);
        m_number->SetDuplicate(0);
        GetDlgItemT<CBMergeEdit>(IDC_DOCDATE)->SetDate(rs.GetFieldValue("DocDate"));
    }
    GetDlgItemT<CBMergeEdit>(m_kind.noteTypeId)->SetComboData(qBound(0, rs.GetFieldValueInt(QStringLiteral("CauseType")),
                                                                      int(m_kind.noteTypes.size()) - 1));
    const bool customerSide = m_kind.side->customer;
    const QString customer = rs.GetFieldValue(m_kind.side->partyColumn);
    SetDlgItemText(IDC_ARCODE, customer);
    SetDlgItemText(IDC_ARNAME, GetMasterName(QLatin1String(m_kind.side->partyTable), customer));
    GetDlgItemT<CBMergeEdit>(IDC_TAXTYPE)->SetComboData(qBound(0, rs.GetFieldValueInt(QStringLiteral("TaxType")), 2));
    GetDlgItemT<CBMergeEdit>(IDC_DEPART)->SetComboData(rs.GetFieldValue("DepartCode"));
    MyDescription = rs.GetFieldValue("MyDescription");
    ProjectCode = rs.GetFieldValue("ProjectCode");
    AllocateCode = rs.GetFieldValue("AllocateCode");
    SaleCode = rs.GetFieldValue("SaleCode");
    BillGroup = rs.GetFieldValue("BillGroup");
    CurrencyCode = rs.GetFieldValue("CurrencyCode");
    CauseCode = rs.GetFieldValue("CauseCode");
    DiscountWord = rs.GetFieldValue("DiscountWord");
    TaxRate = CustomerTaxRate = rs.GetFieldValueDouble(QStringLiteral("TaxRate"));
    ExchangeRate = rs.GetFieldValueDouble(QLatin1String(m_kind.rateColumn));
    auto d = [&](const char* c) { return rs.GetFieldValueDouble(QString::fromLatin1(c), digits); };
    DiscountAmount = d("DiscountAmount");
    SumOldAmount = d("SumOldAmount");
    SumTrueAmount = d("SumTrueAmount");
    SumOfBeforeTax = d("SumOfBeforeTax");
    SumOfTaxAmount = d("SumOfTaxAmount");
    SumOfTotalTax = d("SumOfTotalTax");
    SumOfExceptTax = d("SumOfExceptTax");
    SumOfZeroTax = d("SumOfZeroTax");
    NetDebtAmount = d("NetDebtAmount");
    SumOfItemAmount = d("SumOfItemAmount");
    GLFormat = rs.GetFieldValue("GLFormat");
    IsManualKey = rs.GetFieldValueInt(QStringLiteral("GLTransData")) == 1 ? 1 : 0;
    if (m_kind.credit) {
        if (customerSide) {
            SaleAreaCode = rs.GetFieldValue("SaleAreaCode");
            setBox(IDC_LIMITBACK, rs.GetFieldValueInt(QStringLiteral("DebtLimitState")) == 1);
        }
        setBox(IDC_NOREFRETURN, rs.GetFieldValueInt(QStringLiteral("ReturnMoney")) == 1);
        setBox(IDC_REDUCETAX, rs.GetFieldValueInt(QStringLiteral("ReturnStatus")) == 1);
        setBox(IDC_DEPOSITNOTE, rs.GetFieldValueInt(QStringLiteral("IsCNDeposit")) == 1);
        // A note paid back in money shows its box ticked and the boxes it rules out out of reach.
        if (m_kind.refundMoneyFrom >= 0) {
            const bool cash = rs.GetFieldValueInt(QStringLiteral("ReturnCash")) == 1;
            setBox(IDC_CASHREFUND, cash);
            EnableControl(IDC_CASHREFUND, true);
            if (cash) {
                setBox(IDC_NOREFRETURN, true);
                for (int id : {IDC_REDUCETAX, IDC_LIMITBACK, IDC_DEPOSITNOTE})
                    setBox(id, false);
                for (int id : {IDC_NOREFRETURN, IDC_REDUCETAX, IDC_LIMITBACK, IDC_DEPOSITNOTE})
                    EnableControl(id, false);
            }
            if (cash && !pattern)
                for (const auto& [column, value] : refundTotals())
                    *value = d(column);
        }
        // A box ticked keeps its opposite out of reach, as a click does.
        if (!customerSide) {
            EnableControl(IDC_REDUCETAX, !box(IDC_NOREFRETURN) && !box(IDC_DEPOSITNOTE));
            EnableControl(IDC_NOREFRETURN, !box(IDC_REDUCETAX));
        }
    } else {
        SetDlgItemText(IDC_CREDITDAY, rs.GetFieldValue("CreditDay"));
        GetDlgItemT<CBMergeEdit>(IDC_DUEDATE)->SetDate(rs.GetFieldValue("DueDate"));
    }
    if (!pattern) {
        RecurName = rs.GetFieldValue("RecurName");
        LoadedConfirm = rs.GetFieldValueInt(QStringLiteral("IsConfirm"));
        LoadedCancel = rs.GetFieldValueInt(QStringLiteral("IsCancel"));
        LoadedPayBillStatus = rs.GetFieldValueInt(QLatin1String(m_kind.side->usedColumn));
        LoadedBillBalance = d("BillBalance");
        LoadedNet = NetDebtAmount;
        if (m_kind.credit) {
            LoadedReturnStatus = rs.GetFieldValueInt(QStringLiteral("ReturnStatus"));
            LoadedReturnMoney = rs.GetFieldValueInt(QStringLiteral("ReturnMoney"));
        }
    }
    loadInvoices(no);
    loadGoods(no);
    applyCellKinds();
    if (!pattern) {
        if (customerSide) {
            LoadOutputTaxLines(m_kind.taxFrom, no, m_kind.taxSource);
            LoadARWTaxList(m_kind.taxFrom, no);
        } else {
            LoadInputTaxLines(m_kind.taxFrom, no, m_kind.taxSource);
            LoadAPWTaxList(m_kind.taxFrom, no);
        }
        LoadSerialTrans(m_kind.serialKind, no);
        LoadLotLines(m_kind.serialKind, no);
        loadLotsOut();
        if (RefundsMoney())
            LoadPayMoneyList(m_kind.refundMoneyFrom, no);
        LoadGLTrans(no, m_kind.glGroup);
        QString taxNo, taxDate;
        double before = 0, tax = 0;
        GetFirstTaxLine(before, tax, taxNo, taxDate);
        SetDlgItemText(IDC_TAXNO, taxNo.isEmpty() ? rs.GetFieldValue("TaxNo") : taxNo);
        GetDlgItemT<CBMergeEdit>(IDC_TAXDATE)->SetDate(taxDate.isEmpty() ? rs.GetFieldValue("DocDate") : taxDate);
        ShowDocStatus(LoadedConfirm, LoadedCancel, LoadedBillBalance);
    }
    m_filling = false;
    showTotals();
    if (!pattern)
        remindStockKey();
    GotoDlgCtrl(IDC_DOCNO);
}

// A note whose goods leave stock points the clerk to the Home key that checks the
// stock at the note's date: the supplier's return note when it is dated another
// day than today, the customer's debit note when it is dated today.
void ZQNoteForm::remindStockKey()
{
    const ZQDocSettings settings = ZQAppDocSettings();
    if (!GoodsLeave() || ZQApp().ItemWarehouseRestriction == 0 || settings.isNoStockReword != 0 || NoteType() == 1)
        return;
    bool goods = false;
    for (int row = 0; row < m_goods->GetRecordCount() && !goods; ++row)
        goods = !m_goods->GetData(ColItem, row).trimmed().isEmpty();
    const bool today = ZQDocDateToDb(GetDlgItemText(IDC_DOCDATE), settings.christianYear) == ZQDbDate(QDate::currentDate());
    if (goods && today == m_kind.side->customer)
        ZQUi().MessageBox(this, ZQRes("BUTTON_HOME"), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
}

void ZQNoteForm::loadInvoices(const QString& no)
{
    const int digits = ZQApp().AmountPoint;
    CQRowset l(DataSource());
    if (!l.Open(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY RowOrder").arg(QLatin1String(m_kind.invoices),
                                                                                     QLatin1String(m_kind.noteColumn)),
                {no}))
        return;
    for (; !l.IsEOF(); l.FetchRow()) {
        const int r = m_invoices->GetRecordCount();
        m_invoices->AppendRow();
        m_invoices->SetData(l.GetFieldValue("InvoiceNo"), InvNo, r);
        m_invoices->SetData(l.GetFieldValue("InvoiceDisc"), InvDiscount, r);
        m_invoices->SetData(MoneyType(l.GetFieldValueDouble(QStringLiteral("OldAmount")), digits), InvOld, r);
        m_invoices->SetData(MoneyType(l.GetFieldValueDouble(QStringLiteral("DiffAmount")), digits), InvDiff, r);
        m_invoices->SetData(MoneyType(l.GetFieldValueDouble(QStringLiteral("TrueAmount")), digits), InvTrue, r);
        m_invoices->SetShadowData(l.GetFieldValue("RowOrder"), IvRowOrder, r);
        for (const auto& a : kInvoiceAmounts)
            m_invoices->SetShadowData(MoneyType(l.GetFieldValueDouble(QLatin1String(a.column)), a.shadow <= IvNewExchange ? 9 : digits),
                                      a.shadow, r);
        m_invoices->SetShadowData(m_kind.credit ? l.GetFieldValue("BillType") : QStringLiteral("0"), IvBillType, r);
    }
    loadBillBalances(no);
    m_invoices->Redraw();
}

void ZQNoteForm::loadGoods(const QString& no)
{
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    CQRowset l(ds);
    int transState = 0;
    {
        // A save that did not finish left no current lines: the lines as they were are offered.
        CQRowset c(ds);
        if (c.Open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DocNo = ? AND TransState = 0").arg(QLatin1String(m_kind.lines)), {no})
            && !c.IsEOF() && c.GetFieldValueInt(1) == 0
            && c.Open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DocNo = ? AND TransState = 1").arg(QLatin1String(m_kind.lines)), {no})
            && !c.IsEOF() && c.GetFieldValueInt(1) > 0
            && ZQUi().MessageBox(this, ZQRes("CANNOT_SAVEDETAIL_WANT_OLDITEM"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES)
            transState = 1;
    }
    if (!l.Open(QStringLiteral("SELECT * FROM %1 WHERE DocNo = ? AND TransState = ? ORDER BY LineNumber").arg(QLatin1String(m_kind.lines)),
                {no, transState}))
        return;
    for (; !l.IsEOF(); l.FetchRow()) {
        const int row = m_goods->GetRecordCount();
        m_goods->AppendRow();
        const QString item = l.GetFieldValue("ItemCode");
        QString word = l.GetFieldValue("DiscountWord");
        if (word == QLatin1String("0"))
            word.clear();
        m_goods->SetData(item, ColItem, row);
        m_goods->SetData(item == QLatin1String(".") ? l.GetFieldValue("MyDescription") : l.GetFieldValue("ItemName"), ColName, row);
        m_goods->SetData(l.GetFieldValue("InvoiceNo"), ColInvoice, row);
        m_goods->SetData(l.GetFieldValue("WHCode"), ColWH, row);
        m_goods->SetData(l.GetFieldValue("ShelfCode"), ColShelf, row);
        m_goods->SetData(l.GetFieldValue("UnitCode"), ColUnit, row);
        m_goods->SetData(MoneyType(l.GetFieldValueDouble(QStringLiteral("TempQty")), app.QtyPoint), ColQty, row);
        m_goods->SetData(MoneyType(l.GetFieldValueDouble(QStringLiteral("Price")), app.PricePoint), ColPrice, row);
        m_goods->SetData(word, ColDiscount, row);
        m_goods->SetData(MoneyType(l.GetFieldValueDouble(QStringLiteral("Amount")), app.AmountPoint), ColAmount, row);
        for (const auto& t : kLineTexts)
            m_goods->SetShadowData(l.GetFieldValue(t.column), t.shadow, row);
        m_goods->SetShadowData(l.GetFieldValue("RowOrder"), ShRowOrder, row);
        m_goods->SetShadowData(l.GetFieldValue("ItemType"), ShItemType, row);
        m_goods->SetShadowData(l.GetFieldValue("OppositeQty"), ShOppQty, row);
        m_goods->SetShadowData(l.GetFieldValue("ExceptTax"), ShExceptTax, row);
        m_goods->SetShadowData(MoneyType(l.GetFieldValueDouble(QStringLiteral("NetAmount")), app.AmountPoint), ShNetAmount, row);
        m_goods->SetShadowData(MoneyType(l.GetFieldValueDouble(QStringLiteral("HomeAmount")), app.AmountPoint), ShHomeAmount, row);
        m_goods->SetShadowData(MoneyType(l.GetFieldValueDouble(QStringLiteral("BillQty")), app.QtyPoint), ShBillQty, row);
        m_goods->SetShadowData(l.GetFieldValue("InvoiceNo"), ShRefDocNo, row);
        m_goods->SetShadowData(l.GetFieldValue("DepartCode"), ShDepart, row);
        m_goods->SetShadowData(l.GetFieldValue("CurrencyCode"), ShCurrency, row);
        m_goods->SetShadowData(MoneyType(l.GetFieldValueDouble(QStringLiteral("ExChangeRate")), 9), ShExchange, row);
        // The credit note stores a price line's code 1 as 2; the screen shows the note type again.
        const int process = l.GetFieldValueInt(QStringLiteral("StockProcess"));
        m_goods->SetShadowData(QString::number(m_kind.credit && process == 2 ? 1 : process), ShStockProcess, row);
        m_goods->SetShadowData(l.GetFieldValue("DiscountAmount"), ShDiscountAmount, row);
        m_goods->SetShadowData(l.GetFieldValue("LineNumber"), ShLineNumber, row);
        m_goods->SetShadowData(l.GetFieldValue("RefLineNumber"), ShRefLine, row);
        if (m_kind.credit) {
            m_goods->SetShadowData(l.GetFieldValue("LotExpireDate"), ShLotExpire, row);
            m_goods->SetShadowData(l.GetFieldValue("LotMyDesc"), ShLotDesc, row);
        }
        m_goods->SetShadowData(l.GetFieldValue("WHCode"), ShOldWH, row);
        m_goods->SetShadowData(l.GetFieldValue("ShelfCode"), ShOldShelf, row);
        m_goods->SetShadowData(l.GetFieldValue("behindindex"), ShBehind, row);
        m_goods->SetShadowData(item, ShOldItem, row);
        // The line's lot: coming back, the lot it was stored with.
        if (!GoodsLeave() && !l.GetFieldValue("LotNumber").trimmed().isEmpty())
            m_goods->SetShadowData(QStringList{l.GetFieldValue("LotNumber").trimmed(), l.GetFieldValue("LotExpireDate"),
                                               l.GetFieldValue("LotMyDesc"), QString::number(row)}
                                       .join(QLatin1Char('\t')),
                                   ShLotScript, row);
    }
    // The invoice line each line was taken from gives its price and unit, the limits of a change.
    const ZQNoteSide& side = *m_kind.side;
    for (int row = 0; row < m_goods->GetRecordCount(); ++row) {
        if (!takenFromInvoice(row))
            continue;
        CQRowset v(ds);
        if (v.Open(QStringLiteral("SELECT Price, UnitCode FROM %1 v WHERE DocNo = ? AND LineNumber = ? AND TransState = 0")
                       .arg(QLatin1String(side.InvoiceLineSource())),
                   {m_goods->GetShadowData(ShRefDocNo, row).trimmed(), m_goods->GetShadowData(ShRefLine, row).toInt()})
            && !v.IsEOF()) {
            m_goods->SetShadowData(MoneyType(v.GetFieldValueDouble(1), app.PricePoint), ShOldPrice, row);
            m_goods->SetShadowData(v.GetFieldValue(2).trimmed(), ShOldUnit, row);
        }
    }
    m_goods->Redraw();
}

void ZQNoteForm::loadLotsOut()
{
    // Goods sent out: the lot each line took, where it lay, and how much at what cost, as the lot dialog gives them.
    if (!GoodsLeave())
        return;
    for (const _LOTITEM_LIST& lot : std::as_const(LotList)) {
        const int row = lot.BillLineNumber;
        if (row < 0 || row >= m_goods->GetRecordCount() || lot.LotNumber.isEmpty())
            continue;
        const double cost = lot.LotQty != 0 ? lot.CostOfLot / lot.LotQty : 0;
        m_goods->SetShadowData(QStringList{lot.LotNumber, QString::number(lot.LotQty, 'f', 6), QString::number(cost, 'f', 6),
                                           QString::number(row)}
                                   .join(QLatin1Char('\t')),
                               ShLotScript, row);
        // The lot records keep no place: the lot lay where the line took it from.
        if (!lot.WHCode.isEmpty()) {
            m_goods->SetShadowData(lot.WHCode, ShOldWH, row);
            m_goods->SetShadowData(lot.ShelfCode, ShOldShelf, row);
        }
    }
}

QStringList ZQNoteForm::NoteBills(CQDataSource& ds, const QString& noteNo, bool* ok) const
{
    QStringList out;
    CQRowset rs(ds);
    const bool opened = rs.Open(QStringLiteral("SELECT DISTINCT BillType, InvoiceNo FROM %1 WHERE %2 = ?")
                                    .arg(QLatin1String(m_kind.invoices), QLatin1String(m_kind.noteColumn)),
                                {noteNo});
    if (ok)
        *ok = opened;
    for (; opened && !rs.IsEOF(); rs.FetchRow())
        if (!rs.GetFieldValue(2).trimmed().isEmpty())
            out << QStringLiteral("%1\t%2").arg(rs.GetFieldValueInt(1)).arg(rs.GetFieldValue(2).trimmed());
    return out;
}

bool ZQNoteForm::GoodsLeave() const { return m_kind.credit != m_kind.side->customer; }

int ZQNoteForm::ItemInt(CQDataSource& ds, const QString& item, const char* column)
{
    CQRowset rs(ds);
    return !item.isEmpty() && rs.Open(QStringLiteral("SELECT %1 FROM ZQItem WHERE Code = ?").arg(QLatin1String(column)), {item})
            && !rs.IsEOF()
        ? rs.GetFieldValueInt(1)
        : 0;
}

bool ZQNoteForm::EnsureItemPlace(CQDataSource& ds, const QString& item, const QString& wh, const QString& shelf)
{
    return HasItemWarehouseShelf(ds, item, wh, shelf)
        || ds.Execute(QStringLiteral("INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode, isexport) VALUES (?, ?, ?, 0)"),
                      {item, wh, shelf})
        == 1;
}
