/*
 * Shows and edits one ZQSerialMaster row, a single serial-numbered unit, on a form driven by the
 * kFields table. The constructor creates the controls, OnInitialUpdate sets them up, and
 * OnClearData, OnLoadData and OnSaveData walk the same table, so one entry carries a column from
 * the database to the screen and back. m_stockStatus keeps the status the unit was loaded with;
 * together with receivedByDocument it decides which controls are locked and whether saving or
 * deleting is refused. m_picture carries the picture's file name between the image window and the
 * row. The history in ZQSerialTrans is only read, partly through a query handed to a dialog.
 */
#include "CICFrmItemSerialNumber.h"

#include "CExQList.h"
#include "ZQSql.h"

#include "CBComboPopup.h"
#include "CBImageWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CMyDlgDocMovement.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "CBaseDialog.h"
#include "CICItemHelper.h"
#include "ZQItemDocLookups.h"
#include "ZQSideCommon.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QCursor>
#include <memory>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

ZQ_REGISTER_VIEW(CICFrmItemSerialNumber);

namespace {

// The record's fields as data: id, label id and key, column, kind, set-up, row and column on the form.
enum Kind { KText, KDate, KFixed, KTable, KLink, KNumber };
// kind decides how the other members are read: extra is null for text, date and number fields, and
// nameId is 0 unless the field is a link. col is the label's grid column; the editor goes in the
// column after it.
struct Field {
    int id;
    int labelId;
    const char* label;
    const char* column;
    Kind kind;
    const char* extra; // fixed list keys joined by '|', a table, or a link's table
    int nameId;        // a link's name field
    int row, col;
};
// A fixed list stores the position of the chosen key, so StockStatus 0, 1 and 2 are INSTOCK,
// ISSUE_ITEM and SOLD; reordering the keys would change the meaning of saved rows. Label ids are
// the field id plus 20000 (1418 gives 21418), except the four sale labels, which use the IDC_LBL_
// ids because OnLoadData retitles them.
const Field kFields[] = {
    {1418, 21418, "ITEMCODE", "ItemCode", KLink, "ZQItem", 1670, 1, 0},
    {1668, 21668, "MODEL", "Model", KText, nullptr, 0, 2, 0},
    {1671, 21671, "ITEMCOLOR", "ItemColor", KText, nullptr, 0, 2, 2},
    {1674, 21674, "STOPINSURE_DATE", "StopInsureDate", KDate, nullptr, 0, 3, 0},
    {1019, 21019, "ACTIVE", "ActiveStatus", KFixed, "INACTIVE|ACTIVE", 0, 3, 2},
    {1676, 21676, "REGISTERNO", "RegisterNo", KText, nullptr, 0, 4, 0},
    {1678, 21678, "REGIS_DATE", "RegisDate", KDate, nullptr, 0, 4, 2},
    {1024, 21024, "ITEMSTATUS", "ItemStatus", KFixed, "NEW_ITEM|OLD_ITEM|FINANCE_ITEM", 0, 5, 0},
    {1400, 21400, "STOCKSTATUS", "StockStatus", KFixed, "INSTOCK|ISSUE_ITEM|SOLD|CB_CREDITCARD_TYPE_3", 0, 5, 2},
    {1099, 21099, "ITEMREMARK", "ItemRemark", KText, nullptr, 0, 6, 0},
    {1680, 21680, "WAREHOUSE", "WHCode", KTable, "ZQWarehouse", 0, 7, 0},
    {1040, 21040, "SHELF", "ShelfCode", KTable, "ZQShelf", 0, 7, 2},
    {1682, 21682, "CASENO", "CaseNo", KText, nullptr, 0, 8, 0},
    {1702, 21702, "CASE_POSITION", "CasePosition", KText, nullptr, 0, 8, 2},
    {1685, 21685, "SERIAL_NO", "SerialNo", KText, nullptr, 0, 9, 0},
    {1704, 21704, "SERIAL_POSITION", "SerialPosition", KText, nullptr, 0, 9, 2},
    {1687, 21687, "RECEIVEDATE", "ReceiveDate", KDate, nullptr, 0, 10, 0},
    {1706, 21706, "RECEIVEDOC", "ReceiveDocNo", KText, nullptr, 0, 10, 2},
    {1114, 21114, "PURCHASEBY", "ApCode", KLink, "ZQAP", 1137, 11, 0},
    {1689, 21689, "RECEIVEMAN", "ReceiveMan", KTable, "ZQSale", 0, 12, 0},
    {1692, 1691, "FA_SALEDATE", "SaleDate", KDate, nullptr, 0, 13, 0},
    {1709, 1708, "SALEDOC", "SaleDocNo", KText, nullptr, 0, 13, 2},
    {1694, 1693, "FA_CUSTNAME", "ArCode", KLink, "ZQAR", 1707, 14, 0},
    {1696, 1695, "SALE_ID", "SaleMan", KTable, "ZQSale", 0, 15, 0},
    {1711, 21711, "PRICE", "Price", KNumber, nullptr, 0, 15, 2},
};

} // namespace

CICFrmItemSerialNumber::CICFrmItemSerialNumber() : CMyBaseDBFormView(IDD)
{
    SetFormTitle(QStringLiteral("80011$ทะเบียนหมายเลขเครื่อง"));
    SetConfigKey(QStringLiteral("ICItemSerialNum"));
    SetHelpKey(QStringLiteral("ITEM_HELP"));
    SetUserAuthorization(33534);
    SetMainTable(QStringLiteral("ZQSerialMaster"));
    SetKeyField(QStringLiteral("CtrlNo"));
    // Units of status 5 are not the register's.
    SetBaseFilter(QStringLiteral("ZQSerialMaster.StockStatus <> 5"));
    auto* lay = new QGridLayout(this);
    lay->addWidget(RegisterControlT(21666, new QLabel(ZQRes("CONTROL_NO"), this)), 0, 0);
    m_ctrlNo = new CBRunningEdit(this);
    // The inner edit is what answers to IDC_CTRLNO, not the surrounding widget, which is why
    // lockReceived has to switch m_ctrlNo as well.
    RegisterControl(IDC_CTRLNO, m_ctrlNo->Edit());
    lay->addWidget(m_ctrlNo, 0, 1);
    for (const Field& f : kFields) {
        lay->addWidget(RegisterControlT(f.labelId, new QLabel(ZQRes(f.label), this)), f.row, f.col);
        lay->addWidget(RegisterControlT(f.id, new CBMergeEdit(this, f.id)), f.row, f.col + 1);
        // The name takes the two columns after the editor. Links start at column 0, so the name
        // fills columns 2 and 3, and a link's row has no room for a second entry.
        if (f.nameId)
            lay->addWidget(RegisterControlT(f.nameId, new CBMergeEdit(this, f.nameId)), f.row, f.col + 2, 1, 2);
    }
    // The unit's picture beside its fields; the file chosen is saved with the record.
    m_image = new CBImageWnd(this, IDC_PICTURE);
    m_image->SetPicFolder(ZQApp().GetPictureFolder());
    m_image->setMinimumSize(160, 160);
    RegisterControl(IDC_PICTURE, m_image);
    lay->addWidget(m_image, 1, 5, 8, 1);
    // m_picture changes here only when a picture is taken or removed; other codes leave the name
    // as it was loaded. OnSaveData writes m_picture and does not ask the image window.
    connect(m_image, &CBImageWnd::notify, this, [this](int code) {
        if (code == IMG_PICTURE_TAKEN)
            m_picture = m_image->GetFileName();
        else if (code == IMG_PICTURE_REMOVED)
            m_picture.clear();
    });
    // The last entries stand in row 15, so the empty row 16 takes the spare height and the fields
    // stay together at the top.
    lay->setRowStretch(16, 1);
}

void CICFrmItemSerialNumber::OnInitialUpdate()
{
    CMyBaseDBFormView::OnInitialUpdate();
    CQDataSource* ds = &DataSource();
    // The document groups and number format read from TransConfig() below come from this
    // configuration, so it has to be loaded before the control number is set up.
    LoadTransactionConfig(ConfigKey());
    QStringList groups;
    for (const ZQDocGroup& g : TransConfig().docGroups)
        groups << g.code;
    m_ctrlNo->OnInit(this, 1050);
    m_ctrlNo->SetRunningDate(QDate::fromString(ZQItemDocWorkDate(), QStringLiteral("yyyy/MM/dd")));
    m_ctrlNo->SetOption(ds, QStringLiteral("ZQSerialMaster"), TransConfig().docFormat, groups, QStringLiteral("CtrlNo"));
    for (const Field& f : kFields) {
        auto* e = GetDlgItemT<CBMergeEdit>(f.id);
        // Plain text fields need no set-up and fall through to the default case.
        switch (f.kind) {
        case KDate: e->InitialDate(0); break;
        case KNumber: e->InitialNumber(0, 2); break;
        case KTable:
            e->InitialComboTable(0, ds, QStringLiteral("SELECT Code, Name FROM %1").arg(QLatin1String(f.extra)));
            break;
        case KLink: {
            e->InitialLink(0, ds, QLatin1String(f.extra), QStringLiteral("Code"), QStringLiteral("Name1"));
            // The name follows from the code and has no column in kFields, so it is read-only and
            // is not saved.
            GetDlgItemT<CBMergeEdit>(f.nameId)->SetReadOnly(true);
            // The handler runs long after this loop has ended. It keeps a pointer to the table
            // entry, which has static storage, so the pointer stays valid.
            const Field* field = &f;
            e->SetNotifyHandler([this, field](CBMergeEdit* edit, int code) {
                if (code == FN_LOOKUP) {
                    pickInto(edit, field->nameId, QLatin1String(field->extra));
                    return true;
                }
                // The old name is emptied before the new code is looked up, so clearing the code
                // leaves no name behind: with an empty code this step runs and the next one is
                // skipped.
                if (code == 512)
                    SetDlgItemText(field->nameId, QString());
                if (code == 512 && !edit->GetData().trimmed().isEmpty()) {
                    // An item's name comes from CICItemHelper; suppliers and customers are read
                    // from Name1 of their own table.
                    const QString table = QLatin1String(field->extra);
                    SetDlgItemText(field->nameId, table == QLatin1String("ZQItem")
                                                      ? CICItemHelper(&DataSource()).GetItemName(edit->GetData().trimmed())
                                                      : OLEDBGetTableData(table, QStringLiteral("Code"),
                                                                          QStringLiteral("Name1"), edit->GetData().trimmed()));
                }
                return false;
            });
            break;
        }
        case KFixed: {
            QStringList texts;
            // The texts keep the order of the keys, since the position in this list is the value
            // that gets saved.
            for (const QString& k : QString::fromLatin1(f.extra).split(QLatin1Char('|')))
                texts << ZQRes(k);
            e->InitialCombo(0, texts, QStringLiteral("%1,X,120").arg(ZQRes("DESCRIPTION")));
            break;
        }
        default: break;
        }
    }
    // The shelves offered are those of the warehouse chosen.
    GetDlgItemT<CBMergeEdit>(IDC_SHELF)->SetNotifyHandler([this](CBMergeEdit* f, int code) {
        // The warehouse is read each time the code arrives, not once at set-up, so the filter
        // follows a later change of warehouse.
        if (code == 1358) {
            const QString wh = GetDlgItemT<CBMergeEdit>(IDC_WH)->GetComboData();
            f->SetComboFilter(wh.isEmpty() ? QString() : QStringLiteral("WHCode = %1").arg(ZQQuote(wh)));
        }
        return false;
    });
    // Comes last because it selects entries in the fixed lists, which must have been filled by
    // then. It leaves the form in the state of a new record.
    OnClearData();
}

// Runs the pick dialog for a link field, then puts the code in the field and its name in nameId.
// The table name alone selects the configuration key, the filter and the source of the name; a
// table other than ZQItem and ZQAP is handled as customers.
void CICFrmItemSerialNumber::pickInto(CBMergeEdit* field, int nameId, const QString& table)
{
    // Serial numbers belong to serial-numbered items; the people come from their lists.
    const bool item = table == QLatin1String("ZQItem");
    const QString key = item ? QStringLiteral("ItemTransConfig")
                             : table == QLatin1String("ZQAP") ? QStringLiteral("ApTransConfig") : QStringLiteral("ArTransConfig");
    // Only the item list is narrowed, to StockType 2; suppliers and customers are offered without
    // a filter.
    const QString code = ZQPickCode(this, DataSource(), key, item ? QStringLiteral("ZQItem.StockType = 2") : QString());
    if (code.isEmpty()) {
        SetDlgItemText(nameId, QString());
        return;
    }
    field->SetData(code);
    if (item) {
        SetDlgItemText(nameId, CICItemHelper(&DataSource()).GetItemName(code));
    } else {
        SetDlgItemText(nameId, GetMasterName(table, code));
        // The cursor returns to the code with its text selected, so typing replaces the picked
        // code. The field may have no line edit, hence the test.
        field->setFocus();
        if (field->lineEdit())
            field->lineEdit()->selectAll();
    }
}

// Hands back the key column, qualified by its table, and the trimmed number now in the control.
int CICFrmItemSerialNumber::GetPrepareFormData(QString& keyField, QString& keyValue)
{
    keyField = QStringLiteral("ZQSerialMaster.CtrlNo");
    keyValue = m_ctrlNo->GetData().trimmed();
    return 1;
}

// Tells whether a receipt entered this unit: a ZQSerialTrans row of kind 1, 2 or 3 with a document
// number, matching both control number and item. False also covers a query that does not open.
// Columns are read by number from 1, so the count is column 1.
bool CICFrmItemSerialNumber::receivedByDocument(const QString& ctrlNo, const QString& item) const
{
    CQRowset rs(DataSource());
    return rs.Open(QStringLiteral("SELECT COUNT(*) FROM ZQSerialTrans WHERE SaveFrom IN (1, 2, 3) AND CtrlNo = ? AND ItemCode = ?"
                                  " AND DocNo IS NOT NULL"),
                   {ctrlNo, item})
        && rs.GetFieldValueInt(1) > 0;
}

// Locks or frees what a receiving document fixed: number, item, warehouse and shelf. OnClearData
// frees them first, so the lock of one record does not carry over to the next.
void CICFrmItemSerialNumber::lockReceived(bool locked)
{
    for (int id : {int(IDC_CTRLNO), int(IDC_ITEM), int(IDC_WH), int(IDC_SHELF)})
        EnableControl(id, !locked);
    m_ctrlNo->setEnabled(!locked);
}

void CICFrmItemSerialNumber::OnClearData()
{
    // Undoes what OnLoadData may have done for the previous unit: the locks, the three controls
    // disabled by status and the labels retitled for an issue.
    lockReceived(false);
    for (int id : {int(IDC_STOCKSTATUS), int(IDC_CASENO), int(IDC_SERIALNO)})
        EnableControl(id, true);
    const struct {
        int id;
        const char* key;
    } labels[] = {{IDC_LBL_SALEDATE, "FA_SALEDATE"}, {IDC_LBL_SALEDOC, "SALEDOC"}, {IDC_LBL_CUSTOMER, "FA_CUSTNAME"},
                  {IDC_LBL_SALEMAN, "SALE_ID"}};
    for (const auto& l : labels)
        SetDlgItemText(l.id, ZQRes(l.key));
    m_ctrlNo->ClearData();
    for (const Field& f : kFields) {
        auto* e = GetDlgItemT<CBMergeEdit>(f.id);
        if (f.kind == KFixed)
            e->SetComboData(f.id == 1019 ? 1 : 0); // active, in stock, new
        else
            e->ClearData();
        if (f.nameId)
            SetDlgItemText(f.nameId, QString());
    }
    // Matches the first entry just selected in the status list, so the checks before saving and
    // deleting see an in-stock unit.
    m_stockStatus = 0;
    m_picture.clear();
    m_image->SetFileName(QString());
}

// Clears the form, fills it from the row, then applies what depends on the unit's history and
// status. A rowset that is not open leaves the form untouched.
void CICFrmItemSerialNumber::OnLoadData(CQRowset& rs)
{
    if (!rs.IsOpen())
        return;
    OnClearData();
    CQDataSource& ds = DataSource();
    const QString ctrl = rs.GetFieldValue("CtrlNo"), item = rs.GetFieldValue("ItemCode");
    m_ctrlNo->SetData(ctrl);
    m_ctrlNo->SetDuplicate(0);
    for (const Field& f : kFields) {
        auto* e = GetDlgItemT<CBMergeEdit>(f.id);
        const QString v = rs.GetFieldValue(f.column);
        switch (f.kind) {
        case KFixed: e->SetComboData(v.toInt()); break;
        case KTable: e->SetComboData(v); break;
        // An empty date is skipped, as OnClearData has already emptied the field.
        case KDate:
            if (!v.isEmpty())
                e->SetDate(v);
            break;
        case KNumber: e->SetData(rs.GetFieldValueDouble(QString::fromLatin1(f.column))); break;
        default: e->SetData(v); break;
        }
    }
    // The row holds codes only, so the names are fetched separately. The customer's name waits for
    // the status branches below, because an issued unit takes its customer from the issue.
    SetDlgItemText(IDC_ITEMNAME, CICItemHelper(&ds).GetItemName(item));
    SetDlgItemText(1137, GetApName(rs.GetFieldValue("ApCode")));
    m_stockStatus = rs.GetFieldValueInt(QStringLiteral("StockStatus"));
    m_picture = rs.GetFieldValue("PictureName");
    m_image->SetFileName(m_picture);
    if (receivedByDocument(ctrl, item))
        lockReceived(true);
    // Any status but 0 freezes the status itself, the case number and the serial number, whether
    // or not a document received the unit.
    if (m_stockStatus != 0)
        for (int id : {int(IDC_STOCKSTATUS), int(IDC_CASENO), int(IDC_SERIALNO)})
            EnableControl(id, false);
    // The issue's values go into the fields that OnSaveData writes to the sale columns.
    // ConfirmSaveData returns 0 for a loaded unit of status 1, which keeps them out of the master
    // row.
    if (m_stockStatus == 1) {
        // An issued unit shows its latest issue where a sold one shows its sale.
        SetDlgItemText(IDC_LBL_SALEDATE, ZQRes("USE_DAY"));
        SetDlgItemText(IDC_LBL_SALEDOC, ZQRes("ISSUEDOC"));
        SetDlgItemText(IDC_LBL_CUSTOMER, ZQRes("DEMO"));
        SetDlgItemText(IDC_LBL_SALEMAN, ZQRes("PERSON_CODE"));
        CQRowset t(ds);
        // Newest first, and only the first row is read: of issues on the 5th and the 9th of a
        // month, the one on the 9th is shown. Without a row the sale fields keep what the master
        // row gave them.
        if (t.Open(QStringLiteral("SELECT DocNo, DocDate FROM ZQSerialTrans WHERE SaveFrom = 8 AND CtrlNo = ? AND ItemCode = ?"
                                  " AND DocNo IS NOT NULL ORDER BY DocDate DESC"),
                   {ctrl, item})
            && !t.IsEOF()) {
            // Both values are copied out before the rowset is closed; the number is needed again
            // to find the issue's header.
            const QString issueNo = t.GetFieldValue(1), issueDate = t.GetFieldValue(2);
            t.Close();
            GetDlgItemT<CBMergeEdit>(IDC_SALEDATE)->SetDate(issueDate);
            SetDlgItemText(IDC_SALEDOC, issueNo);
            CQRowset i(ds);
            // The movement row supplies just the number and date; customer and person are taken
            // from the issue document itself.
            if (i.Open(QStringLiteral("SELECT ArCode, PersonCode FROM ZQStkIssue WHERE DocNo = ?"), {issueNo}) && !i.IsEOF()) {
                GetDlgItemT<CBMergeEdit>(IDC_CUSTOMER)->SetData(i.GetFieldValue(1));
                SetDlgItemText(IDC_CUSTNAME, GetArName(i.GetFieldValue(1)));
                GetDlgItemT<CBMergeEdit>(IDC_SALEMAN)->SetComboData(i.GetFieldValue(2));
            }
        }
    } else if (m_stockStatus == 2) {
        // A sold unit already has its sale in its own row, filled in by the loop above; just the
        // customer's name is added.
        SetDlgItemText(IDC_CUSTNAME, GetArName(rs.GetFieldValue("ArCode")));
    } else {
        // The sale fields belong to sold units only.
        for (int id : {int(IDC_SALEDATE), int(IDC_SALEDOC), int(IDC_CUSTOMER), 1711})
            GetDlgItemT<CBMergeEdit>(id)->ClearData();
    }
}

// Returns 0 after telling the user why, or 1 to go on. The status tested is the one loaded, not
// the one in the list: a unit loaded as 0 and switched to 2 passes, but is refused once it has
// been loaded again as 2. New records are not held to the status rules.
int CICFrmItemSerialNumber::ConfirmSaveData()
{
    auto refuse = [this](const char* key) {
        ZQUi().MessageBox(this, ZQRes(key), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return 0;
    };
    if (m_ctrlNo->GetData().trimmed().isEmpty())
        return refuse("CANNOT_SAVE_NOCONTROLCODE");
    if (!IsNewRecord() && m_stockStatus == 1)
        return refuse("CANNOT_EDIT_SERIAL1");
    if (!IsNewRecord() && m_stockStatus == 2)
        return refuse("CANNOT_EDIT_SERIAL2");
    return 1;
}

// Gathers the columns from the controls by kind, then inserts a new row or updates the loaded one.
// Text and codes are trimmed, so stray blanks do not become part of a key.
bool CICFrmItemSerialNumber::OnSaveData()
{
    ZQSideFields f;
    f.Add(QStringLiteral("CtrlNo"), m_ctrlNo->GetData().trimmed());
    for (const Field& d : kFields) {
        auto* e = GetDlgItemT<CBMergeEdit>(d.id);
        const QString column = QString::fromLatin1(d.column);
        switch (d.kind) {
        // With nothing chosen a combo's index may be negative; that is stored as 0, the first
        // entry.
        case KFixed: f.Add(column, std::max(0, e->GetComboIndex())); break;
        case KTable: f.Add(column, e->GetComboData().trimmed()); break;
        case KDate: {
            const QDate date = e->GetDate();
            // An invalid date is passed on as an empty string, so a field left blank still takes
            // part in the save.
            f.AddDate(column, date.isValid() ? date.toString(QStringLiteral("yyyy/MM/dd")) : QString());
            break;
        }
        case KNumber: f.Add(column, e->GetDouble()); break;
        default: f.Add(column, e->GetData().trimmed()); break;
        }
    }
    f.Add(QStringLiteral("PictureName"), m_picture);
    // The closing 00 is literal text, not a fraction of a second: at 14:07:09 the stamp ends in
    // 14:07:09:00.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss:00"));
    // A new row gets the creator's columns and a changed one the last editor's, so an update
    // leaves the creation data alone. The user code is cut to 10 characters.
    f.Add(IsNewRecord() ? QStringLiteral("CreatorCode") : QStringLiteral("LastEditorCode"), ZQApp().UserCode.left(10));
    f.Add(IsNewRecord() ? QStringLiteral("CreateDateTime") : QStringLiteral("LastEditDateT"), stamp);
    if (IsNewRecord())
        return f.Insert(DataSource(), QStringLiteral("ZQSerialMaster"));
    // A changed control number renames the record it was loaded as.
    return f.Update(DataSource(), QStringLiteral("ZQSerialMaster"), QStringLiteral("CtrlNo = ?"), {CurrentKey()}) == 1;
}

// Tests for a receiving document, then the status, then an empty number, and asks the user last,
// so the question appears only for a unit that may go. Any status but 0 blocks deletion, while
// saving is refused only for 1 and 2.
int CICFrmItemSerialNumber::ConfirmDeleteData()
{
    auto refuse = [this](const char* key) {
        ZQUi().MessageBox(this, ZQRes(key), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return 0;
    };
    const QString ctrl = m_ctrlNo->GetData().trimmed();
    if (receivedByDocument(ctrl, GetDlgItemText(IDC_ITEM).trimmed()))
        return refuse("NOT_SAVE_OTHER_DOC");
    if (m_stockStatus != 0)
        return refuse("CANNOT_DELETE_SERIALSTATUS");
    if (ctrl.isEmpty())
        return refuse("CANNOT_DELETE_NOCONTROLCODE");
    return ZQUi().MessageBox(this, ZQRes("WANT_DELETE_ITEM"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDNO ? 0 : 1;
}

bool CICFrmItemSerialNumber::OnDeleteData()
{
    // A result of 0 also counts as success here, unlike the update in OnSaveData, which must
    // report exactly 1.
    return DataSource().Execute(QStringLiteral("DELETE FROM ZQSerialMaster WHERE CtrlNo = ?"), {CurrentKey()}) >= 0;
}

QString CICFrmItemSerialNumber::MovementQuery(const QString& ctrlNo) const
{
    // SaveFrom, its caption and its place within one day (transfers between receipts and sales).
    static const struct {
        int saveFrom;
        const char* caption;
        int order;
    } kinds[] = {{0, "82003", 0},           {1, "IC_FINISHGOODS", 1},    {2, "ID_POSYS_TRANS_6", 2},
                 {3, "SAVE_APINCREASED", 3}, {4, "30007", 5},            {5, "BILL_RETURNED", 6},
                 {6, "DEBITNOTE1_ARCODE", 7}, {7, "PURCHASE_RETURNED", 8}, {8, "82004", 9},
                 {9, "IC_ISSUERET", 10},     {10, "IC_TRANSFER", 4}};
    QStringList parts;
    // Builds one SELECT per kind, so that each row carries its caption and its rank. The arguments
    // fill the lowest markers first: rank, then caption and number together, then SaveFrom, so
    // their order must follow the numbering. Number and caption are quoted into the text because
    // the dialog receives a finished query without bound values.
    for (const auto& k : kinds)
        parts << QStringLiteral("SELECT %1 AS Type, DocDate, DocNo, %2 AS BillDesc, SaveFrom FROM ZQSerialTrans"
                                " WHERE CtrlNo = %3 AND SaveFrom = %4")
                     .arg(k.order)
                     .arg(ZQQuote(ZQRes(k.caption)), ZQQuote(ctrlNo))
                     .arg(k.saveFrom);
    // UNION drops identical rows, so several rows of one document with the same date and kind give
    // a single line. The ORDER BY covers the whole union: on one day kind 10, ranked 4, comes
    // after kind 3, ranked 3, and before kind 4, ranked 5.
    return parts.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY DocDate, Type");
}

void CICFrmItemSerialNumber::ShowMovement()
{
    const QString ctrl = m_ctrlNo->GetData().trimmed();
    CMyDlgDocMovement dlg(this);
    dlg.SetQuery(MovementQuery(ctrl));
    dlg.SetCaptionSuffix(ZQRes("SERIAL_MOVEMENT_CAPTION") + ctrl);
    dlg.SetHeaderText(ZQRes("DOCUMENT_REFERENCE") + QLatin1Char(' ') + ZQRes("SERIAL_NO_LABEL") + ctrl);
    // The column names must match those selected in MovementQuery. Type and SaveFrom are in the
    // query too but are not shown; Type is there for the sorting.
    dlg.AddColumn(ZQRes("DOCNO_DATE"), QStringLiteral("DocDate"), 180, 0);
    dlg.AddColumn(ZQRes("DOCNO"), QStringLiteral("DocNo"), 250, 0);
    dlg.AddColumn(ZQRes("TRANSECTION"), QStringLiteral("BillDesc"), 400, 0);
    ZQUi().DoModal(&dlg);
}

void CICFrmItemSerialNumber::ProcessSerialNumbers()
{
    // The dialog belongs to the stock tools, a module built after this one: it
    // is made by its class name and told the number as a property.
    const QString cls = QStringLiteral("CICDlgSerialProcess");
    // The pointer owns the dialog, which has no parent, and destroys it on return. An unregistered
    // class gives null here.
    std::unique_ptr<QWidget> w(ZQViewFactory::Has(cls) ? ZQViewFactory::Create(cls) : nullptr);
    // The cast gives null both for a missing widget and for one that is not a CBaseDialog, so the
    // two cases end in the same message.
    auto* dlg = qobject_cast<CBaseDialog*>(w.get());
    if (!dlg) {
        ZQUi().MessageBox(this, ZQRes("DIALOG_NOT_BUILT").arg(cls), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Set before the dialog runs, so the number is there when it starts. The property is matched
    // by name at run time; a misspelling would not stop the build.
    dlg->setProperty("StartCtrlNo", m_ctrlNo->GetData().trimmed());
    dlg->DoModal();
}

void CICFrmItemSerialNumber::OnActionMenu(const QPoint& at)
{
    const QStringList entries{ZQRes("SERIAL_PROCESS_F5"), ZQRes("SERIAL_MOVEMENT_F12")};
    // Moves the popup 200 to the left and 17 per entry plus 1 up: two entries give 35, so a
    // pointer at (500, 400) puts its corner at (300, 365).
    CBComboPopup popup(at - QPoint(200, 17 * int(entries.size()) + 1), this);
    popup.SetOption(QStringLiteral("Menu,X,200"), entries);
    if (ZQUi().DoModal(&popup) != IDOK)
        return;
    // The indexes follow the order of entries above; a new action needs its place in both.
    if (popup.GetSelIndex() == 0)
        ProcessSerialNumbers();
    else if (popup.GetSelIndex() == 1)
        ShowMovement();
}

bool CICFrmItemSerialNumber::OnCommand(int id)
{
    switch (id) {
    case CMD_MOVEMENT: ShowMovement(); return true;
    case CMD_ACTION_MENU: OnActionMenu(QCursor::pos()); return true;
    default: return false;
    }
}

// F12 and F5 run the same two actions as the menu and stop here; other keys go on to the base
// form.
void CICFrmItemSerialNumber::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F12) {
        ShowMovement();
        return;
    }
    if (e->key() == Qt::Key_F5) {
        ProcessSerialNumbers();
        return;
    }
    CMyBaseDBFormView::keyPressEvent(e);
}
