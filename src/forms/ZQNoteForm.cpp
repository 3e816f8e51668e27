#include "ZQNoteForm.h"
#include "ZQNoteFormColumns.h"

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
#include "ZQStockEngine.h"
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
#include <QLineEdit>
#include <QToolButton>
#include <cmath>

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
    "InvoiceLine",  "TypedUnit"};
static_assert(std::size(kGoodsShadows) == F::ShTypedUnit + 1, "one name for every hidden goods column");

const ColumnDef kInvoiceColumns[] = {
    {"DOCNO", 140, GRID_PICK},       {"ODL_DISCOUNT", 120, GRID_TEXT_LOCKED}, {"OLD_AMOUNT", 120, GRID_AMOUNT},
    {"DIFF_AMOUNT_SUMVAT", 120, GRID_AMOUNT}, {"TRUE_AMOUNT", 120, GRID_NUMBER_FLAG},
};
const char* const kInvoiceShadows[] = {"RowOrder",  "InvExchangeRate", "NewExchangeRate", "HomeAmount1",   "HomeAmount2",
                                       "ExchangeProfit", "BillType",   "SumOfItemAmount", "DiscountAmount", "ZeroTaxAmount",
                                       "ExceptTaxAmount", "BillBalance", "CreditNoteAmount", "DepositVat"};
static_assert(std::size(kInvoiceShadows) == F::IvDepositVat + 1, "one name for every hidden invoice column");

} // namespace

using namespace ZQNoteColumns;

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
    // The tax numbers the company gives its customers are used once; a
    // supplier's note is claimed once for that supplier.
    d.Number(IDC_DOCNO).Dated(IDC_DOCDATE).TaxNumber(IDC_TAXNO)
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
    // The supplier's tax invoice number can be drawn by the tax-number format, where its plain field was laid.
    if (!m_kind.side->customer)
        m_taxNumber = ZQFormFields::RunningNumberInPlace(this, *this, lay, IDC_TAXNO, [this] { numberLeft(IDC_TAXNO); });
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
    if (m_taxNumber) {
        m_taxNumber->OnInit(this, 1016);
        m_taxNumber->SetRunningDate(ZQFormFields::NumberingDate());
        m_taxNumber->SetOption(ds, QLatin1String(m_kind.header), TransConfig().taxFormat,
                               ZQTransConfig::Codes(TransConfig().taxGroups), QStringLiteral("TaxNo"));
        // The tax number is the one on the supplier's own document when its receipts are kept apart.
        m_taxNumber->Button()->setEnabled(!ReceiptInvoice());
    }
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
        const char* key = c == InvNo && debit                ? (customer ? "INVOICE_NO" : ReceiptInvoice() ? "PO_DOCNO_IR" : "PO_DOCNO")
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
    LoadedVatWaited = false;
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

bool ZQNoteForm::ReceiptInvoice() const { return !m_kind.side->customer && ZQApp().IsReceiptInvoice == 1; }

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

void ZQNoteForm::refuseInvoice(const QString& no, const QString& item)
{
    // A bill the year end cleared is no longer there to give goods back
    // against: the clerk is told so and how the goods come back instead.
    if (const QString opened = m_kind.side->customer ? ZQStockClearedAt(DataSource(), no, item) : QString(); !opened.isEmpty()) {
        ZQFormFields::Refuse(this, *this, ZQRes(QStringLiteral("NOTE_BILL_CLEARED_AT_YEAR_END")).arg(no.trimmed(), XDateToShow(opened)));
        return;
    }
    // So is one of services (or of goods this line does not hold): the year
    // end keeps each bill it cleared, and the note is told to name none.
    if (CQDataSource& ds = DataSource(); m_kind.side->customer && !no.trimmed().isEmpty()
                                         && ds.Dialect().TableExists(ds, QStringLiteral("ZQArClearedBill"))) {
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT MAX(OpenDate) FROM ZQArClearedBill WHERE DocNo = ? AND ArCode = ?"),
                    {no.trimmed(), GetDlgItemText(IDC_ARCODE).trimmed()})
            && !rs.IsEOF() && !rs.GetFieldValue(1).trimmed().isEmpty()) {
            ZQFormFields::Refuse(this, *this,
                                 ZQRes(QStringLiteral("NOTE_SERVICES_BILL_CLEARED_AT_YEAR_END")).arg(no.trimmed(), XDateToShow(rs.GetFieldValue(1).trimmed())));
            return;
        }
    }
    // A bill brought forward when the books were opened is no invoice: a
    // note that lowers it takes it from the list of those bills, and the
    // clerk who typed its number is told so.
    if (const ZQNoteSide& side = *m_kind.side; m_kind.credit && item.isEmpty() && side.broughtForward && !no.trimmed().isEmpty()) {
        CQRowset rs(DataSource());
        if (rs.Open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DocNo = ? AND %2 = ? AND COALESCE(IsCancel, 0) = 0")
                        .arg(QLatin1String(side.broughtForward), QLatin1String(side.partyColumn)),
                    {no.trimmed(), GetDlgItemText(IDC_ARCODE).trimmed()})
            && !rs.IsEOF() && rs.GetFieldValueInt(1) > 0) {
            ZQFormFields::Refuse(this, *this, ZQRes(QStringLiteral("NOTE_PICK_BROUGHT_FORWARD")).arg(no.trimmed()));
            return;
        }
    }
    refuseKey(m_kind.side->invoiceNotFoundKey);
}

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
            FollowTaxType();
            refreshDepositLines();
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
    case IDC_TAXNO: numberLeft(id); break;
    case IDC_TAXDATE: SyncTaxLine(); break;
    case IDC_DOCDATE: OnDocDateKillFocus(); break;
    case IDC_TAXRATE:
        TaxRate = ZQFormFields::Number(*this, IDC_TAXRATE);
        refreshDepositLines();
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

void ZQNoteForm::FollowTaxType()
{
    // A zero-rated note has no VAT; otherwise an empty rate takes the customer's or the default.
    if (TaxType() == 2)
        TaxRate = 0;
    else if (TaxRate <= 0)
        TaxRate = CustomerTaxRate >= 0 ? CustomerTaxRate : ZQApp().TaxRate;
}

void ZQNoteForm::numberLeft(int id)
{
    const QString no = GetDlgItemText(id);
    if (no.size() > 20) {
        refuseKey(id == IDC_DOCNO ? "DOCNO_MORE_LENG" : "TAXNO_MORE_LENG");
        SetDlgItemText(id, no.left(20));
    }
    if (id == IDC_TAXNO) {
        // The tax invoice's date follows the note's on a debit note and on a supplier's notes.
        if ((!m_kind.credit || !m_kind.side->customer) && !GetDlgItemText(IDC_TAXNO).trimmed().isEmpty())
            GetDlgItemT<CBMergeEdit>(IDC_TAXDATE)->SetDate(GetDlgItemT<CBMergeEdit>(IDC_DOCDATE)->GetDate());
        // The VAT added on top of a deposit given back comes with the note's tax number only.
        refreshDepositLines();
        SpreadGoodsToInvoices();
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
    TakeCardTaxType(IDC_TAXTYPE, tax, code);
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
    bool held = false;
    for (int row = 0; row < m_goods->GetRecordCount(); ++row) {
        m_goods->SetShadowData(type, ShStockProcess, row);
        // Made a price corrected, a line typed with a part of its invoice line
        // counts the whole of it, and the clerk is told.
        if (const QString said = holdPriceCorrectedQty(row); !said.isEmpty()) {
            CalcLineAmount(row);
            SetStatusBarText(said);
            held = true;
        }
    }
    if (held)
        SpreadGoodsToInvoices();
    applyCellKinds();
    GLFormat = GetNoteGLFormat();
}

// Which cells of the goods lines the clerk types, by note type: goods back
// (quantity and price), a price corrected (price and discount), damaged goods
// (quantity). A supplier's note leaves quantity, price and discount open to
// every type: its lines follow the supplier's own note; but where the goods
// receipts are kept apart its lines follow the receipts they name: goods sent
// back or added keep their price and discount, a price changed keeps the
// quantity, and only the company's unlock setting leaves the goods' quantity,
// or the changed price, to the clerk.
void ZQNoteForm::applyCellKinds()
{
    if (ReceiptInvoice()) {
        const bool goods = NoteType() == 0, open = ZQApp().IsReceiptLineUnlock == 1;
        m_goods->SetColStyle(ColQty, goods && open ? GRID_NUMBER : GRID_NUMBER_LOCKED);
        m_goods->SetColStyle(ColPrice, !goods && open ? GRID_NUMBER : GRID_NUMBER_LOCKED);
        m_goods->SetColStyle(ColDiscount, goods ? GRID_TEXT_LOCKED : GRID_TEXT);
        m_goods->SetColStyle(ColAmount, GRID_NUMBER_LOCKED);
        return;
    }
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
        if (on && debtLeftWithNothingInItsPlace()) {
            setBox(IDC_NOREFRETURN, false);
            refuseKey("NOTE_DEBT_LEFT_NOTHING_IN_ITS_PLACE", IDC_NOREFRETURN);
            break;
        }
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
    // A deposit note gives deposits back: one left with nothing on it (its
    // deposit refused in the cell) would be stored as a success and take a number.
    if (CreditsDeposits() && ZQRound(NetDebtAmount, app.AmountPoint) <= 0)
        return refuseKey("CANNOT_SAVE_NOT_SUMDETAIL");
    // A note that lowers its invoices lowers none below nothing, whatever the
    // order it was typed in (the amount before the box was ticked passed the
    // cell's check). A stored note that lowered them already is left to the
    // cell: the balances it shows are after it.
    if (m_kind.credit && box(IDC_REDUCETAX) && !CreditsDeposits() && (IsNewRecord() || LoadedReturnStatus == 0))
        for (int r = 0; r < m_invoices->GetRecordCount(); ++r) {
            const QString inv = m_invoices->GetData(InvNo, r).trimmed();
            const double balance = MoneyValue(m_invoices->GetShadowData(IvBalance, r), app.AmountPoint);
            if (inv.isEmpty() || inv == QLatin1String(".") || ZQRound(invCell(InvDiff, r) - balance, app.AmountPoint) <= 0)
                continue;
            PutCursorOnCell(*m_invoices, InvDiff, r);
            return ZQFormFields::Refuse(this, *this,
                                        ZQRes("INCORRECT_CREDITNOTE2")
                                            .arg(MoneyType(invCell(InvDiff, r), app.AmountPoint), MoneyType(balance, app.AmountPoint)));
        }
    // A note taken off its invoices lowers what they owe, which the partner's
    // account keeps at their own rates. An invoice (a supplier's bill) at
    // another rate is lowered on the account at its own rate, the note booking
    // the difference as an exchange gain or loss; any other bill at another
    // rate would leave the difference on the account with nothing owing it.
    if (m_kind.credit && box(IDC_REDUCETAX) && app.IsMultiCurrency == 1 && ExchangeRate > 0)
        for (int r = 0; r < m_invoices->GetRecordCount(); ++r) {
            const QString inv = m_invoices->GetData(InvNo, r).trimmed();
            const double rate = MoneyValue(m_invoices->GetShadowData(IvExchange, r), 9);
            if (inv.isEmpty() || inv == QLatin1String(".") || rate <= 0 || std::fabs(rate - ExchangeRate) < 5e-10
                || lowersAtItsOwnRate(r))
                continue;
            return ZQFormFields::Refuse(this, *this, ZQRes("NOTE_REDUCES_AT_INVOICE_RATE").arg(inv, ZQFormFields::RateText(rate)));
        }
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
    // A tax number another document holds the save finds under its lock (declared).
    if (!GetDlgItemText(IDC_TAXNO).trimmed().isEmpty() && storedDate(IDC_TAXDATE).isEmpty())
        return refuseKey("CHECK_TAXDATE", IDC_TAXDATE);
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
    // No line takes a quantity below nothing, nor does the note move its
    // partner by an amount below nothing: its voucher would book none of it.
    for (int row = 0; row < m_goods->GetRecordCount(); ++row) {
        const QString item = m_goods->GetData(ColItem, row).trimmed();
        if (item.isEmpty() || item == QLatin1String(".") || ZQRound(cell(ColQty, row), app.QtyPoint) >= 0)
            continue;
        PutCursorOnCell(*m_goods, ColQty, row);
        return ZQFormFields::Refuse(this, *this,
                                    ZQRes("NOTE_LINE_QTY_BELOW_NOTHING").arg(row + 1).arg(item, MoneyType(cell(ColQty, row), app.QtyPoint)));
    }
    if (ZQRound(NetDebtAmount, app.AmountPoint) < 0)
        return ZQFormFields::Refuse(this, *this, ZQRes("NOTE_AMOUNT_BELOW_NOTHING").arg(MoneyType(NetDebtAmount, app.AmountPoint)));
    for (int row = 0; row < m_goods->GetRecordCount(); ++row) {
        const QString item = m_goods->GetData(ColItem, row).trimmed();
        const int kind = m_goods->GetShadowData(ShItemType, row).toInt();
        if (item.isEmpty() || item == QLatin1String(".") || kind == 1 || kind == 7)
            continue;
        for (const auto& [col, key] : {std::pair{int(ColWH), "NOT_SET_WHCODE"}, std::pair{int(ColShelf), "NOT_SET_SHELFCODE"},
                                       std::pair{int(ColUnit), "NOT_SET_UNITCODE"}})
            if (ZQFormFields::LineCode(*m_goods, col, row).isEmpty()) {
                PutCursorOnCell(*m_goods, col, row);
                return ZQFormFields::Refuse(this, *this, QStringLiteral("%1%2  %3  ").arg(ZQRes("NOT_SAVE_FORMITEM"), ZQRes(key), item));
            }
    }
    if (!depositsFitTaxInvoice() || !depositsCarryNoGoods() || !goodsWithinInvoices() || !goodsSerialsReady() || !goodsLotsReady())
        return 0;
    if (GoodsLeave() && app.ItemWarehouseRestriction == 2 && NoteType() == 0 && !stockCoversGoods())
        return 0;
    if (GLFormat.isEmpty())
        GLFormat = GetNoteGLFormat();
    if (!setsOffGoodsAccount())
        return 0;
    if (debtLeftWithNothingInItsPlace())
        return refuseKey("NOTE_DEBT_LEFT_NOTHING_IN_ITS_PLACE", IDC_NOREFRETURN);
    if (IsNewRecord() && !ZQFormFields::NumberIsFree(this, *this, *m_number, docNo, IsControlEnabled(IDC_DOCNO) ? IDC_DOCNO : IDC_ARCODE))
        return 0;
    SyncTaxLine();
    if (!taxRecordKept() || !depositsGivenBackAnswered())
        return 0;
    // The home amounts of the invoice lines at the note's rate (HomeAmount2);
    // a line lowering a bill booked at another rate takes the bill's share at
    // the bill's own rate off the partner (HomeAmount1, worked out again from
    // what the bill owes when the note is written), the difference being the
    // note's exchange gain or loss (ExchangeProfit). A rate or exchange profit
    // typed in a line's exchange dialog is not used: the status line names
    // the lines it was typed for.
    QStringList typedOver;
    for (int r = 0; r < m_invoices->GetRecordCount(); ++r) {
        const QString no = m_invoices->GetData(InvNo, r).trimmed();
        if (no.isEmpty())
            continue;
        const double typedRate = MoneyValue(m_invoices->GetShadowData(IvNewExchange, r), 9);
        const double typedProfit = MoneyValue(m_invoices->GetShadowData(IvProfit, r), app.AmountPoint);
        const double diff = invCell(InvDiff, r);
        const InvoiceLineHome h = invoiceLineHome(r, diff);
        // A profit the note worked out itself (stored, or of a bill at another
        // rate) may differ by a unit from the share it comes to when written.
        if ((typedRate > 0 && !sameAt(typedRate, h.noteRate, 9))
            || (!sameAt(typedProfit, 0, app.AmountPoint) && (!h.atBillRate || std::fabs(typedProfit - (h.home1 - h.home2)) > 0.011)))
            typedOver << no;
        setInvoiceLineHome(r, h);
    }
    m_rateNotice = typedOver.isEmpty() ? QString()
                                       : ZQRes(QStringLiteral("NOTE_ROWS_AT_NOTE_RATE"))
                                             .arg(typedOver.join(QStringLiteral(", ")),
                                                  ZQFormFields::RateText(app.IsMultiCurrency == 1 && ExchangeRate > 0 ? ExchangeRate : 1));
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
            PutCursorOnCell(*m_goods, ColItem, row);
            ZQFormFields::Refuse(this, *this, QStringLiteral("%1 %2 %3 %4").arg(ZQRes("ITEMCODE"), ZQRes("LIST_AT")).arg(row + 1).arg(ZQRes(missing)));
            EditGoodsSerials(row);
            return false;
        }
        // Numbers that came back into stock and moved on since keep the note's place.
        if (!GoodsLeave() && !IsNewRecord()
            && IsLineSerialElsewhere(item, key, m_goods->GetShadowData(ShOldWH, row).trimmed(), m_goods->GetShadowData(ShOldShelf, row).trimmed())) {
            PutCursorOnCell(*m_goods, ColItem, row);
            return refuseKey("CANNOT_EDIT_SERIALWH");
        }
    }
    return true;
}

bool ZQNoteForm::programChoosesLot(const QString& item)
{
    if (!GoodsLeave() && !m_kind.credit)
        return false;
    RefreshSideContext();
    return Lots.ChoosesLot(item);
}

QStringList ZQNoteForm::invoiceLots(int row)
{
    // More goods sent on a customer's invoice leave no lot its sale brought in.
    const QString invoice = m_goods->GetShadowData(ShRefDocNo, row).trimmed();
    if (invoice.isEmpty() || m_kind.side->customer)
        return {};
    RefreshSideContext();
    return Lots.LotsBroughtBy(invoice, m_goods->GetData(ColItem, row).trimmed(), m_goods->GetShadowData(ShRefLine, row).toInt());
}

QString ZQNoteForm::goodsSupplier()
{
    return m_kind.side->customer ? QString() : GetDlgItemText(IDC_ARCODE).trimmed();
}

bool ZQNoteForm::goodsLotsReady()
{
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    if (!app.IsLotMode)
        return true;
    // Goods sent back to a supplier, or more goods sent to a customer, naming
    // no lot where the program chooses: the lots at each line's place must
    // hold them.
    QList<ZQSideLots::Need> needs;
    for (int row = 0; NoteType() == 0 && GoodsLeave() && row < m_goods->GetRecordCount(); ++row) {
        const QString item = m_goods->GetData(ColItem, row).trimmed();
        if (item.isEmpty() || item == QLatin1String(".") || ItemInt(ds, item, "StockType") == 1 || !programChoosesLot(item))
            continue;
        const QStringList parts = m_goods->GetShadowData(ShLotScript, row).split(QLatin1Char('\t'));
        const QString lot = parts.size() == 4 ? parts[0].trimmed() : QString();
        QString unit = ZQFormFields::LineCode(*m_goods, ColUnit, row);
        needs << ZQSideLots::Need{row, item, ZQFormFields::LineCode(*m_goods, ColWH, row), ZQFormFields::LineCode(*m_goods, ColShelf, row),
                                  ConvertToBaseUnitQty(ds, item, unit, cell(ColQty, row), app.QtyPoint), !lot.isEmpty(), lot,
                                  invoiceLots(row), goodsSupplier()};
    }
    if (!RefuseUncoveredLots(needs, m_kind.serialKind, [this](int r) { m_goods->Select(ColItem, r); }))
        return false;
    for (int row = 0; row < m_goods->GetRecordCount(); ++row) {
        const QString item = m_goods->GetData(ColItem, row).trimmed();
        if (item.isEmpty() || item == QLatin1String(".") || ItemInt(ds, item, "StockType") == 1 || ItemInt(ds, item, "CostType") != 1)
            continue;
        if (!MovesGoods()) {
            // A line that moves no goods moves no lot and names none.
            m_goods->SetShadowData(QString(), ShLotScript, row);
            m_goods->SetShadowData(QString(), ShLotNumber, row);
            m_goods->SetShadowData(QString(), ShLotExpire, row);
            m_goods->SetShadowData(QString(), ShLotDesc, row);
            continue;
        }
        const QStringList parts = m_goods->GetShadowData(ShLotScript, row).split(QLatin1Char('\t'));
        if ((parts.size() != 4 || parts[0].trimmed().isEmpty()) && programChoosesLot(item)) {
            m_goods->SetShadowData(QString(), ShLotNumber, row); // the save chooses
            continue;
        }
        auto lineText = [&](const QString& tail) {
            return QStringLiteral("%1 %2 %3 %4 %5").arg(ZQRes("ITEMCODE"), item, ZQRes("LIST_AT")).arg(row + 1).arg(tail);
        };
        auto refuse = [&](const QString& text, bool reopen) {
            PutCursorOnCell(*m_goods, ColItem, row);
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
    // What each bill the note lowers owed before it.
    QHash<QString, double> owedBefore;
    if (credit && box(IDC_REDUCETAX) && !owedBeforeNote(ds, owedBefore))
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
        if (owedBefore.contains(no))
            l.AddNumber(QStringLiteral("BillBalance"), owedBefore.value(no));
        l.AddNumber(QStringLiteral("DiffAmount"), invCell(InvDiff, r));
        l.AddNumber(QStringLiteral("TrueAmount"), invCell(InvTrue, r));
        // A bill at another rate: its share at its own rate of what it owes now.
        if (const InvoiceLineHome h = invoiceLineHome(r, invCell(InvDiff, r), owedBefore.value(no, -1)); h.atBillRate)
            setInvoiceLineHome(r, h);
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
        const bool movesGoods = MovesGoods();
        int stockProcess = sh(ShStockProcess).toInt();
        if (credit && stockProcess == 1)
            stockProcess = 2;
        // Lines that follow the receipts they name move as the note's kind says, whatever a line held.
        if (ReceiptInvoice())
            stockProcess = type;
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
        l.AddNumber(QStringLiteral("NetAmount"), lineAfterInvoiceDiscount(row, MoneyValue(sh(ShNetAmount), digits), ShNetAmount));
        l.AddNumber(QStringLiteral("HomeAmount"), lineAfterInvoiceDiscount(row, MoneyValue(sh(ShHomeAmount), digits), ShHomeAmount));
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
        if (app.IsLotMode && movesGoods && (!sh(ShLotScript).trimmed().isEmpty() || programChoosesLot(item))) {
            if (GoodsLeave()) {
                AddLotLineAtLotCost(item, wh, shelf, sh(ShLotScript), movesGoods ? qty : 0.0, unit, row);
                Lots.PreferLots(row, invoiceLots(row), goodsSupplier());
            } else if (const QStringList parts = sh(ShLotScript).split(QLatin1Char('\t'));
                       m_kind.credit && movesGoods && (parts.size() != 4 || parts[0].trimmed().isEmpty())) {
                // Naming no lot, they go back into the lots their sale took, at what those cost it.
                RefreshSideContext();
                Lots.AddReturnLotLines(item, wh, shelf, sh(ShRefDocNo), sh(ShRefLine).toInt(), qty, unit, row,
                                       road.IsNew() ? road.DocNo() : road.StoredNo());
            } else {
                // Goods a customer gives back go into their lot at their cost, not at the price credited.
                double value = lineAfterInvoiceDiscount(row, MoneyValue(sh(ShHomeAmount), digits), ShHomeAmount);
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

bool ZQNoteForm::MovesGoods() const
{
    const int type = NoteType();
    return m_kind.credit ? type == 0 || type == 2 : type == 0;
}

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
