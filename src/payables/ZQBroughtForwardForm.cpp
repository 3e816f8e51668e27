/*
 * Entry form for a single debt bill with one net amount and one of two bill types, built for the
 * customer side or the other side from the setup handed to the constructor. The constructor
 * declares the document and lays out the fields, and OnInitialUpdate prepares them and starts a
 * blank record. Loading clears the form before filling it. A save is first checked by
 * ConfirmSaveData, and OnWriteHeader then supplies the columns, leaving the shared ones to the
 * base class.
 */
#include "ZQBroughtForwardForm.h"

#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CMakeSQLScript.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDebtEffects.h"
#include "ZQFormFields.h"
#include "ZQMoney.h"
#include "ZQPeriodGuard.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QKeyEvent>
#include <QRadioButton>

namespace {

using F = ZQBroughtForwardForm;
using K = ZQFormFields::FieldKind;

// Lists the fields with their caption key, grid row and column. Rows 0 to 7 are taken here; the
// constructor puts the type buttons in row 8 and the stretch in row 9, so a further row of fields
// means moving both.
std::vector<ZQFormFields::FieldPlace> fieldsOf(const ZQDebtFormSetup& s)
{
    std::vector<ZQFormFields::FieldPlace> f = {
        {F::IDC_DOCNO, K::Number, "DOCNO", 0, 0},          {F::IDC_DOCDATE, K::Edit, "DOCDATE", 0, 2},
        {F::IDC_PARTY, K::Edit, s.partyCaption, 1, 0},     {F::IDC_PARTYNAME, K::Display, nullptr, 1, 2},
        {F::IDC_CONTACT, K::Edit, "CODE_CONTACT", 2, 0},   {F::IDC_CREDITDAY, K::Edit, "CREDITDAY", 2, 2},
        {F::IDC_DUEDATE, K::Edit, "DUEDATE", 3, 0},        {F::IDC_DEPART, K::Edit, "DEPARTCODE", 3, 2},
        {F::IDC_PROJECT, K::Edit, "PROJECTCODE", 4, 0},    {F::IDC_ALLOCATE, K::Edit, "ALLOCATECODE", 4, 2},
        {F::IDC_CURRENCY, K::Edit, "CURRENCY_CODE", 5, 0}, {F::IDC_RATE, K::Edit, "EXCHANGE_RATE", 5, 2},
        {F::IDC_GROUP, K::Edit, "GROUP_BILL", 6, 0},       {F::IDC_AMOUNT, K::Edit, "DEBT_NET_AMOUNT", 6, 2},
        {F::IDC_REMARK, K::Edit, "REMARK", 7, 0},
    };
    // The sale field exists on the customer side only, beside the remark in row 7. Code that
    // touches it has to allow for its absence, as OnInitialUpdate does.
    if (s.customer)
        f.push_back({F::IDC_SALE, K::Edit, "SALE_ID", 7, 2});
    return f;
}

} // namespace

ZQBroughtForwardForm::ZQBroughtForwardForm(const ZQBroughtForwardSide& side) : ZQDebtForm(side.setup)
{
    const ZQDebtFormSetup& s = side.setup;
    const QString table = QLatin1String(s.table);
    SetDocument(ZQDocumentDecl(table).Number(IDC_DOCNO).Dated(IDC_DOCDATE).Balance(table).Log(s.formId, QLatin1String(s.title),
                                                                          QLatin1String(s.deleteLogKey), QString()));
    const auto fields = fieldsOf(s);
    // Keeps the ids of the fields really laid out, so that OnClearData clears exactly these, with
    // the sale field only where it exists.
    for (const auto& f : fields)
        m_fields.push_back(f.id);
    CBRunningEdit* number = nullptr;
    QGridLayout* lay = ZQFormFields::LayOut(this, *this, fields, number, [this](CBMergeEdit* field, int code) {
        OnDebtFieldNotify(field, code);
    });
    m_number = number;
    auto* group = new QButtonGroup(this);
    // Index 0 stands for BillType 1 and index 1 for BillType 3, in loading and saving alike. The
    // column 1 + 2 * i puts them in columns 1 and 3, the two that stretch.
    for (int i = 0; i < 2; ++i) {
        m_types[i] = RegisterControlT(i == 0 ? IDC_TYPE1 : IDC_TYPE3, new QRadioButton(ZQRes(side.typeKeys[i]), this));
        group->addButton(m_types[i], i);
        lay->addWidget(m_types[i], 8, 1 + 2 * i);
    }
    lay->addWidget(DocStatusLabel(), 0, 4);
    lay->setRowStretch(9, 1);
    for (int c : {1, 3})
        lay->setColumnStretch(c, 1);
}

ZQBroughtForwardForm::~ZQBroughtForwardForm() = default;

// An index out of range is clamped, not refused: -1 gives the first button and 5 the second.
QRadioButton* ZQBroughtForwardForm::TypeButton(int index) const { return m_types[qBound(0, index, 1)]; }

void ZQBroughtForwardForm::OnInitialUpdate()
{
    ZQDebtForm::OnInitialUpdate();
    SetUpDebtFields(m_number, 2);
    Field(IDC_AMOUNT)->InitialNumber(0, ZQApp().AmountPoint, 1);
    const struct {
        const char* caption;
        const char* column;
        int kind;
    } editable[] = {{"DEPARTCODE", "DepartCode", 1},  {"ALLOCATE_CODE", "AllocateCode", 1}, {"PROJECT_CODE", "ProjectCode", 1},
                    {"CREDITDAY", "CreditDay", 2},    {"ASSIGN_DATE", "DueDate", 0},        {"REMARK", "MyDescription", 1},
                    {"DOCGROUP", "BillGroup", 1},     {"CODE_CONTACT", "ContactCode", 1},   {"SALE_CODE", "SaleCode", 1}};
    // SaleCode is offered for editing only on the customer side, matching the field list; the
    // other columns are offered on both.
    for (const auto& e : editable)
        if (Setup().customer || QLatin1String(e.column) != QLatin1String("SaleCode"))
            AddCanEditField(QLatin1String(e.column), ZQRes(e.caption), e.kind);
    OnClearData();
    OnBeginNewRecord();
}

void ZQBroughtForwardForm::OnClearData()
{
    ZQDebtForm::OnClearData();
    ClearDebtFields(m_fields);
    // The button group is exclusive, so checking the first button also unchecks the second. A
    // cleared form therefore stands at BillType 1.
    if (m_types[0])
        m_types[0]->setChecked(true);
}

// Returns true when the key is used up, which keeps keyPressEvent from passing it to the base
// class. Any combination with Ctrl is left to the base. F5 is used up even without Shift, but only
// Shift+F5 calls ConfirmKey.
bool ZQBroughtForwardForm::OnKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::ControlModifier)
        return false;
    if (key == Qt::Key_F12) {
        ShowDocMovement();
        return true;
    }
    if (key != Qt::Key_F5)
        return false;
    if (modifiers & Qt::ShiftModifier)
        ConfirmKey();
    return true;
}

void ZQBroughtForwardForm::keyPressEvent(QKeyEvent* e)
{
    if (OnKey(e->key(), e->modifiers()))
        return;
    ZQDebtForm::keyPressEvent(e);
}

void ZQBroughtForwardForm::OnLoadData(CQRowset& rs)
{
    // Clearing comes before the test for an empty number, so a row without DocNo leaves a blank
    // form and not the values of the previous bill.
    OnClearData();
    if (rs.GetFieldValue("DocNo").trimmed().isEmpty())
        return;
    const int digits = ZQApp().AmountPoint;
    LoadDebtFields(rs, true);
    ZQFormFields::SetNumber(*this, IDC_AMOUNT, rs.GetFieldValueDouble(QStringLiteral("NetDebtAmount")), digits);
    const int type = rs.GetFieldValueInt(QStringLiteral("BillType"));
    // Any other stored type leaves the first button checked, as OnClearData set it.
    if (type == 1 || type == 3)
        m_types[type == 1 ? 0 : 1]->setChecked(true);
    ShowDocStatus(rs.GetFieldValueInt(QStringLiteral("IsConfirm")), 0,
                  ZQRound(rs.GetFieldValueDouble(QStringLiteral("BillBalance")), digits));
}

// Returns 1 to let the save go on and 0 to stop it. The tests run in order and the first that
// fails ends the check, so the clerk gets one message at a time.
int ZQBroughtForwardForm::ConfirmSaveData()
{
    const QString no = docNo();
    if (no.isEmpty())
        return refuseKey("CANNOT_SAVE_NOTDOCNO", IDC_DOCNO);
    // Both sides need a date in an open period.
    const QString date = ZQFormFields::StoredDate(*this, IDC_DOCDATE);
    if (date.isEmpty())
        return refuseKey("CANNOT_SAVE_NODOCDATE", IDC_DOCDATE);
    if (IsPeriodClosed(DataSource(), date, false)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return 0;
    }
    if (code(IDC_PARTY).isEmpty())
        return refuseKey(Setup().noPartyKey, IDC_PARTY);
    // Only an empty field is refused here; a typed 0 is text and passes.
    if (Field(IDC_AMOUNT)->GetData().trimmed().isEmpty())
        return refuseKey("CANNOT_SAVE_NO_SUMDEBT", IDC_AMOUNT);
    if (RefusedStored(ZQDebtWork::Edit))
        return 0;
    // The number is checked for a new record or a changed number only. A bill loaded as A1 and
    // saved as A1 skips the test, while A1 retyped as A2 must find A2 free.
    if ((IsNewRecord() || no != CurrentKey()) && !ZQFormFields::NumberIsFree(this, *this, *m_number, no, IDC_DOCNO))
        return 0;
    return 1;
}

int ZQBroughtForwardForm::ConfirmDeleteData()
{
    if (IsNewRecord() || CurrentKey().isEmpty())
        return refuseKey("CANNOT_DELETE");
    // Comes before the question, so the clerk is not asked to confirm a delete that would then be
    // refused.
    if (RefusedStored(ZQDebtWork::Delete))
        return 0;
    return ZQUi().MessageBox(this, ZQRes("WANT_DELETE_ITEM"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}

bool ZQBroughtForwardForm::OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& f)
{
    WriteDebtColumns(road, f, ZQFormFields::Number(*this, IDC_AMOUNT));
    // Writes 3 when the second button is checked and 1 in every other case, the reverse of the
    // mapping in OnLoadData.
    f.AddFieldForSave(QStringLiteral("BillType"), m_types[1] && m_types[1]->isChecked() ? 3 : 1);
    return true;
}
