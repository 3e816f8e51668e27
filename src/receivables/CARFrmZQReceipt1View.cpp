/*
 * Runs the entry form for documents that settle open bills. The Setup given to the constructor,
 * with the Kind() in it, decides whether the form acts as a receipt, a temporary receipt or a
 * write-off, and whether for customers or suppliers. The constructor lays out the fields;
 * OnInitialUpdate binds them to their tables, sets up the bill grid and starts a blank record.
 * OnLoadData brings in a stored document and puts into shadow cells of the grid what a row must
 * carry but does not show. ConfirmSaveData, ConfirmDeleteData and CanCancelReceipt give 0 to stop
 * the action, and readScreen gathers fields, cells and shadow cells into m_data for
 * DocumentValues.
 */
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

using R = CARFrmZQReceipt1View;

// OnInitialUpdate hands this list to SetUpBillGrid as the columns to hide.
const char* const kHidden[] = {"RowOrder",       "RefNo",         "InvExchangeRate", "NewExchangeRate", "HomeAmount1",
                               "HomeAmount2",    "ExchangeProfit", "strCurrencyCode", "strRefType",      "LimitReturn",
                               "Descript",       "strBillBalance", "strInstalmentNo", "arcode"};

// Asked of the application at each call and not kept, so the rounding in this form follows the
// setting in force.
int digits() { return ZQApp().AmountPoint; }

} // namespace

// Which open documents of a kind a form may settle: a condition on the
// kind's table. A receipt takes directly what no billing note or temporary
// receipt holds of a document (what is left to bill and to reserve is all
// that is left to receive); a temporary receipt what is neither billed on a
// note nor reserved by another one; a write-off any open balance. Through a
// billing note or temporary receipt a bill is open while it has something
// left. A supplier's invoice is complete and not waiting for its goods.
QString CARFrmZQReceipt1View::openCondition(int billType, bool throughReference, bool typed) const
{
    // Suppliers and customers store their billing state in different columns, StatementState here
    // and PayBillStatus below, so the two branches share no text.
    if (!Kind().customers()) {
        // A supplier's bill on a billing note is settled through the note.
        const QString billed = throughReference ? QString() : QStringLiteral(" AND COALESCE(StatementState, 0) = 0");
        // A kind without a case gives an empty string. That means "no such documents here", not
        // "no restriction", and is no SQL that could stand after a WHERE.
        switch (billType) {
        case kArInvoice:
            return QStringLiteral("COALESCE(GRIRBillStatus, 0) <> 1 AND IsCompleteSave = 1 AND BillBalance > 0"
                                  " AND COALESCE(IsCancel, 0) = 0")
                + billed;
        case kArBroughtForward: return QStringLiteral("BillBalance > 0") + billed;
        case kArCreditNote:
            return QStringLiteral("BillBalance > 0 AND COALESCE(IsCancel, 0) = 0 AND COALESCE(ReturnStatus, 0) = 0"
                                  " AND COALESCE(ReturnMoney, 0) = 0")
                + billed;
        case kArDebitNote:
        case kArOtherDebt: return QStringLiteral("BillBalance > 0 AND COALESCE(IsCancel, 0) = 0") + billed;
        // A deposit gets no billed condition, so throughReference makes no difference to it.
        case kArDeposit: return QStringLiteral("BillBalance > 0 AND COALESCE(IsCancel, 0) = 0");
        default: return QString();
        }
    }
    // Tested before the range check below, so a deposit gets its condition wherever its code lies
    // relative to the other kinds. Neither the open rule nor the two flags touch it.
    if (billType == kArDeposit)
        return QStringLiteral("BillBalance > 0 AND COALESCE(IsCancel, 0) = 0");
    if (billType < kArInvoice || billType > kArOtherDebt)
        return QString();
    // COALESCE counts a NULL flag as 0, so a row whose flag was never set is still open.
    QString c = QStringLiteral("BillBalance > 0 AND COALESCE(IsCancel, 0) = 0");
    // A write-off may take an invoice whatever its PosStatus; the other rules take it only while
    // that is 0.
    if (billType == kArInvoice && m_setup.openRule != OpenRule::WriteOff)
        c += QStringLiteral(" AND COALESCE(PosStatus, 0) = 0");
    if (billType == kArCreditNote)
        c += QStringLiteral(" AND COALESCE(ReturnStatus, 0) = 0 AND COALESCE(ReturnMoney, 0) = 0");
    // The conditions below ask whether a note or temporary receipt already holds the bill. For a
    // bill reached through one of those the answer is yes by nature, and they would shut out the
    // very bills wanted.
    if (throughReference)
        return c;
    // Other receivables carry no billing state of their own but on the receipt's list.
    if (billType != kArOtherDebt || m_setup.openRule == OpenRule::Temporary)
        c += QStringLiteral(" AND COALESCE(PayBillStatus, 0) = 0");
    // A typed number is held to less than a listed one. With BillTemporary 300 and PayBillAmount
    // 200, a temporary receipt's list leaves the bill out, as 200 >= 300 fails, but the bill can
    // be typed, as 300 > 0. On a receipt a bill with a balance of 500 is listed only if both
    // columns are at least 500; typed, it needs just the conditions above. A write-off adds
    // nothing here.
    if (m_setup.openRule == OpenRule::Temporary)
        c += typed ? QStringLiteral(" AND BillTemporary > 0") : QStringLiteral(" AND BillTemporary > 0 AND PayBillAmount >= BillTemporary");
    else if (m_setup.openRule == OpenRule::Receipt && !typed)
        c += QStringLiteral(" AND BillTemporary >= BillBalance AND PayBillAmount >= BillBalance");
    return c;
}

namespace {

// The header fields: control id, kind, label key, row, column.
using K = ZQFormFields::FieldKind;
// The layout used when a setup brings no list of its own. The labels of IDC_DOCDATE and
// IDC_RECEIPT are only defaults, since the constructor puts the setup's labels in their place. Row
// 9 leaves columns 0 and 1 free for the two check boxes added there.
const std::vector<ZQFormFields::FieldPlace> kZQReceipt1ViewFields = {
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

// The table names go straight into the text of a SELECT, because a table name cannot be a bound
// parameter. Keep them constants of the program, and each table must have the columns Code and
// Name.
const struct {
    int id;
    const char* table;
} kCombos[] = {{R::IDC_SALECODE, "ZQSale"},   {R::IDC_DEPART, "ZQDepartment"}, {R::IDC_PROJECT, "ZQProject"},
               {R::IDC_ALLOCATE, "ZQAllocate"}, {R::IDC_CURRENCY, "ZQCurrency"}};

} // namespace

// Gives the list as declared, without the labels and hidden kinds the constructor sets on its own
// copy. OnClearData thus also passes hidden fields to ClearFields. The setup holds only a pointer
// to its list, so that list must live as long as the form.
const std::vector<ZQFormFields::FieldPlace>& CARFrmZQReceipt1View::fields() const
{
    return m_setup.fields ? *m_setup.fields : kZQReceipt1ViewFields;
}

CARFrmZQReceipt1View::Setup CARFrmZQReceipt1View::ReceiptSetup()
{
    // The values are matched to the members of Setup by position, so a member put in among the
    // first seven shifts all that follow it.
    Setup s{&kZQReceipt, IDD, "50009$บันทึกรับชำระหนี้", "ArReceipt1Config", "ArReceipt1_HELP", "PAY_DAY", "RECEIPTAMOUNT"};
    s.loaders = {{"INVOICE", kArInvoice, nullptr, "BillingTransConfig"},
                 {"INVOICE_YEAR", kArBroughtForward, nullptr, "ArINVBalanceConfig"},
                 {"CREDITNOTE", kArCreditNote, nullptr, "InvCreditNoteConfig"},
                 {"DEBITNOTE", kArDebitNote, nullptr, "InvDebitNote1Config"},
                 {"PAYBILL", kBillingNoteLines, nullptr, "ArPayBillConfig"},
                 {"TEMPERARY_BILL", kTempReceiptLines, nullptr, "ArReceipt2Config"},
                 {"OTHER_AR", kArOtherDebt, nullptr, "ArOtherDebtConfig"},
                 {"EARNEST_AR", kArDeposit, nullptr, "ARDepositSpecialConfig"}};
    s.hiddenIds = {};
    s.linesOfBills = true;
    s.selectMode = 2;
    return s;
}

// The temporary Setup lives until the other constructor has finished, and m_setup has its own copy
// by then.
CARFrmZQReceipt1View::CARFrmZQReceipt1View() : CARFrmZQReceipt1View(ReceiptSetup()) {}

// The base class is built before m_setup exists, so its arguments must come from the parameter
// setup and not from the member.
CARFrmZQReceipt1View::CARFrmZQReceipt1View(const Setup& setup)
    : CARReceivableFormView(setup.templateId, *setup.kind, setup.title, setup.configKey, setup.helpKey), m_setup(setup)
{
    m_rowsKeepBillRate = setup.rowsKeepBillRate;
    // Zero features means "use the default for the kind", so a setup cannot ask for a form with no
    // keys by passing 0. A form that keeps money gets the money, cancel, confirm, voucher and
    // select keys, any other the voucher key alone.
    m_features = setup.features ? setup.features
                                : KeepsMoney() ? unsigned(kMoneyKeys | kCancelKey | kConfirmKey | kGLKey | kSelectKey)
                                               : unsigned(kGLKey);
    // A copy, because the loop below changes labels and kinds while the shared list has to stay as
    // it is for other forms.
    std::vector<ZQFormFields::FieldPlace> fields = setup.fields ? *setup.fields : kZQReceipt1ViewFields;
    for (ZQFormFields::FieldPlace& f : fields) {
        // The date and the net amount are tested first, so naming either of them in hiddenIds has
        // no effect: they get their label and stay visible.
        if (f.id == IDC_DOCDATE)
            f.label = setup.dateLabel;
        else if (f.id == IDC_RECEIPT)
            f.label = setup.netLabel;
        // A write-off in a foreign currency keeps its rate, but shows none of it.
        else if (std::find(setup.hiddenIds.begin(), setup.hiddenIds.end(), f.id) != setup.hiddenIds.end())
            f.kind = K::Hidden, f.label = nullptr;
    }
    QGridLayout* lay = LayOutFields(fields, IDC_DOCDATE, 6, [this](CBMergeEdit* field, int code) { onField(field, code); });
    auto* only = RegisterControlT(IDC_ONLYINVOICE, new QCheckBox(ZQRes("ONLY_INVOICE"), this));
    auto* print = RegisterControlT(IDC_PRINTINVOICE, new QCheckBox(ZQRes("PRINT_INVOICE"), this));
    lay->addWidget(only, 9, 0);
    lay->addWidget(print, 9, 1);
    // Both boxes exist on each form and are only hidden where no money is kept. OnLoadData and
    // readScreen use them without a null test and rely on that.
    only->setVisible(KeepsMoney());
    print->setVisible(KeepsMoney());
    // The signal clicked comes from the user's click only, not from setChecked. Code that sets
    // this box therefore has to set the enabled state of the other one too, as OnClearData and
    // OnLoadData do.
    connect(only, &QCheckBox::clicked, this, [only, print] {
        print->setEnabled(only->isChecked());
        if (!only->isChecked())
            print->setChecked(false);
    });
    // Holds the rule that the invoice items are printed only together with the first box, even if
    // this box can be clicked while the first is off.
    connect(print, &QCheckBox::clicked, this, [only, print] {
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
    // The lookup is tested for null because a setup's own field list may leave a combo out. The
    // fields set below without such a test have to be in the list; one that is not wanted is named
    // in hiddenIds instead, which keeps its control.
    for (const auto& c : kCombos)
        if (auto* combo = GetDlgItemT<CBMergeEdit>(c.id))
            combo->InitialComboTable(0, ds, QStringLiteral("SELECT Code, Name FROM %1 ORDER BY Code").arg(QLatin1String(c.table)));
    GetDlgItemT<CBMergeEdit>(IDC_ARCODE)->InitialLink(1029, ds, QLatin1String(Kind().partnerTable), QStringLiteral("Code"),
                                                       QStringLiteral("Name1"));
    GetDlgItemT<CBMergeEdit>(IDC_ARCODE)->SetNameBeside(false); // the name field beside shows it
    for (int id : {IDC_BATHTOTAL, IDC_TOTAL, IDC_DISCOUNT, IDC_RECEIPT, IDC_PROFIT})
        GetDlgItemT<CBMergeEdit>(id)->InitialNumber(0, app.AmountPoint);
    // Nine decimals, and readScreen reads the rate back with nine as well. The two must agree, or
    // a rate would lose digits between screen and save.
    GetDlgItemT<CBMergeEdit>(IDC_EXCHANGERATE)->InitialNumber(1339, 9);
    // With a single currency nothing can be keyed into the rate, the currency, the exchange profit
    // or the total, but the fields stay on the form and are still read at the save.
    const bool multi = app.IsMultiCurrency != 0;
    for (int id : {IDC_EXCHANGERATE, IDC_PROFIT, IDC_CURRENCY, IDC_TOTAL})
        GetDlgItem(id)->setEnabled(multi);
    // The home total is shown but not keyed, whatever the currency setting.
    GetDlgItem(IDC_BATHTOTAL)->setEnabled(false);
    QStringList hidden;
    for (const char* h : kHidden)
        hidden << QLatin1String(h);
    // A temporary receipt's rows are of a colour of their own.
    const bool temporary = m_setup.openRule == OpenRule::Temporary;
    SetUpBillGrid(hidden, temporary ? 0xF7F9F3 : 0xF3F3F8, [this](int code, int col, int row) { onGrid(code, col, row); });
    if (temporary)
        m_grid->SetOtherCommandIcon(196);
    // The second half of the condition is true for every column but SaleCode, so the others are
    // always added. For SaleCode the first half decides: only a customer's form that keeps money
    // offers it. QLatin1String compares the text; comparing the bare pointers would compare
    // addresses.
    for (const auto& [column, key] : {std::pair{"DepartCode", "DEPARTCODE"}, std::pair{"AllocateCode", "ALLOCATE_CODE"},
                                      std::pair{"ProjectCode", "PROJECT_CODE"}, std::pair{"MyDescription", "REMARK"},
                                      std::pair{"BillGroup", "DOCGROUP"}, std::pair{"SaleCode", "SALE_CODE"}})
        if ((Kind().customers() && KeepsMoney()) || QLatin1String(column) != QLatin1String("SaleCode"))
            AddCanEditField(QLatin1String(column), ZQRes(key), 1);
    if (Has(kMoneyKeys))
        NameMoneyKeys({IDC_DISCOUNT, IDC_RECEIPT}, "F7_BL_RECEIVE");
    // Comes before the warning below, because storedDate() reads the date field and this puts the
    // fields into their starting state.
    OnClearData();
    // A temporary receipt moves nothing of the ledger: no period is asked of it.
    if (!temporary)
        ZQTellWorkDateClosed(this, *ds, storedDate()); // a warning only, over the finished form
    OnBeginNewRecord();
}

// --- small helpers ---------------------------------------------------------------------------------

double CARFrmZQReceipt1View::amount(int id) const { return ZQFormFields::Number(*this, id); }

// Rounds on the way in, so amounts compared or added later carry no digits beyond those the form
// shows.
void CARFrmZQReceipt1View::setAmount(int id, double value) { ZQFormFields::SetNumber(*this, id, ZQRound(value, digits())); }

QString CARFrmZQReceipt1View::storedDate() const { return ZQFormFields::StoredDate(*this, IDC_DOCDATE); }

QString CARFrmZQReceipt1View::kindLabel(int billType) const
{
    // Deposits have a text of their own and are not looked up in kindKeys.
    if (billType == kArDeposit)
        return ZQRes("EARNEST_AR");
    // The range test guards the array. A kind of -1, or one past the last key, gives an empty
    // label.
    return billType >= 0 && billType < int(std::size(m_setup.kindKeys)) ? ZQRes(m_setup.kindKeys[billType]) : QString();
}

// --- record state ----------------------------------------------------------------------------------

void CARFrmZQReceipt1View::OnClearData()
{
    CMyEspeciallyFormView::OnClearData();
    // Goes by the list this form really uses, so a setup with its own fields has those cleared.
    ClearFields(fields(), IDC_DOCDATE, IDC_ARCODE);
    // The status of the document shown before must not outlast it, or the checks would refuse a
    // new one as confirmed or cancelled. OnLoadData therefore clears first and sets these
    // afterwards.
    m_confirmed = m_cancelled = m_billStatus = 0;
    for (int id : {IDC_ONLYINVOICE, IDC_PRINTINVOICE})
        if (auto* c = GetDlgItemT<QCheckBox>(id))
            c->setChecked(false);
    if (auto* c = GetDlgItem(IDC_PRINTINVOICE))
        c->setEnabled(false);
    IsManualKey = 0;
    // A negative formatGroup marks a kind without a voucher format, and GLFormat is then left
    // empty. ConfirmSaveData makes the same test before it fills in a default.
    GLFormat = Kind().formatGroup >= 0 ? GetDefaultGLFormat(DataSource(), Kind().formatGroup) : QString();
    GotoDlgCtrl(IDC_DOCNO);
}

// Works out how far a line already stored may be raised. The open amount of the bill no longer
// holds what this line took, so that is added back: with 200 left in PayBillAmount and a line of
// 300, the limit is 500. A refType of 0 reads PayBillAmount, 1 reads BillTemporary.
QString CARFrmZQReceipt1View::referenceLimit(int billType, const QString& invoice, int refType, double amount) const
{
    // What the bill has not billed (through a note) or not reserved (through
    // a temporary receipt) beside what the line takes of it.
    const QString table = Kind().billTable(billType);
    // Stays 0 for a deposit, a kind without a table or any other refType; the limit is then the
    // line's own amount, and the line can be lowered but not raised.
    double open = 0.0;
    if (!table.isEmpty() && billType != kArDeposit && (refType == 0 || refType == 1))
        open = MoneyValue(OLEDBGetTableData(table, QStringLiteral("DocNo"),
                                            refType == 0 ? QStringLiteral("PayBillAmount") : QStringLiteral("BillTemporary"), invoice),
                          digits());
    return MoneyType(open + amount, digits());
}

void CARFrmZQReceipt1View::OnLoadData(CQRowset& rs)
{
    // Clearing comes before the header is read, so if no number comes back the form is left blank
    // and not half filled from the last document.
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
    // A temporary receipt keeps its home total apart.
    const char* home = rs.FieldIndex(QStringLiteral("SumHomeAmount2")) > 0 ? "SumHomeAmount2" : "SumHomeAmount";
    // The last pair takes its column from the choice made above, so both table layouts go through
    // one loop.
    for (const auto& [id, column] : {std::pair{IDC_TOTAL, "TotalAmount"}, std::pair{IDC_DISCOUNT, "DiscountAmount"},
                                     std::pair{IDC_RECEIPT, "NetAmount"}, std::pair{IDC_PROFIT, "ExchangeProfit"},
                                     std::pair{IDC_BATHTOTAL, home}})
        setAmount(id, rs.GetFieldValueDouble(QLatin1String(column)));
    // The && stops before the column is read on a form that keeps no money, so its table need not
    // have it.
    GetDlgItemT<QCheckBox>(IDC_ONLYINVOICE)->setChecked(KeepsMoney() && rs.GetFieldValueInt(QStringLiteral("PayServiceOnly")) == 1);
    GetDlgItemT<QCheckBox>(IDC_PRINTINVOICE)->setChecked(KeepsMoney() && rs.GetFieldValueInt(QStringLiteral("PrintItemOfBill")) == 1);
    GetDlgItem(IDC_PRINTINVOICE)->setEnabled(GetDlgItemT<QCheckBox>(IDC_ONLYINVOICE)->isChecked());
    // A document stored without a format keeps the default OnClearData chose.
    const QString format = rs.GetFieldValue("GLFormat").trimmed();
    if (!format.isEmpty())
        GLFormat = format;
    // Anything but 1 counts as 0, so the checks can use both as plain yes or no.
    m_confirmed = rs.GetFieldValueInt(QStringLiteral("IsConfirm")) == 1 ? 1 : 0;
    m_cancelled = rs.GetFieldValueInt(QStringLiteral("IsCancel")) == 1 ? 1 : 0;
    // Not every header table has BillStatus. Where it is missing, 0 stands for "not taken over",
    // and the checks on a temporary receipt let it pass.
    m_billStatus = rs.FieldIndex(QStringLiteral("BillStatus")) > 0 ? rs.GetFieldValueInt(QStringLiteral("BillStatus")) : 0;
    ShowDocStatus(m_confirmed, m_cancelled, 1.0);

    // A cancelled receipt's lines are kept apart.
    CQRowset n(DataSource());
    // Counts the rows to find out which table holds the lines. With none in the usual table, and a
    // kind that has a second one, the lines come from there, and without the TransState condition,
    // which is added only when live is true.
    const bool live = n.Open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DocNo = ?").arg(QLatin1String(Kind().lines)), {no})
        && !n.IsEOF()
        && n.GetFieldValueInt(1) > 0;
    const QString table = live || !Kind().keptLines ? QLatin1String(Kind().lines) : QLatin1String(Kind().keptLines);
    // The write-off's lines give back no credit of their own; a supplier's
    // line and a temporary receipt's name the billing note they came through.
    const ZQDialect& dialect = DataSource().Dialect();
    // The line tables differ in their columns, and a SELECT naming a missing one would fail as a
    // whole. Each is looked up first in the table just chosen, as the second table may be built
    // differently from the first.
    const bool limits = dialect.ColumnExists(DataSource(), table, QStringLiteral("DebtLimitReturn"));
    const bool refs = dialect.ColumnExists(DataSource(), table, QStringLiteral("RefNo"));
    const bool perLine = dialect.ColumnExists(DataSource(), table, QLatin1String(Kind().partnerColumn));
    CQRowset lines(DataSource());
    // The loop reads by position, so each missing column is replaced by another expression and
    // none is dropped. Counted from 1: 5 is PayAmount, 6 BillType, 8 the reference number, 15 its
    // type or -1, 16 and 17 the credit given back and its text, 18 the partner. Put a new column
    // at the end, or the numbers below and those ShowBillRow relies on will shift.
    if (lines.Open(QStringLiteral("SELECT InvoiceNo, InvoiceDate, MyDescription, InvBalance, PayAmount, BillType, RowOrder,"
                                  " %5, InvExchangeRate, NewExchangeRate, HomeAmount1, HomeAmount2, ExchangeProfit,"
                                  " InvCurrency, %6, %3, %4 FROM %1 WHERE DocNo = ?%2 ORDER BY LineNumber")
                       .arg(table, live ? QStringLiteral(" AND TransState = 0") : QString(),
                            limits ? QStringLiteral("DebtLimitReturn, DebtLimitRetDesc") : QStringLiteral("PayAmount, ''"),
                            perLine ? QLatin1String(Kind().partnerColumn) : QStringLiteral("''"),
                            refs ? QStringLiteral("RefNo") : QStringLiteral("PayBillNo"),
                            refs ? QStringLiteral("RefType") : QStringLiteral("-1")),
                   {no}))
        for (int row = 0; !lines.IsEOF(); lines.FetchRow(), ++row) {
            ShowBillRow(lines, row);
            // A temporary receipt's line through a billing note has no type of its own.
            int refType = lines.GetFieldValueInt(15);
            // Without a RefType column position 15 holds -1. If position 8 then names a billing
            // note, a customer's line becomes type 0; a supplier's line stays at -1.
            if (!refs && !lines.GetFieldValue(8).trimmed().isEmpty() && Kind().customers())
                refType = 0;
            // These shadow cells are the only place the row keeps the values, and readScreen takes
            // them from here at the save. Leave one out and saving an unchanged document would
            // store something else.
            m_grid->SetShadowData(QString::number(refType), HidRefType, row);
            m_grid->SetShadowData(MoneyType(lines.GetFieldValueDouble(16), dg), HidLimitReturn, row);
            m_grid->SetShadowData(lines.GetFieldValue(17), HidLimitDesc, row);
            m_grid->SetShadowData(lines.GetFieldValue(18).trimmed(), HidArCode, row);
            // What the line may take: through a reference, what its bill has not
            // billed or reserved beside it; on a temporary receipt what the bill
            // has not reserved beside it.
            const double paid = lines.GetFieldValueDouble(5);
            const QString invoice = lines.GetFieldValue(1).trimmed();
            const int kind = lines.GetFieldValueInt(6);
            // Under this rule the limit is always taken from BillTemporary, whatever the line's
            // own refType. Under the others a line of type -1 gets no limit here.
            if (m_setup.limitRule == LimitRule::Reserved)
                m_grid->SetShadowData(referenceLimit(kind, invoice, 1, paid), HidBillBalance, row);
            else if (refType == 0 || refType == 1)
                m_grid->SetShadowData(referenceLimit(kind, invoice, refType, paid), HidBillBalance, row);
            if (row == 0)
                m_grid->SetControlData(invoice);
            // Makes room for the next line. After the last one an empty row remains, which
            // readScreen skips because it has no document number.
            m_grid->AppendRow();
        }
    if (KeepsMoney()) {
        // The tax lines have to be in place before TotalsFromLines below can add them up.
        LoadOutputTaxLines(Kind().saveFrom, no, Kind().source);
        // Saved again, the receipt keeps the tax totals of its tax invoice (and
        // its voucher the output VAT), as if its tax lines had been keyed anew.
        TaxLines.TotalsFromLines();
        LoadARWTaxList(Kind().saveFrom, no);
        LoadRecMoneyList(Kind().saveFrom, no);
    }
    // A negative source marks a kind that has no voucher to load.
    if (Kind().source >= 0)
        LoadGLTrans(no, Kind().source);
    if (Kind().itemLines) {
        CQRowset items(DataSource());
        if (items.Open(QStringLiteral("SELECT * FROM %1 WHERE DocNo = ? AND RecType = 0 ORDER BY LineNumber, RowOrder")
                           .arg(QLatin1String(Kind().itemLines)),
                       {no}))
            for (; !items.IsEOF(); items.FetchRow()) {
                ZQReceiptItemLine i;
                i.invoiceNo = items.GetFieldValue("InvoiceNo").trimmed();
                i.itemCode = items.GetFieldValue("ItemCode").trimmed();
                i.itemName = items.GetFieldValue("ItemName");
                i.unitCode = items.GetFieldValue("UnitCode").trimmed();
                // Quantity and price each have their own number of decimals in the application's
                // settings; the amounts below use those of money.
                i.qty = items.GetFieldValueDouble(QStringLiteral("Qty"), ZQApp().QtyPoint);
                i.price = items.GetFieldValueDouble(QStringLiteral("Price"), ZQApp().PricePoint);
                i.discountWord = items.GetFieldValue("DiscountWord");
                i.amount = items.GetFieldValueDouble(QStringLiteral("Amount"), dg);
                i.netAmount = items.GetFieldValueDouble(QStringLiteral("NetAmount"), dg);
                i.incTaxAmount = items.GetFieldValueDouble(QStringLiteral("IncTaxAmount"), dg);
                i.projectCode = items.GetFieldValue("ProjectCode").trimmed();
                i.allocateCode = items.GetFieldValue("AllocateCode").trimmed();
                i.departCode = items.GetFieldValue("DepartCode").trimmed();
                i.taxType = items.GetFieldValueInt(QStringLiteral("TaxType"));
                i.refLineNumber = items.GetFieldValueInt(QStringLiteral("RefLineNumber"));
                m_data.items.append(i);
            }
    }
    // The totals as stored; the money and withholding totals follow the loaded lists.
    if (KeepsMoney())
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

// --- checks ----------------------------------------------------------------------------------------

int CARFrmZQReceipt1View::ConfirmSaveData()
{
    // The checks below read the total and the net amount from their fields, so these must be up to
    // date first.
    RecalcTotals();
    const bool temporary = m_setup.openRule == OpenRule::Temporary;
    if (KeepsMoney() && !TakesMoneyIn())
        return 0;
    // The total can be nothing although lines are there: an invoice of 500 and a credit note of
    // 500 give 0. A form that keeps money lets the clerk decide; any other refuses.
    if (GetDlgItemText(IDC_TOTAL).trimmed().isEmpty() || amount(IDC_TOTAL) == 0) {
        // The comma runs Refuse for its message, drops its result and returns 0. The refusals
        // below use the same form.
        if (!KeepsMoney())
            return Refuse(QStringLiteral("CANNOT_SAVE_NOT_MONEY")), 0;
        if (ZQUi().MessageBox(this, ZQRes("NO_MONEY_SAVE_OR_NO"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return 0;
    }
    if (!temporary && IsPeriodClosed(DataSource(), storedDate(), true)) {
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
    // A temporary receipt a receipt or write-off took over stays as it is.
    if (temporary && !IsNewRecord() && m_billStatus == 1)
        return Refuse(QStringLiteral("CANNOT_UPDATE_PAY")), 0;
    // Here the result of RefuseMoneyNotBalanced is returned, not a fixed 0. It is given the way to
    // open the money received, so the clerk can put the difference right from there.
    if (KeepsMoney() && !IsPaymentBalanced(0, amount(IDC_RECEIPT)))
        return RefuseMoneyNotBalanced(QStringLiteral("AMOUNT_NOT_EQUAL_RECEIVE"), 0, amount(IDC_RECEIPT),
                                      [this] { return EditMoneyReceived(); });
    // Printing the invoice items asks for them first.
    if (KeepsMoney() && GetDlgItemT<QCheckBox>(IDC_ONLYINVOICE)->isChecked()
        && GetDlgItemT<QCheckBox>(IDC_PRINTINVOICE)->isChecked() && m_data.items.isEmpty())
        return Refuse(ZQRes(QStringLiteral("RECEIPT_SET_ITEMS_FIRST"))), 0;
    // Compares addresses, so the check is made for the kind kZQReceipt itself and for no other,
    // not even one with equal contents.
    if (&Kind() == &kZQReceipt && !ServiceVatKept(QStringLiteral("SERVICE_VAT_NEEDS_TAX_INVOICE"), QStringLiteral("SERVICE_VAT_NOT_TAX_INVOICE")))
        return 0;
    // TakenTaxNumber runs on each form, as it stands in the first part of the if, but its result
    // counts only where money is kept. The last argument names this document: the typed number
    // while it is new, afterwards the stored key, since the number field may have been changed.
    if (const QString taken = TaxLines.TakenTaxNumber(DataSource(), false, Code(IDC_ARCODE), Kind().saveFrom,
                                                      IsNewRecord() ? m_number->GetData().trimmed() : CurrentKey());
        KeepsMoney() && !taken.isEmpty())
        return ZQFormFields::Refuse(this, *this, ZQRes("DUPLICATE_TAXNO") + QLatin1String(" : ") + taken), 0;
    if (GLFormat.isEmpty() && Kind().formatGroup >= 0)
        GLFormat = GetDefaultGLFormat(DataSource(), Kind().formatGroup);
    if (KeepsMoney() && !MoneyStillOpen(QStringLiteral("ZQRecMoney"), QStringLiteral("ZQChqIn"), Kind().saveFrom))
        return 0;
    const QString no = m_number->GetData().trimmed();
    // A stored document that keeps its number is not tested, for it would find itself. One loaded
    // as A1 is tested only when the field now says something else, such as A2.
    if ((IsNewRecord() || no != CurrentKey()) && !ZQFormFields::NumberIsFree(this, *this, *m_number, no, IDC_DOCNO))
        return 0;
    return 1;
}

// A receipt takes money in and has no road to pay it out: one whose amount
// to receive falls below nothing is refused at once, before the clerk is asked
// anything or its voucher is built, with what brought it there and the mend.
bool CARFrmZQReceipt1View::TakesMoneyIn()
{
    const int dg = digits();
    // Rounding comes before the test, so a remainder of calculation such as -0.001 at two decimals
    // counts as 0 and does not refuse the receipt.
    const double net = ZQRound(amount(IDC_RECEIPT), dg);
    if (net >= 0)
        return true;
    const double total = ZQRound(amount(IDC_TOTAL), dg), discount = ZQRound(amount(IDC_DISCOUNT), dg);
    // What the lines come to after the discount and before tax withheld: a total of 100 with a
    // discount of 10 gives 90. Its sign chooses the message. If it is below 0 the withheld tax is
    // not the cause, and the second message is used even when there is some.
    const double settled = ZQRound(total - discount, dg);
    // The lines settle something, and the tax withheld on them is more.
    if (SumOfWTax > 0 && settled >= 0)
        return ZQFormFields::Refuse(this, *this,
                                    ZQRes(QStringLiteral("RECEIPT_PAYS_OUT_WITHHOLDING"))
                                        .arg(MoneyType(net, dg), MoneyType(SumOfWTax, dg), MoneyType(settled, dg)),
                                    IDC_GRID);
    // The credit notes and deposits taken (with the discount) outweigh the documents received.
    const double credits = ZQRound(m_data.sumOfCreditNote + m_data.sumOfEarnest, dg);
    // Total plus credits gives back the documents received before credits were taken off. With
    // documents of 300 and credits of 350 the total is -50, and the message shows -50, 350, the
    // discount and 300.
    return ZQFormFields::Refuse(this, *this,
                                ZQRes(QStringLiteral("RECEIPT_PAYS_OUT_CREDITS"))
                                    .arg(MoneyType(net, dg), MoneyType(credits, dg), MoneyType(discount, dg),
                                         MoneyType(ZQRound(total + credits, dg), dg)),
                                IDC_GRID);
}

// Runs through the refusals first and asks the clerk last, so nobody is asked about a delete that
// could not go ahead. The flags tested are those OnLoadData read with the document.
int CARFrmZQReceipt1View::ConfirmDeleteData()
{
    const bool temporary = m_setup.openRule == OpenRule::Temporary;
    if (m_cancelled)
        return Refuse(QStringLiteral("NOT_DELETE_ISCANCEL")), 0;
    if (m_confirmed)
        return Refuse(KeepsMoney() ? QStringLiteral("NOT_DELETE_ISCONFIRM") : QStringLiteral("CANCEL_DELETE_CONFIRM")), 0;
    if (IsPostGL(0))
        return Refuse(QStringLiteral("CANNOT_DELETE_POSGL")), 0;
    if (!temporary && IsPeriodClosed(DataSource(), storedDate(), true)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return 0;
    }
    if (IsNewRecord() || CurrentKey().isEmpty())
        return Refuse(QStringLiteral("CANNOT_DELETE")), 0;
    if (temporary && m_billStatus == 1)
        return Refuse(QStringLiteral("CANNOT_DELETE_PAY")), 0;
    if (KeepsMoney()) {
        if (!MoneyStillOpen(QStringLiteral("ZQRecMoney"), QStringLiteral("ZQChqIn"), Kind().saveFrom))
            return 0;
        // A cheque of the receipt another document drew on stays where it is.
        CQRowset rs(DataSource());
        // Joins the money table to itself: m is a cheque row of this receipt, o any row with the
        // same number, bank and branch that has PayChqState 1. A NULL branch is compared as an
        // empty text, since NULL equals nothing in SQL and such cheques would never match.
        if (rs.Open(QStringLiteral("SELECT COUNT(*) FROM ZQRecMoney m JOIN ZQRecMoney o ON o.RefNo = m.RefNo"
                                   " AND o.BankCode = m.BankCode AND COALESCE(o.BankBranchCode, '') = COALESCE(m.BankBranchCode, '')"
                                   " AND o.PayChqState = 1 WHERE m.DocNo = ? AND m.SaveFrom = ? AND m.PaymentType = 2"
                                   " AND COALESCE(m.PayChqState, 0) = 0"),
                    {CurrentKey(), Kind().saveFrom})
            && !rs.IsEOF() && rs.GetFieldValueInt(1) > 0)
            return Refuse(QStringLiteral("CHQNOT_EDIT_DELETE_CANCEL")), 0;
    }
    return ZQUi().MessageBox(this, ZQRes("WANT_DELETE_ITEM"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}

int CARFrmZQReceipt1View::CanCancelReceipt()
{
    // Returns 0 without a message, as nothing is stored yet that could be cancelled.
    if (IsNewRecord() || CurrentKey().isEmpty())
        return 0;
    if (IsPostGL(0))
        return Refuse(QStringLiteral("CANNOT_CANCEL")), 0;
    if (IsPeriodClosed(DataSource(), storedDate(), true)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return 0;
    }
    // A card slip the card company has paid (or that was cancelled) keeps
    // its receipt, as the save and the delete do: cancelling would take the
    // slip off the customer's slips on hand a second time.
    if (KeepsMoney() && !MoneyStillOpen(QStringLiteral("ZQRecMoney"), QStringLiteral("ZQChqIn"), Kind().saveFrom, true))
        return 0;
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT c.Status FROM ZQRecMoney m JOIN ZQChqIn c ON c.ChqNumber = m.RefNo"
                                " AND c.BankCode = m.BankCode AND COALESCE(c.BankBranchCode, '') = COALESCE(m.BankBranchCode, '')"
                                " WHERE m.DocNo = ? AND m.SaveFrom = ? AND m.PaymentType = 2 ORDER BY m.LineNumber"),
                 {CurrentKey(), Kind().saveFrom})
        || rs.IsEOF())
        return 1;
    // The place in the array is the cheque's status, so a new status needs its key at exactly that
    // index. Index 0 holds no text, because status 0 lets the cancelling go on before the array is
    // used.
    static const char* const messages[] = {nullptr,               "NOT_CANCEL_CHQDEPOSIT", "NOT_CANCEL_CHQPASS",
                                           "NOT_CANCEL_CHQRETURN", "NOT_CANCEL_CHQCANCEL",  "NOT_CANCEL_CHQSALE",
                                           "NOT_CANCEL_CHQRETDEP"};
    const int status = rs.GetFieldValueInt(1);
    if (status == 0)
        return 1;
    // Cancelled (4): named with the cancellation that took the cheque.
    if (status == 4)
        return RefuseMovedCheque(QStringLiteral("ZQRecMoney"), Kind().saveFrom, QStringLiteral("ZQChqIn"),
                                 QStringLiteral("NOT_CANCEL_CHQCANCEL")),
               0;
    // Status 2, for example, shows NOT_CANCEL_CHQPASS. A status outside the array still stops the
    // cancelling, but without a message.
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
    // Nine decimals, as the field was set up, and not those of money.
    d.exchangeRate = MoneyValue(GetDlgItemText(IDC_EXCHANGERATE), 9);
    d.totalAmount = amount(IDC_TOTAL);
    d.discountAmount = amount(IDC_DISCOUNT);
    d.netAmount = amount(IDC_RECEIPT);
    d.exchangeProfit = amount(IDC_PROFIT);
    d.sumHomeAmount2 = amount(IDC_BATHTOTAL);
    d.payServiceOnly = GetDlgItemT<QCheckBox>(IDC_ONLYINVOICE)->isChecked() ? 1 : 0;
    d.printItemOfBill = GetDlgItemT<QCheckBox>(IDC_PRINTINVOICE)->isChecked() ? 1 : 0;
    // Only the lines are built anew from the grid. The items in m_data stay, as the grid does not
    // show them and could not give them back.
    d.lines.clear();
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        ZQReceiptLine l = ReadBillRow(row);
        if (l.invoiceNo.isEmpty())
            continue;
        // toInt gives 0 for an empty cell, and 0 is a real type, the billing note. Without this
        // flag a line typed in directly would be stored as if it came through a note; with it the
        // line gets -1.
        bool known = false;
        const int refType = m_grid->GetShadowData(HidRefType, row).toInt(&known);
        l.refType = known ? refType : -1;
        // A customer's document taken directly names no reference.
        if (Kind().customers() && l.refType != 0 && l.refType != 1)
            l.refNo.clear();
        const QString limit = m_grid->GetShadowData(HidLimitReturn, row);
        // An empty cell means nobody set the credit, and the line gives back all it pays: 500 paid
        // gives 500. A 0 that was set is not empty and stays 0.
        l.debtLimitReturn = limit.trimmed().isEmpty() ? l.payAmount : MoneyValue(limit, dg);
        l.debtLimitRetDesc = m_grid->GetShadowData(HidLimitDesc, row);
        l.arCode = m_grid->GetShadowData(HidArCode, row).trimmed();
        d.lines.append(l);
    }
    // The credit the receipt gives back: what its lines give back, each as the cashier set it.
    double limit = 0;
    // Kinds for which ZQReceivableReduces holds count against the rest: a line giving back 1000
    // and a reducing one of 200 make 800.
    for (const ZQReceiptLine& l : std::as_const(d.lines))
        limit += ZQReceivableReduces(l.billType) ? -l.debtLimitReturn : l.debtLimitReturn;
    // Rounded once after the sum, so small errors of the additions do not reach the stored value.
    d.debtLimitReturn = ZQRound(limit, dg);
}

void CARFrmZQReceipt1View::DocumentValues(ZQDocValues& v)
{
    // The screen has to be read before the values are asked for, or changes since the last reading
    // would be missed. The document number is passed on its own below, because readScreen does not
    // put it into m_data.
    readScreen();
    m_work->Values(m_number->GetData().trimmed(), v);
}
