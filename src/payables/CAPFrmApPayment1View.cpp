/*
 * Runs the entry form on which a supplier's open documents are listed and paid, both as the
 * payment itself and as its preparation, which IsPreparation() and the Setup tell apart. Rows come
 * from a typed number, a find list, the Select Document dialog, a billing note or a prepared
 * payment; the fill methods look the document up for the supplier on screen and write visible and
 * shadow cells together. Row home amounts are worked out first, then the totals over the rows,
 * then the net amount, so a change to a row has to go on to RecalcBillTotals. Bulk loads hold
 * m_loading raised while they fill rows. A save passes ConfirmSaveData, after which DocumentValues
 * copies the screen into m_data for the work object.
 */
#include "CAPFrmApPayment1View.h"

#include "CAPDlgDebtDetails.h"
#include "CBComboPopup.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CDlgMultiCurrency.h"
#include "CMyDlgSelectDocument.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQDialogOptions.h"
#include "ZQFormFields.h"
#include "ZQMoney.h"
#include "ZQPaymentWork.h"
#include "ZQPeriodGuard.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QApplication>
#include <QCursor>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <algorithm>

ZQ_REGISTER_VIEW(CAPFrmApPayment1View);

namespace {

using P = CAPFrmApPayment1View;

// RefType has to stay last: OnInitialUpdate leaves out the final name for a preparation, whose
// grid then has no such column.
const char* const kHidden[] = {"RowOrder",    "PayBillNo",      "InvExchangeRate", "NewExchangeRate",
                               "HomeAmount1", "HomeAmount2",    "ExchangeProfit",  "strCurrencyCode",
                               "PayAmount",   "Unused",         "RefType"};

// Which documents of a kind are still open to pay: a condition on its table.
// A purchase invoice of GR/IR state s (-1: either bill state).
QString openCondition(int billType, int grirState = -1)
{
    // COALESCE makes a null flag count as not set, so rows that never had the flag written still
    // qualify. For kind 0, state 2 asks for GRIRBillStatus = 2, while -1 takes whatever is not 1,
    // null included. The text starts without AND, because callers put it behind their own
    // conditions.
    switch (billType) {
    case 0:
        return (grirState < 0 ? QStringLiteral("COALESCE(GRIRBillStatus, 0) <> 1")
                              : QStringLiteral("COALESCE(GRIRBillStatus, 0) = %1").arg(grirState))
            + QStringLiteral(" AND BillBalance > 0 AND COALESCE(IsCancel, 0) = 0 AND COALESCE(StatementState, 0) = 0"
                             " AND IsCompleteSave = 1");
    case 1: return QStringLiteral("BillBalance > 0 AND COALESCE(StatementState, 0) = 0");
    case 2:
        // A kind 2 document also drops out once ReturnStatus or ReturnMoney holds something other
        // than 0.
        return QStringLiteral("BillBalance > 0 AND COALESCE(StatementState, 0) = 0 AND COALESCE(ReturnStatus, 0) = 0"
                              " AND COALESCE(IsCancel, 0) = 0 AND COALESCE(ReturnMoney, 0) = 0");
    case 3:
    case 4: return QStringLiteral("BillBalance > 0 AND COALESCE(IsCancel, 0) = 0 AND COALESCE(StatementState, 0) = 0");
    // StatementState is not tested here, so a kind 8 document stays on offer whatever that column
    // holds.
    case 8: return QStringLiteral("BillBalance > 0 AND COALESCE(IsCancel, 0) = 0");
    default: return QString();
    }
}

// The find list the clerk picks a kind's documents from.
const char* pickKey(int billType, int grirState)
{
    switch (billType) {
    case 0: return grirState == 2 ? "InvoiceReceiveConfig" : "PurchaseConfig";
    case 1: return "ApInvBalanceConfig";
    case 2: return "POCreditNoteConfig";
    case 3: return "InvDebitNote2Config";
    case 4: return "ApOtherDebtConfig";
    case 8: return "APEarnestSpecailConfig";
    default: return nullptr;
    }
}

// The condition and the numbers it leaves out, as the picker takes it (values quoted).
QString excluding(QString condition, const QStringList& numbers)
{
    // The numbers become part of the SQL text instead of bound parameters, which is why they are
    // quoted one by one. Duplicates are dropped, so A1, A1, B2 gives a list of two. An empty list
    // leaves the condition as it was, since NOT IN () is not valid SQL. The condition passed in
    // must not be empty, because the addition starts with AND.
    QStringList quoted;
    for (const QString& n : numbers)
        quoted << ZQQuote(n);
    quoted.removeDuplicates();
    if (!quoted.isEmpty())
        condition += QStringLiteral(" AND DocNo NOT IN (%1)").arg(quoted.join(QLatin1Char(',')));
    return condition;
}

// The label of a kind's row, as the choosers write it.
const char* kindKey(int billType)
{
    // An unlisted kind gives an empty string and not a null pointer, so the result can go straight
    // into ZQRes.
    switch (billType) {
    case 0: return "PURCHASES_RECEIVE_NO";
    case 1: return "INVOICE_YEAR";
    case 2: return "CREDITNOTE";
    case 3: return "DEBITNOTE";
    case 4: return "OTHER_AP";
    case 8: return "EARNEST_AP";
    default: return "";
    }
}

using K = ZQFormFields::FieldKind;
// The last two numbers of an entry are its layout row and column. Row 5 has no field: it is the
// number the constructor passes to LayOutFields, so a new field should not be put there without
// looking at that call. The supplier's name has no label because it stands beside the code.
const std::vector<ZQFormFields::FieldPlace> kApPayment1ViewFields = {
    {P::IDC_DOCNO, K::Number, "DOCNO", 0, 0},           {P::IDC_DOCDATE, K::Edit, "PAY_DATE_DEBT", 0, 2},
    {P::IDC_APCODE, K::Edit, "APCODE", 1, 0},           {P::IDC_APNAME, K::Display, nullptr, 1, 2},
    {P::IDC_DEPART, K::Edit, "DEPART_CODE", 2, 0},      {P::IDC_PROJECT, K::Edit, "PROJECT", 2, 2},
    {P::IDC_ALLOCATE, K::Edit, "ALLOCATECODE", 3, 0},   {P::IDC_BILLGROUP, K::Edit, "BILLGROUP", 3, 2},
    {P::IDC_CURRENCY, K::Edit, "CURRENCY_CODE", 4, 0},  {P::IDC_EXCHANGERATE, K::Edit, "EXCHANGE_RATE", 4, 2},
    {P::IDC_REMARK, K::Edit, "REMARK", 6, 0},           {P::IDC_BATHTOTAL, K::Edit, "BATH_TOTAL", 6, 2},
    {P::IDC_PROFIT, K::Edit, "EXCHANGE_PROFIT", 7, 0},  {P::IDC_TOTAL, K::Edit, "TOTALAMOUNT", 7, 2},
    {P::IDC_DISCOUNT, K::Edit, "DISCOUNTAMOUNT", 8, 0}, {P::IDC_NETAMOUNT, K::Edit, "PAY_AMOUNT", 8, 2},
};

// The table name is written into a "SELECT Code, Name" text in OnInitialUpdate, so a table added
// here needs both of those columns.
const struct {
    int id;
    const char* table;
} kCombos[] = {{P::IDC_DEPART, "ZQDepartment"}, {P::IDC_PROJECT, "ZQProject"}, {P::IDC_ALLOCATE, "ZQAllocate"},
               {P::IDC_CURRENCY, "ZQCurrency"}};

// Decimal places for money on this form. Exchange rates do not follow it; they are handled with 9
// places throughout.
int digits() { return ZQApp().AmountPoint; }
bool multiCurrency() { return ZQApp().IsMultiCurrency == 1; }

} // namespace

// Delegates to the constructor below, so the ordinary payment and a form with another setup are
// built along the same path.
CAPFrmApPayment1View::CAPFrmApPayment1View()
    : CAPFrmApPayment1View(Setup{&kZQPayment, IDD, "42006$บันทึกจ่ายชำระหนี้", "ApPaymentConfig", "PAYMENT_HELP", 0xEBEBFF})
{
}

// The base class is built from the setup argument because m_setup does not exist yet at that
// point. The kind pointer is dereferenced at once, so a setup must carry one.
CAPFrmApPayment1View::CAPFrmApPayment1View(const Setup& setup)
    : CARReceivableFormView(setup.templateId, *setup.kind, setup.title, setup.configKey, setup.helpKey), m_setup(setup)
{
    // DocumentValues fills m_data and then asks this object for the values without passing the
    // data along, so m_data is what links the two.
    SetWork(std::make_unique<ZQPaymentWork>(*setup.kind, m_data, FormSides()));
    QGridLayout* lay = LayOutFields(kApPayment1ViewFields, IDC_DOCDATE, 5, [this](CBMergeEdit* field, int code) { onField(field, code); });
    // A preparation does not draw on other preparations. It gets no button here, Ctrl+F3 does
    // nothing there, and LoadPreparedPayments returns 0 for it.
    if (!IsPreparation()) {
        auto* take = RegisterControlT(IDC_TEMPPAYMENT, new QPushButton(ZQRes("!CTRL_F3_TEMPPAYMENT"), this));
        // As wide as its text, under the labels and their fields, so that it
        // widens neither the labels' column nor the fields'.
        lay->addWidget(take, 9, 0, 1, 2, Qt::AlignLeft);
        connect(take, &QPushButton::clicked, this, [this] { LoadPreparedPayments(); });
    }
}

// Fields and grid are set up first, then the form is cleared, and the new record is begun last, so
// that clearing meets controls that already know their number formats and tables.
void CAPFrmApPayment1View::OnInitialUpdate()
{
    CMyEspeciallyFormView::OnInitialUpdate();
    CQDataSource* ds = &DataSource();
    const CZQSWinApp& app = ZQApp();
    InitNumber(1024);
    if (IsPreparation())
        m_number->AlsoNamedIn(QLatin1String(ZQPreparationNamedIn::table()), QLatin1String(ZQPreparationNamedIn::column()),
                              QLatin1String(ZQPreparationNamedIn::condition()));
    GetDlgItemT<CBMergeEdit>(IDC_DOCDATE)->InitialDate(1200);
    for (const auto& c : kCombos)
        GetDlgItemT<CBMergeEdit>(c.id)->InitialComboTable(
            0, ds, QStringLiteral("SELECT Code, Name FROM %1 ORDER BY Code").arg(QLatin1String(c.table)));
    GetDlgItemT<CBMergeEdit>(IDC_APCODE)->InitialLink(1354, ds, QStringLiteral("ZQAP"), QStringLiteral("Code"),
                                                       QStringLiteral("Name1"));
    GetDlgItemT<CBMergeEdit>(IDC_APCODE)->SetNameBeside(false); // the name field beside shows it
    for (int id : {IDC_BATHTOTAL, IDC_TOTAL, IDC_DISCOUNT, IDC_NETAMOUNT, IDC_PROFIT})
        GetDlgItemT<CBMergeEdit>(id)->InitialNumber(0, app.AmountPoint);
    // The rate keeps 9 decimals, not the money places, to match the 9 used when readScreen reads
    // it and when a row stores its rates.
    GetDlgItemT<CBMergeEdit>(IDC_EXCHANGERATE)->InitialNumber(1339, 9);
    // Without multi-currency the rate, the currency, the exchange profit and the total in the
    // payment's currency are shown but cannot be changed.
    for (int id : {IDC_EXCHANGERATE, IDC_PROFIT, IDC_CURRENCY, IDC_TOTAL})
        GetDlgItem(id)->setEnabled(multiCurrency());
    // This total comes from the rows through SumBillRows, so typing into it would be overwritten
    // at the next recalculation.
    GetDlgItem(IDC_BATHTOTAL)->setEnabled(false);
    // The preparation keeps no mark of lines taken over.
    QStringList hidden;
    // A payment hides 11 columns and a preparation 10. Because the preparation lacks RefType, code
    // that touches HidRefType has to test IsPreparation() first or run for payments alone.
    for (int h = 0; h < int(std::size(kHidden)) - (IsPreparation() ? 1 : 0); ++h)
        hidden << QLatin1String(kHidden[h]);
    SetUpBillGrid(hidden, m_setup.lineColor, [this](int code, int col, int row) { onGrid(code, col, row); });
    for (const auto& [column, key] : {std::pair{"DepartCode", "DEPARTCODE"}, std::pair{"AllocateCode", "ALLOCATE_CODE"},
                                      std::pair{"ProjectCode", "PROJECT_CODE"}, std::pair{"MyDescription", "REMARK"},
                                      std::pair{"BillGroup", "DOCGROUP"}})
        AddCanEditField(QLatin1String(column), ZQRes(key), 1);
    NameMoneyKeys({IDC_DISCOUNT, IDC_NETAMOUNT}, "F7PAYMENT");
    // Has to come after SetUpBillGrid: OnClearData unlocks the grid, and it skips that step while
    // m_grid is still null.
    OnClearData();
    IsPeriodClosed(*ds, storedDate(), true); // a warning only
    OnBeginNewRecord();
}

// --- small helpers ---------------------------------------------------------------------------------

double CAPFrmApPayment1View::amount(int id) const { return ZQFormFields::Number(*this, id); }

// Rounds before writing, so that a figure read back by amount() for a check or a save is the one
// the clerk sees.
void CAPFrmApPayment1View::setAmount(int id, double value) { ZQFormFields::SetNumber(*this, id, ZQRound(value, digits())); }

QString CAPFrmApPayment1View::storedDate() const { return ZQFormFields::StoredDate(*this, IDC_DOCDATE); }

// The lock covers the whole grid, not just the rows that came from a preparation. Amount,
// description and number turn read-only and the number loses its picker style; m_locked is what
// onGrid and KeptLineReason look at afterwards. It needs an existing grid, which OnClearData makes
// sure of before calling.
void CAPFrmApPayment1View::lockGrid(bool locked)
{
    m_locked = locked;
    m_grid->SetColStyle(ColPay, locked ? (GRID_AMOUNT & ~1) : GRID_AMOUNT);
    m_grid->SetColStyle(ColDesc, locked ? GRID_TEXT_LOCKED : GRID_TEXT);
    m_grid->SetColStyle(ColDocNo, locked ? GRID_TEXT_LOCKED : GRID_PICK);
    m_grid->SetDeleteSelectRow(locked ? 2 : 0);
}

// An empty text means the lines are not held; otherwise it is the reason to show the clerk.
QString CAPFrmApPayment1View::KeptLineReason() const
{
    return m_locked ? ZQRes(QStringLiteral("PREPARED_PAYMENT_LINES_KEPT")) : QString();
}

// --- record state ----------------------------------------------------------------------------------

void CAPFrmApPayment1View::OnClearData()
{
    // Also the first step of OnLoadData, so whatever is reset here is what a document starts from
    // when its header leaves a value blank. It can run before the grid is set up, hence the test
    // on m_grid.
    CMyEspeciallyFormView::OnClearData();
    ClearFields(kApPayment1ViewFields, IDC_DOCDATE, IDC_APCODE);
    m_confirmed = m_cancelled = 0;
    if (m_grid)
        lockGrid(false);
    IsManualKey = 0;
    // ConfirmSaveData asks for the same default again if the format is empty by then.
    GLFormat = GetDefaultGLFormat(DataSource(), 14);
    GotoDlgCtrl(IDC_DOCNO);
}

// Adds rows behind those already on the grid. Fields are read by position: 5 is the pay amount and
// 15 the mark of a line taken from a preparation, so the SELECTs in OnLoadData and
// LoadPreparedPayments must keep the same column order. One marked line is enough to lock the
// grid. Pass withRefType as false for a preparation, which has no column for the mark.
void CAPFrmApPayment1View::appendLines(CQRowset& lines, bool withRefType)
{
    const int dg = digits();
    bool taken = false;
    for (int row = m_grid->GetRecordCount(); !lines.IsEOF(); lines.FetchRow(), ++row) {
        ShowBillRow(lines, row);
        m_grid->SetShadowData(MoneyType(lines.GetFieldValueDouble(5), dg), HidPayAmount, row);
        if (withRefType) {
            const bool ref = lines.GetFieldValueInt(15) == 1;
            taken = taken || ref;
            m_grid->SetShadowData(ref ? QStringLiteral("1") : QString(), HidRefType, row);
        }
        m_grid->AppendRow();
    }
    if (taken)
        lockGrid(true);
}

void CAPFrmApPayment1View::OnLoadData(CQRowset& rs)
{
    OnClearData();
    // An empty number means there is no header to show, and the form then stays as OnClearData
    // left it.
    const QString no = LoadHeader(rs, IDC_DOCDATE, IDC_APCODE, IDC_APNAME);
    if (no.isEmpty())
        return;
    for (const auto& [id, column] : {std::pair{IDC_DEPART, "DepartCode"}, std::pair{IDC_PROJECT, "ProjectCode"},
                                     std::pair{IDC_ALLOCATE, "AllocateCode"}, std::pair{IDC_CURRENCY, "CurrencyCode"}})
        GetDlgItemT<CBMergeEdit>(id)->SetComboData(rs.GetFieldValue(column).trimmed());
    SetDlgItemText(IDC_BILLGROUP, rs.GetFieldValue("BillGroup").trimmed());
    SetDlgItemText(IDC_REMARK, rs.GetFieldValue("MyDescription"));
    GetDlgItemT<CBMergeEdit>(IDC_EXCHANGERATE)->SetData(rs.GetFieldValueDouble(QStringLiteral("ExchangeRate")));
    for (const auto& [id, column] : {std::pair{IDC_TOTAL, "TotalAmount"}, std::pair{IDC_DISCOUNT, "DiscountAmount"},
                                     std::pair{IDC_NETAMOUNT, "NetAmount"}, std::pair{IDC_PROFIT, "ExchangeProfit"},
                                     std::pair{IDC_BATHTOTAL, "SumHomeAmount2"}})
        setAmount(id, rs.GetFieldValueDouble(QLatin1String(column)));
    // A blank stored format keeps the default that OnClearData has just set.
    const QString format = rs.GetFieldValue("GLFormat").trimmed();
    if (!format.isEmpty())
        GLFormat = format;
    // Just the value 1 sets these flags; null or another number counts as 0. Both are checked
    // before a save and a delete.
    m_confirmed = rs.GetFieldValueInt(QStringLiteral("IsConfirm")) == 1 ? 1 : 0;
    m_cancelled = rs.GetFieldValueInt(QStringLiteral("IsCancel")) == 1 ? 1 : 0;
    ShowDocStatus(m_confirmed, m_cancelled, 1.0);

    // A cancelled payment's lines are kept apart.
    CQRowset n(DataSource());
    // The count decides which table is read: with at least one row under this number in the live
    // table the document is shown from there, otherwise from the kept lines.
    const bool live = n.Open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DocNo = ?").arg(QLatin1String(Kind().lines)), {no})
        && !n.IsEOF() && n.GetFieldValueInt(1) > 0;
    const QString table = live ? QLatin1String(Kind().lines) : QLatin1String(Kind().keptLines);
    // Kept lines are this kind of document's own (rows kept before they were named count for either).
    const bool shared = !live && DataSource().Dialect().ColumnExists(DataSource(), table, QStringLiteral("KeptFrom"));
    CQRowset lines(DataSource());
    // A preparation selects a constant 0 in position 15, so the column positions stay the same for
    // both forms. With KeptFrom present, the header's table name is bound twice: once to stand in
    // for a null KeptFrom, which lets an unnamed row match, and once as the value compared with.
    // The number comes first, in the order of the question marks.
    if (lines.Open(QStringLiteral("SELECT InvoiceNo, InvoiceDate, MyDescription, InvBalance, PayAmount, BillType, RowOrder,"
                                  " PayBillNo, InvExchangeRate, NewExchangeRate, HomeAmount1, HomeAmount2, ExchangeProfit,"
                                  " InvCurrency, %3 FROM %1 WHERE DocNo = ?%2 ORDER BY LineNumber")
                       .arg(table,
                            live     ? QStringLiteral(" AND TransState = 0")
                            : shared ? QStringLiteral(" AND COALESCE(KeptFrom, ?) = ?")
                                     : QString(),
                            IsPreparation() ? QStringLiteral("0") : QStringLiteral("RefType")),
                   shared ? QVariantList{no, QLatin1String(Kind().header), QLatin1String(Kind().header)} : QVariantList{no}))
        appendLines(lines, !IsPreparation());
    // A preparation loads its money lines and nothing else here; input tax, withholding tax and
    // ledger entries are loaded for a payment.
    if (IsPreparation()) {
        LoadPayMoney2List(2, no);
    } else {
        LoadInputTaxLines(Kind().saveFrom, no, Kind().source);
        LoadAPWTaxList(Kind().saveFrom, no);
        LoadPayMoneyList(Kind().saveFrom, no);
        LoadGLTrans(no, Kind().source);
    }
    // The totals as stored; the money and withholding totals follow the loaded lists.
    for (auto& [total, column] : {std::pair{&SumCashAmount, "SumCashAmount"}, std::pair{&SumChqAmount, "SumChqAmount"},
                                  std::pair{&PettyCashAmount, "PettyCashAmount"}, std::pair{&SumBankAmount, "SumBankAmount"},
                                  std::pair{&SumCreditAmount, "SumCreditAmount"}, std::pair{&ChargeAmount, "ChargeAmount"},
                                  std::pair{&SumOfWTax, "SumOfWTax"}, std::pair{&ExcessAmount1, "ExcessAmount1"},
                                  std::pair{&ExcessAmount2, "ExcessAmount2"}, std::pair{&OtherIncome, "OtherIncome"},
                                  std::pair{&OtherExpense, "OtherExpense"}, std::pair{&TaxAmount, "TaxAmount"},
                                  std::pair{&BeforeTaxAmount, "BeforeTaxAmount"}})
        *total = rs.GetFieldValueDouble(QLatin1String(column));
    // Works out the bath total, the exchange profit and the header amounts again from the rows,
    // over the stored figures put on screen above. It must therefore follow appendLines and the
    // reading of the stored totals.
    RecalcBillTotals();
    // The rows were stored for this supplier, so the code cannot be changed under them.
    GetDlgItem(IDC_APCODE)->setEnabled(false);
    m_grid->Redraw();
    GotoDlgCtrl(IDC_DOCNO);
}

// --- the bill lines --------------------------------------------------------------------------------

QStringList CAPFrmApPayment1View::numbersOfKind(int billType, int skipRow) const
{
    // A negative billType takes rows of whatever kind, and skipRow -1 skips none. Rows without a
    // number are passed over. An empty kind cell reads as 0, so such a row counts as kind 0.
    QStringList out;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString no = m_grid->GetData(ColDocNo, row).trimmed();
        if (row != skipRow && !no.isEmpty() && (billType < 0 || m_grid->GetData(ColKind, row).trimmed().toInt() == billType))
            out << no;
    }
    return out;
}

// Fills the row but does not append it; that is left to the caller. Both failing returns come
// before the first write, so false leaves the row as it was. The supplier on screen is part of the
// search, so another supplier's document with the same number is not found.
bool CAPFrmApPayment1View::fillFromDocument(int row, int billType, const QString& docNo, int grirState, const QString& label)
{
    const QString table = ZQPayableTable(billType);
    if (table.isEmpty() || docNo.isEmpty())
        return false;
    CQDataSource& ds = DataSource();
    // Documents that keep no currency are in home money.
    const bool foreign = ds.Dialect().ColumnExists(ds, table, QStringLiteral("ExchangeRate"))
        && ds.Dialect().ColumnExists(ds, table, QStringLiteral("CurrencyCode"));
    CQRowset rs(ds);
    // Where the table lacks the currency columns, 1.0 and an empty text take their places, which
    // keeps five columns in the same order for FillBillRow.
    if (!rs.Open(QStringLiteral("SELECT DocNo, DocDate, BillBalance, %1, %2 FROM %3 WHERE ApCode = ? AND DocNo = ? AND %4")
                     .arg(foreign ? QStringLiteral("ExchangeRate") : QStringLiteral("1.0"),
                          foreign ? QStringLiteral("CurrencyCode") : QStringLiteral("''"), table,
                          openCondition(billType, grirState)),
                 {Code(IDC_APCODE), docNo})
        || rs.IsEOF())
        return false;
    FillBillRow(rs, row, billType, label);
    if (!IsPreparation())
        m_grid->SetShadowData(QString(), HidRefType, row);
    // Reads the balance cell back, so it has to follow FillBillRow. The shadow pay amount thus
    // starts at the full balance.
    m_grid->SetShadowData(m_grid->GetData(ColBalance, row), HidPayAmount, row);
    RecalcRowHomeAmounts(row);
    TellOpenNotesOfBill(row, billType, docNo, Code(IDC_APCODE));
    return true;
}

int CAPFrmApPayment1View::LookUpTypedBill(int row)
{
    // While a bulk load holds m_loading, a number is accepted without a lookup, because the load
    // fills the rows itself.
    if (m_loading)
        return 1;
    if (Code(IDC_APCODE).isEmpty()) {
        Refuse(QStringLiteral("INSERT_APCODE_BEFORE_DETAIL"), IDC_APCODE);
        return 0;
    }
    const QString typed = m_grid->GetData(ColDocNo, row).trimmed();
    // A number already on another row is not taken again, whatever its kind.
    const bool onGrid = numbersOfKind(-1, row).contains(typed);
    // The typed number is taken out before the search; a successful fill writes the number back
    // with the rest of the row.
    m_grid->SetData(QString(), ColDocNo, row);
    bool found = false;
    // Kinds are tried in this order and the first hit wins: a number that exists both as kind 0
    // and as kind 3 is taken as kind 0. Kind 8 is not searched here. State -1 accepts either bill
    // state of a purchase invoice.
    if (!onGrid)
        for (int kind : {0, 1, 2, 3, 4})
            if ((found = fillFromDocument(row, kind, typed, -1, ZQRes(kind == 0 ? "PURCHASES_SERVICE" : kindKey(kind)))))
                break;
    // A bill the supplier put on a billing note is found through the note too.
    CQRowset lines(DataSource());
    // Columns 1 to 6 stand in the same order as in appendNoteLines, because fillFromNoteLine reads
    // them by position; the seventh adds the note's number. Notes are tried oldest first, and the
    // loop goes on past lines that turn out to have nothing left to pay.
    if (!found && !onGrid
        && lines.Open(QStringLiteral("SELECT l.InvoiceNo, l.InvoiceDate, l.MyDescription, l.PayBalance, l.BillType, l.DocDate,"
                                     " h.DocNo FROM ZQStatementSub l JOIN ZQStatement h ON h.DocNo = l.DocNo"
                                     " WHERE h.ApCode = ? AND l.InvoiceNo = ? AND l.PayBalance > 0 AND l.TransState = 0"
                                     " AND COALESCE(l.IsCancel, 0) = 0 AND COALESCE(h.BillStatus, 0) <> 1"
                                     " AND COALESCE(h.IsCancel, 0) = 0 ORDER BY h.DocDate, h.DocNo, l.LineNumber"),
                      {Code(IDC_APCODE), typed}))
        for (; !found && !lines.IsEOF(); lines.FetchRow())
            found = fillFromNoteLine(row, lines.GetFieldValue(7).trimmed(), lines, true);
    if (!found)
        ZQUi().MessageBox(this, ZQRes("NO_LIST"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
    m_grid->Redraw();
    RecalcBillTotals();
    return 1;
}

// Paying a bill at a higher rate than it was booked at is a loss.
void CAPFrmApPayment1View::RecalcRowHomeAmounts(int row) { RecalcBillRowHome(row, false); }

// The rows come first, since the net amount is worked out from the bath total they add up to.
void CAPFrmApPayment1View::RecalcBillTotals()
{
    SumBillRows(IDC_BATHTOTAL, IDC_PROFIT);
    RecalcNetAmount();
}

// Kept apart from the sum over the rows so that a changed discount can refresh the header alone.
void CAPFrmApPayment1View::RecalcNetAmount()
{
    RecalcHeaderTotal(IDC_BATHTOTAL, IDC_EXCHANGERATE, IDC_CURRENCY, IDC_TOTAL, IDC_DISCOUNT, IDC_NETAMOUNT);
}

// An amount may be lower than the balance, which makes it a part payment, but not higher. The
// difference is rounded before the test so that floating-point remains cannot cause a refusal:
// against a balance of 500.00, with two places, 500.00 passes and 500.01 is refused.
void CAPFrmApPayment1View::OnPayAmountEdited(int row)
{
    const int dg = digits();
    const QString balanceText = m_grid->GetData(ColBalance, row);
    const double balance = MoneyValue(balanceText, dg);
    if (ZQRound(MoneyValue(m_grid->GetData(ColPay, row), dg) - balance, dg) > 0) {
        QString text = ZQRes("DATA_INCORRECT_PLEASE_NEWPAY") + QLatin1Char('\n') + ZQRes("NOT_MORE") + QLatin1Char(' ')
            + MoneyType(balance, dg) + QLatin1Char('\n');
        // A row that carries a number in HidPayBillNo came through another document, and the
        // message says so.
        if (!m_grid->GetShadowData(HidPayBillNo, row).trimmed().isEmpty())
            text += ZQRes("FROM_BILL");
        ZQUi().MessageBox(this, text, ZQUiCaption(), MB_OK | MB_ICONSTOP);
        // The cell goes back to the whole balance, not to the amount that stood there before the
        // edit.
        m_grid->SetData(balanceText, ColPay, row);
        m_grid->Select(ColDesc, row);
    }
    // The home amounts follow the amount the row keeps, also after it was set back.
    RecalcRowHomeAmounts(row);
    RecalcBillTotals();
}

int CAPFrmApPayment1View::LoadOpenDocuments(int billType, int grirState)
{
    // Returns how many rows were added. Without a supplier it returns 0 and shows no message;
    // showSourceMenu has asked for the supplier before it comes here.
    const QString table = ZQPayableTable(billType);
    if (table.isEmpty() || Code(IDC_APCODE).isEmpty())
        return 0;
    // The documents of the kind already on the grid are not offered.
    const QStringList numbers =
        PickDocuments(pickKey(billType, grirState), table,
                      excluding(openCondition(billType, billType == 0 ? grirState : -1), numbersOfKind(billType, -1)),
                      Code(IDC_APCODE));
    // Purchase invoices of state 2 have their own label; for the other kinds the state plays no
    // part.
    const QString label = ZQRes(billType == 0 && grirState == 2 ? "INVOICE_IR" : kindKey(billType));
    int added = 0;
    // A counter and not a flag, so loads can nest. Each raise needs its matching decrease, so do
    // not put a return between the two.
    ++m_loading;
    // The grid is read again on each pass, so a number that came back twice from the picker is
    // added once.
    for (const QString& no : std::as_const(numbers)) {
        // A document already on the grid as a row of its kind is not offered again.
        if (numbersOfKind(billType, -1).contains(no))
            continue;
        // The fill goes into the row just past the last record, and AppendRow makes it a record
        // afterwards. A document that can no longer be paid therefore leaves no empty line behind.
        const int row = m_grid->GetRecordCount();
        if (fillFromDocument(row, billType, no, billType == 0 ? grirState : -1, label)) {
            m_grid->AppendRow();
            ++added;
        }
    }
    --m_loading;
    RecalcBillTotals();
    m_grid->Redraw();
    return added;
}

QStringList CAPFrmApPayment1View::notesOnGrid() const
{
    // On a row taken from a preparation, HidPayBillNo holds the preparation's number and not a
    // billing note's, so such rows are left out. The result names a note once, however many of its
    // bills are on the grid.
    QStringList out;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString note = m_grid->GetShadowData(HidPayBillNo, row).trimmed();
        const bool prepared = !IsPreparation() && m_grid->GetShadowData(HidRefType, row).trimmed() == QLatin1String("1");
        if (!note.isEmpty() && !prepared && !m_grid->GetData(ColDocNo, row).trimmed().isEmpty() && !out.contains(note))
            out << note;
    }
    return out;
}

// Reads the note line by position and checks the bill in its own table before taking it. The
// returns with false come before the first SetData, so the row is then unchanged. A bill already
// on another row is turned away whatever its kind. With ownDate the line's DocDate (column 6) is
// shown instead of the invoice date and the description is left off.
bool CAPFrmApPayment1View::fillFromNoteLine(int row, const QString& note, CQRowset& line, bool ownDate)
{
    const QString invoice = line.GetFieldValue(1).trimmed();
    const int billType = line.GetFieldValueInt(5);
    const QString table = ZQPayableTable(billType);
    if (invoice.isEmpty() || note.isEmpty() || table.isEmpty() || numbersOfKind(-1, row).contains(invoice))
        return false;
    CQDataSource& ds = DataSource();
    // The bill itself: still open to pay (being on the note, it is no longer open to bill).
    const bool foreign = ds.Dialect().ColumnExists(ds, table, QStringLiteral("ExchangeRate"))
        && ds.Dialect().ColumnExists(ds, table, QStringLiteral("CurrencyCode"));
    // Looked up per table because the column may be missing, and naming a missing column would
    // make the query fail.
    const bool cancels = ds.Dialect().ColumnExists(ds, table, QStringLiteral("IsCancel"));
    CQRowset bill(ds);
    if (!bill.Open(QStringLiteral("SELECT BillBalance, %1, %2 FROM %3 WHERE ApCode = ? AND DocNo = ? AND BillBalance > 0%4")
                       .arg(foreign ? QStringLiteral("ExchangeRate") : QStringLiteral("1.0"),
                            foreign ? QStringLiteral("CurrencyCode") : QStringLiteral("''"), table,
                            cancels ? QStringLiteral(" AND COALESCE(IsCancel, 0) = 0") : QString()),
                   {Code(IDC_APCODE), invoice})
        || bill.IsEOF())
        return false;
    const int dg = digits();
    // Pays no more than both sides still have open. A note line with 800 left on a bill with 500
    // left gives 500; with 300 left on the note line it gives 300.
    const double left = std::min(ZQRound(line.GetFieldValueDouble(4), dg), ZQRound(bill.GetFieldValueDouble(1), dg));
    if (left <= 0)
        return false;
    // Kinds above 4 are taken at rate 1 and, further down, without a currency. A null, zero or
    // negative rate also becomes 1, so that the home amounts do not vanish or change sign.
    double rate = billType <= 4 ? bill.GetFieldValueDouble(2) : 1.0;
    if (rate <= 0)
        rate = 1.0;
    const QString desc = line.GetFieldValue(3).trimmed();
    m_grid->SetData(invoice, ColDocNo, row);
    m_grid->SetData(ownDate ? line.GetFieldValue(6) : line.GetFieldValue(2), ColDate, row);
    // A description of "March" appears in brackets behind the statement label; an empty one, or a
    // row looked up by typing, shows the label alone.
    m_grid->SetData(desc.isEmpty() || ownDate ? ZQRes("STATEMENT") : QStringLiteral("%1 [%2]").arg(ZQRes("STATEMENT"), desc), ColDesc, row);
    m_grid->SetData(MoneyType(left, dg), ColBalance, row);
    m_grid->SetData(MoneyType(left, dg), ColPay, row);
    m_grid->SetData(QString::number(billType), ColKind, row);
    m_grid->SetShadowData(QString(), HidRowOrder, row);
    m_grid->SetShadowData(note, HidPayBillNo, row);
    m_grid->SetShadowData(QString::number(rate, 'f', 9), HidInvRate, row);
    // Both rates start at the one the bill was booked at, so there is no difference until a
    // settling rate is applied.
    m_grid->SetShadowData(QString::number(rate, 'f', 9), HidNewRate, row);
    m_grid->SetShadowData(QString(), HidProfit, row);
    m_grid->SetShadowData(billType <= 4 ? bill.GetFieldValue(3).trimmed() : QString(), HidCurrency, row);
    m_grid->SetShadowData(MoneyType(left, dg), HidPayAmount, row);
    if (!IsPreparation())
        m_grid->SetShadowData(QString(), HidRefType, row);
    // Must run before the home amounts are worked out, because it may change the row's new rate.
    FollowSettlingRate(row);
    RecalcRowHomeAmounts(row);
    TellOpenNotesOfBill(row, billType, invoice, Code(IDC_APCODE));
    return true;
}

// Returns the number of rows added; lines that fillFromNoteLine turns down are passed over. Both
// the note and the supplier are in the condition, so a note of another supplier adds nothing.
// Totals are not recalculated here and m_loading is not raised: both callers do that around their
// loops.
int CAPFrmApPayment1View::appendNoteLines(const QString& note, bool fromList)
{
    CQRowset lines(DataSource());
    if (!lines.Open(QStringLiteral("SELECT l.InvoiceNo, l.InvoiceDate, l.MyDescription, l.PayBalance, l.BillType, l.DocDate"
                                   " FROM ZQStatementSub l JOIN ZQStatement h ON h.DocNo = l.DocNo"
                                   " WHERE h.DocNo = ? AND h.ApCode = ? AND COALESCE(h.BillStatus, 0) <> 1"
                                   " AND COALESCE(h.IsCancel, 0) = 0 AND l.PayBalance > 0 AND l.TransState = 0"
                                   " AND COALESCE(l.IsCancel, 0) = 0 ORDER BY l.LineNumber"),
                    {note, Code(IDC_APCODE)}))
        return 0;
    int added = 0;
    for (; !lines.IsEOF(); lines.FetchRow()) {
        const int row = m_grid->GetRecordCount();
        if (!fillFromNoteLine(row, note, lines, false))
            continue;
        // The Select Document dialog knows a row of a note by the note's kind.
        if (fromList)
            m_grid->SetShadowData(QStringLiteral("7"), HidRowOrder, row);
        m_grid->AppendRow();
        ++added;
    }
    return added;
}

int CAPFrmApPayment1View::LoadBillingNoteLines()
{
    if (Code(IDC_APCODE).isEmpty())
        return 0;
    // Used twice: to keep these notes out of the picker, and again in the loop in case one comes
    // back all the same.
    const QStringList taken = notesOnGrid();
    const QStringList notes =
        PickDocuments("ApStatementConfig", QStringLiteral("ZQStatement"),
                      excluding(QStringLiteral("COALESCE(BillStatus, 0) <> 1 AND COALESCE(IsCancel, 0) = 0"), taken),
                      Code(IDC_APCODE));
    int added = 0;
    ++m_loading;
    for (const QString& note : notes)
        if (!taken.contains(note))
            added += appendNoteLines(note, false);
    --m_loading;
    m_grid->Redraw();
    RecalcBillTotals();
    return added;
}

int CAPFrmApPayment1View::SelectOpenDocuments()
{
    if (Code(IDC_APCODE).isEmpty()) {
        Refuse(QStringLiteral("INSERT_APCODE_BEFORE_DETAIL"), IDC_APCODE);
        return 0;
    }
    // The same list goes in and comes out as "number,kind" texts, such as "A100,0" for a document
    // and "B20,7" for a billing note. Since the grid's own entries go in too, the loop below has
    // to pass over what is already there.
    CMyDlgSelectDocument dlg(this);
    dlg.PartnerCode = Code(IDC_APCODE);
    dlg.ListMode = 1;
    // Documents are exchanged as (number, kind) pairs taken from the rows' own kind column.
    for (int row = 0; row < m_grid->GetRecordCount(); ++row)
        if (!m_grid->GetData(ColDocNo, row).trimmed().isEmpty())
            dlg.DocumentList << m_grid->GetData(ColDocNo, row).trimmed() + QLatin1Char(',') + m_grid->GetData(ColKind, row).trimmed();
    for (const QString& note : notesOnGrid())
        dlg.DocumentList << note + QStringLiteral(",7");
    if (dlg.DoModal() != IDOK)
        return 0;
    int added = 0;
    ++m_loading;
    for (const QString& entry : std::as_const(dlg.DocumentList)) {
        // Split at the last comma, so a number that itself holds commas stays whole: "A,12,3" is
        // number "A,12" of kind 3. An entry without a comma is ignored.
        const int comma = entry.lastIndexOf(QLatin1Char(','));
        if (comma < 0)
            continue;
        const QString no = entry.left(comma).trimmed();
        const int kind = entry.mid(comma + 1).trimmed().toInt();
        if (kind == 7) {
            // Asked afresh for each entry, so a note added a moment ago is not added twice.
            if (!notesOnGrid().contains(no))
                added += appendNoteLines(no, true);
            continue;
        }
        if (numbersOfKind(kind, -1).contains(no))
            continue;
        const int row = m_grid->GetRecordCount();
        if (fillFromDocument(row, kind, no, -1, ZQRes(kindKey(kind)))) {
            // Records the kind the document was chosen under, as appendNoteLines does with 7 for
            // the bills of a note.
            m_grid->SetShadowData(QString::number(kind), HidRowOrder, row);
            m_grid->AppendRow();
            ++added;
        }
    }
    --m_loading;
    m_grid->Redraw();
    RecalcBillTotals();
    return added;
}

// Takes over three things from a chosen preparation: its lines, its cash, cheque, bank and petty
// cash totals, and its money lines. Several can be taken in turn; those already on the grid are
// recognised by RefType 1 together with the number in HidPayBillNo.
int CAPFrmApPayment1View::LoadPreparedPayments()
{
    if (IsPreparation())
        return 0;
    if (Code(IDC_APCODE).isEmpty()) {
        Refuse(QStringLiteral("PURCHORDER_APCODE"), IDC_APCODE);
        return 0;
    }
    QStringList taken;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString no = m_grid->GetShadowData(HidPayBillNo, row).trimmed();
        if (!no.isEmpty() && m_grid->GetShadowData(HidRefType, row).trimmed() == QLatin1String("1") && !taken.contains(no))
            taken << no;
    }
    QString condition = QStringLiteral("COALESCE(BillStatus, 0) <> 1 AND COALESCE(IsCancel, 0) = 0");
    const QStringList numbers = PickDocuments("ApPaymentConfig2", QStringLiteral("ZQPaymentTemp"), excluding(condition, taken),
                                              Code(IDC_APCODE));
    int added = 0;
    ++m_loading;
    for (const QString& prep : numbers) {
        if (taken.contains(prep))
            continue;
        // Header and lines are both opened before anything is added, so a preparation that fails
        // on either is skipped whole.
        CQRowset head(DataSource());
        if (!head.Open(QStringLiteral("SELECT PettyCashAmount, SumCashAmount, SumChqAmount, SumBankAmount FROM ZQPaymentTemp"
                                      " WHERE DocNo = ?"),
                       {prep})
            || head.IsEOF())
            continue;
        CQRowset lines(DataSource());
        // Follows the column order appendLines expects: an empty row order in position 7, the
        // preparation's own number as the paying bill number in 8, and a constant 1 in 15, which
        // marks the rows as taken over and locks the grid.
        if (!lines.Open(QStringLiteral("SELECT InvoiceNo, InvoiceDate, MyDescription, InvBalance, PayAmount, BillType, '',"
                                       " DocNo, InvExchangeRate, NewExchangeRate, HomeAmount1, HomeAmount2, ExchangeProfit,"
                                       " InvCurrency, 1 FROM ZQPaymentTempSub WHERE DocNo = ? AND TransState = 0"
                                       " AND COALESCE(IsCancel, 0) = 0 ORDER BY LineNumber"),
                        {prep}))
            continue;
        // Marks where this preparation's rows begin, so the label and the new rate are applied to
        // them and not a second time to earlier rows.
        const int first = m_grid->GetRecordCount();
        appendLines(lines, true);
        for (int row = first; row < m_grid->GetRecordCount(); ++row) {
            const QString desc = m_grid->GetData(ColDesc, row).trimmed();
            m_grid->SetData(desc.isEmpty() ? ZQRes("TEMP_PAYMENT") : QStringLiteral("%1 [%2]").arg(ZQRes("TEMP_PAYMENT"), desc),
                            ColDesc, row);
            // Prepared at another rate, paid at this payment's.
            FollowSettlingRate(row);
            RecalcRowHomeAmounts(row);
        }
        added += m_grid->GetRecordCount() - first;
        // Added to what is already there, not set: preparations with 100 and 250 in cash leave 350
        // on top of the cash already entered.
        PettyCashAmount += head.GetFieldValueDouble(1);
        SumCashAmount += head.GetFieldValueDouble(2);
        SumChqAmount += head.GetFieldValueDouble(3);
        SumBankAmount += head.GetFieldValueDouble(4);
        // Its money lines become this payment's, to be stored anew.
        CQRowset money(DataSource());
        // The columns are read by position into the money line below, so their order matters as
        // much as their names.
        if (money.Open(QStringLiteral("SELECT PaymentType, RefNo, RefDate, TransBankDate, PayAmount, MyDescription,"
                                      " ChqTotalAmount, PayChqState, BankCode, BankBranchCode, BookNo, ChargeWord, CreditType,"
                                      " ChargeAmount, ConfirmNo FROM ZQPayMoney2 WHERE SaveFrom = 2 AND DocNo = ? ORDER BY LineNumber"),
                       {prep}))
            for (; !money.IsEOF(); money.FetchRow()) {
                // Columns 12 to 15 (charge word, credit type, charge and confirmation number) are
                // carried over for payment type 1; other types get empty texts and a charge of 0.
                const bool card = money.GetFieldValueInt(1) == 1;
                MoneyList.append(_MONEYREC_LIST(ZQMoneyLine(
                    money.GetFieldValueInt(1), money.GetFieldValue(2).trimmed(), money.GetFieldValue(3), money.GetFieldValue(4),
                    money.GetFieldValueDouble(5), money.GetFieldValue(6), money.GetFieldValueDouble(7), money.GetFieldValueInt(8),
                    money.GetFieldValue(9).trimmed(), money.GetFieldValue(10).trimmed(), money.GetFieldValue(11).trimmed(),
                    card ? money.GetFieldValue(12) : QString(), card ? money.GetFieldValue(13) : QString(),
                    card ? money.GetFieldValueDouble(14) : 0.0, card ? money.GetFieldValue(15) : QString(), -1)));
            }
    }
    --m_loading;
    if (added > 0)
        lockGrid(true);
    m_grid->Redraw();
    RecalcBillTotals();
    return added;
}

// Does nothing without multi-currency or on a row that has no document. The dialog works straight
// on the grid cells named in the list, so the totals are taken again afterwards.
void CAPFrmApPayment1View::EditRowExchange(int row)
{
    if (!multiCurrency() || m_grid->GetData(ColDocNo, row).trimmed().isEmpty())
        return;
    // Paying a bill at a higher rate than it was booked at is a loss (a credit
    // note or deposit taken at a higher rate, a gain).
    ZQEditBillExchange(*m_grid, row, {ColDocNo, ColPay, HidPayBillNo, HidInvRate, HidNewRate, HidHome1, HidHome2, HidProfit, HidCurrency},
                       RowGainNewLessOld(row, false) ? 1 : 0, QStringLiteral("1.00"));
    m_grid->Redraw();
    RecalcBillTotals();
}

void CAPFrmApPayment1View::showSourceMenu()
{
    // The document number is asked for before the supplier, and both before the menu opens,
    // because the loads behind it would find nothing without a supplier.
    if (m_number->GetData().trimmed().isEmpty()) {
        Refuse(QStringLiteral("INSERT_DOCNO_BEFORE_DETAIL"), IDC_DOCNO);
        return;
    }
    if (Code(IDC_APCODE).isEmpty()) {
        Refuse(QStringLiteral("INSERT_APCODE_BEFORE_DETAIL"), IDC_APCODE);
        return;
    }
    // kind -1: the lines of billing notes received.
    static const struct {
        const char* key;
        int kind, state;
    } entries[] = {{"PURCHASES_RECEIVE_NO", 0, 0}, {"APINVBALANCE", 1, 0}, {"CREDITNOTE", 2, 0}, {"DEBITNOTE", 3, 0},
                   {"STATEMENT", -1, 0},           {"OTHER_AP", 4, 0},     {"INVOICE_IR", 0, 2},  {"EARNEST_AP", 8, 0}};
    QStringList texts;
    for (const auto& e : entries)
        texts << ZQRes(e.key);
    // The answer is an index into entries, so the texts must be built in the same order. A choice
    // of 6, for example, loads kind 0 in state 2, and 4 goes to the billing notes. A negative
    // answer loads nothing.
    const int chosen = AskKind(texts);
    if (chosen >= 0 && entries[chosen].kind < 0)
        LoadBillingNoteLines();
    else if (chosen >= 0)
        LoadOpenDocuments(entries[chosen].kind, entries[chosen].state);
    // The supplier can be changed just while the record is new and has no rows, since the rows
    // were looked up for that supplier.
    GetDlgItem(IDC_APCODE)->setEnabled(m_grid->GetRecordCount() == 0 && IsNewRecord());
}

// Takes the grid's notifications to the methods that do the work. A changed number may replace the
// whole row, while a changed pay amount touches the amounts alone.
void CAPFrmApPayment1View::onGrid(int code, int col, int row)
{
    switch (code) {
    case GN_CELL_COMMITTED:
        if (col == ColDocNo) {
            if (m_grid->GetData(ColDocNo, row).trimmed().isEmpty() || !LookUpTypedBill(row)) {
                // A bill taken off the line (its number cleared or not found)
                // leaves the totals to the bills still on the document.
                ClearBillRow(row);
                RecalcBillTotals();
            }
            GetDlgItem(IDC_APCODE)->setEnabled(m_grid->GetRecordCount() == 0 && IsNewRecord());
        } else if (col == ColPay) {
            OnPayAmountEdited(row);
        }
        break;
    case GN_PICK:
        // With prepared lines on the grid the menu stays shut, in line with lockGrid making the
        // number column read-only.
        if (col == ColDocNo && !m_locked)
            showSourceMenu();
        break;
    case GN_ROW_COMMAND: EditRowExchange(row); break;
    case GN_ROWS_CHANGED:
    case GN_TOTALS: RecalcBillTotals(); break;
    default: break;
    }
}

// --- header fields ---------------------------------------------------------------------------------

bool CAPFrmApPayment1View::OnSupplierLeft()
{
    // Returns true for an empty code as well as for one that was found. An unknown code is wiped,
    // so it cannot stay behind and reach a later search or a save.
    const QString ap = GetDlgItemText(IDC_APCODE).trimmed();
    // Emptied first, so that the name of the previous supplier does not remain beside a code that
    // is empty or refused.
    SetDlgItemText(IDC_APNAME, QString());
    if (ap.isEmpty())
        return true;
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT Name1, Name2 FROM ZQAP WHERE Code = ?"), {ap}) || rs.IsEOF()) {
        SetDlgItemText(IDC_APCODE, QString());
        Refuse(QStringLiteral("INSERT_APCODE_BEFORE_DETAIL"), IDC_APCODE);
        // The clerk chooses the supplier from the list instead.
        GetDlgItemT<CBMergeEdit>(IDC_APCODE)->PressButton();
        return false;
    }
    SetDlgItemText(IDC_APNAME, ZQMasterName(ZQNameKind::Supplier, rs, 1, 2));
    return true;
}

void CAPFrmApPayment1View::onField(CBMergeEdit* field, int code)
{
    // The order of the branches matters: a changed rate or currency must reach the rows, and
    // RecalcBillTotals ends with the net amount anyway. The last branch serves the discount, and a
    // rate or currency field left unchanged. A supplier picked from the list is looked up even if
    // the field does not report a change.
    const int id = field->GetDlgCtrlID();
    if (id == IDC_APCODE && ((code == FN_KILLFOCUS && field->IsChanged()) || code == FN_LINK_PICKED))
        OnSupplierLeft();
    else if ((id == IDC_EXCHANGERATE || id == IDC_CURRENCY) && code == FN_KILLFOCUS && field->IsChanged()) {
        // The bills in the payment's currency are paid at its rate (a rate
        // the clerk gave one bill in its exchange dialog stays until then).
        FollowSettlingRateAll(false);
        RecalcBillTotals();
    } else if ((id == IDC_DISCOUNT || id == IDC_EXCHANGERATE || id == IDC_CURRENCY) && code == FN_KILLFOCUS)
        RecalcNetAmount();
}

// --- checks ----------------------------------------------------------------------------------------

int CAPFrmApPayment1View::ConfirmSaveData()
{
    // Returns 1 to let the save go on and 0 to stop it. The totals are refreshed first so that the
    // checks below judge the figures of the present rows.
    RecalcBillTotals();
    // A total of zero is allowed, but the clerk has to agree to it.
    if (GetDlgItemText(IDC_TOTAL).trimmed().isEmpty() || amount(IDC_TOTAL) == 0) {
        if (ZQUi().MessageBox(this, ZQRes("NO_MONEY_SAVE_OR_NO"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return 0;
    }
    if (IsPeriodClosed(DataSource(), storedDate(), true)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return 0;
    }
    // Here and below, the comma drops whatever Refuse returns and gives 0 to the caller.
    if (storedDate().isEmpty())
        return Refuse(QStringLiteral("CANNOT_SAVE_NOTDOCDATE"), IDC_DOCDATE), 0;
    if (!IsNewRecord() && m_cancelled)
        return Refuse(QStringLiteral("NOT_SAVE_ISCANCEL")), 0;
    if (!IsNewRecord() && m_confirmed)
        return Refuse(QStringLiteral("NOT_SAVE_ISCONFIRM")), 0;
    if (IsPostGL(0))
        return Refuse(QStringLiteral("CANNOT_DELETE_POSGL")), 0;
    if (m_number->GetData().trimmed().isEmpty())
        return Refuse(QStringLiteral("CANNOT_SAVE_NOTDOCNO"), IDC_DOCNO), 0;
    if (Code(IDC_APCODE).isEmpty())
        return Refuse(QStringLiteral("CANNOT_SAVE_NOTAPCODE"), IDC_APCODE), 0;
    if (m_grid->GetRecordCount() == 0) {
        Refuse(QStringLiteral("CANNOT_SAVE_NO_DETAIL"));
        m_grid->Select(ColDocNo, 0);
        return 0;
    }
    if (!IsPaymentBalanced(1, amount(IDC_NETAMOUNT)))
        return RefuseMoneyNotBalanced(QStringLiteral("AMOUNT_NOT_EQUAL_PAYMENT"), 1, amount(IDC_NETAMOUNT), [this] { return EditMoney(); });
    // A payment is not saved without a ledger format; the default is the one OnClearData uses.
    if (GLFormat.isEmpty())
        GLFormat = GetDefaultGLFormat(DataSource(), 14);
    // The preparation's own cheques are looked at as well.
    if (!MoneyStillOpen(moneyTable(), QStringLiteral("ZQChqOut"), 2))
        return 0;
    // A credit purchase of services left its VAT to be claimed when paid,
    // under the supplier's tax invoice the payment keys.
    if (Kind().saveFrom >= 0 && !ServiceVatKept(QStringLiteral("SERVICE_INPUT_VAT_NEEDS_TAX_INVOICE"),
                                                QStringLiteral("SERVICE_INPUT_VAT_NOT_TAX_INVOICE")))
        return 0;
    // The number on screen may differ from the stored one. For a stored payment the tax invoice
    // check goes by CurrentKey(), the number its rows were stored under, and for a new one by the
    // number typed.
    const QString no = m_number->GetData().trimmed();
    // A supplier's tax invoice is claimed once for that supplier.
    if (const QString taken = TaxLines.TakenTaxNumber(DataSource(), true, Code(IDC_APCODE), Kind().saveFrom, IsNewRecord() ? no : CurrentKey());
        Kind().saveFrom >= 0 && !taken.isEmpty())
        return ZQFormFields::Refuse(this, *this, ZQRes("DUPLICATE_TAXNO") + QLatin1String(" : ") + taken), 0;
    // A stored document that keeps its number already owns it, so the test is made for a new or
    // altered number alone.
    if ((IsNewRecord() || no != CurrentKey()) && !ZQFormFields::NumberIsFree(this, *this, *m_number, no, IDC_DOCNO))
        return 0;
    return 1;
}

int CAPFrmApPayment1View::ConfirmDeleteData()
{
    // The refusals come before the question, so the clerk is not asked about a delete that cannot
    // be done. The result is 1 when nothing stands in the way and the answer is yes.
    if (m_cancelled)
        return Refuse(QStringLiteral("NOT_DELETE_ISCANCEL")), 0;
    if (m_confirmed)
        return Refuse(QStringLiteral("CANCEL_DELETE_CONFIRM")), 0;
    if (IsPostGL(0))
        return Refuse(QStringLiteral("CANNOT_DELETE_POSGL")), 0;
    if (IsPeriodClosed(DataSource(), storedDate(), true)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return 0;
    }
    // Nothing has been stored yet for a new record, so there is nothing to delete.
    if (IsNewRecord() || CurrentKey().isEmpty())
        return Refuse(QStringLiteral("CANNOT_DELETE")), 0;
    // CanCancelPayment shows its own message when a cheque stands in the way, so none is added
    // here.
    const int blocked = CanCancelPayment();
    if (blocked != 1)
        return 0;
    return ZQUi().MessageBox(this, ZQRes("WANT_DELETE_ITEM"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}

// 1 when the payment's cheques are all still unpaid and none was drawn on by
// another money line; else 0 after telling why.
int CAPFrmApPayment1View::CanCancelPayment()
{
    if (IsNewRecord() || CurrentKey().isEmpty())
        return 0;
    // The money lines of a preparation are stored in a table of their own; both queries below read
    // from the one chosen here.
    const QString money = IsPreparation() ? QStringLiteral("ZQPayMoney2") : QStringLiteral("ZQPayMoney");
    CQRowset rs(DataSource());
    // The join matches on cheque number and bank, so a cheque line without an entry in ZQChqOut
    // does not block. A null status counts as 0, and another value than 0 means the cheque has
    // moved on.
    if (rs.Open(QStringLiteral("SELECT COALESCE(c.Status, 0) FROM %1 m JOIN ZQChqOut c ON c.ChqNumber = m.RefNo"
                               " AND c.BankCode = m.BankCode WHERE m.DocNo = ? AND m.SaveFrom = 2 AND m.PaymentType = 2")
                    .arg(money),
                {CurrentKey()}))
        for (; !rs.IsEOF(); rs.FetchRow())
            if (rs.GetFieldValueInt(1) != 0)
                return RefuseMovedCheque(money, 2), 0;
    CQRowset used(DataSource());
    // Counts later uses of cheques this document drew first (PayChqState 0). If payment A wrote
    // cheque 123 and payment B draws on it with state 1, A gets a count of 1 and is refused. The
    // NOT clause leaves out the document's own lines, and a null branch equals a blank one. The
    // other side is read from ZQPayMoney for a preparation too.
    if (used.Open(QStringLiteral("SELECT COUNT(*) FROM %1 m JOIN ZQPayMoney o ON o.RefNo = m.RefNo AND o.BankCode = m.BankCode"
                                 " AND COALESCE(o.BankBranchCode, '') = COALESCE(m.BankBranchCode, '') AND o.PayChqState = 1"
                                 " AND o.PaymentType = 2 AND NOT (o.DocNo = m.DocNo AND o.SaveFrom = m.SaveFrom)"
                                 " WHERE m.DocNo = ? AND m.SaveFrom = 2 AND m.PaymentType = 2 AND COALESCE(m.PayChqState, 0) = 0")
                      .arg(money),
                  {CurrentKey()})
        && used.GetFieldValueInt(1) > 0)
        return Refuse(QStringLiteral("CHQNOT_EDIT_DELETE_CANCEL")), 0;
    return 1;
}

// --- the save --------------------------------------------------------------------------------------

void CAPFrmApPayment1View::readScreen()
{
    ZQReceiptData& d = m_data;
    d.docDate = storedDate();
    // The data structure is shared with receipts, so the supplier's code travels in arCode.
    d.arCode = Code(IDC_APCODE);
    d.departCode = Code(IDC_DEPART);
    d.projectCode = Code(IDC_PROJECT);
    d.allocateCode = Code(IDC_ALLOCATE);
    d.currencyCode = Code(IDC_CURRENCY);
    d.billGroup = GetDlgItemText(IDC_BILLGROUP).trimmed();
    d.remark = GetDlgItemText(IDC_REMARK);
    // Read with 9 decimals; the money places would cut the rate short.
    d.exchangeRate = MoneyValue(GetDlgItemText(IDC_EXCHANGERATE), 9);
    d.totalAmount = amount(IDC_TOTAL);
    d.discountAmount = amount(IDC_DISCOUNT);
    d.netAmount = amount(IDC_NETAMOUNT);
    d.exchangeProfit = amount(IDC_PROFIT);
    d.sumHomeAmount2 = amount(IDC_BATHTOTAL);
    // Emptied before the rows are read, so that a second call does not store the lines twice.
    d.lines.clear();
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        ZQReceiptLine l = ReadBillRow(row);
        // A row without a document number is not stored, whatever its other cells hold.
        if (l.invoiceNo.isEmpty())
            continue;
        l.refType = !IsPreparation() && m_grid->GetShadowData(HidRefType, row).trimmed() == QLatin1String("1") ? 1 : 0;
        d.lines.append(l);
    }
}

void CAPFrmApPayment1View::DocumentValues(ZQDocValues& v)
{
    // The screen has to be read first, because the work object is given the number but takes its
    // other figures from m_data.
    readScreen();
    m_work->Values(m_number->GetData().trimmed(), v);
}

// --- keys ------------------------------------------------------------------------------------------

void CAPFrmApPayment1View::EditWithholdingTax()
{
    // The net amount is set again whether or not the dialog changed something: a total of 1000
    // with a discount of 50 and 30 withheld leaves 920 to pay.
    const double total = amount(IDC_TOTAL);
    // Lines taken from a side dialog are a change of the document too.
    if (EditWithholding(total))
        SetEdited(true);
    setAmount(IDC_NETAMOUNT, total - amount(IDC_DISCOUNT) - SumOfWTax);
}

int CAPFrmApPayment1View::EditMoney()
{
    // A stored payment goes by the number it is stored under, even if another has been typed into
    // the field since.
    const QString no = IsNewRecord() ? m_number->GetData().trimmed() : CurrentKey();
    const int ok = EditPayMoneyLines(amount(IDC_NETAMOUNT), 1, GetDlgItemText(IDC_REMARK), no, Code(IDC_APCODE));
    // Closing the dialog with OK does not by itself mark the document as changed; a real change to
    // the lines does.
    if (ok && MoneyLines.LastEditChanged)
        SetEdited(true);
    return ok;
}

// Returns true when the key has been dealt with, also when a check stopped the action, so that it
// is not passed on. The Ctrl and Shift combinations must be tested before the plain keys, because
// the switch below looks at the key alone.
bool CAPFrmApPayment1View::OnKey(int key, Qt::KeyboardModifiers modifiers)
{
    const QString no = m_number->GetData().trimmed();
    if (key == Qt::Key_F5 && (modifiers & Qt::ControlModifier)) {
        // The cancel right and the cheques are checked before anything is kept.
        if (!no.isEmpty() && !IsPeriodClosed(DataSource(), storedDate(), true) && CanCancelPayment())
            CancelDocument(QLatin1String(Kind().header), no);
        return true;
    }
    if (key == Qt::Key_F5 && (modifiers & Qt::ShiftModifier)) {
        ConfirmByKey(no);
        return true;
    }
    if (key == Qt::Key_F3 && (modifiers & Qt::ControlModifier)) {
        if (!IsPreparation())
            LoadPreparedPayments();
        return true;
    }
    // Ctrl+Enter from the remark goes on to the bills.
    if ((modifiers & Qt::ControlModifier) && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        QWidget* remark = GetDlgItem(IDC_REMARK);
        QWidget* focus = QApplication::focusWidget();
        // The focus may be on an inner editor of the remark and not on the field itself, so its
        // children count as well.
        if (remark && focus && (focus == remark || remark->isAncestorOf(focus)))
            GoToBills();
        return true;
    }
    // Any other key with Ctrl is the program's (Ctrl+S saves).
    if (modifiers & Qt::ControlModifier)
        return false;
    // Ctrl has been ruled out by now, but Shift has not: Shift+F7, for instance, acts as F7 does.
    switch (key) {
    case Qt::Key_F2:
        if (EditGLEntries(0))
            SetEdited(true);
        return true;
    case Qt::Key_F3:
        if (EditInputTaxLines(ConfigKey(), 1))
            SetEdited(true);
        return true;
    case Qt::Key_F6: EditWithholdingTax(); return true;
    // The two forms use different money dialogs, but each marks the document as edited just when
    // the lines have changed.
    case Qt::Key_F7:
        if (!IsPreparation())
            EditMoney();
        else if (EditPaymentMoney(amount(IDC_NETAMOUNT), 1, GetDlgItemText(IDC_REMARK), no, Code(IDC_APCODE)) && MoneyLines.LastEditChanged)
            SetEdited(true);
        return true;
    case Qt::Key_F8: SelectOpenDocuments(); return true;
    case Qt::Key_PageUp: GotoDlgCtrl(IDC_PROJECT); return true;
    case Qt::Key_PageDown: GoToBills(); return true;
    default: return false;
    }
}

// Keys that OnKey does not take go on to the base class, so its own handling stays in force.
void CAPFrmApPayment1View::keyPressEvent(QKeyEvent* e)
{
    if (!OnKey(e->key(), e->modifiers()))
        CMyEspeciallyFormView::keyPressEvent(e);
}

// For display alone: nothing is read back from the dialog when it closes.
void CAPFrmApPayment1View::ShowDebtDetails()
{
    const int dg = digits();
    CAPDlgDebtDetails dlg(this);
    dlg.m_InvoiceTotal = MoneyType(m_data.sumOfInvoice, dg);
    dlg.m_DebtIncrease = MoneyType(m_data.sumOfDebitNote, dg);
    dlg.m_DebtDecrease = MoneyType(m_data.sumOfCreditNote, dg);
    dlg.m_CashTotal = MoneyType(SumCashAmount, dg);
    dlg.m_TransferTotal = MoneyType(SumBankAmount, dg);
    dlg.m_ChequeTotal = MoneyType(SumChqAmount, dg);
    dlg.DoModal();
}

// Returns true for the two commands handled here, also when the menu is closed without a choice,
// so that they are not looked for elsewhere.
bool CAPFrmApPayment1View::OnCommand(int id)
{
    if (id == CMD_DEBT_DETAILS) {
        ShowDebtDetails();
        return true;
    }
    if (id != CMD_KEYS_MENU)
        return false;
    // Opens 150 to the left of the cursor and 102 (17 * 6) above it.
    CBComboPopup popup(QCursor::pos() - QPoint(150, 17 * 6), this);
    popup.SetOption(QStringLiteral("Menu,X,150"), {ZQRes("F2GL"), ZQRes("F3POTAX"), ZQRes("F6_TAX"), ZQRes("F7PAYMENT"), ZQRes("F8_ALLPAYMENT")});
    if (ZQUi().DoModal(&popup) != IDOK)
        return true;
    // In the same order as the menu texts above, since the chosen index picks the key. A new menu
    // line needs its key at the same place, and the test for 3 below has to keep pointing at the
    // F7 line.
    static const int keys[] = {Qt::Key_F2, Qt::Key_F3, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8};
    const int chosen = popup.GetSelIndex();
    if (chosen == 3)
        EditMoney(); // the menu's money entry is the money dialog of the payment, in either form
    else if (chosen >= 0 && chosen < int(std::size(keys)))
        OnKey(keys[chosen], Qt::NoModifier);
    return true;
}
