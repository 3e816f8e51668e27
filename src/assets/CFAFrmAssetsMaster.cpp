/*
 * Shows and edits one row of ZQAssetsMaster as a card, with kDefs as the single description of its
 * fields: the constructor, set-up, clearing, loading and saving all walk that table. Leaving the
 * life or insurance fields derives the end dates and the rate. The value at the sale date and the
 * F6 preview both collect the card through Inputs and run it through RunCalculator, so they work
 * on what is typed, saved or not. ConfirmSaveData must run before SavedStatusText, which appends
 * the notice it prepared.
 */
#include "CFAFrmAssetsMaster.h"

#include "CBComboPopup.h"
#include "CBImageWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CBStatusbarProgress.h"
#include "CDepreciation.h"
#include "CExQList.h"
#include "CMakeSQLScript.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQAssetsSchedule.h"
#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QCursor>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

ZQ_REGISTER_VIEW(CFAFrmAssetsMaster);

namespace {

using F = CFAFrmAssetsMaster;
// The kind decides how a field is set up, loaded and saved. A new kind needs its own case in the
// switches of OnInitialUpdate, OnLoadData and OnSaveData, or it is handled there as plain text.
enum Kind { Code, Text, Date, Number, Whole, List, Choice, Hidden };
// The card's fields in the order of the table's columns: column, control,
// kind, caption ("KEY$Thai"), list statement; laid out two to a row.
struct Def {
    // Used as it stands both to read the row and to name the saved field, so it must be the exact
    // column name in ZQAssetsMaster.
    const char* column;
    int id;
    Kind kind;
    const char* caption;
    // Needed for the kind List only, where OnInitialUpdate passes it on unchecked; the other kinds
    // leave it null.
    const char* list = nullptr;
};
const Def kDefs[] = {
    {"Code", F::IDC_CODE, Code, "ASSETS_CODE$รหัสสินทรัพย์"},
    {"Name", F::IDC_NAME, Text, "ASSETS_NAME$ชื่อสินทรัพย์"},
    {"UnitCode", F::IDC_UNIT, List, "UINTCODE$หน่วยนับ", "SELECT Code, Name FROM ZQItemUnit ORDER BY Code"},
    {"AssetsType", F::IDC_TYPE, List, "ITEM_TYPE$ประเภท", "SELECT Code, Name FROM ZQAssetsType ORDER BY Code"},
    {"DepartCode", F::IDC_DEPART, List, "DEPART$แผนก", "SELECT Code, Name FROM ZQDepartment ORDER BY Code"},
    {"LocateCode", F::IDC_LOCATE, List, "FA_LOCATE$สถานที่ตั้ง", "SELECT Code, Name FROM ZQAssetsLocate ORDER BY Code"},
    {"PictureFileName", F::IDC_PICTURE, Hidden, ""},
    {"BuyDate", F::IDC_BUYDATE, Date, "FA_BUYDATE$วันที่ซื้อ"},
    {"BuyPrice", F::IDC_BUYPRICE, Number, "FA_BUYPRICE$ราคาซื้อ"},
    {"BuyDocNo", F::IDC_BUYDOCNO, Text, "REFERANCE_NO$เลขที่อ้างอิง"},
    {"BuyDocDate", F::IDC_BUYDOCDATE, Date, "FA_BUYDOCDATE$วันที่เอกสารซื้อ"},
    {"BuyForm", F::IDC_BUYFORM, Text, "FA_BUYFORM$ซื้อจาก"},
    {"StartCalcDate", F::IDC_STARTCALC, Date, "FA_START_CALCDATE$วันที่เริ่มคิดค่าเสื่อม"},
    {"AmountCalc", F::IDC_AMOUNTCALC, Number, "FA_AMOUNT_CALC$มูลค่าที่คิดค่าเสื่อม"},
    {"CalcType", F::IDC_CALCTYPE, Choice, "FA_CALCTYPE$วิธีคิดค่าเสื่อม"},
    {"IsFirstScrap", F::IDC_FIRSTSCRAP, Choice, "FA_SCRAPT_FIRST$หักซากก่อน"},
    {"AssetsRate", F::IDC_RATE, Number, "FA_ASSETS_RATE$อัตราค่าเสื่อม (%)"},
    {"FirstYearRate", F::IDC_FIRSTYEAR, Number, "FA_FIRSTYEAR_RATE$ค่าเสื่อมปีแรก (%)"},
    {"AssetsAge", F::IDC_AGE, Number, "FA_ASSETS_AGE$อายุการใช้งาน (ปี)"},
    {"StopCalcDate", F::IDC_STOPCALC, Date, "FA_STOP_CALCDATE$วันที่สิ้นสุดคิดค่าเสื่อม"},
    {"AssetsBalance", F::IDC_BALANCE, Number, "FA_ASSETS_BALANCE$มูลค่าคงเหลือยกมา"},
    {"SaleAssetsBal", F::IDC_SALEBAL, Number, "SALEASSETSBAL$มูลค่าคงเหลือ ณ วันขาย"},
    {"SumOfAssetsBal", F::IDC_SUMBAL, Number, "FA_ASSETS_SUM_BAL$ค่าเสื่อมสะสมยกมา"},
    {"SaleDate", F::IDC_SALEDATE, Date, "FA_SALEDATE$วันที่ขาย"},
    {"SalePrice", F::IDC_SALEPRICE, Number, "PRICE$ราคา"},
    {"SaleDocNo", F::IDC_SALEDOCNO, Text, "REFERANCE_NO$เลขที่อ้างอิง"},
    {"SaleDocDate", F::IDC_SALEDOCDATE, Date, "DOCDATE$วันที่เอกสาร"},
    {"CustName", F::IDC_CUSTNAME, Text, "FA_CUSTNAME$ผู้ซื้อ"},
    {"InsuranceNo", F::IDC_INSURANCENO, Text, "FA_INSURANCE_NO$เลขที่กรมธรรม์"},
    {"SaftyNo", F::IDC_SAFTYNO, Text, "FA_SAFTYNO$เลขที่ประกัน"},
    {"SaftyName", F::IDC_SAFTYNAME, Text, "FA_SAFTY_NAME$บริษัทประกัน"},
    {"InsurePremium", F::IDC_PREMIUM, Number, "FA_INSURE_PREMIUM$เบี้ยประกัน"},
    {"InsureAge", F::IDC_INSUREAGE, Whole, "FA_INSURE_AGE$อายุประกัน (ปี)"},
    {"InsureStartDate", F::IDC_INSURESTART, Date, "FA_INSURE_STARTDATE$วันที่เริ่มประกัน"},
    {"InsureStopDate", F::IDC_INSURESTOP, Date, "FA_INSURE_STOPDATE$วันที่สิ้นสุดประกัน"},
    {"MyDescription", F::IDC_DESCRIPTION, Text, "FA_DESCRIPTION$การดูแลรักษา"},
    {"Remain", F::IDC_REMAIN, Number, "FA_REMAIN_PRICE$มูลค่าซาก"},
};

// Shows a message with just an OK button, so there is no answer to return. Questions go to the
// message box directly.
void tell(QWidget* w, const QString& text, int icon = MB_ICONEXCLAMATION)
{
    ZQUi().MessageBox(w, text, ZQUiCaption(), MB_OK | icon);
}

} // namespace

CFAFrmAssetsMaster::CFAFrmAssetsMaster() : CMyEspeciallyFormView(IDD)
{
    SetFormTitle(QStringLiteral("90001$ทะเบียนทรัพย์สิน"));
    SetUserAuthorization(33402);
    SetConfigKey(QStringLiteral("FAFrmAssetsMasterConfig"));
    SetHelpKey(QStringLiteral("ASSETSMASTER_HELP"));
    SetMainTable(QStringLiteral("ZQAssetsMaster"));
    SetKeyField(QStringLiteral("Code"));
    auto* lay = new QGridLayout(this);
    int slot = 0;
    for (const Def& d : kDefs) {
        QWidget* w = nullptr;
        if (d.kind == Code)
            w = m_code = new CBRunningEdit(this);
        else
            w = new CBMergeEdit(this, d.id);
        RegisterControl(d.id, w);
        // A hidden field is registered, so it loads and saves like the rest, but it gets no label
        // and uses up no slot. The next visible field therefore closes the gap.
        if (d.kind == Hidden) {
            w->hide();
            continue;
        }
        // Two fields to a row, each with its label and widget: slot 6 stands in row 3 from column
        // 0, slot 7 in row 3 from column 2.
        const int row = slot / 2, col = (slot % 2) * 2;
        lay->addWidget(RegisterControlT(20000 + d.id, new QLabel(QString::fromUtf8(d.caption), this)), row, col);
        lay->addWidget(w, row, col + 1);
        ++slot;
    }
    // Rounds up to the first free row. The 36 visible fields fill rows 0 to 17 and give row 18;
    // with 35 it would be 18 too, since the last row is half used.
    const int row = (slot + 1) / 2;
    lay->addWidget(RegisterControlT(21719, new QLabel(QStringLiteral("SAVE_MODE$เมื่อบันทึก"), this)), row, 0);
    lay->addWidget(RegisterControlT(IDC_SAVEMODE, new CBMergeEdit(this, IDC_SAVEMODE)), row, 1);
    auto* calc = RegisterControlT(IDC_CALC, new QPushButton(QStringLiteral("FA_CALC$คำนวณ"), this));
    auto* import = RegisterControlT(IDC_IMPORT, new QPushButton(QStringLiteral("TRANSFER_CONSTRUCT$โอนจากงานระหว่างก่อสร้าง"), this));
    lay->addWidget(calc, row, 2);
    lay->addWidget(import, row, 3);
    connect(calc, &QPushButton::clicked, this, [this] { CalcSaleBalance(); });
    connect(import, &QPushButton::clicked, this, [this] { ShowImportMenu(QCursor::pos()); });
    // The asset's picture: its file name kept in the hidden field.
    m_picture = RegisterControlT(1068, new CBImageWnd(this, 1068));
    m_picture->SetPicFolder(ZQApp().GetPictureFolder());
    m_picture->setFixedSize(160, 120);
    lay->addWidget(m_picture, 0, 4, 4, 1, Qt::AlignTop);
    // The hidden field follows the picture control, and that field is what gets saved. Removing a
    // picture stores a single blank, which OnLoadData trims to an empty file name when the record
    // comes back.
    connect(m_picture, &CBImageWnd::notify, this, [this](int code) {
        if (code == IMG_PICTURE_TAKEN)
            Field(IDC_PICTURE)->SetData(m_picture->GetFileName());
        else if (code == IMG_PICTURE_REMOVED)
            Field(IDC_PICTURE)->SetData(QStringLiteral(" "));
    });
}

// Not for IDC_CODE, whose control is a CBRunningEdit. Loops over kDefs have to leave that kind out
// or treat it separately through m_code.
CBMergeEdit* CFAFrmAssetsMaster::Field(int id) const { return GetDlgItemT<CBMergeEdit>(id); }

void CFAFrmAssetsMaster::OnInitialUpdate()
{
    CMyEspeciallyFormView::OnInitialUpdate();
    CQDataSource& ds = DataSource();
    const int digits = ZQApp().AmountPoint;
    const ZQTransDocConfig cfg = ZQReadTransDocConfig(ds, QStringLiteral("FAFrmAssetsMasterConfig"));
    m_code->SetOption(&ds, QStringLiteral("ZQAssetsMaster"), cfg.docFormat, cfg.docGroups, QStringLiteral("Code"));
    m_numbered = !cfg.docFormat.isEmpty();
    // A numbered code is typed over only by users who may edit document numbers.
    const CZQSWinApp& app = ZQApp();
    m_code->setEnabled(!m_numbered || app.ZQOption[11] == 1 || app.IsAdministrator());
    for (const Def& d : kDefs) {
        // The code field is no CBMergeEdit, so f is null for it. That holds up because the kind
        // Code falls to the default case, which does not touch f.
        CBMergeEdit* f = d.kind == Code ? nullptr : Field(d.id);
        switch (d.kind) {
        case Date: f->InitialDate(1); break;
        case Number: f->InitialNumber(0, digits); break;
        case Whole: f->InitialNumber(0, 0); break;
        case List: f->InitialComboTable(1, &ds, QString::fromLatin1(d.list)); break;
        default: break;
        }
    }
    // The position in this list is the value stored in CalcType, 0 for straight line, 1 for sum of
    // the years and 2 for decreasing. Reordering the entries would change the meaning of saved
    // assets.
    Field(IDC_CALCTYPE)->InitialCombo(1, {ZQRes("CB_STRAIGHT_LINE"), ZQRes("CB_SUM_OF_THE_YEAR"), ZQRes("CB_DECREASING")},
                                      QStringLiteral("Description,X,150"), 1);
    Field(IDC_FIRSTSCRAP)->InitialCombo(1, {ZQRes("ASSETS_NO"), ZQRes("ASSETS_YES")}, QStringLiteral("Description,X,150"), 1);
    Field(IDC_SAVEMODE)->InitialCombo(1, {ZQRes("SAVE_NOTCLEAR_SCREEN"), ZQRes("SAVE_NEW_REC")}, QStringLiteral("Description,X,200"), 1);
    Field(IDC_SAVEMODE)->SetComboData(0);
    Field(IDC_SALEBAL)->SetReadOnly(true);
    // One handler serves three fields. Leaving the life recomputes the asset's stop date and rate;
    // leaving the insurance age or start recomputes the end of the insurance. It overwrites what
    // was typed into those results by hand.
    for (int id : {IDC_AGE, IDC_INSUREAGE, IDC_INSURESTART})
        Field(id)->SetNotifyHandler([this, id](CBMergeEdit*, int n) {
            if (n == FN_KILLFOCUS) {
                if (id == IDC_AGE)
                    CalcStopDateAndRate();
                else
                    CalcInsuranceStopDate();
            }
            return false;
        });
    // Every field emptied once, then a new record as the save mode leaves it.
    Field(IDC_SAVEMODE)->SetComboData(1);
    OnClearData();
    Field(IDC_SAVEMODE)->SetComboData(0);
    OnRecNew();
}

void CFAFrmAssetsMaster::OnBeginNewRecord()
{
    CMyEspeciallyFormView::OnBeginNewRecord();
    // The next number, where the configuration gives a numbering format.
    if (m_numbered && m_code->GetData().trimmed().isEmpty())
        m_code->RunningAgain();
}

// Clears what belongs to one asset alone, the code and the picture. It runs in both save modes, so
// a card kept for a similar asset does not carry over either of them.
void CFAFrmAssetsMaster::OnClearPrimary()
{
    m_code->ClearData();
    EnableControl(IDC_STARTCALC, true);
    Field(IDC_PICTURE)->ClearData();
    m_picture->SetFileName(QString());
    GotoDlgCtrl(IDC_CODE);
}

void CFAFrmAssetsMaster::OnClearData()
{
    // The side lists of the base (the GL lines the F2 dialog kept among them).
    CMyEspeciallyFormView::OnClearData();
    // Save mode 0 keeps the card for the next, similar asset; 1 starts afresh.
    if (Field(IDC_SAVEMODE)->GetComboIndex() == 1)
        for (const Def& d : kDefs)
            if (d.kind != Code)
                Field(d.id)->ClearData();
    // Without a chosen method the card could not be calculated as expected, so straight line and
    // scrap first are set. A card kept in mode 0 holds on to the method it has.
    if (Field(IDC_SAVEMODE)->GetComboIndex() == 1 || Field(IDC_CALCTYPE)->GetComboIndex() < 0) {
        Field(IDC_CALCTYPE)->SetComboData(0);
        Field(IDC_FIRSTSCRAP)->SetComboData(1);
    }
    OnClearPrimary();
    // Comes after the clearing, which would empty it again. The scrap value starts at 1 in both
    // modes, so even a kept card loses the one it had.
    Field(IDC_REMAIN)->SetData(1.0);
}

void CFAFrmAssetsMaster::OnLoadData(CQRowset& rs)
{
    if (rs.GetFieldValue("Code").trimmed().isEmpty())
        return;
    for (const Def& d : kDefs) {
        const QString column = QString::fromLatin1(d.column);
        const QString text = rs.GetFieldValue(column);
        switch (d.kind) {
        case Code:
            // In recall mode the other fields are taken from the row, but the code on the card
            // stays as it is.
            if (!IsRecallMode())
                m_code->SetData(text);
            break;
        case Date: Field(d.id)->SetDate(ZQAssetsDate(text)); break;
        case Number: Field(d.id)->SetData(rs.GetFieldValueDouble(column)); break;
        case Whole: Field(d.id)->SetData(QString::number(rs.GetFieldValueInt(column))); break;
        case List: Field(d.id)->SetComboData(text.trimmed()); break;
        case Choice:
            // IsFirstScrap is a yes or no, so any value other than 0 selects entry 1. CalcType is
            // used directly as the list position.
            Field(d.id)->SetComboData(d.id == IDC_FIRSTSCRAP ? (rs.GetFieldValueInt(column) != 0 ? 1 : 0) : rs.GetFieldValueInt(column));
            break;
        default: Field(d.id)->SetData(text); break;
        }
    }
    m_picture->SetFileName(Field(IDC_PICTURE)->GetData().trimmed());
    m_code->SetDuplicate(0);
}

int CFAFrmAssetsMaster::ConfirmSaveData()
{
    if (m_code->GetData().trimmed().isEmpty()) {
        tell(this, ZQRes("CCANNOT_SAVE_NOASSETS"));
        return 0;
    }
    // The sale fields are checked only when a sale date is given. Then the sale may not lie before
    // the depreciation start, though the same day is accepted, and its document number and date
    // must both be filled.
    const QDate sale = Field(IDC_SALEDATE)->GetDate();
    if (sale.isValid()) {
        const QDate start = Field(IDC_STARTCALC)->GetDate();
        if (start.isValid() && sale < start) {
            tell(this, ZQRes("MESS_ERROR_SALEDATE_LITTLE_CALCDATE"));
            return 0;
        }
        if (Field(IDC_SALEDOCNO)->GetData().trimmed().isEmpty()) {
            tell(this, ZQRes("MSG_REF_DOC_EMPTY"));
            return 0;
        }
        if (!Field(IDC_SALEDOCDATE)->GetDate().isValid()) {
            tell(this, ZQRes("MSG_SALE_DATE_EMPTY"));
            return 0;
        }
    }
    if (Field(IDC_TYPE)->GetComboData(0).trimmed().isEmpty()) {
        tell(this, ZQRes("ITEM_TYPE_NOTNULL"));
        return 0;
    }
    // The calculator depreciates a book value brought forward from the
    // depreciation start to the stop date. An asset brought forward with its
    // depreciation to date whose start is left at the purchase date has that
    // value spread over its whole life, the years before it came onto the
    // system among them, so each month takes too little: the status line says
    // so, and what start the clerk means.
    const double broughtForward = Field(IDC_BALANCE)->GetDouble();
    const QDate start = Field(IDC_STARTCALC)->GetDate(), bought = Field(IDC_BUYDATE)->GetDate();
    // With a depreciable amount of 100,000, a value brought forward of 40,000 shows earlier
    // depreciation even when the accumulated field is empty. Brought forward at the full 100,000
    // with nothing accumulated, the asset counts as not yet depreciated.
    const bool depreciatedBefore = Field(IDC_SUMBAL)->GetDouble() > 0
        || (broughtForward > 0 && broughtForward < Field(IDC_AMOUNTCALC)->GetDouble());
    // Set anew at each save that gets this far, and emptied when the condition no longer holds, so
    // an old notice does not return. It only informs; the save goes ahead.
    m_broughtForwardNotice = broughtForward > 0 && depreciatedBefore && start.isValid() && bought.isValid() && start <= bought
        ? ZQRes(QStringLiteral("ASSETS_BROUGHT_FORWARD_FROM_PURCHASE"))
              .arg(Field(IDC_BALANCE)->GetData().trimmed(), Field(IDC_STARTCALC)->GetData().trimmed(),
                   Field(IDC_STOPCALC)->GetData().trimmed())
        : QString();
    return 1;
}

QString CFAFrmAssetsMaster::SavedStatusText() const
{
    const QString saved = CMyEspeciallyFormView::SavedStatusText();
    return m_broughtForwardNotice.isEmpty() ? saved : saved + QStringLiteral("  ") + m_broughtForwardNotice;
}

// Collects the card by kDefs and writes one row. A new record is a single insert; a loaded one is
// updated under the key it was loaded with, and its schedule tables follow the code.
bool CFAFrmAssetsMaster::OnSaveData()
{
    const int digits = ZQApp().AmountPoint;
    const QString code = m_code->GetData().trimmed();
    ClearFieldDataTemp();
    for (const Def& d : kDefs) {
        const QString column = QString::fromLatin1(d.column);
        switch (d.kind) {
        case Code: AddFieldForSave(column, code); break;
        case Date: AddFieldForSave(column, ZQAssetsDateText(Field(d.id)->GetDate()), ZQFIELD_DATE); break;
        case Number: AddFieldForSave(column, Field(d.id)->GetDouble(), digits); break;
        case Whole: AddFieldForSave(column, int(Field(d.id)->GetDouble())); break;
        case List: AddFieldForSave(column, Field(d.id)->GetComboData(0).trimmed()); break;
        // A list with nothing selected gives -1, which is stored as 0.
        case Choice: AddFieldForSave(column, std::max(0, Field(d.id)->GetComboIndex())); break;
        default: AddFieldForSave(column, Field(d.id)->GetData()); break;
        }
    }
    CQDataSource& ds = DataSource();
    if (IsNewRecord())
        return InsertDB(QStringLiteral("ZQAssetsMaster")) == 1;
    // The code field may have been changed since loading, so the row is found by this key.
    // Searching by the new code would miss it.
    const QString loaded = CurrentKey();
    if (UpdateDB(QStringLiteral("ZQAssetsMaster"), QStringLiteral("Code = ?"), {loaded}) != 1)
        return false;
    // An asset whose code changed keeps its schedule.
    return ds.Execute(QStringLiteral("UPDATE ZQAssetsOfYear SET AssetsCode = ? WHERE AssetsCode = ?"), {code, loaded}) >= 0
        && ds.Execute(QStringLiteral("UPDATE ZQAssetsOfPeriod SET AssetsCode = ? WHERE AssetsCode = ?"), {code, loaded}) >= 0;
}

// Refuses while any period of the asset's depreciation is stored, and also when the count cannot
// be read. Only after that is the clerk asked to confirm.
int CFAFrmAssetsMaster::ConfirmDeleteData()
{
    const QString code = m_code->GetData().trimmed();
    CQRowset rs(DataSource());
    if (code.isEmpty() || !rs.Open(QStringLiteral("SELECT COUNT(*) FROM ZQAssetsOfPeriod WHERE AssetsCode = ?"), {code})
        || rs.GetFieldValueInt(1) > 0) {
        tell(this, ZQRes("CANNOT_DELETE"));
        return 0;
    }
    return ZQUi().MessageBox(this, ZQRes("DELETE_MSG"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}

bool CFAFrmAssetsMaster::OnDeleteData()
{
    CQDataSource& ds = DataSource();
    const QString code = CurrentKey();
    const long n = ds.Execute(QStringLiteral("DELETE FROM ZQAssetsMaster WHERE Code = ?"), {code});
    if (n < 0)
        return false;
    // When no register row was deleted, the schedule tables are left untouched and the result is
    // still true. A delete there that finds no rows is fine as well; only a negative count fails.
    return n != 1
        || (ds.Execute(QStringLiteral("DELETE FROM ZQAssetsOfYear WHERE AssetsCode = ?"), {code}) >= 0
            && ds.Execute(QStringLiteral("DELETE FROM ZQAssetsOfPeriod WHERE AssetsCode = ?"), {code}) >= 0);
}

int CFAFrmAssetsMaster::GetPrepareFormData(QString& keyField, QString& keyValue)
{
    // Qualified with the table name, so the key stays unambiguous in a query that joins other
    // tables with a Code column.
    keyField = QStringLiteral("ZQAssetsMaster.Code");
    keyValue = m_code->GetData().trimmed();
    return 1;
}

// Bought on 15/01/2024 with a life of 5 years, the asset stops on 14/01/2029 at a rate of 100 / 5
// = 20. A fraction of a year is cut off, so 2.5 counts as 2. A life that is no number counts as 0:
// the stop date is then the day before the purchase and the rate 0. Without a purchase date
// nothing changes.
void CFAFrmAssetsMaster::CalcStopDateAndRate()
{
    const QDate buy = Field(IDC_BUYDATE)->GetDate();
    if (!buy.isValid())
        return;
    bool ok = false;
    int life = Field(IDC_AGE)->GetData().trimmed().remove(QLatin1Char(',')).toDouble(&ok);
    if (!ok)
        life = 0;
    Field(IDC_STOPCALC)->SetDate(buy.addYears(life).addDays(-1));
    Field(IDC_RATE)->SetData(life >= 1 && life <= 100 ? ZQRound(100.0 / life, ZQApp().AmountPoint) : 0.0);
}

// The last insured day is the day before the anniversary: from 01/03/2024 for 1 year it is
// 28/02/2025. Without a start date the stop date stays as it is.
void CFAFrmAssetsMaster::CalcInsuranceStopDate()
{
    const QDate start = Field(IDC_INSURESTART)->GetDate();
    if (!start.isValid())
        return;
    Field(IDC_INSURESTOP)->SetDate(start.addYears(int(Field(IDC_INSUREAGE)->GetDouble())).addDays(-1));
}

// Reads the card as it stands at the moment of the call. A life with decimals is cut to whole
// years. With no method selected it gives straight line, and with no scrap choice it gives scrap
// first, the same defaults OnClearData sets.
ZQAssetInputs CFAFrmAssetsMaster::Inputs() const
{
    ZQAssetInputs in;
    in.code = m_code->GetData().trimmed();
    in.amountCalc = Field(IDC_AMOUNTCALC)->GetDouble();
    in.firstYearRate = Field(IDC_FIRSTYEAR)->GetDouble();
    in.assetsRate = Field(IDC_RATE)->GetDouble();
    in.assetsAge = int(Field(IDC_AGE)->GetDouble());
    in.remain = Field(IDC_REMAIN)->GetDouble();
    in.assetsBalance = Field(IDC_BALANCE)->GetDouble();
    in.calcType = std::max(0, Field(IDC_CALCTYPE)->GetComboIndex());
    in.isFirstScrap = Field(IDC_FIRSTSCRAP)->GetComboIndex() == 0 ? 0 : 1;
    // The purchase date, as the run gives it, so that the preview is what the run stores.
    in.buyDate = Field(IDC_BUYDATE)->GetDate();
    in.startCalcDate = Field(IDC_STARTCALC)->GetDate();
    in.stopCalcDate = Field(IDC_STOPCALC)->GetDate();
    in.saleDate = Field(IDC_SALEDATE)->GetDate();
    return in;
}

// Leaves the schedule in years and the working figures in calc, which the F6 preview prints. The
// const_cast is there because this method is const while it needs the form's data source.
bool CFAFrmAssetsMaster::RunCalculator(CDepreciation& calc, std::vector<ZQAssetsYear>& years) const
{
    // The schedule the run would store: the periods the ledger holds as they were charged.
    CQDataSource& ds = const_cast<CFAFrmAssetsMaster*>(this)->DataSource();
    return ZQAssetSchedule(ds, Inputs(), calc, ZQApp().AmountPoint, ZQDepreciationBasis(), years);
}

// Without a sale date the field is left alone. A sale after the stop date finds the asset fully
// depreciated, so the scrap value is copied. Otherwise, the stop date itself included, the balance
// is the end value of the last year in the schedule; if the calculation fails, the old value
// stays.
void CFAFrmAssetsMaster::CalcSaleBalance()
{
    const QDate sale = Field(IDC_SALEDATE)->GetDate(), stop = Field(IDC_STOPCALC)->GetDate();
    if (!sale.isValid())
        return;
    if (stop.isValid() && sale > stop) {
        Field(IDC_SALEBAL)->SetData(Field(IDC_REMAIN)->GetData());
        return;
    }
    CDepreciation calc;
    std::vector<ZQAssetsYear> years;
    if (RunCalculator(calc, years) && !years.empty())
        Field(IDC_SALEBAL)->SetData(years.back().end);
}

// Returns the text it showed, or an empty string when there was nothing to show. For a sale after
// the stop date it opens no message and just sets the sale balance to the scrap value, as
// CalcSaleBalance does.
QString CFAFrmAssetsMaster::ShowDepreciationSchedule()
{
    const QDate sale = Field(IDC_SALEDATE)->GetDate(), stop = Field(IDC_STOPCALC)->GetDate();
    if (sale.isValid() && stop.isValid() && sale > stop) {
        Field(IDC_SALEBAL)->SetData(Field(IDC_REMAIN)->GetData());
        return QString();
    }
    CDepreciation calc;
    std::vector<ZQAssetsYear> years;
    if (!RunCalculator(calc, years))
        return QString();
    const ZQAssetInputs in = Inputs();
    auto day = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
    const char* method = in.calcType == 0 ? "Straight Line Method" : in.calcType == 1 ? "Sum Of The Year Digit Method"
                                                                                       : "Decreasing Charge Method";
    const QString rule(123, QLatin1Char('-'));
    QStringList lines;
    lines << QString::asprintf("Cost=%.02lf\tlife=%d\tscrap=%.02lf\t%s\tBuy date=%s\nStart calc=%s\tEnd=%s\tSale=%s\n"
                               "Begin balance=%.02lf\tlife(days)=%d\tDeprec per day=%lf",
                               in.amountCalc, in.assetsAge, in.remain, method, qPrintable(day(in.buyDate)),
                               qPrintable(day(in.startCalcDate)), qPrintable(day(calc.m_StopCalcDate)),
                               qPrintable(day(in.saleDate)), in.assetsBalance, calc.m_LifeDays, calc.m_DeprecPerDay)
          << rule
          << QStringLiteral("#no>>>Year\tDays\t\tBegin>>>\nPeriod1\t\tPeriod2\t\tPeriod3\t\tPeriod4\t\tPeriod5\t\tPeriod6\n"
                            "Period7\t\tPeriod8\t\tPeriod9\t\tPeriod10\t\tPeriod11\t\tPeriod12\n<<<Amount\tAccumulate\tBalance<<<")
          << rule;
    for (size_t y = 0; y < years.size(); ++y) {
        const ZQAssetsYear& r = years[y];
        QString text = QString::asprintf("#%02d>>>Year%d\t%d\t\t%6.02lf>>>", int(y) + 1, r.start.year(), r.days, r.begin);
        // Twelve periods are printed for every year, six to a line, to match the heading above. A
        // year with fewer periods is filled up with 0.00(00), which also keeps the index inside
        // both vectors.
        for (size_t p = 0; p < 12; ++p)
            text += QString::asprintf("%s%6.02lf(%02d)", p % 6 == 0 ? "\n" : "\t", p < r.periods.size() ? r.periods[p] : 0.0,
                                      p < r.periodDays.size() ? r.periodDays[p] : 0);
        text += QString::asprintf("\n<<<%6.02lf\t%6.02lf\t\t%6.02lf<<<", r.amount, r.accumulate, r.end);
        lines << text;
    }
    lines << rule;
    const QString shown = lines.join(QLatin1Char('\n'));
    ZQUi().MessageBox(this, shown, ZQUiCaption(), MB_OK);
    return shown;
}

void CFAFrmAssetsMaster::ImportFromConstruction()
{
    // The import fills the card's code and amounts, so it is refused on a loaded record, where it
    // would overwrite a registered asset.
    if (!IsNewRecord()) {
        tell(this, ZQRes("ASSETS_NEW_RECORD_FIRST"));
        return;
    }
    CQRowset rs(DataSource());
    CExQList list(this);
    list.SetDataFolder(ZQApp().GetDataFolder());
    // Only records whose code is not yet a registered asset are offered.
    list.SetExFilter(QStringLiteral("ZQAssetsOfBuild.AssetsCode NOT IN (SELECT Code FROM ZQAssetsMaster)"));
    if (!list.Browse2(rs, QStringLiteral("AssetsBuildConfig")))
        return;
    // At least one step, so that an empty list does not give the bar a length of 0.
    CBStatusbarProgress bar(QStringLiteral("Load Res"), 40, int(std::max(1L, rs.GetRecordCount())));
    bar.SetText(QStringLiteral("%d%% Complete"));
    for (; !rs.IsEOF(); rs.FetchRow(), bar.StepIt()) {
        m_code->SetData(rs.GetFieldValue("AssetsCode"));
        Field(IDC_NAME)->SetData(rs.GetFieldValue("MyDescription"));
        // A starting life of 20 years for the clerk to correct. The collected cost is entered both
        // as the purchase price and as the amount to depreciate.
        Field(IDC_AGE)->SetData(QStringLiteral("20"));
        Field(IDC_AMOUNTCALC)->SetData(rs.GetFieldValueDouble("Amount"));
        Field(IDC_BUYPRICE)->SetData(rs.GetFieldValueDouble("Amount"));
        m_code->SetDuplicate(0);
    }
}

// Opens the menu up and to the left of the given screen position: with one entry the shift is 150
// and 17 * 2 = 34, so a click at (500, 400) puts it at (350, 366). True means the import was
// started, not that a record was taken.
bool CFAFrmAssetsMaster::ShowImportMenu(const QPoint& at)
{
    const QStringList entries{ZQRes("TRANSFER_CONSTRUCT")};
    CBComboPopup popup(at - QPoint(150, 17 * (int(entries.size()) + 1)), this);
    popup.SetOption(QStringLiteral("Menu,X,150"), entries);
    if (ZQUi().DoModal(&popup) != IDOK || popup.GetSelIndex() != 0)
        return false;
    ImportFromConstruction();
    return true;
}

// The keys handled here return before the base class sees them; all others are passed on, or the
// form would lose its general shortcuts.
void CFAFrmAssetsMaster::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F2) {
        EditGLEntries(0);
        return;
    }
    if (e->key() == Qt::Key_F5) {
        ImportFromConstruction();
        return;
    }
    if (e->key() == Qt::Key_F6) {
        ShowDepreciationSchedule();
        return;
    }
    CMyEspeciallyFormView::keyPressEvent(e);
}
