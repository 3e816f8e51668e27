#include "CARFrmZQReceipt1View.h"

#include "CBComboPopup.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CDlgMultiCurrency.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQDialogOptions.h"
#include "ZQFormFields.h"
#include "ZQMoney.h"
#include "ZQPeriodGuard.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QCheckBox>
#include <QCursor>
#include <QDate>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>

ZQ_REGISTER_VIEW(CARFrmZQReceipt1View);

namespace {

QString res(const char* key) { return ZQRes(QString::fromLatin1(key)); }

using R = CARFrmZQReceipt1View;

const char* const kHidden[] = {"RowOrder",       "RefNo",         "InvExchangeRate", "NewExchangeRate", "HomeAmount1",
                               "HomeAmount2",    "ExchangeProfit", "strCurrencyCode", "strRefType",      "LimitReturn",
                               "Descript",       "strBillBalance", "strInstalmentNo", "arcode"};

int digits() { return ZQApp().AmountPoint; }

} // namespace

// Which open documents of a kind a receipt or write-off may settle: a condition
// on its table. A supplier's invoice is complete and not waiting for its goods.
QString CARFrmZQReceipt1View::openCondition(int billType, bool throughNote) const
{
    // A supplier's bill on a billing note is settled through the note.
    const QString billed = Kind().customers() || throughNote ? QString() : QStringLiteral(" AND COALESCE(StatementState, 0) = 0");
    switch (billType) {
    case kArInvoice:
        return (Kind().customers() ? QStringLiteral("COALESCE(PosStatus, 0) = 0")
                                   : QStringLiteral("COALESCE(GRIRBillStatus, 0) <> 1 AND IsCompleteSave = 1"))
            + QStringLiteral(" AND BillBalance > 0 AND COALESCE(IsCancel, 0) = 0") + billed;
    case kArBroughtForward: return QStringLiteral("BillBalance > 0") + billed;
    case kArCreditNote:
        return QStringLiteral("BillBalance > 0 AND COALESCE(IsCancel, 0) = 0 AND COALESCE(ReturnStatus, 0) = 0"
                              " AND COALESCE(ReturnMoney, 0) = 0")
            + billed;
    case kArDebitNote:
    case kArOtherDebt: return QStringLiteral("BillBalance > 0 AND COALESCE(IsCancel, 0) = 0") + billed;
    case kArDeposit: return QStringLiteral("BillBalance > 0 AND COALESCE(IsCancel, 0) = 0");
    default: return QString();
    }
}

namespace {

// The header fields: control id, kind, label key, row, column.
using K = ZQFormFields::FieldKind;
const std::vector<ZQFormFields::FieldPlace> kFields = {
    {R::IDC_DOCNO, K::Number, "DOCNO", 0, 0},          {R::IDC_DOCDATE, K::Edit, "PAY_DAY", 0, 2},
    {R::IDC_ARCODE, K::Edit, "ARCODE", 1, 0},          {R::IDC_ARNAME, K::Display, nullptr, 1, 2},
    {R::IDC_SALECODE, K::Edit, "Sale_Code", 2, 0},     {R::IDC_DEPART, K::Edit, "DEPART_CODE", 2, 2},
    {R::IDC_PROJECT, K::Edit, "PROJECT", 3, 0},        {R::IDC_ALLOCATE, K::Edit, "ALLOCATECODE", 3, 2},
    {R::IDC_BILLGROUP, K::Edit, "BILLGROUP", 4, 0},    {R::IDC_CURRENCY, K::Edit, "CURRENCY_CODE", 4, 2},
    {R::IDC_EXCHANGERATE, K::Edit, "EXCHANGE_RATE", 5, 0}, {R::IDC_BATHTOTAL, K::Edit, "BATH_TOTAL", 5, 2},
    {R::IDC_REMARK, K::Edit, "REMARK", 7, 0},          {R::IDC_PROFIT, K::Edit, "EXCHANGE_PROFIT", 7, 2},
    {R::IDC_TOTAL, K::Edit, "TOTALAMOUNT", 8, 0},      {R::IDC_DISCOUNT, K::Edit, "DISCOUNTAMOUNT", 8, 2},
    {R::IDC_RECEIPT, K::Edit, "RECEIPTAMOUNT", 9, 2},
};

const struct {
    int id;
    const char* table;
} kCombos[] = {{R::IDC_SALECODE, "ZQSale"},   {R::IDC_DEPART, "ZQDepartment"}, {R::IDC_PROJECT, "ZQProject"},
               {R::IDC_ALLOCATE, "ZQAllocate"}, {R::IDC_CURRENCY, "ZQCurrency"}};

} // namespace

const std::vector<ZQFormFields::FieldPlace>& CARFrmZQReceipt1View::fields() const
{
    return m_setup.fields ? *m_setup.fields : kFields;
}

CARFrmZQReceipt1View::CARFrmZQReceipt1View()
    : CARFrmZQReceipt1View(Setup{&kZQReceipt, IDD, "50009$บันทึกรับชำระหนี้", "ArReceipt1Config", "ArReceipt1_HELP", "PAY_DAY",
                                 "RECEIPTAMOUNT"})
{
}

CARFrmZQReceipt1View::CARFrmZQReceipt1View(const Setup& setup)
    : CARReceivableFormView(setup.templateId, *setup.kind, setup.title, setup.configKey, setup.helpKey), m_setup(setup)
{
    std::vector<ZQFormFields::FieldPlace> fields = setup.fields ? *setup.fields : kFields;
    for (ZQFormFields::FieldPlace& f : fields) {
        if (f.id == IDC_DOCDATE)
            f.label = setup.dateLabel;
        else if (f.id == IDC_RECEIPT)
            f.label = setup.netLabel;
        // A write-off in a foreign currency keeps its rate, but shows none of it.
        else if (!KeepsMoney() && (f.id == IDC_CURRENCY || f.id == IDC_EXCHANGERATE || f.id == IDC_DISCOUNT))
            f.kind = K::Hidden, f.label = nullptr;
    }
    QGridLayout* lay = LayOutFields(fields, 6, [this](CBMergeEdit* field, int code) { onField(field, code); });
    auto* only = RegisterControlT(IDC_ONLYINVOICE, new QCheckBox(res("ONLY_INVOICE"), this));
    auto* print = RegisterControlT(IDC_PRINTINVOICE, new QCheckBox(res("PRINT_INVOICE"), this));
    lay->addWidget(only, 9, 0);
    lay->addWidget(print, 9, 1);
    only->setVisible(KeepsMoney());
    print->setVisible(KeepsMoney());
    connect(only, &QCheckBox::clicked, this, [only, print] {
        print->setEnabled(only->isChecked());
        if (!only->isChecked())
            print->setChecked(false);
    });
}

void CARFrmZQReceipt1View::OnInitialUpdate()
{
    CMyEspeciallyFormView::OnInitialUpdate();
    CQDataSource* ds = &DataSource();
    const CZQSWinApp& app = ZQApp();
    InitNumber(1024);
    GetDlgItemT<CBMergeEdit>(IDC_DOCDATE)->InitialDate(1200);
    for (const auto& c : kCombos)
        if (auto* combo = GetDlgItemT<CBMergeEdit>(c.id))
            combo->InitialComboTable(0, ds, QStringLiteral("SELECT Code, Name FROM %1 ORDER BY Code").arg(QLatin1String(c.table)));
    GetDlgItemT<CBMergeEdit>(IDC_ARCODE)->InitialLink(1029, ds, QLatin1String(Kind().partnerTable), QStringLiteral("Code"),
                                                       QStringLiteral("Name1"));
    for (int id : {IDC_BATHTOTAL, IDC_TOTAL, IDC_DISCOUNT, IDC_RECEIPT, IDC_PROFIT})
        GetDlgItemT<CBMergeEdit>(id)->InitialNumber(0, app.AmountPoint);
    GetDlgItemT<CBMergeEdit>(IDC_EXCHANGERATE)->InitialNumber(1339, 9);
    const bool multi = app.IsMultiCurrency != 0;
    for (int id : {IDC_EXCHANGERATE, IDC_PROFIT, IDC_CURRENCY, IDC_TOTAL})
        GetDlgItem(id)->setEnabled(multi);
    GetDlgItem(IDC_BATHTOTAL)->setEnabled(false);
    QStringList hidden;
    for (const char* h : kHidden)
        hidden << QLatin1String(h);
    SetUpBillGrid(hidden, 0xF3F3F8, [this](int code, int col, int row) { onGrid(code, col, row); });
    for (const auto& [column, key] : {std::pair{"DepartCode", "DEPARTCODE"}, std::pair{"AllocateCode", "ALLOCATE_CODE"},
                                      std::pair{"ProjectCode", "PROJECT_CODE"}, std::pair{"MyDescription", "REMARK"},
                                      std::pair{"BillGroup", "DOCGROUP"}, std::pair{"SaleCode", "SALE_CODE"}})
        if (Kind().customers() || QLatin1String(column) != QLatin1String("SaleCode"))
            AddCanEditField(QLatin1String(column), res(key), 1);
    OnClearData();
    IsPeriodClosed(*ds, storedDate(), true); // a warning only
    OnBeginNewRecord();
}

// --- small helpers ---------------------------------------------------------------------------------

double CARFrmZQReceipt1View::amount(int id) const { return ZQFormFields::Number(*this, id); }

void CARFrmZQReceipt1View::setAmount(int id, double value) { ZQFormFields::SetNumber(*this, id, ZQRound(value, digits())); }

QString CARFrmZQReceipt1View::storedDate() const { return ZQFormFields::StoredDate(*this, IDC_DOCDATE); }

QString CARFrmZQReceipt1View::kindLabel(int billType) const
{
    if (billType == kArDeposit)
        return res("EARNEST_AR");
    return billType >= 0 && billType < int(std::size(m_setup.kindKeys)) ? res(m_setup.kindKeys[billType]) : QString();
}

// --- record state ----------------------------------------------------------------------------------

void CARFrmZQReceipt1View::OnClearData()
{
    CMyEspeciallyFormView::OnClearData();
    ClearFields(fields(), IDC_DOCDATE, IDC_ARCODE);
    m_confirmed = m_cancelled = 0;
    for (int id : {IDC_ONLYINVOICE, IDC_PRINTINVOICE})
        if (auto* c = GetDlgItemT<QCheckBox>(id))
            c->setChecked(false);
    if (auto* c = GetDlgItem(IDC_PRINTINVOICE))
        c->setEnabled(false);
    IsManualKey = 0;
    GLFormat = GetDefaultGLFormat(DataSource(), Kind().formatGroup);
    GotoDlgCtrl(IDC_DOCNO);
}

void CARFrmZQReceipt1View::OnLoadData(CQRowset& rs)
{
    OnClearData();
    const QString no = LoadHeader(rs, IDC_DOCDATE, IDC_ARCODE, IDC_ARNAME);
    if (no.isEmpty())
        return;
    const int dg = digits();
    for (const auto& [id, column] : {std::pair{IDC_SALECODE, "SaleCode"}, std::pair{IDC_DEPART, "DepartCode"},
                                     std::pair{IDC_PROJECT, "ProjectCode"}, std::pair{IDC_ALLOCATE, "AllocateCode"},
                                     std::pair{IDC_CURRENCY, "CurrencyCode"}})
        if (auto* combo = GetDlgItemT<CBMergeEdit>(id))
            combo->SetComboData(rs.GetFieldValue(column).trimmed());
    SetDlgItemText(IDC_BILLGROUP, rs.GetFieldValue("BillGroup").trimmed());
    SetDlgItemText(IDC_REMARK, rs.GetFieldValue("MyDescription"));
    GetDlgItemT<CBMergeEdit>(IDC_EXCHANGERATE)->SetData(rs.GetFieldValueDouble(QStringLiteral("ExchangeRate")));
    for (const auto& [id, column] : {std::pair{IDC_TOTAL, "TotalAmount"}, std::pair{IDC_DISCOUNT, "DiscountAmount"},
                                     std::pair{IDC_RECEIPT, "NetAmount"}, std::pair{IDC_PROFIT, "ExchangeProfit"},
                                     std::pair{IDC_BATHTOTAL, "SumHomeAmount2"}})
        setAmount(id, rs.GetFieldValueDouble(QLatin1String(column)));
    GetDlgItemT<QCheckBox>(IDC_ONLYINVOICE)->setChecked(KeepsMoney() && rs.GetFieldValueInt(QStringLiteral("PayServiceOnly")) == 1);
    GetDlgItemT<QCheckBox>(IDC_PRINTINVOICE)->setChecked(KeepsMoney() && rs.GetFieldValueInt(QStringLiteral("PrintItemOfBill")) == 1);
    GetDlgItem(IDC_PRINTINVOICE)->setEnabled(GetDlgItemT<QCheckBox>(IDC_ONLYINVOICE)->isChecked());
    const QString format = rs.GetFieldValue("GLFormat").trimmed();
    if (!format.isEmpty())
        GLFormat = format;
    m_confirmed = rs.GetFieldValueInt(QStringLiteral("IsConfirm")) == 1 ? 1 : 0;
    m_cancelled = rs.GetFieldValueInt(QStringLiteral("IsCancel")) == 1 ? 1 : 0;
    ShowDocStatus(m_confirmed, m_cancelled, 1.0);

    // A cancelled receipt's lines are kept apart.
    CQRowset n(DataSource());
    const bool live = n.Open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DocNo = ?").arg(QLatin1String(Kind().lines)), {no})
        && !n.IsEOF()
        && n.GetFieldValueInt(1) > 0;
    const QString table = live || !Kind().keptLines ? QLatin1String(Kind().lines) : QLatin1String(Kind().keptLines);
    // The write-off's lines give back no credit of their own; a supplier's
    // line names the billing note it came through.
    const ZQDialect& dialect = DataSource().Dialect();
    const bool limits = dialect.ColumnExists(DataSource(), table, QStringLiteral("DebtLimitReturn"));
    const bool refs = dialect.ColumnExists(DataSource(), table, QStringLiteral("RefNo"));
    CQRowset lines(DataSource());
    if (lines.Open(QStringLiteral("SELECT InvoiceNo, InvoiceDate, MyDescription, InvBalance, PayAmount, BillType, RowOrder,"
                                  " %5, InvExchangeRate, NewExchangeRate, HomeAmount1, HomeAmount2, ExchangeProfit,"
                                  " InvCurrency, %6, %3, %4 FROM %1 WHERE DocNo = ?%2 ORDER BY LineNumber")
                       .arg(table, live ? QStringLiteral(" AND TransState = 0") : QString(),
                            limits ? QStringLiteral("DebtLimitReturn, DebtLimitRetDesc") : QStringLiteral("PayAmount, ''"),
                            QLatin1String(Kind().partnerColumn), refs ? QStringLiteral("RefNo") : QStringLiteral("PayBillNo"),
                            refs ? QStringLiteral("RefType") : QStringLiteral("-1")),
                   {no}))
        for (int row = 0; !lines.IsEOF(); lines.FetchRow(), ++row) {
            ShowBillRow(lines, row);
            m_grid->SetShadowData(QString::number(lines.GetFieldValueInt(15)), HidRefType, row);
            m_grid->SetShadowData(MoneyType(lines.GetFieldValueDouble(16), dg), HidLimitReturn, row);
            m_grid->SetShadowData(lines.GetFieldValue(17), HidLimitDesc, row);
            m_grid->SetShadowData(lines.GetFieldValue(18).trimmed(), HidArCode, row);
            m_grid->AppendRow();
        }
    if (KeepsMoney()) {
        LoadOutputTaxLines(Kind().saveFrom, no, Kind().source);
        LoadARWTaxList(Kind().saveFrom, no);
        LoadRecMoneyList(Kind().saveFrom, no);
    }
    LoadGLTrans(no, Kind().source);
    // The totals as stored; the money and withholding totals follow the loaded lists.
    for (auto& [total, column] : {std::pair{&SumCashAmount, "SumCashAmount"}, std::pair{&SumChqAmount, "SumChqAmount"},
                                  std::pair{&SumCreditAmount, "SumCreditAmount"}, std::pair{&ChargeAmount, "ChargeAmount"},
                                  std::pair{&SumBankAmount, "SumBankAmount"}, std::pair{&SumOfWTax, "SumOfWTax"},
                                  std::pair{&ChangeAmount, "ChangeAmount"}, std::pair{&ExcessAmount1, "ExcessAmount1"},
                                  std::pair{&ExcessAmount2, "ExcessAmount2"}, std::pair{&OtherIncome, "OtherIncome"},
                                  std::pair{&OtherExpense, "OtherExpense"}})
        *total = rs.GetFieldValueDouble(QLatin1String(column));
    GetDlgItem(IDC_ARCODE)->setEnabled(false);
    m_grid->Redraw();
    GotoDlgCtrl(IDC_DOCNO);
}

// --- the lines -------------------------------------------------------------------------------------

QStringList CARFrmZQReceipt1View::numbersOnGrid(int skipRow) const
{
    QStringList out;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row)
        if (row != skipRow && !m_grid->GetData(ColDocNo, row).trimmed().isEmpty())
            out << m_grid->GetData(ColDocNo, row).trimmed() + QLatin1Char(',') + m_grid->GetData(ColKind, row).trimmed();
    return out;
}

bool CARFrmZQReceipt1View::fillFromDocument(int row, int billType, const QString& docNo, const QStringList& exclude,
                                            const QString& note)
{
    const QString table = Kind().billTable(billType);
    if (table.isEmpty() || exclude.contains(docNo + QLatin1Char(',') + QString::number(billType)))
        return false;
    // A document kept in the home currency has no rate of its own.
    const bool rated = billType != kArDeposit && DataSource().Dialect().ColumnExists(DataSource(), table, QStringLiteral("ExchangeRate"));
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT DocNo, DocDate, BillBalance, %1, %2 FROM %3 WHERE %5 = ? AND DocNo = ? AND %4")
                     .arg(rated ? QStringLiteral("ExchangeRate") : QStringLiteral("1.0"),
                          rated ? QStringLiteral("CurrencyCode") : QStringLiteral("''"), table, openCondition(billType, !note.isEmpty()),
                          QLatin1String(Kind().partnerColumn)),
                 {Code(IDC_ARCODE), docNo})
        || rs.IsEOF())
        return false;
    FillBillRow(rs, row, billType, kindLabel(billType));
    for (int hid : {int(HidLimitDesc), int(HidBillBalance)})
        m_grid->SetShadowData(QString(), hid, row);
    m_grid->SetShadowData(QStringLiteral("-1"), HidRefType, row);
    m_grid->SetShadowData(m_grid->GetData(ColBalance, row), HidLimitReturn, row);
    RecalcLineHomeAmounts(row);
    return true;
}

int CARFrmZQReceipt1View::FillLineFromDocNo(int row)
{
    if (m_loading)
        return 1;
    if (Code(IDC_ARCODE).isEmpty()) {
        Refuse(QLatin1String(m_setup.partnerFirstKey), IDC_ARCODE);
        return 0;
    }
    const QString typed = m_grid->GetData(ColDocNo, row).trimmed();
    const QStringList exclude = numbersOnGrid(row);
    m_grid->SetData(QString(), ColDocNo, row);
    bool found = false;
    for (int kind : m_setup.typedKinds)
        if ((found = fillFromDocument(row, kind, typed, exclude)))
            break;
    if (!found)
        ZQUi().MessageBox(this, res(m_setup.notFoundKey), ZQUiCaption(), MB_OK | MB_ICONSTOP);
    RecalcTotals();
    return found ? 1 : 0;
}

void CARFrmZQReceipt1View::ClearLineCells(int row) { ClearBillRow(row); }

void CARFrmZQReceipt1View::RecalcLineHomeAmounts(int row) { RecalcBillRowHome(row, true); }

void CARFrmZQReceipt1View::RecalcTotals()
{
    SumBillRows(IDC_BATHTOTAL, IDC_PROFIT);
    RecalcReceiptAmounts();
}

void CARFrmZQReceipt1View::RecalcReceiptAmounts()
{
    RecalcHeaderTotal(IDC_BATHTOTAL, IDC_EXCHANGERATE, IDC_CURRENCY, IDC_TOTAL, IDC_DISCOUNT, IDC_RECEIPT);
}

void CARFrmZQReceipt1View::CheckLineAmount(int row)
{
    const int dg = digits();
    const QString refType = m_grid->GetShadowData(HidRefType, row);
    const bool limited = refType == QLatin1String("0") || refType == QLatin1String("1");
    const double limit = MoneyValue(limited ? m_grid->GetShadowData(HidBillBalance, row) : m_grid->GetData(ColBalance, row), dg);
    const double paid = MoneyValue(m_grid->GetData(ColPay, row), dg);
    if (ZQRound(paid - limit, dg) > 0) {
        const QString from = refType == QLatin1String("0") ? res("FROM_BILL") : refType == QLatin1String("1") ? res("FROM_STATEMENT") : QString();
        ZQUi().MessageBox(this, res("DATA_INCORRECT_INSERT_NEWPAY") + QLatin1Char(' ') + from + QLatin1Char('\n') + MoneyType(limit, dg),
                          ZQUiCaption(), MB_OK | MB_ICONSTOP);
        m_grid->SetData(MoneyType(limit, dg), ColPay, row);
        m_grid->Select(ColDesc, row);
    }
    m_grid->SetShadowData(m_grid->GetData(ColPay, row), HidLimitReturn, row);
    RecalcLineHomeAmounts(row);
    RecalcTotals();
}

int CARFrmZQReceipt1View::LoadOpenDocuments(int entry)
{
    // After the kinds of the pop-up, the deposits a receipt may use.
    const bool deposits = KeepsMoney() && entry == int(m_setup.loaders.size());
    if (entry < 0 || (entry >= int(m_setup.loaders.size()) && !deposits))
        return 0;
    const Loader loader = deposits ? Loader{"EARNEST_AR", kArDeposit, nullptr} : m_setup.loaders[size_t(entry)];
    if (loader.billType == kBillingNoteLines)
        return loadBillingNoteLines();
    const QString table = Kind().billTable(loader.billType);
    if (table.isEmpty() || Code(IDC_ARCODE).isEmpty())
        return 0;
    QString condition = openCondition(loader.billType);
    if (loader.condition)
        condition += QStringLiteral(" AND ") + QLatin1String(loader.condition);
    const QStringList numbers = OpenDocuments(table, condition, Code(IDC_ARCODE));
    int added = 0;
    ++m_loading;
    for (const QString& no : std::as_const(numbers)) {
        const int row = m_grid->GetRecordCount();
        if (fillFromDocument(row, loader.billType, no, numbersOnGrid(-1))) {
            m_grid->AppendRow();
            ++added;
        }
    }
    --m_loading;
    RecalcTotals();
    m_grid->Redraw();
    return added;
}

int CARFrmZQReceipt1View::loadBillingNoteLines()
{
    const QString partner = Code(IDC_ARCODE);
    if (!Kind().noteHeader || partner.isEmpty())
        return 0;
    // A note already on the grid is not offered again.
    QStringList held;
    for (int r = 0; r < m_grid->GetRecordCount(); ++r)
        if (!m_grid->GetShadowData(HidRefNo, r).trimmed().isEmpty())
            held << m_grid->GetShadowData(HidRefNo, r).trimmed();
    CQRowset notes(DataSource());
    if (!notes.Open(QStringLiteral("SELECT DocNo, DocDate FROM %1 WHERE %2 = ? AND COALESCE(BillStatus, 0) = 0"
                                   " AND COALESCE(IsCancel, 0) = 0 AND IsCompleteSave = 1 ORDER BY DocDate, DocNo")
                        .arg(QLatin1String(Kind().noteHeader), QLatin1String(Kind().partnerColumn)),
                    {partner}))
        return 0;
    QList<QPair<QString, QString>> chosen;
    for (; !notes.IsEOF(); notes.FetchRow())
        if (!held.contains(notes.GetFieldValue(1).trimmed()))
            chosen.append({notes.GetFieldValue(1).trimmed(), notes.GetFieldValue(2)});
    notes.Close();
    const int dg = digits();
    int added = 0;
    ++m_loading;
    for (const auto& [note, noteDate] : std::as_const(chosen)) {
        CQRowset lines(DataSource());
        if (!lines.Open(QStringLiteral("SELECT InvoiceNo, BillType, PayBalance FROM %1 WHERE DocNo = ? AND TransState = 0"
                                       " AND COALESCE(IsCancel, 0) = 0 AND PayBalance > 0 ORDER BY LineNumber")
                            .arg(QLatin1String(Kind().noteLines)),
                        {note}))
            continue;
        for (; !lines.IsEOF(); lines.FetchRow()) {
            const int row = m_grid->GetRecordCount();
            if (!fillFromDocument(row, lines.GetFieldValueInt(2), lines.GetFieldValue(1).trimmed(), numbersOnGrid(-1), note))
                continue;
            // What the note left of the bill, and no more than the bill has left.
            const double left = std::min(lines.GetFieldValueDouble(3), MoneyValue(m_grid->GetData(ColBalance, row), dg));
            m_grid->SetData(noteDate, ColDate, row);
            m_grid->SetData(res("STATEMENT"), ColDesc, row);
            m_grid->SetData(MoneyType(left, dg), ColBalance, row);
            m_grid->SetData(MoneyType(left, dg), ColPay, row);
            m_grid->SetShadowData(note, HidRefNo, row);
            m_grid->SetShadowData(MoneyType(left, dg), HidLimitReturn, row);
            RecalcLineHomeAmounts(row);
            m_grid->AppendRow();
            ++added;
        }
    }
    --m_loading;
    RecalcTotals();
    m_grid->Redraw();
    return added;
}

void CARFrmZQReceipt1View::showLoaderMenu()
{
    if (m_number->GetData().trimmed().isEmpty()) {
        Refuse(QStringLiteral("INSERT_DOCNO_BEFORE_DETAIL"), IDC_DOCNO);
        return;
    }
    if (Code(IDC_ARCODE).isEmpty()) {
        Refuse(QLatin1String(m_setup.partnerFirstKey), IDC_ARCODE);
        return;
    }
    // The write-off takes no special deposits.
    QStringList texts;
    for (const Loader& l : m_setup.loaders)
        texts << res(l.key);
    if (KeepsMoney())
        texts << res("EARNEST_AR");
    const int chosen = AskKind(texts);
    if (chosen >= 0)
        LoadOpenDocuments(chosen);
    GetDlgItem(IDC_ARCODE)->setEnabled(m_grid->GetRecordCount() == 0 && IsNewRecord());
}

void CARFrmZQReceipt1View::onGrid(int code, int col, int row)
{
    switch (code) {
    case GN_CELL_COMMITTED:
        if (col == ColDocNo) {
            if (m_grid->GetData(ColDocNo, row).trimmed().isEmpty() || !FillLineFromDocNo(row))
                ClearLineCells(row);
            GetDlgItem(IDC_ARCODE)->setEnabled(m_grid->GetRecordCount() == 0 && IsNewRecord());
        } else if (col == ColPay) {
            CheckLineAmount(row);
        }
        break;
    case GN_PICK:
        if (col == ColDocNo)
            showLoaderMenu();
        break;
    case GN_ROW_COMMAND:
        EditRowExchange(row);
        m_grid->Select(col, row);
        break;
    case GN_ROWS_CHANGED:
    case GN_TOTALS: RecalcTotals(); break;
    default: break;
    }
}

void CARFrmZQReceipt1View::EditRowExchange(int row)
{
    if (ZQApp().IsMultiCurrency != 1 || m_grid->GetData(ColDocNo, row).trimmed().isEmpty())
        return;
    // A credit note given back at a higher rate is a loss; any other bill received so is a gain.
    ZQEditBillExchange(*m_grid, row, {ColDocNo, ColPay, HidRefNo, HidInvRate, HidNewRate, HidHome1, HidHome2, HidProfit, HidCurrency},
                       m_grid->GetData(ColKind, row).toInt() == kArCreditNote ? 0 : 1, QStringLiteral("1.00"));
    m_grid->Redraw();
    RecalcTotals();
}

// --- header fields ---------------------------------------------------------------------------------

bool CARFrmZQReceipt1View::OnCustomerLeft() { return CheckCustomer(IDC_ARCODE, IDC_ARNAME, IDC_SALECODE); }

void CARFrmZQReceipt1View::onField(CBMergeEdit* field, int code)
{
    const int id = field->GetDlgCtrlID();
    if (id == IDC_ARCODE && ((code == FN_KILLFOCUS && field->IsChanged()) || code == FN_LINK_PICKED))
        OnCustomerLeft();
    else if ((id == IDC_DISCOUNT || id == IDC_EXCHANGERATE) && code == FN_KILLFOCUS)
        RecalcReceiptAmounts();
}

// --- checks ----------------------------------------------------------------------------------------

int CARFrmZQReceipt1View::ConfirmSaveData()
{
    RecalcTotals();
    if (GetDlgItemText(IDC_TOTAL).trimmed().isEmpty() || amount(IDC_TOTAL) == 0) {
        if (!KeepsMoney())
            return Refuse(QStringLiteral("CANNOT_SAVE_NOT_MONEY")), 0;
        if (ZQUi().MessageBox(this, res("NO_MONEY_SAVE_OR_NO"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return 0;
    }
    if (IsPeriodClosed(DataSource(), storedDate(), true)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return 0;
    }
    if (!IsNewRecord() && m_cancelled)
        return Refuse(QStringLiteral("NOT_SAVE_ISCANCEL")), 0;
    if (!IsNewRecord() && m_confirmed)
        return Refuse(KeepsMoney() ? QStringLiteral("NOT_SAVE_ISCONFIRM") : QStringLiteral("CANNOT_UPDATE_ISCONFIRM")), 0;
    if (IsPostGL(0))
        return Refuse(QStringLiteral("CANNOT_DELETE_POSGL")), 0;
    if (m_number->GetData().trimmed().isEmpty())
        return Refuse(QStringLiteral("CANNOT_SAVE_NOTDOCNO"), IDC_DOCNO), 0;
    if (Code(IDC_ARCODE).isEmpty())
        return Refuse(QLatin1String(m_setup.partnerMissingKey), IDC_ARCODE), 0;
    if (numbersOnGrid(-1).isEmpty()) {
        Refuse(QStringLiteral("CANNOT_SAVE_NO_DETAIL"));
        m_grid->Select(ColDocNo, 0);
        return 0;
    }
    if (KeepsMoney() && !IsPaymentBalanced(0, amount(IDC_RECEIPT))) {
        Refuse(QStringLiteral("AMOUNT_NOT_EQUAL_RECEIVE"));
        EditMoneyReceived();
        return 0;
    }
    if (GLFormat.isEmpty())
        GLFormat = GetDefaultGLFormat(DataSource(), Kind().formatGroup);
    if (KeepsMoney() && !MoneyStillOpen(QStringLiteral("ZQRecMoney"), QStringLiteral("ZQChqIn"), Kind().saveFrom))
        return 0;
    const QString no = m_number->GetData().trimmed();
    if ((IsNewRecord() || no != CurrentKey()) && !ZQFormFields::NumberIsFree(this, *this, *m_number, no, IDC_DOCNO))
        return 0;
    return 1;
}

int CARFrmZQReceipt1View::ConfirmDeleteData()
{
    if (m_cancelled)
        return Refuse(QStringLiteral("NOT_DELETE_ISCANCEL")), 0;
    if (m_confirmed)
        return Refuse(KeepsMoney() ? QStringLiteral("NOT_DELETE_ISCONFIRM") : QStringLiteral("CANCEL_DELETE_CONFIRM")), 0;
    if (IsPostGL(0))
        return Refuse(QStringLiteral("CANNOT_DELETE_POSGL")), 0;
    if (IsPeriodClosed(DataSource(), storedDate(), true)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return 0;
    }
    if (IsNewRecord() || CurrentKey().isEmpty())
        return Refuse(QStringLiteral("CANNOT_DELETE")), 0;
    CQRowset rs(DataSource());
    if (KeepsMoney() && rs.Open(QStringLiteral("SELECT m.PaymentType, COALESCE(c.Status, 0) FROM ZQRecMoney m LEFT JOIN ZQChqIn c"
                               " ON c.ChqNumber = m.RefNo AND c.BankCode = m.BankCode"
                               " WHERE m.DocNo = ? AND m.SaveFrom = ? AND m.PaymentType = 2"),
                {CurrentKey(), Kind().saveFrom}))
        for (; !rs.IsEOF(); rs.FetchRow())
            if (rs.GetFieldValueInt(2) != 0)
                return Refuse(QStringLiteral("CANCEL_UPDATE_CHQ")), 0;
    return ZQUi().MessageBox(this, res("WANT_DELETE_ITEM"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}

int CARFrmZQReceipt1View::CanCancelReceipt()
{
    if (IsNewRecord() || CurrentKey().isEmpty())
        return 0;
    if (IsPostGL(0))
        return Refuse(QStringLiteral("CANNOT_CANCEL")), 0;
    if (IsPeriodClosed(DataSource(), storedDate(), true)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return 0;
    }
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT c.Status FROM ZQRecMoney m JOIN ZQChqIn c ON c.ChqNumber = m.RefNo"
                                " AND c.BankCode = m.BankCode AND COALESCE(c.BankBranchCode, '') = COALESCE(m.BankBranchCode, '')"
                                " WHERE m.DocNo = ? AND m.SaveFrom = ? AND m.PaymentType = 2 ORDER BY m.LineNumber"),
                 {CurrentKey(), Kind().saveFrom})
        || rs.IsEOF())
        return 1;
    static const char* const messages[] = {nullptr,               "NOT_CANCEL_CHQDEPOSIT", "NOT_CANCEL_CHQPASS",
                                           "NOT_CANCEL_CHQRETURN", "NOT_CANCEL_CHQCANCEL",  "NOT_CANCEL_CHQSALE",
                                           "NOT_CANCEL_CHQRETDEP"};
    const int status = rs.GetFieldValueInt(1);
    if (status == 0)
        return 1;
    if (status > 0 && status < int(std::size(messages)))
        Refuse(QLatin1String(messages[status]));
    return 0;
}

// --- the save --------------------------------------------------------------------------------------

void CARFrmZQReceipt1View::readScreen()
{
    const int dg = digits();
    ZQReceiptData& d = m_data;
    d.docDate = storedDate();
    d.arCode = Code(IDC_ARCODE);
    d.saleCode = Code(IDC_SALECODE);
    d.departCode = Code(IDC_DEPART);
    d.projectCode = Code(IDC_PROJECT);
    d.allocateCode = Code(IDC_ALLOCATE);
    d.currencyCode = Code(IDC_CURRENCY);
    d.billGroup = GetDlgItemText(IDC_BILLGROUP).trimmed();
    d.remark = GetDlgItemText(IDC_REMARK);
    d.exchangeRate = MoneyValue(GetDlgItemText(IDC_EXCHANGERATE), 9);
    d.totalAmount = amount(IDC_TOTAL);
    d.discountAmount = amount(IDC_DISCOUNT);
    d.netAmount = amount(IDC_RECEIPT);
    d.exchangeProfit = amount(IDC_PROFIT);
    d.sumHomeAmount2 = amount(IDC_BATHTOTAL);
    d.payServiceOnly = GetDlgItemT<QCheckBox>(IDC_ONLYINVOICE)->isChecked() ? 1 : 0;
    d.printItemOfBill = GetDlgItemT<QCheckBox>(IDC_PRINTINVOICE)->isChecked() ? 1 : 0;
    d.lines.clear();
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        ZQReceiptLine l = ReadBillRow(row);
        if (l.invoiceNo.isEmpty())
            continue;
        bool known = false;
        const int refType = m_grid->GetShadowData(HidRefType, row).toInt(&known);
        l.refType = known ? refType : -1;
        const QString limit = m_grid->GetShadowData(HidLimitReturn, row);
        l.debtLimitReturn = limit.trimmed().isEmpty() ? l.payAmount : MoneyValue(limit, dg);
        l.debtLimitRetDesc = m_grid->GetShadowData(HidLimitDesc, row);
        l.arCode = m_grid->GetShadowData(HidArCode, row).trimmed();
        d.lines.append(l);
    }
    // The credit the receipt gives back: what its lines give back, each as the cashier set it.
    double limit = 0;
    for (const ZQReceiptLine& l : std::as_const(d.lines))
        limit += ZQReceivableReduces(l.billType) ? -l.debtLimitReturn : l.debtLimitReturn;
    d.debtLimitReturn = ZQRound(limit, dg);
}

void CARFrmZQReceipt1View::DocumentValues(ZQDocValues& v)
{
    readScreen();
    m_work->Values(m_number->GetData().trimmed(), v);
}

// --- keys ------------------------------------------------------------------------------------------

void CARFrmZQReceipt1View::EditReceiptWTax()
{
    EditARWTaxLines(WithholdingBase(amount(IDC_TOTAL)));
    RecalcReceiptAmounts();
}

void CARFrmZQReceipt1View::EditMoneyReceived()
{
    EditReceiveMoneyLines(amount(IDC_RECEIPT), 1, GetDlgItemText(IDC_REMARK), m_number->GetData().trimmed(), Code(IDC_ARCODE));
}

bool CARFrmZQReceipt1View::OnKey(int key, Qt::KeyboardModifiers modifiers)
{
    const QString no = m_number->GetData().trimmed();
    // A write-off is neither cancelled nor confirmed here, and takes no money.
    if (!KeepsMoney() && (key == Qt::Key_F3 || key == Qt::Key_F5 || key == Qt::Key_F6 || key == Qt::Key_F7))
        return true;
    if (key == Qt::Key_F5 && (modifiers & Qt::ControlModifier)) {
        if (!no.isEmpty() && CanCancelReceipt())
            CancelDocument(QLatin1String(Kind().header), no);
        return true;
    }
    if (key == Qt::Key_F5 && (modifiers & Qt::ShiftModifier)) {
        ConfirmByKey(no);
        return true;
    }
    if (modifiers & Qt::ControlModifier)
        return key != Qt::Key_Control;
    switch (key) {
    case Qt::Key_F2: EditGLEntries(0); return true;
    case Qt::Key_F3: EditOutputTaxLines(ConfigKey(), 1); return true;
    case Qt::Key_F6: EditReceiptWTax(); return true;
    case Qt::Key_F7: EditMoneyReceived(); return true;
    case Qt::Key_PageUp: GotoDlgCtrl(Kind().customers() ? IDC_SALECODE : IDC_PROJECT); return true;
    case Qt::Key_PageDown: m_grid->Select(ColDocNo, 0); return true;
    default: return false;
    }
}

void CARFrmZQReceipt1View::keyPressEvent(QKeyEvent* e)
{
    if (!OnKey(e->key(), e->modifiers()))
        CMyEspeciallyFormView::keyPressEvent(e);
}

bool CARFrmZQReceipt1View::OnCommand(int id)
{
    if (id != CMD_KEYS_MENU)
        return false;
    CBComboPopup popup(QCursor::pos(), this);
    popup.SetOption(QStringLiteral("Menu,X,150"), {res("F2GL"), res("F3BILLTAX"), res("F6_TAX"), res("F7_BL_RECEIVE")});
    if (ZQUi().DoModal(&popup) != IDOK)
        return true;
    static const int keys[] = {Qt::Key_F2, Qt::Key_F3, Qt::Key_F6, Qt::Key_F7};
    if (popup.GetSelIndex() >= 0 && popup.GetSelIndex() < int(std::size(keys)))
        OnKey(keys[popup.GetSelIndex()], Qt::NoModifier);
    return true;
}
