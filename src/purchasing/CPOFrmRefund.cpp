/*
 * Runs the supplier credit note, which comes off either a purchase invoice or, with the deposit
 * box ticked, a deposit paid to the supplier. TakeSource fills the form from the named source, and
 * the From methods then work the other amounts out from the one that was typed, each bringing the
 * true amount up to date. ConfirmSaveData checks the note, and the road hooks write the header,
 * then the ZQInvStkRefund row tying the note to its source, and recount the invoices concerned.
 * The deposit tick decides the source table, the voucher's format group and the BillType of that
 * row.
 */
#include "CPOFrmRefund.h"

#include "CZQProcess.h"

#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CExQList.h"
#include "CMyDlgBillProcessNew.h"
#include "CMakeSQLScript.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "CZQTableItem.h"
#include "ZQBillDiscountShare.h"
#include "ZQBillTax.h"
#include "ZQDataAccess.h"
#include "ZQDepositCommon.h"
#include "ZQDepositVat.h"
#include "ZQDialogOptions.h"
#include "ZQDocSettings.h"
#include "ZQFormFields.h"
#include "ZQFrameworkHelpers.h"
#include "ZQMoney.h"
#include "ZQPeriodGuard.h"
#include "ZQSql.h"
#include "ZQSupplierNotePosting.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QCheckBox>
#include <cmath>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

ZQ_REGISTER_VIEW(CPOFrmRefund);

namespace {

using RefundForm = CPOFrmRefund;
using K = ZQFormFields::FieldKind;

// The last two values of an entry are its grid row and column. Entries use columns 0 and 2, while
// the constructor stretches columns 1 and 3 and puts the check boxes on row 13. A further row
// added here would land on the check boxes unless they and the stretch row move down too.
const std::vector<ZQFormFields::FieldPlace>& headerFields()
{
    static const std::vector<ZQFormFields::FieldPlace> f = {
        {RefundForm::IDC_DOCNO, K::Number, "DOCNO_STK", 0, 0},        {RefundForm::IDC_DOCDATE, K::Edit, "DOCNO_DATE", 0, 2},
        {RefundForm::IDC_TAXNO, K::Edit, "TAXNO", 1, 0},              {RefundForm::IDC_TAXDATE, K::Edit, "TAXDATE", 1, 2},
        {RefundForm::IDC_APCODE, K::Edit, "APCODE", 2, 0},            {RefundForm::IDC_APNAME, K::Display, nullptr, 2, 2},
        {RefundForm::IDC_SOURCE, K::Edit, "IR_DOCN", 3, 0},           {RefundForm::IDC_CAUSE, K::Edit, "CREDIT_CODE", 3, 2},
        {RefundForm::IDC_DEPART, K::Edit, "DEPART_CODE", 4, 0},       {RefundForm::IDC_PROJECT, K::Edit, "PROJECT", 4, 2},
        {RefundForm::IDC_ALLOCATE, K::Edit, "ALLOCATECODE", 5, 0},    {RefundForm::IDC_BILLGROUP, K::Edit, "BILLGROUP", 5, 2},
        {RefundForm::IDC_CURRENCY, K::Edit, "CURRENCY", 6, 0},        {RefundForm::IDC_RATE, K::Edit, "EXCHANGE_RATE", 6, 2},
        {RefundForm::IDC_REMARK, K::Edit, "REMARK", 7, 0},            {RefundForm::IDC_DISCWORD, K::Edit, "DISCOUNT_CREDITNOT", 7, 2},
        {RefundForm::IDC_OLDTOTAL, K::Edit, "ODL_TOTAL", 8, 0},       {RefundForm::IDC_GOODS, K::Edit, "STKPERIODBAL_AMOUNT", 8, 2},
        {RefundForm::IDC_DISCOUNT, K::Edit, "DISCOUNT_BEFORETAX", 9, 0}, {RefundForm::IDC_BEFORETAX, K::Edit, "BEFORE_AMOUNT", 9, 2},
        {RefundForm::IDC_TAXRATE, K::Edit, "TAXRATE", 10, 0},         {RefundForm::IDC_TAXAMOUNT, K::Edit, "SUM_TAX", 10, 2},
        {RefundForm::IDC_TOTAL, K::Edit, "SUMTAXAMOUNT", 11, 0},      {RefundForm::IDC_EXEMPT, K::Edit, "SUM_EXCEPT_TAX", 11, 2},
        {RefundForm::IDC_NET, K::Edit, "DIFF_AMOUNT", 12, 0},         {RefundForm::IDC_TRUE, K::Edit, "TRUE_AMOUNT", 12, 2},
    };
    return f;
}

// The fields the source and the mode fill, emptied when either changes.
const int kSourceFields[] = {RefundForm::IDC_SOURCE,  RefundForm::IDC_DEPART,  RefundForm::IDC_PROJECT,  RefundForm::IDC_ALLOCATE,  RefundForm::IDC_CURRENCY,
                             RefundForm::IDC_RATE,    RefundForm::IDC_BILLGROUP, RefundForm::IDC_OLDTOTAL, RefundForm::IDC_TRUE,    RefundForm::IDC_GOODS,
                             RefundForm::IDC_DISCWORD, RefundForm::IDC_BEFORETAX, RefundForm::IDC_TAXAMOUNT, RefundForm::IDC_EXEMPT, RefundForm::IDC_NET,
                             RefundForm::IDC_DISCOUNT, RefundForm::IDC_TOTAL,   RefundForm::IDC_CAUSE};

// The supplier's invoices a credit note may lower: purchases and debt set-ups, not goods receipts.
const char* const kInvoiceFilter = "COALESCE(GRIRBillStatus, 0) <> 1 AND COALESCE(IsCancel, 0) = 0 AND COALESCE(IsCreditNote, 0) = 0";

} // namespace

CPOFrmRefund::CPOFrmRefund()
    : ZQStkRefundForm({IDD, kBillType, kCommand, kFormatGroup, "20013", "PORefundConfig", IDC_REMARK, IDC_CURRENCY, 1055})
{
    // Declares the parts stored with a note: number, date, input tax, withholding tax, voucher
    // lines, balance and log actions. OnLoadData reads the lines back, and printing finds them, by
    // the same kSaveFrom and kSource, so a value changed here alone would leave stored lines that
    // the form no longer finds.
    SetDocument(ZQDocumentDecl(QStringLiteral("ZQStkRefund"))
                    .Number(IDC_DOCNO)
                    .Dated(IDC_DOCDATE)
                    .InputTax(kSaveFrom, kSource)
                    .PayableWTax(kSaveFrom)
                    .GLLines()
                    .Balance(QStringLiteral("ZQStkRefund"))
                    .Voucher(kGLGroup, kSource)
                    .Log(IDD, QStringLiteral("SAVE_CREDITNOTE"), QStringLiteral("SUBTRACT_CREDITNOTE"),
                         QStringLiteral("CANCEL_CREDITNOTE")));

    QGridLayout* lay = ZQFormFields::LayOut(this, *this, headerFields(), m_number,
                                            [this](CBMergeEdit* field, int code) { onFieldNotify(field, code); });
    // The tax invoice number draws its own running number where its plain field was laid.
    m_taxNumber = ZQFormFields::RunningNumberInPlace(this, *this, lay, IDC_TAXNO, [this] {
        // A note given a tax number takes its tax date from the document date. An emptied number
        // leaves the tax date as it stands.
        if (!m_taxNumber->GetData().trimmed().isEmpty())
            Field(IDC_TAXDATE)->SetDate(Field(IDC_DOCDATE)->GetDate());
        // The tax number is itself an input of the tax computation, so entering or removing it can
        // change the VAT although no amount was typed.
        FromGoods();
    });
    m_depositBox = RegisterControlT(IDC_DEPOSITMODE, new QCheckBox(ZQRes("DEPOSIT_CREDITNOTE"), this));
    m_reduceBox = RegisterControlT(IDC_REDUCE, new QCheckBox(ZQRes("REDOCE_OLD_TAX"), this));
    // The clicked signal comes from the user alone: setChecked does not raise it. This matters on
    // loading, where OnLoadData ticks the boxes; with the toggled signal instead, modeChanged
    // would run there and empty the amounts just read from the stored note.
    connect(m_depositBox, &QCheckBox::clicked, this, [this] { modeChanged(); });
    connect(m_reduceBox, &QCheckBox::clicked, this, [this] { reduceClicked(); });
    lay->addWidget(m_depositBox, 13, 0, 1, 2);
    lay->addWidget(m_reduceBox, 13, 2, 1, 2);
    lay->addWidget(DocStatusLabel(), 0, 4);
    lay->setRowStretch(14, 1);
    for (int c : {1, 3})
        lay->setColumnStretch(c, 1);
}

CPOFrmRefund::~CPOFrmRefund() = default;

bool CPOFrmRefund::DepositMode() const { return m_depositBox->isChecked(); }

// --- set-up, new note, clearing ----------------------------------------------------------------------

void CPOFrmRefund::OnInitialUpdate()
{
    // The base view is set up first, then the fields, and only at the end is the form cleared and
    // a new record begun. OnClearData puts dates, the tax rate and the voucher format into the
    // controls, so they must have their formats by then.
    ZQStkRefundForm::OnInitialUpdate();
    CQDataSource* ds = &DataSource();
    const CZQSWinApp& app = ZQApp();
    SetUpCommonFields();
    m_taxNumber->OnInit(this, 1016);
    m_taxNumber->SetRunningDate(XTodayShown());
    m_taxNumber->SetOption(ds, QStringLiteral("ZQStkRefund"), TransConfig().taxFormat,
                           ZQTransConfig::Codes(TransConfig().taxGroups), QStringLiteral("TaxNo"));
    Field(IDC_TAXDATE)->InitialDate(1019, 2);
    Field(IDC_SOURCE)->InitialLink(2041, nullptr, QString(), QStringLiteral("Code"), QString());
    const std::pair<int, int> numbers[] = {{IDC_TAXRATE, 1044}, {IDC_OLDTOTAL, 1045}, {IDC_GOODS, 1049},
                                           {IDC_DISCOUNT, 1061}, {IDC_BEFORETAX, 1066}, {IDC_TAXAMOUNT, 1051},
                                           {IDC_TOTAL, 1052},   {IDC_EXEMPT, 1064},   {IDC_NET, 1065},
                                           {IDC_TRUE, 1067}};
    // These fields share the company's number of decimals, the same AmountPoint by which the
    // computations below round. A field showing fewer decimals than the computations keep would
    // hide differences that the checks on saving compare.
    for (const auto& [id, button] : numbers)
        Field(id)->InitialNumber(button, app.AmountPoint, 1);
    for (int id : {int(IDC_DISCWORD), int(IDC_TAXAMOUNT), int(IDC_TOTAL), int(IDC_EXEMPT)})
        EnableControl(id, false);
    // The rate and the tax are typed only by a user who may edit tax.
    if (ZQDlgOptions().IsUserEditTax == 0)
        EnableControl(IDC_TAXRATE, false);
    const struct {
        const char* column;
        const char* caption;
        int kind;
    } editable[] = {{"DepartCode", "DEPARTCODE", 1}, {"AllocateCode", "ALLOCATE_CODE", 1}, {"ProjectCode", "PROJECT_CODE", 1},
                    {"Billgroup", "DOCGROUP", 1},    {"CreditDay", "CREDITDAY", 2},       {"DueDate", "DUE_DATE", 0},
                    {"MyDescription", "REMARK", 1}};
    for (const auto& e : editable)
        AddCanEditField(QString::fromLatin1(e.column), ZQRes(e.caption), e.kind);
    IsPeriodClosed(DataSource(), ZQFormFields::StoredDate(*this, IDC_DOCDATE), true);
    OnClearData();
    OnBeginNewRecord();
}

void CPOFrmRefund::OnClearData()
{
    // Brings the form back to an empty note, and is also the first step of OnLoadData, so a value
    // that a stored row does not set again cannot linger from the note shown before. The deposit
    // tick is not touched here: the next new note stays in the mode the user last chose.
    ZQStkRefundForm::OnClearData();
    SumOfWTax = 0;
    ClearTaxLines();
    ClearWTaxLines();
    ClearGLLines();
    IsManualKey = 0;
    // Asks by the current mode, so with the deposit box still ticked the new note starts with the
    // format of deposit notes, not with that of ordinary credit notes.
    GLFormat = GetDefaultGLFormat(DataSource(), modeFormatGroup());
    m_reduceBox->setChecked(false);
    m_number->ClearData();
    m_taxNumber->ClearData();
    m_taxNumber->SetDuplicate(0);
    // The document and tax dates start from the work date in the user's options. With no work date
    // set, both are emptied.
    const QString work = XDateToStore(ZQDlgOptions().WorkDate);
    for (int id : {int(IDC_DOCDATE), int(IDC_TAXDATE)})
        if (work.isEmpty())
            Field(id)->ClearData();
        else
            Field(id)->SetDate(QDate::fromString(work, QStringLiteral("yyyy/MM/dd")));
    SetDlgItemText(IDC_APNAME, QString());
    for (int id : {int(IDC_APCODE), int(IDC_REMARK)})
        Field(id)->ClearData();
    clearAmounts();
    // Comes after clearAmounts, which leaves the rate alone because it is not one of the source's
    // fields. Until TakeSource reads the source's own rate, the company's rate applies.
    SetAmount(IDC_TAXRATE, ZQApp().TaxRate);
    m_taxType = 0;
    m_sourceBalance = m_sourceNet = 0;
    m_loadedNet = 0;
    m_loadedReturnStatus = 0;
    ClearState();
    // The loaded source marks a note whose source was accepted at an earlier save: ConfirmSaveData
    // does not look it up again, and depositLeft adds back what the note took from it. It must be
    // empty for a new note, or the new note would get those allowances too.
    m_loadedSource.clear();
    m_zeroTax = 0;
    m_storedBills.clear();
    GotoDlgCtrl(IDC_DOCNO);
}

// Empties texts as well as amounts: the source number, department, project, currency and cause go
// too, since they came with the source. The supplier and the dates stay, so another source of the
// same supplier can be named at once.
void CPOFrmRefund::clearAmounts()
{
    for (int id : kSourceFields)
        Field(id)->ClearData();
}

// --- the header -----------------------------------------------------------------------------------------

void CPOFrmRefund::modeChanged()
{
    const bool deposit = m_depositBox->isChecked();
    if (QLabel* label = GetDlgItemT<QLabel>(IDC_SOURCE + 20000))
        label->setText(ZQRes(deposit ? "DOCNO_PAYMENT" : "IR_DOCN"));
    // Lowering the old document's balance applies to invoices only. The tick is removed and its
    // box disabled in deposit mode, and the save hooks test the mode again, so a note never
    // carries both.
    if (deposit)
        m_reduceBox->setChecked(false);
    m_reduceBox->setEnabled(!deposit);
    // An invoice number means nothing as a deposit number, nor the other way round, so a change of
    // mode drops the source with everything it filled in.
    clearAmounts();
    // The voucher follows the mode: a deposit given back comes off the deposit account.
    if (IsManualKey != 1)
        GLFormat = GetDefaultGLFormat(DataSource(), modeFormatGroup());
}

QString CPOFrmRefund::depositModeFormat(const QString& stored)
{
    // A deposit note an earlier version posted by the format of credit
    // purchases gave the deposit back off the purchases and left it on the
    // deposit account: saved again it posts by the deposit notes' format. A
    // format of any other kind is the company's choice and stays.
    CQDataSource& ds = DataSource();
    if (ZQFirstValue(ds, QStringLiteral("SELECT FormatGroup FROM ZQGLFormat WHERE Code = ?"), {stored}).toInt() != kFormatGroup)
        return stored;
    // Where no default format is set up for deposit notes, the stored one is kept, so the note is
    // not left without a voucher format.
    const QString format = GetDefaultGLFormat(ds, kDepositFormatGroup);
    return format.isEmpty() ? stored : format;
}

// The test for a null box gives the ordinary group while the constructor has not made the check
// box yet.
int CPOFrmRefund::modeFormatGroup() const { return m_depositBox && m_depositBox->isChecked() ? kDepositFormatGroup : kFormatGroup; }

// Tells how much the note may give back from this deposit, in the terms of the note's net amount.
// A deposit that is not found under the current supplier gives 0, so depositFits then refuses any
// positive net.
double CPOFrmRefund::depositLeft(CQDataSource& ds, const QString& deposit)
{
    const int d = ZQApp().AmountPoint;
    const QString supplier = Code(IDC_APCODE);
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT BillBalance FROM ZQAPDeposit WHERE DocNo = ? AND ApCode = ?"), {deposit, supplier}) || rs.IsEOF())
        return 0;
    double open = rs.GetFieldValueDouble(1);
    rs.Close();
    // A stored note on this deposit took its part already: it may give that back again.
    if (!IsNewRecord() && deposit == m_loadedSource)
        open += ZQSupplierNoteDepositTaken(ds, CurrentKey(), deposit);
    const ZQDepositVat vat = ZQDepositVatOf(ds, QStringLiteral("ZQAPDeposit"), QStringLiteral("ApCode"), supplier, deposit);
    // The open amount alone does not settle what comes back. How the deposit charged its VAT,
    // whether the note carries a tax number and the note's rate all count, so the limit can change
    // while the deposit itself does not.
    return ZQDepositGivenBack(ZQRound(open, d), vat, !m_taxNumber->GetData().trimmed().isEmpty(), Amount(IDC_TAXRATE), d);
}

bool CPOFrmRefund::depositFits()
{
    // Invoices are not held to these rules. For a deposit two things are checked: that the tax
    // number matches how the deposit was taxed, and that the net is within what is left.
    if (!DepositMode())
        return true;
    const int d = ZQApp().AmountPoint;
    CQDataSource& ds = DataSource();
    const QString source = Code(IDC_SOURCE);
    // A deposit that charged VAT under its tax invoice comes back on a note
    // with a tax number, whose tax record reverses that VAT; one kept without
    // a tax invoice reverses none (the list offers only those that fit; a
    // typed number is held to it too).
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT COALESCE(TaxNo, ''), COALESCE(TaxAmount, 0) FROM ZQAPDeposit WHERE DocNo = ?"), {source}) || rs.IsEOF())
        return true;
    // VAT counts as charged only if it is not zero after rounding to the company's decimals. A
    // deposit with a tax invoice but no VAT therefore accepts a note without a tax number.
    const bool depositTaxed = !rs.GetFieldValue(1).trimmed().isEmpty(), charged = ZQRound(rs.GetFieldValueDouble(2), d) != 0;
    rs.Close();
    const bool noteTaxed = !m_taxNumber->GetData().trimmed().isEmpty();
    // Two pairs are refused: a deposit taxed with VAT against a note without a tax number, and a
    // deposit without a tax invoice against a numbered note that shows VAT. A numbered note whose
    // VAT is 0.00 passes on an untaxed deposit, as there is nothing to reverse.
    if ((depositTaxed && charged && !noteTaxed) || (!depositTaxed && noteTaxed && ZQRound(Amount(IDC_TAXAMOUNT), d) != 0))
        return ZQFormFields::Refuse(this, *this,
                                    ZQRes(depositTaxed ? QStringLiteral("NOTE_DEPOSIT_WITH_TAXINVOICE") : QStringLiteral("NOTE_DEPOSIT_WITHOUT_TAXINVOICE"))
                                        .arg(source),
                                    IDC_TAXNO);
    // No more comes back than is left of the deposit, with the VAT it charged on top.
    const double left = depositLeft(ds, source), net = ZQRound(Amount(IDC_NET), d);
    // The difference is rounded before the test so that floating-point residue does not refuse an
    // exact match. With two decimals, 500.00 against 500.00 left passes and 500.01 is refused.
    if (ZQRound(net - left, d) > 0)
        return ZQFormFields::Refuse(this, *this, ZQRes("INCORRECT_CREDITNOTE2").arg(MoneyType(net, d), MoneyType(left, d)), IDC_NET);
    return true;
}

// The old total is what the note is measured against: the open balance when the note lowers the
// invoice, the whole net otherwise. For an invoice of 1,000 with 600 open and a note of 200, the
// true amount reads 400 when ticked and 800 when not.
void CPOFrmRefund::reduceClicked()
{
    SetAmount(IDC_OLDTOTAL, m_reduceBox->isChecked() ? m_sourceBalance : m_sourceNet);
    setTrue();
}

// The true amount is what the source comes to after the note: 1,000 less a note of 200 gives 800.
// Every method that changes the net or the old total must call this, because the figure is stored
// as it stands in the field.
void CPOFrmRefund::setTrue() { SetAmount(IDC_TRUE, Amount(IDC_OLDTOTAL) - Amount(IDC_NET)); }

// Fills the form from one source of the current supplier, chosen from the list or typed. It
// answers false for an empty number, a failed read or a source that does not qualify, and by then
// no field has been changed.
bool CPOFrmRefund::TakeSource(const QString& number, bool picked)
{
    const int d = ZQApp().AmountPoint;
    const QString supplier = Code(IDC_APCODE);
    const bool deposit = DepositMode();
    CQRowset rs(DataSource());
    // A deposit note names one of the supplier's open deposits, typed or picked alike.
    const QString sql = deposit
        ? QStringLiteral("SELECT * FROM ZQAPDeposit WHERE ApCode = ? AND DocNo = ? AND COALESCE(IsCancel, 0) = 0")
        : QStringLiteral("SELECT * FROM ZQAPInvoice WHERE ApCode = ? AND DocNo = ? AND %1").arg(QLatin1String(kInvoiceFilter));
    // The supplier is part of the condition, so another supplier's number is not found even if it
    // exists. The invoice filter treats null flags as 0, which lets rows through whose flags were
    // never set.
    if (number.isEmpty() || !rs.Open(sql, {supplier, number}) || rs.IsEOF())
        return false;
    Field(IDC_SOURCE)->SetData(number);
    // A stored type outside 0 to 2 is pulled to the nearer end. Type 1 means VAT included in the
    // amounts, and type 2 makes SyncTaxLine move the base to the zero-rated column.
    m_taxType = qBound(0, rs.GetFieldValueInt(QStringLiteral("TaxType")), 2);
    Field(IDC_CURRENCY)->SetComboData(rs.GetFieldValue("CurrencyCode").trimmed());
    Field(IDC_PROJECT)->SetComboData(rs.GetFieldValue("ProjectCode").trimmed());
    Field(IDC_ALLOCATE)->SetComboData(rs.GetFieldValue("AllocateCode").trimmed());
    Field(IDC_DEPART)->SetComboData(rs.GetFieldValue("DepartCode").trimmed());
    Field(IDC_RATE)->SetData(rs.GetFieldValueDouble(QStringLiteral("ExchangeRate"), 9));
    SetDlgItemText(IDC_BILLGROUP, rs.GetFieldValue("BillGroup"));
    // A deposit paid without the supplier's tax invoice charged no VAT, and
    // none comes back with it: its rate is not worked on top of what is left.
    const double rate = deposit && ZQDepositVatOf(DataSource(), QStringLiteral("ZQAPDeposit"), QStringLiteral("ApCode"), supplier, number) == ZQDepositNoVat
                            ? 0.0
                            : rs.GetFieldValueDouble(QStringLiteral("TaxRate"), d);
    SetAmount(IDC_TAXRATE, rate);
    SumOfWTax = rs.GetFieldValueDouble(QStringLiteral("SumOfWTax"), d);
    m_sourceBalance = rs.GetFieldValueDouble(QStringLiteral("BillBalance"), d);
    // The exempt amount has to be in its field before FromGoods runs at the end, because the net
    // is the total plus this field.
    SetAmount(IDC_EXEMPT, rs.GetFieldValueDouble(QStringLiteral("ExceptTaxAmount"), d));
    if (deposit) {
        m_sourceNet = rs.GetFieldValueDouble(QStringLiteral("NetAmount"), d);
        Field(IDC_DISCWORD)->ClearData();
        Field(IDC_DISCOUNT)->ClearData();
        // What is left of a deposit of VAT on top is kept before VAT: the old
        // total is what it gives back with that VAT, so that nothing left
        // reads nothing (the correct amount).
        SetAmount(IDC_OLDTOTAL, depositLeft(DataSource(), number));
        if (m_sourceBalance < m_sourceNet) {
            // Partly used: what is left is reduced, its VAT worked out when the note carries a tax number.
            double tax = 0, before = 0;
            if (!m_taxNumber->GetData().trimmed().isEmpty()) {
                tax = ZQRound(m_sourceBalance * rate * 0.01, d);
                before = m_sourceBalance - tax;
            }
            SetAmount(IDC_TAXAMOUNT, tax);
            SetAmount(IDC_BEFORETAX, before);
            // Putting the open balance into the goods field is what makes the closing computation
            // start from what is left: a deposit of 1,000 with 400 still open is worked from 400.
            for (int id : {int(IDC_NET), int(IDC_GOODS), int(IDC_TOTAL)})
                SetAmount(id, m_sourceBalance);
        } else {
            SetAmount(IDC_NET, m_sourceNet);
            SetAmount(IDC_BEFORETAX, rs.GetFieldValueDouble(QStringLiteral("BeforeTaxAmount"), d));
            SetAmount(IDC_TAXAMOUNT, rs.GetFieldValueDouble(QStringLiteral("TaxAmount"), d));
            // The goods value, as the computation from it reads it: VAT
            // included for a deposit of VAT included (its amount before VAT
            // would be taken as including VAT again: 1,070.00 given back as
            // 1,000.00 with VAT 65.42).
            SetAmount(IDC_GOODS, rs.GetFieldValueDouble(QLatin1String(m_taxType == 1 ? "TotalAmount" : "BeforeTaxAmount"), d));
            SetAmount(IDC_TOTAL, rs.GetFieldValueDouble(QStringLiteral("TotalAmount"), d));
        }
    } else {
        // For an invoice both figures are kept, the balance read above and this net, because
        // reduceClicked switches the old total between them.
        m_sourceNet = rs.GetFieldValueDouble(QStringLiteral("NetDebtAmount"), d);
        SetAmount(IDC_TAXAMOUNT, rs.GetFieldValueDouble(QStringLiteral("TaxAmount"), d));
        SetAmount(IDC_BEFORETAX, rs.GetFieldValueDouble(QStringLiteral("BeforeTaxAmount"), d));
        SetAmount(IDC_NET, picked ? m_sourceBalance : m_sourceNet);
        SetDlgItemText(IDC_DISCWORD, rs.GetFieldValue("DiscountWord"));
        SetAmount(IDC_DISCOUNT, rs.GetFieldValueDouble(QStringLiteral("DiscountAmount"), d));
        SetAmount(IDC_OLDTOTAL, m_sourceNet);
        SetAmount(IDC_GOODS, rs.GetFieldValueDouble(QStringLiteral("SumOfItemAmount"), d));
        SetAmount(IDC_TOTAL, rs.GetFieldValueDouble(QStringLiteral("TotalAmount"), d));
    }
    Field(IDC_TRUE)->ClearData();
    Field(IDC_CAUSE)->ClearData();
    // Works discount, amount before tax, VAT, total and net again from the goods value, the
    // discount word and the rate, and then the tax line. Those inputs and the tax type must
    // therefore be set before this call, and the amounts placed above give way to its results.
    FromGoods();
    return true;
}

// Offers the supplier's open sources and hands the chosen one to TakeSource. The supplier has to
// be known first, since both lists are limited to it. Leaving the list without a choice gives 0
// and changes nothing on the form.
int CPOFrmRefund::PickSource()
{
    const QString supplier = Code(IDC_APCODE);
    if (supplier.isEmpty()) {
        Refuse("IR_BEFORE_AP", IDC_APCODE);
        return 0;
    }
    CExQList list(this);
    QString key;
    if (DepositMode()) {
        // The tax number decides which deposits are offered: without one, only deposits kept
        // without a tax invoice; with one, only those that have one. A user who wants the other
        // kind enters or clears the tax number before opening the list.
        key = QStringLiteral("APDepositConfig");
        list.SetExFilter(QStringLiteral("ZQAPDeposit.IsCancel = 0 AND ZQAPDeposit.ApCode = %1 AND ZQAPDeposit.BillBalance > 0 AND %2")
                             .arg(ZQQuote(supplier),
                                  m_taxNumber->GetData().trimmed().isEmpty()
                                      ? QStringLiteral("(ZQAPDeposit.TaxNo IS NULL OR ZQAPDeposit.TaxNo = '')")
                                      : QStringLiteral("ZQAPDeposit.TaxNo IS NOT NULL AND ZQAPDeposit.TaxNo <> ''")));
    } else {
        key = QStringLiteral("InvoiceReceiveConfig");
        // Both arguments go in by one call, so a percent sign followed by a digit inside a
        // supplier code is not taken for the second placeholder. The list asks for an open balance
        // as well, which the lookup in TakeSource does not.
        list.SetExFilter(QStringLiteral("ZQApInvoice.ApCode = %1 AND ZQApInvoice.BillBalance > 0 AND %2")
                             .arg(ZQQuote(supplier), QString::fromLatin1(kInvoiceFilter)));
    }
    CQRowset picked(DataSource());
    if (!list.Browse2(picked, key, QString()) || picked.IsEOF())
        return 0;
    const bool taken = TakeSource(picked.GetFieldValue(QStringLiteral("DocNo")).trimmed(), true);
    GotoDlgCtrl(IDC_SOURCE);
    return taken ? 1 : 0;
}

// The main computation, from the goods value down to the net. With discountTyped the user's
// discount amount rules, and the field is left as typed; otherwise the discount is worked out from
// the source's discount word and written to the field.
void CPOFrmRefund::FromGoods(bool discountTyped)
{
    _BILLTAX_DATA t;
    t.Clear();
    t.CalcMode = 0;
    t.TaxType = m_taxType;
    t.ItemAmount = Amount(IDC_GOODS);
    t.DiscountWord = GetDlgItemText(discountTyped ? IDC_DISCOUNT : IDC_DISCWORD).trimmed();
    // Goods of part of the invoice bear their share of its bill discount
    // (an amount word in proportion to them), not the invoice's whole word.
    const QString source = GetDlgItemText(IDC_SOURCE).trimmed();
    // The share is worked only for an invoice that is named and has a discount word. A typed
    // discount is already meant for this note, and a deposit brings no discount word.
    if (!discountTyped && !DepositMode() && !source.isEmpty() && !t.DiscountWord.isEmpty()) {
        const int d = ZQApp().AmountPoint;
        const double bill = ZQBillGoods(DataSource(), "ZQAPInvoice", source);
        // The share replaces the word as a plain amount with the company's decimals: a share of 25
        // goes into the computation as 25.00. The word shown on the form stays the invoice's own,
        // so a later change of the goods value starts from it again.
        t.DiscountWord = QString::number(ZQBillDiscountOfPart(t.ItemAmount, bill, t.DiscountWord, d), 'f', d);
    }
    t.TaxRate = Amount(IDC_TAXRATE);
    t.TaxNo = m_taxNumber->GetData().trimmed();
    BillTaxProcess(&t, ZQApp().AmountPoint);
    if (!discountTyped)
        SetAmount(IDC_DISCOUNT, t.DiscountAmount);
    SetAmount(IDC_BEFORETAX, t.BeforeTaxAmount);
    SetAmount(IDC_TAXAMOUNT, t.TaxAmount);
    SetAmount(IDC_TOTAL, t.TotalAmount);
    SetAmount(IDC_NET, Amount(IDC_TOTAL) + Amount(IDC_EXEMPT));
    setTrue();
    SyncTaxLine();
}

// The typed amount before tax rules, and VAT is put on top of it: 1,000.00 at 7 percent gives VAT
// 70.00 and a total of 1,070.00. The goods value and the discount are not worked backwards and
// stay as they are.
void CPOFrmRefund::FromBeforeTax()
{
    const int d = ZQApp().AmountPoint;
    const double before = Amount(IDC_BEFORETAX), rate = Amount(IDC_TAXRATE);
    double tax = 0, total = before;
    // A rate of one percent or less works out no tax.
    if (rate > 1) {
        tax = ZQRound(before * rate * 0.01, d);
        total = ZQRound(before + tax, d);
    }
    SetAmount(IDC_TAXAMOUNT, tax);
    SetAmount(IDC_TOTAL, total);
    SetAmount(IDC_NET, total - SumOfWTax + Amount(IDC_EXEMPT));
    setTrue();
    SyncTaxLine();
}

void CPOFrmRefund::FromNet()
{
    const int d = ZQApp().AmountPoint;
    const double net = Amount(IDC_NET), rate = Amount(IDC_TAXRATE);
    const double before = ZQRound(net - net * rate / (rate + 100), d);
    SetAmount(IDC_TOTAL, net);
    SetAmount(IDC_BEFORETAX, before);
    // VAT is the remainder and is not worked out on its own, so both parts add up to the net
    // exactly. For a net of 100.00 at 7 percent, 93.46 is before tax and the remaining 6.54 is
    // VAT.
    SetAmount(IDC_TAXAMOUNT, net - before);
    setTrue();
}

// Keeps the VAT amount as typed and lets the tax type settle the amount before tax and the total
// around it. The tax is not written back to its field, so a small correction made to match the
// supplier's paper stays.
void CPOFrmRefund::FromTax()
{
    _BILLTAX_DATA t;
    t.Clear();
    t.CalcMode = 3;
    t.TaxType = m_taxType;
    t.BeforeTaxAmount = Amount(IDC_BEFORETAX);
    t.TaxAmount = Amount(IDC_TAXAMOUNT);
    t.TotalAmount = Amount(IDC_TOTAL);
    BillTaxProcess(&t, ZQApp().AmountPoint);
    SetAmount(IDC_BEFORETAX, t.BeforeTaxAmount);
    SetAmount(IDC_TOTAL, t.TotalAmount);
    SetAmount(IDC_NET, Amount(IDC_EXEMPT) + t.TotalAmount);
    setTrue();
}

// Builds the note's single input-tax line from the header fields. FromNet and FromTax do not call
// it, so the line can lag behind the fields while the user types; ConfirmSaveData calls it as its
// last step to bring them together.
void CPOFrmRefund::SyncTaxLine()
{
    const CZQSWinApp& app = ZQApp();
    const int d = app.AmountPoint;
    double before = Amount(IDC_BEFORETAX), tax = Amount(IDC_TAXAMOUNT), exempt = Amount(IDC_EXEMPT), zero = m_zeroTax;
    // For this type the whole amount before tax is reported as zero-rated and the taxed base
    // becomes 0. Only the local copies change: the header's own field keeps its amount.
    if (m_taxType == 2) {
        zero = before;
        before = 0;
    }
    // The tax line is kept in home currency while the form shows the note's currency. At a rate of
    // 35, 100.00 with VAT 7.00 becomes 3,500.00 and 245.00. A missing or negative rate counts as
    // 1, so the line does not drop to zero.
    if (app.IsMultiCurrency) {
        double e = Field(IDC_RATE)->GetDouble();
        if (e <= 0)
            e = 1;
        before = ZQRound(before * e, d);
        tax = ZQRound(tax * e, d);
        zero = ZQRound(zero * e, d);
        exempt = ZQRound(exempt * e, d);
    }
    SetSingleTaxLine(m_taxNumber->GetData().trimmed(), ZQFormFields::StoredDate(*this, IDC_TAXDATE), Amount(IDC_TAXRATE),
                     before, exempt, tax, ZQRes("AP_DEBITNOTE"), QString(), zero);
}

void CPOFrmRefund::onFieldNotify(CBMergeEdit* field, int code)
{
    const int id = field->GetDlgCtrlID();
    if (code == FN_LOOKUP) {
        if (id == IDC_SOURCE)
            PickSource();
        else if (id == IDC_APCODE)
            PickSupplier(field);
        return;
    }
    // A currency picked from its list takes effect at once. Other edits wait until the field loses
    // focus and count only if the text changed, so tabbing through the form does not recompute
    // over amounts the user corrected by hand.
    const bool chosen = code == FN_SELCHANGE && id == IDC_CURRENCY;
    if (!chosen && !(code == FN_KILLFOCUS && field->IsChanged()))
        return;
    switch (id) {
    case IDC_APCODE: SupplierTyped(field); return;
    case IDC_DOCNO: CheckNumberLength(); return;
    case IDC_CURRENCY: CurrencyChanged(); return;
    // The answer is not used here. If the typed number is not found, the text stays in the field,
    // and ConfirmSaveData refuses it when the note is saved.
    case IDC_SOURCE: TakeSource(field->GetData().trimmed(), false); return;
    // The tax date changes no amount, but the tax line carries it, and FromGoods ends by building
    // that line again.
    case IDC_GOODS:
    case IDC_TAXDATE:
    case IDC_TAXRATE: FromGoods(); return;
    case IDC_DISCOUNT: FromGoods(true); return;
    case IDC_BEFORETAX: FromBeforeTax(); return;
    case IDC_NET: FromNet(); return;
    case IDC_TAXAMOUNT: FromTax(); return;
    default: return;
    }
}

// --- keys and commands --------------------------------------------------------------------------------------

bool CPOFrmRefund::OnKey(int key, Qt::KeyboardModifiers modifiers)
{
    switch (key) {
    case Qt::Key_F3: RunFunctionMenuEntry(1); return true;
    case Qt::Key_F6:
        // The net is worked only after the editor returns, because it subtracts the withholding
        // tax: a total of 1,070.00 with 30.00 withheld and nothing exempt gives 1,040.00.
        EditAPWTaxLines(Amount(IDC_BEFORETAX));
        SetAmount(IDC_NET, Amount(IDC_TOTAL) - SumOfWTax + Amount(IDC_EXEMPT));
        setTrue();
        return true;
    case Qt::Key_F12: ShowDocMovement(); return true;
    default: return ZQStkRefundForm::OnKey(key, modifiers);
    }
}

QStringList CPOFrmRefund::FunctionMenuTexts() const
{
    return {ZQRes("F2GL"), ZQRes("F3POTAX"), ZQRes("F6_TAX"), ZQRes("F12_CHECK_DOCUMENT")};
}

void CPOFrmRefund::RunFunctionMenuEntry(int index)
{
    // The numbers are positions in FunctionMenuTexts, and OnKey also calls entry 1 for F3. An
    // entry added or moved there has to be moved here and in OnKey as well.
    switch (index) {
    case 0: EditGLEntries(0); break;
    case 1: {
        EditInputTaxLines(QStringLiteral("PORefundConfig"), m_taxType);
        double b = 0, t = 0;
        QString taxNo, taxDate;
        // The header shows one tax number and date, so after the lines are edited it takes those
        // of the first line. They must agree, because SyncTaxLine builds the line from the header
        // again.
        GetFirstTaxLine(b, t, taxNo, taxDate);
        m_taxNumber->SetData(taxNo);
        Field(IDC_TAXDATE)->SetDate(taxDate);
        break;
    }
    // From the menu the withholding tax is opened on no base.
    case 2: EditAPWTaxLines(0); break;
    case 3: ShowDocMovement(); break;
    default: break;
    }
}

void CPOFrmRefund::keyPressEvent(QKeyEvent* e)
{
    // The form's own keys are tried first, and a key that was handled is accepted so that it does
    // not travel on to the parent widget.
    if (OnKey(e->key(), e->modifiers())) {
        e->accept();
        return;
    }
    ZQStkRefundForm::keyPressEvent(e);
}

void CPOFrmRefund::contextMenuEvent(QContextMenuEvent* e)
{
    const int chosen = ZQPopupChoice(this, e->globalPos(), FunctionMenuTexts());
    // A negative choice means the menu was closed without picking an entry.
    if (chosen >= 0)
        RunFunctionMenuEntry(chosen);
}

// Tells whether a live supplier statement or payment names this note. A failed read also answers
// false, so a caller that decides on the answer has to pass ok and test it, as UsedRefusal does.
bool CPOFrmRefund::IsUsedAsBill(CQDataSource& ds, const QString& no, bool* ok)
{
    bool read = false;
    const int n = ZQFirstValue(ds,
                               QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT InvoiceNo FROM ZQStatementSub WHERE InvoiceNo = ?"
                                              " AND BillType = 2 AND IsCancel = 0 AND TransState = 0 UNION SELECT DISTINCT"
                                              " InvoiceNo FROM ZQPaymentSub WHERE InvoiceNo = ? AND BillType = 2 AND IsCancel = 0"
                                              " AND TransState = 0) used"),
                               {no, no}, &read)
                      .toInt();
    if (ok)
        *ok = read;
    return n > 0;
}

QString CPOFrmRefund::MovementQuery(const QString& no) const
{
    // The conditions are those of IsUsedAsBill, so the documents listed here are the ones that
    // block a change. The captions stand inside SQL string literals, and their quotes are doubled
    // so that a translation with an apostrophe does not break the query.
    const QString q = ZQQuote(no);
    return QStringLiteral("SELECT DocDate, DocNo, '%1' AS BillDesc, PayAmount AS XAmount FROM ZQStatementSub WHERE InvoiceNo = %2"
                          " AND BillType = 2 AND IsCancel = 0 AND TransState = 0 UNION ALL SELECT DocDate, DocNo, '%3' AS BillDesc,"
                          " PayAmount AS XAmount FROM ZQPaymentSub WHERE InvoiceNo = %2 AND BillType = 2 AND IsCancel = 0"
                          " AND TransState = 0")
        .arg(ZQRes(QStringLiteral("STATEMENT")).replace(QLatin1Char('\''), QStringLiteral("''")), q,
             ZQRes(QStringLiteral("DEBT_PAYMENT")).replace(QLatin1Char('\''), QStringLiteral("''")));
}

void CPOFrmRefund::ShowDocMovement()
{
    const QString no = m_number->GetData().trimmed();
    ZQShowDocMovement(this, MovementQuery(no), ZQRes("PORETURN_NO") + QLatin1Char(' ') + no,
                      ZQRes("DAILY_REF_PORETURN_NO") + QLatin1Char(' ') + no);
}

// --- loading ---------------------------------------------------------------------------------------------------

void CPOFrmRefund::OnLoadData(CQRowset& rs)
{
    // Clearing comes first, so a row without a number leaves an empty form and not the previous
    // note.
    OnClearData();
    const int d = ZQApp().AmountPoint;
    const QString no = rs.GetFieldValue("DocNo").trimmed();
    if (no.isEmpty())
        return;
    const bool pattern = IsRecallMode();
    LoadCommonHeader(rs);
    m_taxType = qBound(0, rs.GetFieldValueInt(QStringLiteral("TaxType")), 2);
    SetAmount(IDC_TAXRATE, rs.GetFieldValueDouble(QStringLiteral("TaxRate"), d));
    m_zeroTax = rs.GetFieldValueDouble(QStringLiteral("SumOfZeroTax"), d);
    const std::pair<int, const char*> amounts[] = {
        {IDC_OLDTOTAL, "SumOldAmount"},   {IDC_GOODS, "SumOfItemAmount"}, {IDC_TRUE, "SumTrueAmount"},
        {IDC_DISCOUNT, "DiscountAmount"}, {IDC_BEFORETAX, "SumOfBeforeTax"}, {IDC_TAXAMOUNT, "SumOfTaxAmount"},
        {IDC_TOTAL, "SumOfTotalTax"},     {IDC_EXEMPT, "SumOfExceptTax"},  {IDC_NET, "NetDebtAmount"}};
    // The stored amounts are shown as they are, with no computation run over them. Working them
    // out again would lose corrections the user made to the VAT or the net before saving.
    for (const auto& [id, column] : amounts)
        SetAmount(id, rs.GetFieldValueDouble(QLatin1String(column), d));
    SetDlgItemText(IDC_DISCWORD, rs.GetFieldValue("DiscountWord"));
    m_loadedNet = rs.GetFieldValueDouble(QStringLiteral("NetDebtAmount"), d);
    SumOfWTax = rs.GetFieldValueDouble(QStringLiteral("SumOfWTax"), d);
    m_loadedSource = ZQFirstValue(DataSource(), QStringLiteral("SELECT InvoiceNo FROM ZQInvStkRefund WHERE StkRefundNo = ?"), {no}).trimmed();
    Field(IDC_SOURCE)->SetData(m_loadedSource);
    m_loadedReturnStatus = rs.GetFieldValueInt(QStringLiteral("ReturnStatus"));
    m_reduceBox->setChecked(m_loadedReturnStatus == 1);
    const bool deposit = rs.GetFieldValueInt(QStringLiteral("IsCNDeposit")) == 1;
    m_depositBox->setChecked(deposit);
    if (deposit && IsManualKey != 1)
        GLFormat = depositModeFormat(GLFormat);
    // Ticking the box by code does not run modeChanged, so the caption and the state of the reduce
    // box are set here by hand, without emptying the amounts.
    if (QLabel* label = GetDlgItemT<QLabel>(IDC_SOURCE + 20000))
        label->setText(ZQRes(deposit ? "DOCNO_PAYMENT" : "IR_DOCN"));
    m_reduceBox->setEnabled(!deposit);
    LoadState(rs);
    // A pattern lends its header and amounts only. The tax lines, withholding lines and voucher
    // belong to the stored note, and its tax number is not taken over.
    if (pattern)
        return;
    LoadInputTaxLines(kSaveFrom, no, kSource);
    LoadAPWTaxList(kSaveFrom, no);
    LoadGLTrans(no, kSource);
    double b = 0, t = 0;
    QString taxNo, taxDate;
    // The tax number and date come from the first stored tax line, not from the header row, so a
    // note without tax lines shows no number.
    GetFirstTaxLine(b, t, taxNo, taxDate);
    m_taxNumber->SetData(taxNo);
    m_taxNumber->SetDuplicate(0);
    if (!taxDate.isEmpty())
        Field(IDC_TAXDATE)->SetDate(taxDate);
    GotoDlgCtrl(IDC_DOCNO);
}

// --- checks -------------------------------------------------------------------------------------------------------

int CPOFrmRefund::ConfirmSaveData()
{
    // The checks run from the cheap to the costly, and the questions to the user come late, when
    // the note is otherwise in order. Any refusal gives 0 and stops the save; nothing is written
    // to the database here.
    if (!CheckHeaderForSave())
        return 0;
    if (Code(IDC_SOURCE).isEmpty())
        return Refuse("CANNOT_SAVE_NOTIR_DOCNO", IDC_SOURCE);
    if (!m_taxNumber->GetData().trimmed().isEmpty() && ZQFormFields::StoredDate(*this, IDC_TAXDATE).isEmpty())
        return Refuse("CHECK_TAXDATE", IDC_TAXDATE);
    // A note names a source of its supplier that is still open to it.
    const bool deposit = DepositMode();
    const QString source = Code(IDC_SOURCE);
    const QString sourceSql = deposit
        ? QStringLiteral("SELECT DocNo FROM ZQAPDeposit WHERE ApCode = ? AND DocNo = ? AND COALESCE(IsCancel, 0) = 0")
        : QStringLiteral("SELECT DocNo FROM ZQAPInvoice WHERE ApCode = ? AND DocNo = ? AND %1").arg(QLatin1String(kInvoiceFilter));
    // A source that was not changed is not looked up again, so a stored note can be corrected even
    // if its invoice or deposit no longer passes the filter.
    if (source != m_loadedSource && ZQFirstValue(DataSource(), sourceSql, {Code(IDC_APCODE), source}).isEmpty())
        return Refuse(deposit ? "NOT_FOUND_DEPOSIT" : "NOT_FOUND_INVOICENO_AP", IDC_SOURCE);
    // Rounding comes first: with two decimals a net of 0.004 counts as zero and is refused, as it
    // would be stored as 0.00.
    if (ZQRound(Amount(IDC_NET), ZQApp().AmountPoint) <= 0)
        return Refuse("CANNOT_SAVE_NOT_SUMDETAIL", IDC_NET);
    if (!depositFits())
        return 0;
    if (!FinishSaveChecks())
        return 0;
    // A deposit whose cheque the company cancelled never paid the supplier:
    // taking it back asks first (once, when the note names it).
    if (deposit && source != m_loadedSource
        && !ZQPayBackAnswered(this, DataSource(), {QStringLiteral("ZQAPDeposit"), QStringLiteral("ApCode"), true, 0, false}, source))
        return 0;
    // Last of all, because the net or the VAT may have been typed since the tax line was built,
    // and the line saved has to agree with the fields.
    SyncTaxLine();
    return 1;
}

// --- the road ---------------------------------------------------------------------------------------------------------

const char* CPOFrmRefund::UsedRefusal(CQDataSource& ds, const QString& no, ZQRoadWork work)
{
    bool ok = false;
    // The note is free only if the lookup succeeded and found nothing. A failed read is refused
    // like a used note, so a database error cannot let a note already on a statement or payment be
    // changed.
    if (!IsUsedAsBill(ds, no, &ok) && ok)
        return nullptr;
    return work == ZQRoadWork::Save ? "CANNOT_EDIT_REFERENCE" : work == ZQRoadWork::Delete ? "NOT_DELETE_BILLBALANCE" : "CANNOT_CANCEL_USE";
}

// Lists the invoices a stored note names, each as its BillType and number with a tab between,
// which is the form ZQRecountSupplierNoteBills is given. An empty list can also mean a failed
// read, so ok has to be tested.
QStringList CPOFrmRefund::storedBills(CQDataSource& ds, const QString& no, bool* ok)
{
    QStringList out;
    CQRowset rs(ds);
    *ok = rs.Open(QStringLiteral("SELECT BillType, InvoiceNo FROM ZQInvStkRefund WHERE StkRefundNo = ?"), {no});
    for (; *ok && !rs.IsEOF(); rs.FetchRow())
        // Deposits keep their open amount by the balance effect; invoices are recounted.
        if (rs.GetFieldValueInt(1) != 8 && !rs.GetFieldValue(2).trimmed().isEmpty())
            out << QStringLiteral("%1\t%2").arg(rs.GetFieldValueInt(1)).arg(rs.GetFieldValue(2).trimmed());
    return out;
}

bool CPOFrmRefund::OnTakeBack(ZQDocRoad& road)
{
    bool ok = true;
    // The old links have to be read while they still exist: OnWriteSide deletes them, and OnApply
    // needs them to recount an invoice the note no longer names. A failed read stops the work, as
    // otherwise that invoice would keep a wrong balance.
    m_storedBills = road.IsNew() ? QStringList() : storedBills(road.DataSource(), road.StoredNo(), &ok);
    return ok;
}

bool CPOFrmRefund::OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& f)
{
    const int d = ZQApp().AmountPoint;
    // This pair of conditions returns in OnWriteSide, where it decides ReturnStatus on the link
    // row. Both places have to agree, or the header and the row would tell different stories about
    // the same note.
    const bool reduce = m_reduceBox->isChecked() && !DepositMode();
    const double net = ZQRound(Amount(IDC_NET), d);
    f.AddFieldForSave(QStringLiteral("TaxType"), m_taxType);
    f.AddFieldForSave(QStringLiteral("TaxNo"), m_taxNumber->GetData().trimmed());
    f.AddFieldForSave(QStringLiteral("DocDate"), road.DocDate());
    f.AddFieldForSave(QStringLiteral("DueDate"), road.DocDate());
    f.AddFieldForSave(QStringLiteral("ApCode"), Code(IDC_APCODE));
    f.AddFieldForSave(QStringLiteral("DepartCode"), Code(IDC_DEPART));
    f.AddFieldForSave(QStringLiteral("RecurName"), m_recurName);
    f.AddFieldForSave(QStringLiteral("TaxRate"), ZQRound(Amount(IDC_TAXRATE), d), d);
    f.AddFieldForSave(QStringLiteral("MyDescription"), GetDlgItemText(IDC_REMARK));
    f.AddFieldForSave(QStringLiteral("AllocateCode"), Code(IDC_ALLOCATE));
    f.AddFieldForSave(QStringLiteral("ProjectCode"), Code(IDC_PROJECT));
    f.AddFieldForSave(QStringLiteral("BillGroup"), GetDlgItemText(IDC_BILLGROUP).trimmed());
    f.AddFieldForSave(QStringLiteral("CurrencyCode"), Code(IDC_CURRENCY));
    const double rate = Field(IDC_RATE)->GetDouble();
    f.AddFieldForSave(QStringLiteral("ExchangeRate"), rate > 0 ? rate : 1.0, 9);
    f.AddFieldForSave(QStringLiteral("CauseCode"), Code(IDC_CAUSE));
    f.AddFieldForSave(QStringLiteral("SumOfZeroTax"), ZQRound(m_zeroTax, d), d);
    const std::pair<const char*, int> amounts[] = {
        {"SumOldAmount", IDC_OLDTOTAL},   {"SumOfItemAmount", IDC_GOODS},    {"SumTrueAmount", IDC_TRUE},
        {"DiscountAmount", IDC_DISCOUNT}, {"SumOfBeforeTax", IDC_BEFORETAX}, {"SumOfTaxAmount", IDC_TAXAMOUNT},
        {"SumOfTotalTax", IDC_TOTAL},     {"SumOfExceptTax", IDC_EXEMPT}};
    for (const auto& [column, id] : amounts)
        f.AddFieldForSave(QString::fromLatin1(column), ZQRound(Amount(id), d), d);
    f.AddFieldForSave(QStringLiteral("DiscountWord"), GetDlgItemText(IDC_DISCWORD).trimmed());
    f.AddFieldForSave(QStringLiteral("SumOfWTax"), ZQRound(SumOfWTax, d), d);
    f.AddFieldForSave(QStringLiteral("NetDebtAmount"), net, d);
    // Starts at zero because the exchange difference is not known yet. OnWriteSide works it out
    // and updates this column, which is why the header has to be written first.
    f.AddFieldForSave(QStringLiteral("SumExchangeProfit"), 0.0, d);
    f.AddFieldForSave(QStringLiteral("ReturnMoney"), 0);
    f.AddFieldForSave(QStringLiteral("ReturnStatus"), reduce ? 1 : 0);
    // A note that lowers its invoice is used up by that and leaves nothing open: a net of 200 is
    // stored with balance 0. Any other note keeps its whole net open for a later statement or
    // payment.
    f.AddFieldForSave(QStringLiteral("BillBalance"), reduce ? 0.0 : net, d);
    f.AddFieldForSave(QStringLiteral("PayBillAmount"), reduce ? 0.0 : net, d);
    f.AddFieldForSave(QStringLiteral("IsCNDeposit"), DepositMode() ? 1 : 0);
    f.AddFieldForSave(QStringLiteral("BillType"), int(kBillType));
    f.AddFieldForSave(QStringLiteral("CauseType"), 0);
    f.AddFieldForSave(QStringLiteral("GLFormat"), GLFormat);
    f.AddFieldForSave(QStringLiteral("GLTransData"), IsManualKey == 1 ? 1 : 0);
    f.AddFieldForSave(QStringLiteral("GLStartPosting"), 0);
    return true;
}

bool CPOFrmRefund::OnWriteSide(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    const int d = ZQApp().AmountPoint;
    const bool reduce = m_reduceBox->isChecked() && !DepositMode();
    // The old link goes before the recount below, so the invoice balance read there is free of
    // this note's earlier version. The new row is inserted only at the end.
    if (!road.IsNew() && ds.Execute(QStringLiteral("DELETE FROM ZQInvStkRefund WHERE StkRefundNo = ?"), {road.StoredNo()}) < 0)
        return false;
    const double net = ZQRound(Amount(IDC_NET), d), exempt = ZQRound(Amount(IDC_EXEMPT), d);
    double rate = Field(IDC_RATE)->GetDouble();
    if (rate <= 0)
        rate = 1;
    const double home2 = ZQRound(ZQRound(net + exempt, d) * rate, d);
    // Taken off an invoice booked at another rate, the payable loses the
    // invoice's share at the invoice's rate of what it owes now (the note's
    // earlier version gone): HomeAmount1; the difference from the note at
    // its own rate is its exchange gain or loss (ExchangeProfit).
    double home1 = net, profit = 0, billRate = rate, before = -1;
    const QString source = Code(IDC_SOURCE);
    if (reduce && ZQApp().IsMultiCurrency == 1) {
        // The prefix 3 is the BillType this method stores for invoices, followed by a tab and the
        // number, as storedBills writes it.
        if (!ZQRecountSupplierNoteBills(ds, {QStringLiteral("3\t%1").arg(source)}, d))
            return false;
        CQRowset b(ds);
        if (!b.Open(QStringLiteral("SELECT BillBalance, ExchangeRate FROM ZQAPInvoice WHERE DocNo = ?"), {source}))
            return false;
        if (!b.IsEOF()) {
            before = ZQRound(b.GetFieldValueDouble(1), d);
            // Rates are kept to nine decimals, so a difference below half a unit of the ninth
            // counts as the same rate. Then there is no exchange gain or loss, and the note's own
            // rate stays on the row.
            if (const double own = b.GetFieldValueDouble(2, 9); own > 0 && std::fabs(own - rate) >= 5e-10) {
                billRate = own;
                profit = CZQProcess::NotePartApart(before, net, billRate, rate, d);
                home1 = ZQRound(home2 + profit, d);
            }
        }
    }
    CMakeSQLScript f;
    f.AddFieldForSave(QStringLiteral("StkRefundNo"), road.DocNo());
    f.AddFieldForSave(QStringLiteral("CreditNoteNo"), road.DocNo());
    f.AddFieldForSave(QStringLiteral("DocDate"), road.DocDate());
    f.AddFieldForSave(QStringLiteral("ApCode"), Code(IDC_APCODE));
    f.AddFieldForSave(QStringLiteral("ReturnMoney"), 0);
    f.AddFieldForSave(QStringLiteral("ReturnStatus"), reduce ? 1 : 0);
    f.AddFieldForSave(QStringLiteral("InvoiceNo"), Code(IDC_SOURCE));
    f.AddFieldForSave(QStringLiteral("InvoiceDisc"), QString());
    f.AddFieldForSave(QStringLiteral("OldAmount"), ZQRound(Amount(IDC_OLDTOTAL), d), d);
    f.AddFieldForSave(QStringLiteral("DiffAmount"), net, d);
    f.AddFieldForSave(QStringLiteral("TrueAmount"), ZQRound(Amount(IDC_TRUE), d), d);
    f.AddFieldForSave(QStringLiteral("InvExchangeRate"), billRate, 9);
    f.AddFieldForSave(QStringLiteral("NewExchangeRate"), profit != 0.0 ? rate : 1.0, 9);
    f.AddFieldForSave(QStringLiteral("HomeAmount1"), home1, d);
    f.AddFieldForSave(QStringLiteral("HomeAmount2"), home2, d);
    f.AddFieldForSave(QStringLiteral("ExceptTaxAmount"), exempt, d);
    f.AddFieldForSave(QStringLiteral("ExchangeProfit"), profit, d);
    if (before >= 0)
        f.AddFieldForSave(QStringLiteral("BillBalance"), before, d);
    // Deposits carry 8 and invoices 3. storedBills leaves out type 8, so this value decides
    // whether OnApply recounts the source.
    f.AddFieldForSave(QStringLiteral("BillType"), DepositMode() ? 8 : 3);
    f.AddFieldForSave(QStringLiteral("IsCancel"), 0);
    f.AddFieldForSave(QStringLiteral("TransState"), 0);
    f.AddFieldForSave(QStringLiteral("LineNumber"), 0);
    // Both statements have to touch exactly one row. If the header is not there under this number,
    // the update counts 0 and the step fails instead of leaving a link row without its note.
    return f.InsertDB(ds, QStringLiteral("ZQInvStkRefund")) == 1
        && ds.Execute(QStringLiteral("UPDATE ZQStkRefund SET SumExchangeProfit = ? WHERE DocNo = ?"), {profit, road.DocNo()}) == 1;
}

bool CPOFrmRefund::OnApply(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    const int digits = ZQApp().AmountPoint;
    const bool save = road.Work() == ZQRoadWork::Save;
    // A save works on the number the note has now, while cancelling and deleting go by the number
    // it was stored under.
    const QString no = save ? road.DocNo() : road.StoredNo();
    switch (road.Work()) {
    case ZQRoadWork::Save:
        if (!QueueProcessDoc(ds, no))
            return false;
        break;
    case ZQRoadWork::Cancel:
        // A cancelled note is owed nothing, and no longer lowers its invoice.
        if (ds.Execute(QStringLiteral("UPDATE ZQStkRefund SET BillBalance = 0, PayBillAmount = 0 WHERE DocNo = ?"), {no}) != 1
            || ds.Execute(QStringLiteral("UPDATE ZQInvStkRefund SET IsCancel = 1 WHERE StkRefundNo = ?"), {no}) < 0)
            return false;
        break;
    case ZQRoadWork::Delete:
        if (ds.Execute(QStringLiteral("DELETE FROM ZQInvStkRefund WHERE StkRefundNo = ?"), {no}) < 0)
            return false;
        break;
    }
    // The invoices the stored and the new version name, recounted from every live note that lowers them.
    QStringList bills = m_storedBills;
    if (save) {
        bool ok = false;
        // A note moved from invoice A to invoice B puts both on the list, so A gets its amount
        // back and B is lowered. With an unchanged source the same invoice appears twice.
        bills += storedBills(ds, no, &ok);
        if (!ok)
            return false;
    }
    if (!ZQRecountSupplierNoteBills(ds, bills, digits))
        return false;
    // Only a saved note still has an open amount of its own to recount. A cancelled one was set to
    // zero above, and a deleted one has none.
    return !save || CMyDlgBillProcessNew::RecountPayable(ds, 2, no, digits);
}

// --- printing ----------------------------------------------------------------------------------------------------------

long CPOFrmRefund::GetMaxDataFromMainTable(int table, CQRowset& rs)
{
    const QString no = rs.GetFieldValue("DocNo");
    // Gives the number of lines the printed form asks for in each table: one for the header, then
    // the voucher lines, then the withholding lines. If the voucher count cannot be read, 1 is
    // given.
    switch (table) {
    case 0: return 1;
    case 1: {
        bool ok = false;
        const long n = ZQFirstValue(DataSource(), QStringLiteral("SELECT COUNT(*) FROM ZQTransSub WHERE DocNo = ? AND Source = 3"),
                                    {no}, &ok)
                           .toLong();
        return ok ? n : 1;
    }
    case 2: return CountAPWTaxLines(kSaveFrom, no);
    default: return 0;
    }
}

// The variable comes in as a name and goes out as the text to print, so each branch returns as
// soon as it has overwritten it; a later comparison would test the value and not the name. A
// result of 1 means the name was handled.
int CPOFrmRefund::GetFormData(QString& variable, int lastPage)
{
    CQRowset& rs = PrintRowset();
    const int d = ZQApp().AmountPoint;
    const QString no = rs.GetFieldValue("DocNo").trimmed();
    const double rate = rs.GetFieldValueDouble(QStringLiteral("TaxRate"));
    // Amounts printed without their VAT.
    const auto withoutTax = [&](const char* column) {
        // Takes the VAT out of an amount that includes it: 1,070.00 at 7 percent prints as
        // 1,000.00. At rate 0 the amount is printed unchanged.
        const double a = rs.GetFieldValueDouble(QLatin1String(column));
        return MoneyType(ZQRound(a - a * rate / (rate + 100), d), d);
    };
    if (variable == QLatin1String("TAXDATE")) {
        variable = ZQFirstValue(DataSource(),
                                QStringLiteral("SELECT TaxDate FROM ZQInputTax WHERE SaveFrom = 5 AND DocNo = ? ORDER BY LineNumber LIMIT 1"),
                                {no});
        return 1;
    }
    const QString invoice = ZQFirstValue(DataSource(),
                                         QStringLiteral("SELECT InvoiceNo FROM ZQInvStkRefund WHERE StkRefundNo = ?"
                                                        " AND COALESCE(IsCancel, 0) = 0 ORDER BY RowOrder LIMIT 1"),
                                         {no})
                                .trimmed();
    if (variable == QLatin1String("INVOICENO")) {
        variable = invoice;
        return 1;
    }
    if (variable == QLatin1String("INVTAXNO")) {
        variable = invoice.isEmpty() ? QString() : OLEDBGetTableData(QStringLiteral("ZQAPInvoice"), QStringLiteral("DocNo"), QStringLiteral("TaxNo"), invoice);
        return 1;
    }
    static const std::pair<const char*, const char*> net[] = {
        {"SUMOLDAMOUNT", "SumOldAmount"}, {"SUMTRUEAMOUNT", "SumTrueAmount"}, {"DISCOUNTAMOUNT", "DiscountAmount"}};
    // These names are tested before the plain column lookup further down, which would print the
    // stored amount with its VAT and without money formatting.
    for (const auto& [name, column] : net)
        if (variable == QLatin1String(name)) {
            variable = withoutTax(column);
            return 1;
        }
    static const std::pair<const char*, const char*> amounts[] = {
        {"SUMOFITEMAMOUNT", "SumOfItemAmount"}, {"SUMOFBEFORETAX", "SumOfBeforeTax"}, {"SUMOFDIFFAMOUNT", "SumOfDiffAmount"},
        {"SUMOFTAXAMOUNT", "SumOfTaxAmount"},   {"SUMOFTOTALTAX", "SumOfTotalTax"},   {"NETDEBTAMOUNT", "NetDebtAmount"},
        {"SUMOFEXCEPTTAX", "SumOfExceptTax"},   {"SUMOFWTAX", "SumOfWTax"},           {"TAXRATE", "TaxRate"}};
    for (const auto& [name, column] : amounts)
        if (variable == QLatin1String(name)) {
            variable = MoneyType(rs.GetFieldValueDouble(QLatin1String(column)), d);
            return 1;
        }
    if (variable == QLatin1String("CAUSENAME")) {
        variable = OLEDBGetTableData(QStringLiteral("ZQCNMaster"), QStringLiteral("Code"), QStringLiteral("Remark"), rs.GetFieldValue("CauseCode"));
        return 1;
    }
    if (SupplierPrintVariable(variable, rs))
        return 1;
    // Any other column of the printed row can be used by its own name. Columns count from 1, so 0
    // or less means there is none of that name, and the base form gets the last try.
    if (rs.FieldIndex(variable) > 0) {
        variable = rs.GetFieldValue(variable);
        return 1;
    }
    return ZQStkRefundForm::GetFormData(variable, lastPage);
}

int CPOFrmRefund::TableData(CZQTableItem* item, const QString& tableName)
{
    if (!item)
        return 1;
    const QString no = PrintRowset().GetFieldValue("DocNo");
    // A table of any other name is left unfilled and still answered with 1. The voucher table is
    // printed by the format stored with the note, not by the one on the form at the moment.
    if (tableName == QLatin1String("WTAX_TABLE"))
        FillPrintAPWTaxLines(item, kSaveFrom, no);
    else if (tableName == QLatin1String("SLIP_TABLE"))
        FillPrintGLLines(item, no, PrintRowset().GetFieldValue("GLFormat"), kSource);
    return 1;
}

