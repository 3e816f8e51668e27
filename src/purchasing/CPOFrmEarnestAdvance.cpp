#include "CPOFrmEarnestAdvance.h"

#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CExQList.h"
#include "CMakeSQLScript.h"
#include "CMyDlgDocMovement.h"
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
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QGridLayout>
#include <QKeyEvent>

ZQ_REGISTER_VIEW(CPOFrmEarnestSpecail);

namespace {

using A = CPOFrmEarnestSpecail;
using K = ZQFormFields::FieldKind;

const std::vector<ZQFormFields::FieldPlace> kFields = {
    {A::IDC_DOCNO, K::Number, "DOCNO_PAY", 0, 0},       {A::IDC_DOCDATE, K::Edit, "DOCNO_DATE", 0, 2},
    {A::IDC_APCODE, K::Edit, "APCODE", 1, 0},           {A::IDC_APNAME, K::Display, nullptr, 1, 2},
    {A::IDC_SALE, K::Edit, "Sale_Code", 2, 0},          {A::IDC_DEPART, K::Edit, "DEPART", 2, 2},
    {A::IDC_PROJECT, K::Edit, "PROJECT", 3, 0},         {A::IDC_ALLOCATE, K::Edit, "ALLOCATECODE", 3, 2},
    {A::IDC_CREDITDAY, K::Edit, "CREDITDAY_PAY", 4, 0}, {A::IDC_DUEDATE, K::Edit, "DELIVERY_DATE", 4, 2},
    {A::IDC_CURRENCY, K::Edit, "CURRENCY_CODE", 5, 0},  {A::IDC_RATE, K::Edit, "EXCHANGE_RATE", 5, 2},
    {A::IDC_DOCGROUP, K::Edit, "DOCGROUP", 6, 0},       {A::IDC_REMARK, K::Edit, "REMARK", 6, 2},
    {A::IDC_AMOUNT, K::Edit, "PAYMENT_AMOUNT", 7, 0},   {A::IDC_BALANCE, K::Edit, "DEPOSIT_BALANCE", 7, 2},
};

QString res(const char* key) { return ZQRes(QString::fromLatin1(key)); }

} // namespace

CPOFrmEarnestSpecail::CPOFrmEarnestSpecail() : CMyEspeciallyFormView(IDD)
{
    ZQRegisterSpecialAdvances();
    SetFormTitle(res("20021"));
    SetConfigKey(QStringLiteral("APEarnestSpecailConfig"));
    SetHelpKey(QStringLiteral("APEARNEST_HELP"));
    SetUserAuthorization(kCommand);
    SetMainTable(QStringLiteral("ZQAPDepositSpecial"));
    SetKeyField(QStringLiteral("DocNo"));
    SetDocument(ZQDocumentDecl(QStringLiteral("ZQAPDepositSpecial"))
                    .Number(IDC_DOCNO)
                    .PaidMoney(kAdvanceSaveFrom)
                    .GLLines()
                    .Balance(ZQAdvanceEffectKind())
                    .Voucher(kAdvanceGLGroup, kAdvanceSource)
                    .Log(kLogForm, QStringLiteral("SAVE_PAYDEPOSIT"), QStringLiteral("DELETE_PAYDEPOSIT"),
                         QStringLiteral("CANCEL_PAYDEPOSIT")));
    QGridLayout* lay = ZQFormFields::LayOut(this, *this, kFields, m_number,
                                            [this](CBMergeEdit* field, int code) { onFieldNotify(field, code); });
    lay->addWidget(DocStatusLabel(), 0, 4);
    lay->setRowStretch(8, 1);
    for (int c : {1, 3})
        lay->setColumnStretch(c, 1);
}

CPOFrmEarnestSpecail::~CPOFrmEarnestSpecail() = default;

CBMergeEdit* CPOFrmEarnestSpecail::Field(int id) const { return GetDlgItemT<CBMergeEdit>(id); }

QString CPOFrmEarnestSpecail::code(int id) const
{
    CBMergeEdit* f = Field(id);
    if (!f)
        return QString();
    const QString c = f->GetComboData().trimmed();
    return c.isEmpty() ? f->GetData().trimmed() : c;
}

double CPOFrmEarnestSpecail::amount() const { return ZQFormFields::Number(*this, IDC_AMOUNT); }

bool CPOFrmEarnestSpecail::refuseKey(const char* key, int focusId)
{
    return ZQFormFields::Refuse(this, *this, res(key), focusId);
}

void CPOFrmEarnestSpecail::OnInitialUpdate()
{
    CMyEspeciallyFormView::OnInitialUpdate();
    CQDataSource* ds = &DataSource();
    const CZQSWinApp& app = ZQApp();
    ZQFormFields::SetUpNumber(*this, *m_number, QStringLiteral("ZQAPDepositSpecial"));
    Field(IDC_DOCDATE)->InitialDate(0, 8);
    Field(IDC_APCODE)->InitialLink(0, ds, QString(), QStringLiteral("Code"), QString());
    Field(IDC_CREDITDAY)->InitialNumber(0, 0, 1);
    Field(IDC_DUEDATE)->InitialDate(0, 2);
    Field(IDC_RATE)->InitialNumber(0, 9, 1);
    Field(IDC_AMOUNT)->InitialNumber(0, app.AmountPoint, 1);
    Field(IDC_BALANCE)->InitialNumber(0, app.AmountPoint, 1);
    Field(IDC_BALANCE)->SetReadOnly(true);
    const struct {
        int id;
        const char* table;
    } combos[] = {{IDC_SALE, "ZQSale"}, {IDC_DEPART, "ZQDepartment"}, {IDC_PROJECT, "ZQProject"},
                  {IDC_ALLOCATE, "ZQAllocate"}, {IDC_CURRENCY, "ZQCurrency"}};
    for (const auto& c : combos)
        Field(c.id)->InitialComboTable(0, ds, QStringLiteral("SELECT Code, Name FROM %1 ORDER BY Code").arg(QLatin1String(c.table)));
    for (int id : {IDC_CURRENCY, IDC_RATE})
        EnableControl(id, app.IsMultiCurrency != 0);
    const struct {
        const char* caption;
        const char* column;
    } editable[] = {{"DEPARTCODE", "DepartCode"}, {"ALLOCATE_CODE", "AllocateCode"}, {"PROJECT_CODE", "ProjectCode"},
                    {"DOCGROUP", "BillGroup"},    {"REMARK", "MyDescription"}};
    for (const auto& e : editable)
        AddCanEditField(QString::fromLatin1(e.column), res(e.caption), 1);
    OnClearData();
    OnBeginNewRecord();
}

void CPOFrmEarnestSpecail::OnBeginNewRecord()
{
    CMyEspeciallyFormView::OnBeginNewRecord();
    if (m_number && TransConfig().docGroups.isEmpty() && !TransConfig().docFormat.isEmpty())
        m_number->RunningAgain(QString());
    GotoDlgCtrl(IDC_DOCNO);
}

void CPOFrmEarnestSpecail::OnClearData()
{
    CMyEspeciallyFormView::OnClearData();
    ClearMoneyLines();
    ClearGLLines();
    IsManualKey = 0;
    GLFormat = GetDefaultGLFormat(DataSource(), kAdvanceFormatGroup);
    m_loadedBalance = m_loadedNet = 0;
    m_loadedCancel = m_loadedConfirm = 0;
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

void CPOFrmEarnestSpecail::onFieldNotify(CBMergeEdit* field, int code)
{
    const int id = field->GetDlgCtrlID();
    if (code == FN_LOOKUP && id == IDC_APCODE) {
        CExQList list(this);
        const QString typed = field->GetData().trimmed();
        if (!typed.isEmpty())
            list.SetExFilter(QStringLiteral("Code LIKE %1%2").arg(ZQQuote(ZQLikeStartsWith(typed)), QLatin1String(kZQLikeEscape)));
        CQRowset rs(DataSource());
        if (list.Browse2(rs, QStringLiteral("ApTransConfig"), QString()) && !rs.IsEOF()) {
            field->SetData(rs.GetFieldValue(QStringLiteral("Code")).trimmed());
            SetDlgItemText(IDC_APNAME, GetApName(field->GetData().trimmed()));
            field->setFocus();
        }
        return;
    }
    if (code != FN_KILLFOCUS && !(code == FN_SELCHANGE && id == IDC_CURRENCY))
        return;
    if (code == FN_KILLFOCUS && !field->IsChanged())
        return;
    switch (id) {
    case IDC_APCODE: {
        if (!IsNewRecord())
            return;
        const QString supplier = field->GetData().trimmed();
        const QString name = supplier.isEmpty() ? QString() : GetApName(supplier);
        const bool known = !supplier.isEmpty()
            && !OLEDBGetTableData(QStringLiteral("ZQAP"), QStringLiteral("Code"), QStringLiteral("Code"), supplier).isEmpty();
        SetDlgItemText(IDC_APNAME, known ? name : QString());
        if (!supplier.isEmpty() && !known) {
            refuseKey("SET_APCODE_WRONG");
            field->ClearData();
            GotoDlgCtrl(IDC_APCODE);
        }
        return;
    }
    case IDC_DOCNO: {
        const QString text = GetDlgItemText(IDC_DOCNO);
        if (text.size() > kDocNoLength) {
            refuseKey("DOCNO_MORE_LENG");
            SetDlgItemText(IDC_DOCNO, text.left(kDocNoLength));
        }
        return;
    }
    case IDC_CREDITDAY:
        Field(IDC_DUEDATE)->SetDate(Field(IDC_DOCDATE)->GetDate(), int(Field(IDC_CREDITDAY)->GetDouble()), 1);
        return;
    case IDC_DUEDATE: {
        const QString due = ZQFormFields::StoredDate(*this, IDC_DUEDATE);
        if (!due.isEmpty())
            SetDlgItemText(IDC_CREDITDAY,
                           QString::number(GetDateDiff(ZQFormFields::StoredDate(*this, IDC_DOCDATE), due) - 1));
        return;
    }
    case IDC_CURRENCY: {
        const QString currency = this->code(IDC_CURRENCY);
        if (!currency.isEmpty())
            Field(IDC_RATE)->SetData(
                MoneyValue(OLEDBGetTableData(QStringLiteral("ZQCurrency"), QStringLiteral("Code"), QStringLiteral("ExchangeRate"),
                                             currency),
                           9));
        return;
    }
    default: return;
    }
}

// --- keys and commands --------------------------------------------------------------------------

void CPOFrmEarnestSpecail::EditMoneyPaid()
{
    const QString no = m_number->GetData().trimmed();
    if (!no.isEmpty())
        EditPayMoneyLines(amount(), 0, GetDlgItemText(IDC_REMARK), no, code(IDC_APCODE));
}

void CPOFrmEarnestSpecail::ShowDocMovement()
{
    const QString no = m_number->GetData().trimmed();
    CMyDlgDocMovement dlg(this);
    dlg.SetQuery(QStringLiteral("SELECT DocDate, DocNo, %1 AS BillDesc, NetAmount AS XAmount FROM ZQAPReturnDepSpecial"
                                " WHERE EarnestNo = %2 AND IsCancel = 0 UNION SELECT DocDate, DocNo, %3 AS BillDesc,"
                                " PayAmount AS XAmount FROM ZQPaymentSub WHERE InvoiceNo = %2 AND TransState = 0"
                                " AND IsCancel = 0 AND BillType = 8 ORDER BY DocDate, DocNo")
                     .arg(ZQQuote(res("20022")), ZQQuote(no), ZQQuote(res("DEBT_PAYMENT"))));
    dlg.SetCaptionSuffix(res("20021") + QLatin1Char(' ') + no);
    dlg.SetHeaderText(res("DAILY_REF_DPOSIYPAY") + QLatin1Char(' ') + no);
    dlg.AddColumn(res("DOCNO_DATE"), QStringLiteral("DocDate"), 100, 0);
    dlg.AddColumn(res("DOCNO"), QStringLiteral("DocNo"), 200, 0);
    dlg.AddColumn(res("ITEM_TYPE"), QStringLiteral("BillDesc"), 200, 0);
    dlg.AddColumn(res("AMOUNT"), QStringLiteral("XAmount"), 200, 1);
    dlg.DoModal();
}

bool CPOFrmEarnestSpecail::OnKey(int key)
{
    switch (key) {
    case Qt::Key_F2: EditGLEntries(0); return true;
    case Qt::Key_F7: EditMoneyPaid(); return true;
    case Qt::Key_F12: ShowDocMovement(); return true;
    default: return false;
    }
}

void CPOFrmEarnestSpecail::keyPressEvent(QKeyEvent* e)
{
    if (e->modifiers() == Qt::NoModifier && OnKey(e->key()))
        return;
    CMyEspeciallyFormView::keyPressEvent(e);
}

// --- loading, checks, the road ----------------------------------------------------------------------

void CPOFrmEarnestSpecail::OnLoadData(CQRowset& rs)
{
    OnClearData();
    const CZQSWinApp& app = ZQApp();
    const QString no = rs.GetFieldValue("DocNo").trimmed();
    if (no.isEmpty())
        return;
    const bool pattern = IsRecallMode();
    if (!pattern) {
        m_number->SetData(no);
        Field(IDC_DOCDATE)->SetDate(rs.GetFieldValue("DocDate"));
    }
    Field(IDC_APCODE)->SetData(rs.GetFieldValue("ApCode").trimmed());
    SetDlgItemText(IDC_APNAME, GetApName(rs.GetFieldValue("ApCode").trimmed()));
    const struct {
        int id;
        const char* column;
    } combos[] = {{IDC_DEPART, "DepartCode"}, {IDC_SALE, "SaleCode"}, {IDC_CURRENCY, "CurrencyCode"},
                  {IDC_ALLOCATE, "AllocateCode"}, {IDC_PROJECT, "ProjectCode"}};
    for (const auto& c : combos)
        Field(c.id)->SetComboData(rs.GetFieldValue(c.column).trimmed());
    SetDlgItemText(IDC_CREDITDAY, QString::number(rs.GetFieldValueInt(QStringLiteral("CreditDay"))));
    Field(IDC_DUEDATE)->SetDate(rs.GetFieldValue("DueDate"));
    SetDlgItemText(IDC_REMARK, rs.GetFieldValue("MyDescription"));
    SetDlgItemText(IDC_DOCGROUP, rs.GetFieldValue("BillGroup"));
    Field(IDC_RATE)->SetData(rs.GetFieldValueDouble(QStringLiteral("ExchangeRate")));
    IsManualKey = rs.GetFieldValueInt(QStringLiteral("GLTransData")) != 0 ? 1 : 0;
    const QString format = rs.GetFieldValue("GLFormat").trimmed();
    if (!format.isEmpty())
        GLFormat = format;
    m_loadedNet = rs.GetFieldValueDouble(QStringLiteral("NetAmount"));
    m_loadedBalance = pattern ? m_loadedNet : rs.GetFieldValueDouble(QStringLiteral("BillBalance"));
    ZQFormFields::SetNumber(*this, IDC_BALANCE, m_loadedBalance, app.AmountPoint);
    ZQFormFields::SetNumber(*this, IDC_AMOUNT, m_loadedNet, app.AmountPoint);
    if (pattern)
        return;
    const std::pair<const char*, double*> totals[] = {
        {"ExcessAmount1", &ExcessAmount1}, {"ExcessAmount2", &ExcessAmount2}, {"OtherIncome", &OtherIncome},
        {"OtherExpense", &OtherExpense},   {"SumCashAmount", &SumCashAmount}, {"SumChqAmount", &SumChqAmount},
        {"SumBankAmount", &SumBankAmount}, {"PettyCashAmount", &PettyCashAmount}};
    for (const auto& [column, value] : totals)
        *value = rs.GetFieldValueDouble(QLatin1String(column));
    m_number->SetDuplicate(0);
    m_loadedConfirm = rs.GetFieldValueInt(QStringLiteral("IsConfirm"));
    m_loadedCancel = rs.GetFieldValueInt(QStringLiteral("IsCancel"));
    ShowDocStatus(m_loadedConfirm, m_loadedCancel, m_loadedBalance);
    LoadPayMoneyList(kAdvanceSaveFrom, no);
    LoadGLTrans(no, kAdvanceSource);
    GotoDlgCtrl(IDC_DOCNO);
}

int CPOFrmEarnestSpecail::ConfirmSaveData()
{
    const int digits = ZQApp().AmountPoint;
    const QString date = ZQFormFields::StoredDate(*this, IDC_DOCDATE);
    if (date.isEmpty())
        return refuseKey("CANNOT_SAVE_NOTDOCDATE", IDC_DOCDATE);
    if (IsPeriodClosed(DataSource(), date, true)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return 0;
    }
    const QString docNo = m_number->GetData().trimmed();
    if (docNo.isEmpty())
        return refuseKey("CANNOT_SAVE_NOTDOCNO", IDC_DOCNO);
    if (code(IDC_APCODE).isEmpty())
        return refuseKey("CANNOT_SAVE_NOTAPCODE", IDC_APCODE);
    if (GLFormat.isEmpty())
        GLFormat = GetDefaultGLFormat(DataSource(), kAdvanceFormatGroup);
    if (!IsNewRecord()) {
        if (m_loadedCancel == 1)
            return refuseKey("NOT_SAVE_ISCANCEL");
        if (m_loadedConfirm == 1)
            return refuseKey("NOT_SAVE_ISCONFIRM");
        if (!IsDoubleEqual(m_loadedBalance, m_loadedNet, digits))
            return refuseKey("NOT_EDIT_BILLBALANCE");
    }
    if (!IsPaymentBalanced(1, amount())) {
        refuseKey("AMOUNT_NOT_EQUAL_RECEIVE");
        EditMoneyPaid();
        return 0;
    }
    if (ZQRound(amount(), digits) <= 0)
        return refuseKey("CANNOT_SAVE_WORNG", IDC_AMOUNT);
    if ((IsNewRecord() || docNo != CurrentKey()) && !ZQFormFields::NumberIsFree(this, *this, *m_number, docNo, IDC_DOCNO))
        return 0;
    return 1;
}

int CPOFrmEarnestSpecail::ConfirmDeleteData()
{
    if (IsNewRecord() || CurrentKey().isEmpty())
        return refuseKey("CANNOT_DELETE");
    if (CheckChqUsed(DataSource(), CurrentKey(), kAdvanceSaveFrom, 1))
        return refuseKey("CHQNOT_EDIT_DELETE_CANCEL");
    if (IsPeriodClosed(DataSource(), ZQFormFields::StoredDate(*this, IDC_DOCDATE), true)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return 0;
    }
    if (m_loadedCancel == 1)
        return refuseKey("NOT_DELETE_ISCANCEL");
    if (m_loadedConfirm == 1)
        return refuseKey("NOT_DELETE_ISCONFIRM");
    if (!IsDoubleEqual(m_loadedBalance, m_loadedNet, ZQApp().AmountPoint))
        return refuseKey("NOT_DELETE_BILLBALANCE");
    return ZQUi().MessageBox(this, res("CONFIRM_DELETEDATA"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}

void CPOFrmEarnestSpecail::DocumentValues(ZQDocValues& v)
{
    CMyEspeciallyFormView::DocumentValues(v);
    v.docDate = ZQFormFields::StoredDate(*this, IDC_DOCDATE);
    v.partyCode = code(IDC_APCODE);
    v.supplierCode = v.partyCode;
    v.currencyCode = code(IDC_CURRENCY);
    const double rate = Field(IDC_RATE)->GetDouble();
    v.exchangeRate = rate > 0 ? rate : 1.0;
    v.departCode = code(IDC_DEPART);
    v.projectCode = code(IDC_PROJECT);
    v.saleCode = code(IDC_SALE);
    v.description = GetDlgItemText(IDC_REMARK);
}

bool CPOFrmEarnestSpecail::OnCheckStored(ZQDocRoad& road)
{
    if (road.IsNew())
        return true;
    // A return or a payment may have used the advance since it was loaded.
    CQRowset rs(road.DataSource());
    if (!rs.Open(QStringLiteral("SELECT COALESCE(IsConfirm, 0), BillBalance, NetAmount FROM ZQAPDepositSpecial WHERE DocNo = ?"),
                 {road.StoredNo()}))
        return false;
    if (!rs.IsEOF()
        && (rs.GetFieldValueInt(1) == 1 || !IsDoubleEqual(rs.GetFieldValueDouble(2), rs.GetFieldValueDouble(3), ZQApp().AmountPoint))) {
        const bool save = road.Work() == ZQRoadWork::Save;
        road.Refuse(res(save ? "NOT_SAVE_ISCONFIRM" : "NOT_DELETE_ISCONFIRM"));
        return false;
    }
    return true;
}

bool CPOFrmEarnestSpecail::OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& f)
{
    const int digits = ZQApp().AmountPoint;
    const double paid = ZQRound(amount(), digits);
    f.AddFieldForSave(QStringLiteral("DocDate"), road.DocDate());
    const std::pair<const char*, int> codes[] = {{"ApCode", IDC_APCODE},     {"DepartCode", IDC_DEPART},
                                                 {"SaleCode", IDC_SALE},     {"CurrencyCode", IDC_CURRENCY},
                                                 {"AllocateCode", IDC_ALLOCATE}, {"ProjectCode", IDC_PROJECT}};
    for (const auto& [column, id] : codes)
        f.AddFieldForSave(QString::fromLatin1(column), code(id));
    f.AddFieldForSave(QStringLiteral("CreditDay"), int(Field(IDC_CREDITDAY)->GetDouble()));
    f.AddFieldForSave(QStringLiteral("DueDate"), ZQFormFields::StoredDate(*this, IDC_DUEDATE), ZQFIELD_DATE);
    f.AddFieldForSave(QStringLiteral("MyDescription"), GetDlgItemText(IDC_REMARK));
    f.AddFieldForSave(QStringLiteral("BillGroup"), GetDlgItemText(IDC_DOCGROUP).trimmed());
    f.AddFieldForSave(QStringLiteral("GLTransData"), IsManualKey == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    f.AddFieldForSave(QStringLiteral("GLFormat"), GLFormat);
    const double rate = Field(IDC_RATE)->GetDouble();
    f.AddFieldForSave(QStringLiteral("ExchangeRate"), rate > 0 ? rate : 1.0, 9);
    for (const char* column : {"TotalAmount", "NetAmount", "BillBalance"})
        f.AddFieldForSave(QString::fromLatin1(column), paid, digits);
    const std::pair<const char*, double> totals[] = {
        {"ExcessAmount1", ExcessAmount1}, {"ExcessAmount2", ExcessAmount2}, {"OtherIncome", OtherIncome},
        {"OtherExpense", OtherExpense},   {"SumOfWTax", SumOfWTax},         {"SumCashAmount", SumCashAmount},
        {"SumChqAmount", SumChqAmount},   {"PettyCashAmount", PettyCashAmount}, {"SumBankAmount", SumBankAmount}};
    for (const auto& [column, value] : totals)
        f.AddFieldForSave(QString::fromLatin1(column), ZQRound(value, digits), digits);
    f.AddFieldForSave(QStringLiteral("IsConfirm"), 0);
    return true;
}
