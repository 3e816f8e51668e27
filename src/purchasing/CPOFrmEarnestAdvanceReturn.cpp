#include "CPOFrmEarnestAdvanceReturn.h"

#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CExQList.h"
#include "CMakeSQLScript.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDocSettings.h"
#include "ZQFormFields.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDocLookups.h"
#include "ZQMoney.h"
#include "ZQMoneyChecks.h"
#include "ZQPeriodGuard.h"
#include "ZQSupplierAdvance.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QGridLayout>
#include <QKeyEvent>

ZQ_REGISTER_VIEW(CPOFrmEarnestSpecailReturn);

namespace {

using R = CPOFrmEarnestSpecailReturn;
using K = ZQFormFields::FieldKind;

const std::vector<ZQFormFields::FieldPlace> kFields = {
    {R::IDC_DOCNO, K::Number, "DOCNO", 0, 0},              {R::IDC_DOCDATE, K::Edit, "DOCDATE", 0, 2},
    {R::IDC_ADVANCE, K::Edit, "DOCNO_PAY", 1, 0},          {R::IDC_AMOUNT, K::Edit, "AMOUNT", 1, 2},
    {R::IDC_APCODE, K::Edit, "RETRUN_FOR", 2, 0},          {R::IDC_APNAME, K::Display, nullptr, 2, 2},
    {R::IDC_SALE, K::Edit, "Sale_Code", 3, 0},             {R::IDC_DEPART, K::Edit, "DEPART", 3, 2},
    {R::IDC_PROJECT, K::Edit, "PROJECT", 4, 0},            {R::IDC_ALLOCATE, K::Edit, "ALLOCATECODE", 4, 2},
    {R::IDC_CURRENCY, K::Edit, "CURRENCY_CODE", 5, 0},     {R::IDC_RATE, K::Edit, "EXCHANGE_RATE", 5, 2},
    {R::IDC_DOCGROUP, K::Edit, "BILLGROUP", 6, 0},         {R::IDC_DESCRIPTION, K::Edit, "MYDESCRIPTION", 6, 2},
    {R::IDC_ADVANCE_AMOUNT, K::Edit, "EARNEST_AMOUNT", 7, 0}, {R::IDC_ADVANCE_BALANCE, K::Edit, "EARNEST_BALANCE", 7, 2},
    {R::IDC_AP_BALANCE, K::Edit, "AP_BALANCE", 8, 0},
};
// What the return takes from its advance, read-only on the form.
const int kFromAdvance[] = {R::IDC_APCODE, R::IDC_SALE, R::IDC_DEPART, R::IDC_PROJECT, R::IDC_ALLOCATE,
                            R::IDC_CURRENCY, R::IDC_RATE, R::IDC_ADVANCE_AMOUNT, R::IDC_ADVANCE_BALANCE, R::IDC_AP_BALANCE};

QString res(const char* key) { return ZQRes(QString::fromLatin1(key)); }

} // namespace

CPOFrmEarnestSpecailReturn::CPOFrmEarnestSpecailReturn() : CMyEspeciallyFormView(IDD)
{
    ZQRegisterSpecialAdvances();
    SetFormTitle(res("20022"));
    SetConfigKey(QStringLiteral("APEarnestSpecailReturnConfig"));
    SetHelpKey(QStringLiteral("APEARNESTRETURN_HELP"));
    SetUserAuthorization(kCommand);
    SetMainTable(QStringLiteral("ZQAPReturnDepSpecial"));
    SetKeyField(QStringLiteral("DocNo"));
    SetDocument(ZQDocumentDecl(QStringLiteral("ZQAPReturnDepSpecial"))
                    .Number(IDC_DOCNO)
                    .ReceivedMoney(kReturnSaveFrom)
                    .GLLines()
                    .Balance(ZQAdvanceReturnEffectKind())
                    .Voucher(kReturnGLGroup, kReturnSource)
                    .Log(kLogForm, QStringLiteral("SAVE_PAYDEPOSIT"), QStringLiteral("DELETE_PAYDEPOSIT"),
                         QStringLiteral("CANCEL_PAYDEPOSIT")));
    QGridLayout* lay = ZQFormFields::LayOut(this, *this, kFields, m_number,
                                            [this](CBMergeEdit* field, int code) { onFieldNotify(field, code); });
    lay->addWidget(DocStatusLabel(), 0, 4);
    lay->setRowStretch(9, 1);
    for (int c : {1, 3})
        lay->setColumnStretch(c, 1);
}

CPOFrmEarnestSpecailReturn::~CPOFrmEarnestSpecailReturn() = default;

CBMergeEdit* CPOFrmEarnestSpecailReturn::Field(int id) const { return GetDlgItemT<CBMergeEdit>(id); }

QString CPOFrmEarnestSpecailReturn::code(int id) const
{
    CBMergeEdit* f = Field(id);
    if (!f)
        return QString();
    const QString c = f->GetComboData().trimmed();
    return c.isEmpty() ? f->GetData().trimmed() : c;
}

double CPOFrmEarnestSpecailReturn::amount() const { return ZQFormFields::Number(*this, IDC_AMOUNT); }

bool CPOFrmEarnestSpecailReturn::refuseKey(const char* key, int focusId)
{
    return ZQFormFields::Refuse(this, *this, res(key), focusId);
}

void CPOFrmEarnestSpecailReturn::OnInitialUpdate()
{
    CMyEspeciallyFormView::OnInitialUpdate();
    CQDataSource* ds = &DataSource();
    const CZQSWinApp& app = ZQApp();
    ZQFormFields::SetUpNumber(*this, *m_number, QStringLiteral("ZQAPReturnDepSpecial"));
    Field(IDC_DOCDATE)->InitialDate(0, 8);
    Field(IDC_ADVANCE)->InitialLink(0, nullptr, QString(), QStringLiteral("Code"), QString());
    Field(IDC_RATE)->InitialNumber(0, 9, 1);
    for (int id : {IDC_AMOUNT, IDC_ADVANCE_AMOUNT, IDC_ADVANCE_BALANCE, IDC_AP_BALANCE})
        Field(id)->InitialNumber(0, app.AmountPoint, 1);
    const struct {
        int id;
        const char* table;
    } combos[] = {{IDC_SALE, "ZQSale"}, {IDC_DEPART, "ZQDepartment"}, {IDC_PROJECT, "ZQProject"},
                  {IDC_ALLOCATE, "ZQAllocate"}, {IDC_CURRENCY, "ZQCurrency"}};
    for (const auto& c : combos)
        Field(c.id)->InitialComboTable(0, ds, QStringLiteral("SELECT Code, Name FROM %1 ORDER BY Code").arg(QLatin1String(c.table)));
    for (int id : kFromAdvance)
        if (id != IDC_SALE)
            EnableControl(id, false);
    OnClearData();
    OnBeginNewRecord();
}

void CPOFrmEarnestSpecailReturn::OnBeginNewRecord()
{
    CMyEspeciallyFormView::OnBeginNewRecord();
    if (m_number && TransConfig().docGroups.isEmpty() && !TransConfig().docFormat.isEmpty())
        m_number->RunningAgain(QString());
    GotoDlgCtrl(IDC_DOCNO);
}

void CPOFrmEarnestSpecailReturn::OnClearData()
{
    CMyEspeciallyFormView::OnClearData();
    ClearMoneyLines();
    ClearGLLines();
    IsManualKey = 0;
    GLFormat = GetDefaultGLFormat(DataSource(), kReturnFormatGroup);
    m_loadedCancel = m_loadedConfirm = 0;
    m_storedAdvance.clear();
    if (m_number)
        m_number->ClearData();
    for (const ZQFormFields::FieldPlace& f : kFields)
        if (f.id != IDC_DOCNO && f.id != IDC_DOCDATE) {
            if (CBMergeEdit* e = Field(f.id))
                e->ClearData();
            else
                SetDlgItemText(f.id, QString());
        }
    if (CBMergeEdit* d = Field(IDC_DOCDATE))
        d->SetDate(QDate::fromString(ZQItemDocWorkDate(), QStringLiteral("yyyy/MM/dd")));
    GotoDlgCtrl(IDC_DOCNO);
}

bool CPOFrmEarnestSpecailReturn::TakeAdvance(const QString& advanceNo)
{
    const int digits = ZQApp().AmountPoint;
    CQRowset rs(DataSource());
    if (advanceNo.isEmpty()
        || !rs.Open(QStringLiteral("SELECT ApCode, SaleCode, ProjectCode, AllocateCode, DepartCode, CurrencyCode, ExchangeRate,"
                                   " NetAmount, BillBalance FROM ZQAPDepositSpecial WHERE DocNo = ?"),
                    {advanceNo})
        || rs.IsEOF())
        return false;
    const QString supplier = rs.GetFieldValue(1).trimmed();
    Field(IDC_APCODE)->SetData(supplier);
    SetDlgItemText(IDC_APNAME, GetApName(supplier));
    const std::pair<int, int> combos[] = {{IDC_SALE, 2}, {IDC_PROJECT, 3}, {IDC_ALLOCATE, 4}, {IDC_DEPART, 5}, {IDC_CURRENCY, 6}};
    for (const auto& [id, column] : combos)
        Field(id)->SetComboData(rs.GetFieldValue(column).trimmed());
    Field(IDC_RATE)->SetData(rs.GetFieldValueDouble(7));
    ZQFormFields::SetNumber(*this, IDC_ADVANCE_AMOUNT, rs.GetFieldValueDouble(8), digits);
    ZQFormFields::SetNumber(*this, IDC_ADVANCE_BALANCE, rs.GetFieldValueDouble(9), digits);
    ZQFormFields::SetNumber(*this, IDC_AP_BALANCE,
                            MoneyValue(OLEDBGetTableData(QStringLiteral("ZQAP"), QStringLiteral("Code"),
                                                         QStringLiteral("DebtAmount"), supplier),
                                       digits),
                            digits);
    return true;
}

void CPOFrmEarnestSpecailReturn::onFieldNotify(CBMergeEdit* field, int code)
{
    const int id = field->GetDlgCtrlID();
    if (code == FN_LOOKUP && id == IDC_ADVANCE) {
        CExQList list(this);
        list.SetExFilter(QStringLiteral(" BillBalance > 0.0 AND COALESCE(IsCancel, 0) = 0 "));
        CQRowset rs(DataSource());
        if (list.Browse2(rs, QStringLiteral("APEarnestSpecailConfig"), QString()) && !rs.IsEOF()) {
            field->SetData(rs.GetFieldValue(QStringLiteral("DocNo")).trimmed());
            TakeAdvance(field->GetData().trimmed());
            field->setFocus();
        }
        return;
    }
    if (code != FN_KILLFOCUS || !field->IsChanged())
        return;
    if (id == IDC_ADVANCE) {
        TakeAdvance(field->GetData().trimmed());
    } else if (id == IDC_DOCNO) {
        const QString text = GetDlgItemText(IDC_DOCNO);
        if (text.size() > kDocNoLength) {
            refuseKey("DOCNO_MORE_LENG");
            SetDlgItemText(IDC_DOCNO, text.left(kDocNoLength));
        }
    }
}

void CPOFrmEarnestSpecailReturn::EditReceivedMoney()
{
    const QString no = m_number->GetData().trimmed();
    if (!no.isEmpty())
        EditReceiveMoneyLines(amount(), 1, GetDlgItemText(IDC_DESCRIPTION), no, code(IDC_APCODE));
}

bool CPOFrmEarnestSpecailReturn::OnKey(int key)
{
    switch (key) {
    case Qt::Key_F2: EditGLEntries(0); return true;
    case Qt::Key_F7: EditReceivedMoney(); return true;
    case Qt::Key_F12: return true;
    default: return false;
    }
}

void CPOFrmEarnestSpecailReturn::keyPressEvent(QKeyEvent* e)
{
    if (e->modifiers() == Qt::NoModifier && OnKey(e->key()))
        return;
    CMyEspeciallyFormView::keyPressEvent(e);
}

void CPOFrmEarnestSpecailReturn::OnLoadData(CQRowset& rs)
{
    OnClearData();
    const int digits = ZQApp().AmountPoint;
    const QString no = rs.GetFieldValue("DocNo").trimmed();
    if (no.isEmpty())
        return;
    const bool pattern = IsRecallMode();
    if (!pattern) {
        m_number->SetData(no);
        Field(IDC_DOCDATE)->SetDate(rs.GetFieldValue("DocDate"));
    }
    const QString advance = rs.GetFieldValue("EarnestNo").trimmed();
    Field(IDC_ADVANCE)->SetData(advance);
    TakeAdvance(advance);
    Field(IDC_SALE)->SetComboData(rs.GetFieldValue("SaleCode").trimmed());
    SetDlgItemText(IDC_DESCRIPTION, rs.GetFieldValue("MyDescription"));
    SetDlgItemText(IDC_DOCGROUP, rs.GetFieldValue("BillGroup"));
    ZQFormFields::SetNumber(*this, IDC_AMOUNT, rs.GetFieldValueDouble(QStringLiteral("NetAmount")), digits);
    const QString format = rs.GetFieldValue("GLFormat").trimmed();
    if (!format.isEmpty())
        GLFormat = format;
    IsManualKey = rs.GetFieldValueInt(QStringLiteral("GLTransData")) != 0 ? 1 : 0;
    if (pattern)
        return;
    m_storedAdvance = advance;
    const std::pair<const char*, double*> totals[] = {
        {"ExcessAmount1", &ExcessAmount1}, {"ExcessAmount2", &ExcessAmount2}, {"OtherIncome", &OtherIncome},
        {"OtherExpense", &OtherExpense},   {"SumCashAmount", &SumCashAmount}, {"SumChqAmount", &SumChqAmount},
        {"SumBankAmount", &SumBankAmount}, {"PettyCashAmount", &PettyCashAmount}, {"ChangeAmount", &ChangeAmount}};
    for (const auto& [column, value] : totals)
        *value = rs.GetFieldValueDouble(QLatin1String(column));
    m_number->SetDuplicate(0);
    m_loadedConfirm = rs.GetFieldValueInt(QStringLiteral("IsConfirm"));
    m_loadedCancel = rs.GetFieldValueInt(QStringLiteral("IsCancel"));
    ShowDocStatus(m_loadedConfirm, m_loadedCancel, rs.GetFieldValueDouble(QStringLiteral("BillBalance")));
    LoadRecMoneyList(kReturnSaveFrom, no);
    LoadGLTrans(no, kReturnSource);
    GotoDlgCtrl(IDC_DOCNO);
}

int CPOFrmEarnestSpecailReturn::ConfirmSaveData()
{
    const QString date = ZQFormFields::StoredDate(*this, IDC_DOCDATE);
    if (date.isEmpty())
        return refuseKey("CANNOT_SAVE_NOTDOCDATE", IDC_DOCDATE);
    if (IsPeriodClosed(DataSource(), date, true)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return 0;
    }
    if (GLFormat.isEmpty())
        GLFormat = GetDefaultGLFormat(DataSource(), kReturnFormatGroup);
    const QString docNo = m_number->GetData().trimmed();
    if (docNo.isEmpty())
        return refuseKey("CANNOT_SAVE_NOTDOCNO", IDC_DOCNO);
    if (code(IDC_APCODE).isEmpty())
        return refuseKey("CANNOT_SAVE_NOTAPCODE", IDC_ADVANCE);
    if (!IsNewRecord()) {
        if (m_loadedCancel == 1)
            return refuseKey("NOT_SAVE_ISCANCEL");
        if (m_loadedConfirm == 1)
            return refuseKey("NOT_SAVE_ISCONFIRM");
    }
    if (!IsPaymentBalanced(1, amount())) {
        refuseKey("AMOUNT_NOT_EQUAL_RECEIVE");
        EditReceivedMoney();
        return 0;
    }
    if (ZQRound(amount(), ZQApp().AmountPoint) <= 0)
        return refuseKey("CANNOT_SAVE_WORNG", IDC_AMOUNT);
    if ((IsNewRecord() || docNo != CurrentKey()) && !ZQFormFields::NumberIsFree(this, *this, *m_number, docNo, IDC_DOCNO))
        return 0;
    return 1;
}

int CPOFrmEarnestSpecailReturn::ConfirmDeleteData()
{
    if (IsNewRecord() || CurrentKey().isEmpty())
        return refuseKey("CANNOT_DELETE");
    if (IsPeriodClosed(DataSource(), ZQFormFields::StoredDate(*this, IDC_DOCDATE), true)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return 0;
    }
    if (m_loadedCancel == 1)
        return refuseKey("NOT_DELETE_ISCANCEL");
    if (m_loadedConfirm == 1)
        return refuseKey("NOT_DELETE_ISCONFIRM");
    if (CheckChqUsed(DataSource(), CurrentKey(), kReturnSaveFrom, 0))
        return refuseKey("CHQNOT_EDIT_DELETE_CANCEL");
    return ZQUi().MessageBox(this, res("CONFIRM_DELETEDATA"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}

void CPOFrmEarnestSpecailReturn::DocumentValues(ZQDocValues& v)
{
    CMyEspeciallyFormView::DocumentValues(v);
    v.docDate = ZQFormFields::StoredDate(*this, IDC_DOCDATE);
    v.partyCode = code(IDC_APCODE);
    v.currencyCode = code(IDC_CURRENCY);
    const double rate = Field(IDC_RATE)->GetDouble();
    v.exchangeRate = rate > 0 ? rate : 1.0;
    v.departCode = code(IDC_DEPART);
    v.projectCode = code(IDC_PROJECT);
    v.saleCode = code(IDC_SALE);
    v.description = GetDlgItemText(IDC_DESCRIPTION);
}

bool CPOFrmEarnestSpecailReturn::OnCheckStored(ZQDocRoad& road)
{
    if (road.Work() != ZQRoadWork::Save)
        return true;
    // The advance returned must be there and not cancelled.
    CQRowset rs(road.DataSource());
    if (!rs.Open(QStringLiteral("SELECT COALESCE(IsCancel, 0) FROM ZQAPDepositSpecial WHERE DocNo = ?"),
                 {Field(IDC_ADVANCE)->GetData().trimmed()}))
        return false;
    if (rs.IsEOF() || rs.GetFieldValueInt(1) == 1) {
        road.Refuse(res("ADVANCE_NOT_OPEN"));
        return false;
    }
    return true;
}

bool CPOFrmEarnestSpecailReturn::OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& f)
{
    const int digits = ZQApp().AmountPoint;
    const double returned = ZQRound(amount(), digits);
    f.AddFieldForSave(QStringLiteral("DocDate"), road.DocDate());
    const std::pair<const char*, int> codes[] = {{"ApCode", IDC_APCODE},     {"DepartCode", IDC_DEPART},
                                                 {"SaleCode", IDC_SALE},     {"CurrencyCode", IDC_CURRENCY},
                                                 {"AllocateCode", IDC_ALLOCATE}, {"ProjectCode", IDC_PROJECT},
                                                 {"EarnestNo", IDC_ADVANCE}};
    for (const auto& [column, id] : codes)
        f.AddFieldForSave(QString::fromLatin1(column), code(id));
    f.AddFieldForSave(QStringLiteral("MyDescription"), GetDlgItemText(IDC_DESCRIPTION));
    f.AddFieldForSave(QStringLiteral("BillGroup"), GetDlgItemText(IDC_DOCGROUP).trimmed());
    const double rate = Field(IDC_RATE)->GetDouble();
    f.AddFieldForSave(QStringLiteral("ExchangeRate"), rate > 0 ? rate : 1.0, 9);
    const double advance = ZQFormFields::Number(*this, IDC_ADVANCE_AMOUNT);
    f.AddFieldForSave(QStringLiteral("EarnestAmount"), advance, digits);
    f.AddFieldForSave(QStringLiteral("EarnestBalance"), ZQRound(advance - returned, digits), digits);
    for (const char* column : {"NetAmount", "TotalAmount", "BillBalance"})
        f.AddFieldForSave(QString::fromLatin1(column), returned, digits);
    const std::pair<const char*, double> totals[] = {
        {"ExcessAmount1", ExcessAmount1}, {"ExcessAmount2", ExcessAmount2}, {"OtherIncome", OtherIncome},
        {"OtherExpense", OtherExpense},   {"SumOfWTax", SumOfWTax},         {"SumCashAmount", SumCashAmount},
        {"SumChqAmount", SumChqAmount},   {"PettyCashAmount", PettyCashAmount}, {"SumBankAmount", SumBankAmount},
        {"ChangeAmount", ChangeAmount}};
    for (const auto& [column, value] : totals)
        f.AddFieldForSave(QString::fromLatin1(column), ZQRound(value, digits), digits);
    f.AddFieldForSave(QStringLiteral("GLFormat"), GLFormat);
    f.AddFieldForSave(QStringLiteral("GLTransData"), IsManualKey == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    return true;
}

bool CPOFrmEarnestSpecailReturn::OnApply(ZQDocRoad& road)
{
    // The advances the return took from before and takes from now: confirmed while anything of them is used.
    CQDataSource& ds = road.DataSource();
    QString now;
    if (road.Work() == ZQRoadWork::Save) {
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT EarnestNo FROM ZQAPReturnDepSpecial WHERE DocNo = ?"), {road.DocNo()}))
            return false;
        now = rs.IsEOF() ? QString() : rs.GetFieldValue(1).trimmed();
    }
    return ZQMarkAdvanceUse(ds, m_storedAdvance) && (now == m_storedAdvance || ZQMarkAdvanceUse(ds, now));
}
