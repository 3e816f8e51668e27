/*
 * Common behaviour of an item card over ZQItem: it prepares the code field, writes the item's row
 * with its user and time stamps, and moves the card to another item by barcode, by condition or
 * after a change of code. Searches by condition replace the base filter but build on
 * m_openedFilter, which OnInitialUpdate stores first. A search that finds nothing ends on a blank
 * new record. The remaining methods check stock levels, fill in bill descriptions, open media
 * files and serve a field's lookup.
 */
#include "CICItemCardView.h"

#include "CICDlgAdjustSalePrice.h"
#include "CICDlgBarcode.h"
#include "CBMergeEdit.h"
#include "CDlgChangeMasterCode.h"
#include "CBRunningEdit.h"
#include "CMyDlgItemHistory.h"
#include "ZQPartnerFormView.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "CICItemGridPage.h"
#include "CExQList.h"
#include "CICItemHelper.h"
#include "ZQItemFiles.h"
#include "ZQMasterFields.h"
#include "ZQMoney.h"

#include <QApplication>

CICItemCardView::CICItemCardView(int templateId) : CMyEspeciallyFormView(templateId)
{
    setWindowTitle(ZQApp().GetMenuRes(QStringLiteral("80001")));
    SetMainTable(QStringLiteral("ZQItem"));
    SetKeyField(QStringLiteral("Code"));
    SetConfigKey(QStringLiteral("ItemTransConfig"));
    SetHelpKey(QStringLiteral("ITEM_HELP"));
    SetUserAuthorization(kCommand);
}

void CICItemCardView::OnInitialUpdate()
{
    // The configuration has to be there before the code field is set up, which takes its format
    // and groups from it; one already loaded is kept.
    if (!TransConfig().found)
        LoadTransactionConfig(ConfigKey());
    QStringList groups;
    for (const ZQDocGroup& g : TransConfig().docGroups)
        groups << g.code;
    ItemCodeEdit()->SetOption(&DataSource(), MainTable(), TransConfig().docFormat, groups, QStringLiteral("Code"));
    // Remembers the filter the card was opened with, before any search changes it, so that
    // successive searches do not pile up on each other.
    m_openedFilter = BaseFilter();
    CMyEspeciallyFormView::OnInitialUpdate();
}

CBMergeEdit* CICItemCardView::NewSaveChoice(int id)
{
    auto* f = RegisterControlT(id, new CBMergeEdit(this, id));
    f->InitialCombo(0, {ZQRes(QStringLiteral("SAVE_NOTCLEAR_SCREEN")), ZQRes(QStringLiteral("SAVE_NEW_REC"))},
                    QStringLiteral("Description,X,200"));
    f->SetComboData(0);
    return f;
}

// Completes the fields the caller has already added and writes them, so those must be added before
// this call. An update finds its row by keyCode.
bool CICItemCardView::WriteItemRow(bool isNew, const QString& keyCode, const QString& now)
{
    if (ZQItemExportMark())
        AddFieldForSave(QStringLiteral("isexport"), 0);
    long written = 0;
    if (isNew) {
        AddFieldForSave(QStringLiteral("CreatorCode"), ZQStampUser());
        AddFieldForSave(QStringLiteral("CreateDateTime"), now);
        written = InsertDB(MainTable());
    } else {
        AddFieldForSave(QStringLiteral("LastEditorCode"), ZQStampUser());
        AddFieldForSave(QStringLiteral("LastEditDateT"), now);
        written = UpdateDB(MainTable(), QStringLiteral("Code = ?"), {keyCode});
    }
    // Exactly one row must be written. An update that matches no row, for instance because the
    // item has been deleted meanwhile, is reported as changed by someone else.
    if (written != 1) {
        FailSave(ZQRes(isNew ? QStringLiteral("CANNOT_SAVE_ITEM") : QStringLiteral("CARD_CHANGED_BY_OTHER")));
        return false;
    }
    return true;
}

void CICItemCardView::FindByBarcode()
{
    CICDlgBarcode dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    // A code that was found but whose record cannot be loaded is treated like an unknown barcode:
    // message, then a blank new record.
    if (!dlg.m_ItemCode.isEmpty() && LoadRecord(dlg.m_ItemCode))
        return;
    ZQUi().MessageBox(this, ZQRes(QStringLiteral("NOT_BARCODE")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
    LeaveKeepScreen();
    OnClearData();
    BeginNewRecord();
}

void CICItemCardView::FindByCondition()
{
    CICDlgAdjustSalePrice dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    ShowItemsOf(dlg.m_Condition, true);
}

// Joins the opening filter and the condition with AND. Each part gets its own parentheses, so that
// an OR inside one, as in "(a OR b) AND (c)", cannot loosen the other.
void CICItemCardView::ShowItemsOf(const ZQItemCondition& condition, bool showFirst)
{
    QStringList parts;
    if (!m_openedFilter.trimmed().isEmpty())
        parts << QStringLiteral("(%1)").arg(m_openedFilter.trimmed());
    if (const QString where = condition.WhereText(); !where.isEmpty())
        parts << QStringLiteral("(%1)").arg(where);
    SetBaseFilter(parts.join(QStringLiteral(" AND ")));
    if (!showFirst)
        return;
    // Moving on from the new-record state is meant to reach the first item of the filter. If the
    // card is still new afterwards, nothing was loaded and it is cleared for entry.
    LeaveKeepScreen();
    SetNewRecord(1);
    OnRecNext();
    if (IsNewRecord()) {
        OnClearData();
        BeginNewRecord();
    }
}

void CICItemCardView::ChangeCode()
{
    const QString code = ItemCodeEdit()->GetData().trimmed().toUpper();
    // Only a stored item has a code to change. After the dialog the card is loaded again under the
    // new code, since the old one no longer names it.
    if (IsNewRecord() || code.isEmpty())
        return;
    CDlgChangeMasterCode dlg(this);
    dlg.m_Kind = 2;
    dlg.m_Module = QStringLiteral("IC");
    dlg.m_OldCode = code;
    if (dlg.DoModal() != IDOK || dlg.m_NewCode.isEmpty())
        return;
    LoadRecord(dlg.m_NewCode);
}

void CICItemCardView::ShowItemHistory()
{
    if (!ZQApp().CompanyDataSource().IsConnect())
        return;
    CMyDlgItemHistory dlg;
    dlg.DoModal();
}

// An item counts as having a description if it has a row in any DescGroup. The export column and
// its value are added together, keeping the column list and the SELECT list equal in length. An
// item named "Bolt" without a row gets "Bolt" in group 0.
void CICItemCardView::FillBillDescriptions()
{
    if (ZQUi().MessageBox(this, ZQRes(QStringLiteral("ITEMCARD_UPDATE_GROUP_DESC")), ZQUiCaption(),
                          MB_YESNO | MB_ICONQUESTION)
        == IDNO)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // One statement: an item gets the description only when it has none, and
    // a nameless item two spaces.
    const long n = DataSource().Execute(
        QStringLiteral("INSERT INTO ZQITEMBILLDESC (ItemCode, DescGroup, BillDesc, LineNumber%1) "
                       "SELECT i.Code, 0, CASE WHEN COALESCE(i.Name1, '') = '' THEN '  ' ELSE i.Name1 END, 0%2 FROM ZQItem i "
                       "WHERE i.Code IS NOT NULL AND NOT EXISTS (SELECT 1 FROM ZQITEMBILLDESC d WHERE d.ItemCode = i.Code)")
            .arg(ZQItemExportMark() ? QStringLiteral(", isexport") : QString(),
                 ZQItemExportMark() ? QStringLiteral(", 0") : QString()));
    QApplication::restoreOverrideCursor();
    // Zero added rows is a normal result, when every item already has a description; only a
    // negative count is reported.
    if (n < 0)
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("CANNOT_SAVE")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
}

// Keeps min <= point <= max, where a zero point or maximum means not set. With min 10 and max 50,
// a point of 5 resets the point and a point of 60 resets the maximum; with min 60, max 50 and no
// point, the maximum is reset too.
void CICItemCardView::CheckStockPoints(CZQMasterPage& page, int minId, int maxId, int pointId)
{
    const int q = ZQApp().QtyPoint;
    // Rounding to the quantity decimals first keeps differences beyond them from counting as a
    // violation.
    auto value = [&](int id) { return ZQRound(ZQFieldNumber(page, id), q); };
    const double min = value(minId), max = value(maxId), point = value(pointId);
    int reset = 0;
    if (point != 0 && point < min)
        reset = pointId;
    else if (max != 0 && (point > max || min > max))
        reset = maxId;
    if (!reset)
        return;
    ZQUi().MessageBox(this, ZQRes(QStringLiteral("PLEASE_CHECKDATA")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
    // Zero switches off the comparison for the reset field, and the cursor goes there for a new
    // entry.
    ZQField(page, reset)->SetData(0.0);
    page.GotoDlgCtrl(reset);
}

void CICItemCardView::OpenMediaFile(const QString& path)
{
    const QString file = path.trimmed();
    if (file.isEmpty())
        return;
    // The file type is checked before the question, so the user is never asked to open a file that
    // would be refused.
    if (!ZQIsMediaFile(file)) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("NOT_MEDIA_FILE")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return;
    }
    if (ZQUi().MessageBox(this, ZQRes(QStringLiteral("OPEN_MEDIA_ASK")).arg(file), ZQUiCaption(),
                          MB_YESNO | MB_ICONQUESTION)
        != IDYES)
        return;
    if (!ZQItemMediaOpener()(file))
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("MEDIA_NOT_OPENED")).arg(file), ZQUiCaption(), MB_OK | MB_ICONSTOP);
}

// The handler's result decides who serves the lookup: false leaves it to the field's own linked
// list, true means it was dealt with here.
void CICItemCardView::SetAccGroupBrowse(CBMergeEdit* field)
{
    field->InitialLink(0, &DataSource(), QStringLiteral("ZQItemAccGroup"), QStringLiteral("Code"), QStringLiteral("Name"));
    field->SetNotifyHandler([this](CBMergeEdit* f, int code) {
        if (code != FN_LOOKUP)
            return false;
        const QString key = QStringLiteral("ICItemAccGroupConfig");
        ZQFindConfig cfg;
        if (!ZQLoadFindConfig(DataSource(), key, cfg))
            return false; // no find list set up: the field's own list
        const QString picked = ZQPickCode(this, DataSource(), key, QString(), f->GetData().trimmed());
        // A cancelled pick keeps the field's value and still returns true, so the field's own list
        // does not open after it.
        if (!picked.isEmpty())
            f->SetData(picked);
        return true;
    });
}
