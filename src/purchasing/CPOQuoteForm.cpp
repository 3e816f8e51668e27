/*
 * Runs a purchasing document that is made from one source document, with its tables, labels,
 * messages and columns taken from a Setup. Choosing a source goes through LoadSource, which fills
 * the grid from it; opening a stored document goes through OnLoadData, which fills the grid from
 * its own lines. On a save ConfirmSaveData checks the form, OnCheckStored checks the stored state
 * again, the header and lines are written, and OnApply marks the source as used. m_storedSource
 * ties these steps together: it holds the source the stored version names, so that a replaced one
 * can be freed. m_filling keeps the program's own filling of the grid from being taken for the
 * clerk's edits.
 */
#include "CPOQuoteForm.h"

#include <QKeyEvent>

#include "CBInputListWnd.h"
#include "CExQList.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CMakeSQLScript.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDocRights.h"
#include "ZQFormFields.h"
#include "ZQMoney.h"
#include "ZQPostingUtil.h"
#include "ZQPurchaseLines.h"
#include "ZQSideCommon.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QGridLayout>
#include <QLineEdit>

// The columns are held by pointer and read again in OnInitialUpdate, so the array passed in must
// outlive the constructor call. The base class is told its tables, key and log entries here,
// before any record is handled.
CPOQuoteForm::CPOQuoteForm(const Setup& setup, const Column* columns, int columnCount, const QStringList& shadows)
    : CMyEspeciallyFormView(setup.templateId), m_setup(setup), m_columns(columns), m_columnCount(columnCount), m_shadows(shadows)
{
    SetFormTitle(QString::fromUtf8(setup.title));
    SetConfigKey(QString::fromLatin1(setup.configKey));
    SetHelpKey(QString::fromLatin1(setup.helpKey));
    SetUserAuthorization(setup.command);
    SetMainTable(QString::fromLatin1(setup.header));
    SetKeyField(QStringLiteral("DocNo"));
    SetLineTable(QString::fromLatin1(setup.lines));
    SetDocument(ZQDocumentDecl(QString::fromLatin1(setup.header))
                    .Number(IDC_DOCNO)
                    .Dated(IDC_DOCDATE)
                    .Lines({QString::fromLatin1(setup.lines)})
                    .Log(setup.command, QString::fromLatin1(setup.logSave), QString::fromLatin1(setup.logDelete),
                         QString::fromLatin1(setup.logCancel)));
    using K = ZQFormFields::FieldKind;
    std::vector<ZQFormFields::FieldPlace> fields = {
        {IDC_DOCNO, K::Number, setup.numberLabel, 0, 0},   {IDC_DOCDATE, K::Edit, "DOCNO_DATE", 0, 2},
        {IDC_SOURCE, K::Edit, setup.sourceLabel, 1, 0},    {IDC_SOURCEDATE, K::Edit, setup.sourceDateLabel, 1, 2},
        {IDC_REMARK, K::Edit, "REMARK", 2, 0},
    };
    // The name field exists only when the Setup names a column for it. Code that reaches for the
    // field must allow for its absence, as OnInitialUpdate does.
    if (setup.sourceNameColumn)
        fields.push_back({IDC_SOURCENAME, K::Edit, setup.sourceNameLabel, 2, 2});
    QGridLayout* lay = ZQFormFields::LayOut(this, *this, fields, m_number,
                                            [this](CBMergeEdit* field, int code) { onFieldNotify(field, code); });
    m_grid = new CBInputListWnd(this, IDC_GRID);
    RegisterControl(IDC_GRID, m_grid);
    lay->addWidget(m_grid, 3, 0, 1, 4);
    lay->addWidget(DocStatusLabel(), 0, 4);
    lay->setRowStretch(3, 1);
}

void CPOQuoteForm::OnInitialUpdate()
{
    CMyEspeciallyFormView::OnInitialUpdate();
    CQDataSource* ds = &DataSource();
    const CZQSWinApp& app = ZQApp();
    // The configuration has to be loaded first: the number groups and the number format used below
    // come from it.
    LoadTransactionConfig(ConfigKey());
    QStringList groups;
    for (const ZQDocGroup& g : TransConfig().docGroups)
        groups << g.code;
    m_number->OnInit(this, 1013);
    m_number->SetRunningDate(XTodayShown());
    m_number->SetOption(ds, QString::fromLatin1(m_setup.header), TransConfig().docFormat, groups, QStringLiteral("DocNo"));
    // The number is typed only by a clerk who may type document numbers.
    EnableControl(IDC_DOCNO, ZQMayTypeNumber(*this));
    GetDlgItemT<CBMergeEdit>(IDC_DOCDATE)->InitialDate(1017, 8);
    GetDlgItemT<CBMergeEdit>(IDC_SOURCEDATE)->InitialDate(0, 2);
    GetDlgItemT<CBMergeEdit>(IDC_SOURCEDATE)->SetReadOnly(true);
    // The source's button lists the sources; the form does the rest.
    GetDlgItemT<CBMergeEdit>(IDC_SOURCE)->InitialLink(1936, nullptr, QString(), QStringLiteral("Code"), QString());
    if (auto* name = GetDlgItemT<CBMergeEdit>(IDC_SOURCENAME))
        name->SetReadOnly(true);
    m_grid->SetDataSource(ds);
    for (int c = 0; c < m_columnCount; ++c) {
        const int kind = m_columns[c].kind;
        // Among the number columns, the one before the last shows price decimals and the others
        // quantity decimals; with 8 columns that is index 6. A new column list must keep its price
        // in that place. Columns that are not numbers get 999.
        const int limit = (kind & GRID_NUMBER_FLAG) ? (c == m_columnCount - 2 ? app.PricePoint : app.QtyPoint) : 999;
        // A key beginning with "=" is shown as it stands without that sign, so "=No" gives the
        // heading "No". Other keys are looked up among the program's texts.
        m_grid->InsertColumn(c, m_columns[c].key[0] == '=' ? QString::fromLatin1(m_columns[c].key + 1) : ZQRes(m_columns[c].key),
                             m_columns[c].width, kind, QString(), limit);
    }
    for (int s = 0; s < m_shadows.size(); ++s)
        m_grid->InsertShadowColumn(s, m_shadows[s]);
    m_grid->SetDeleteSelectRow(0);
    m_grid->ModifyStyle(0, GRID_NO_APPEND);
    m_grid->SetOtherCommandIcon(196);
    // Cell changes made while m_filling is set do not reach OnCellEdited; without that test,
    // loading a document would run the edit logic for the cells being filled.
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) {
        if (code == GN_ROW_COMMAND)
            OnRowCommand(row);
        else if (code == GN_CELL_CHANGED && !m_filling)
            OnCellEdited(col, row);
        else if (code == GN_PICK)
            m_grid->Select(col, row);
    });
    AddCanEditField(QStringLiteral("MyDescription"), ZQRes("REMARK"), 1);
    OnClearData();
    OnBeginNewRecord();
}

void CPOQuoteForm::OnClearData()
{
    CMyEspeciallyFormView::OnClearData();
    // Both marks must go back to 0 here, or the refusals meant for a used or cancelled document
    // would follow the form to the next one.
    LoadedBillStatus = LoadedCancel = 0;
    // Left in place, the old source would be taken by OnApply for one the next document has given
    // up, and would be set free while still in use.
    m_storedSource.clear();
    for (int id : {IDC_DOCNO, IDC_SOURCE, IDC_SOURCEDATE, IDC_REMARK, IDC_SOURCENAME})
        SetDlgItemText(id, QString());
    if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE))
        d->SetDate(QDate::currentDate());
    if (m_grid) {
        m_grid->DeleteContents();
        m_grid->Redraw();
    }
}

void CPOQuoteForm::OnBeginNewRecord()
{
    CMyEspeciallyFormView::OnBeginNewRecord();
    // The next number is drawn only when a number format is configured; otherwise the field stays
    // empty.
    if (m_number && !TransConfig().docFormat.isEmpty())
        m_number->RunningAgain(QString());
    GotoDlgCtrl(ZQMayTypeNumber(*this) ? IDC_DOCNO : IDC_DOCDATE);
}

QString CPOQuoteForm::storedDate(int id) const { return ZQFormFields::StoredDate(*this, id); }

QString CPOQuoteForm::codeAndName(const char* table, const QString& code)
{
    // Code "KG" with the name Kilogram gives "KG/Kilogram"; a blank code gives an empty text and
    // no lone slash.
    return code.trimmed().isEmpty() ? QString() : code + QLatin1Char('/') + OLEDBGetMasterName(QLatin1String(table), code);
}

bool CPOQuoteForm::showBlockHead(int row, int itemShadow, int departShadow, const QString& item, const QString& unit,
                                 const QString& depart, bool named)
{
    // Shows item, unit and department only on the first row of a block with the same item and
    // department, and tells whether it did. For the rows A/D1, A/D1 and A/D2 the first and third
    // get a head. The row above is compared through its shadow data, so that must be filled before
    // this call. Row 0, or a negative itemShadow, always gets a head.
    if (itemShadow >= 0 && row > 0 && m_grid->GetShadowData(itemShadow, row - 1) == item
        && m_grid->GetShadowData(departShadow, row - 1) == depart)
        return false;
    m_grid->SetData(item, 0, row);
    m_grid->SetData(GetItemName(item), 1, row);
    m_grid->SetData(named ? codeAndName("ZQItemUnit", unit) : unit, 2, row);
    m_grid->SetData(named ? codeAndName("ZQDepartment", depart) : depart, 3, row);
    return true;
}

void CPOQuoteForm::setSourceDate(const QString& date) { GetDlgItemT<CBMergeEdit>(IDC_SOURCEDATE)->SetDate(date); }

void CPOQuoteForm::showSource(const QString& sourceNo)
{
    const QString table = QString::fromLatin1(m_setup.sourceHeader);
    setSourceDate(OLEDBGetTableData(table, QStringLiteral("DocNo"), QStringLiteral("DocDate"), sourceNo));
    if (m_setup.sourceNameColumn)
        SetDlgItemText(IDC_SOURCENAME,
                       OLEDBGetTableData(table, QStringLiteral("DocNo"), QString::fromLatin1(m_setup.sourceNameColumn), sourceNo));
}

void CPOQuoteForm::onFieldNotify(CBMergeEdit* field, int code)
{
    if (field->GetDlgCtrlID() != IDC_SOURCE)
        return;
    // A typed source is loaded when the field is left, and only if it was changed; just passing
    // through the field would otherwise replace the grid's lines.
    if (code == FN_LOOKUP) {
        field->SetNotifyHandled();
        PickSource();
    } else if (code == FN_KILLFOCUS && field->IsChanged()) {
        LoadSource(GetDlgItemText(IDC_SOURCE).trimmed());
    }
}

bool CPOQuoteForm::PickSource()
{
    m_grid->DeleteContents();
    m_grid->Redraw();
    const QString table = QString::fromLatin1(m_setup.sourceHeader);
    CExQList list(this);
    // Offers the sources not yet used and not cancelled. OnCheckStored asks again during the save,
    // since another document may take the source in between.
    list.SetExFilter(QStringLiteral("%1.BillStatus = 0 AND COALESCE(%1.IsCancel, 0) = 0").arg(table));
    list.SetDataFolder(ZQApp().GetDataFolder());
    CQRowset rs(DataSource());
    if (!list.Browse2(rs, QString::fromLatin1(m_setup.sourceListKey)) || rs.IsEOF())
        return false;
    const QString no = rs.GetFieldValue("DocNo").trimmed();
    auto* field = GetDlgItemT<CBMergeEdit>(IDC_SOURCE);
    field->SetData(no);
    // The number was set by the program and is loaded below; clearing the changed mark keeps the
    // loss of focus from loading it a second time.
    field->SetChanged(false);
    field->setFocus();
    field->lineEdit()->selectAll();
    // The lines listed from the source chosen are the clerk's work, not yet kept.
    SetEdited(true);
    return LoadSource(no);
}

bool CPOQuoteForm::LoadSource(const QString& sourceNo)
{
    // A blank number returns at once and leaves the grid as it is. Otherwise the old lines are
    // removed, and the result tells whether the source gave any new ones.
    if (sourceNo.isEmpty())
        return false;
    m_grid->DeleteContents();
    showSource(sourceNo);
    m_filling = true;
    const bool any = fillFromSource(DataSource(), sourceNo);
    m_filling = false;
    m_grid->Redraw();
    return any;
}

void CPOQuoteForm::OnLoadData(CQRowset& rs)
{
    // Clearing comes first, so a record without a number leaves an empty form instead of the
    // previous document's data.
    OnClearData();
    const QString no = rs.GetFieldValue("DocNo");
    if (no.isEmpty())
        return;
    m_number->SetData(no);
    m_number->SetDuplicate(0);
    GetDlgItemT<CBMergeEdit>(IDC_DOCDATE)->SetDate(rs.GetFieldValue("DocDate"));
    // Keeps the source as stored, apart from the field the clerk may change. OnCheckStored and
    // OnApply compare the two to see whether the source was replaced.
    m_storedSource = rs.GetFieldValue(m_setup.sourceColumn);
    SetDlgItemText(IDC_SOURCE, m_storedSource);
    showSource(m_storedSource);
    SetDlgItemText(IDC_REMARK, rs.GetFieldValue("MyDescription"));
    LoadedBillStatus = rs.GetFieldValueInt(QStringLiteral("BillStatus"));
    LoadedCancel = rs.GetFieldValueInt(QStringLiteral("IsCancel"));
    ShowDocStatus(rs.GetFieldValueInt(QStringLiteral("IsConfirm")), LoadedCancel, LoadedBillStatus == 1 ? 0 : 1);
    m_filling = true;
    // A stored document shows its own saved lines, not a fresh reading of the source, so what the
    // clerk entered earlier comes back.
    fillFromLines(DataSource(), no);
    m_filling = false;
    m_grid->Redraw();
}

int CPOQuoteForm::ConfirmSaveData()
{
    // The refusal comes back as 0, so each check can show its text, set the focus and stop the
    // save in one return.
    auto refuse = [this](const QString& text, int focus = 0) { return int(ZQFormFields::Refuse(this, *this, text, focus)); };
    const QString docNo = m_number->GetData().trimmed();
    if (docNo.isEmpty())
        return refuse(ZQRes("CANNOT_SAVE_NOTDOCNO"), IDC_DOCNO);
    if (!ZQCheckGivenNumber(*this, *m_number))
        return 0;
    if (storedDate(IDC_DOCDATE).isEmpty())
        return refuse(ZQRes("CANNOT_SAVE_NOTDOCDATE"), IDC_DOCDATE);
    if (!IsNewRecord() && LoadedCancel == 1)
        return refuse(ZQRes("NOT_SAVE_ISCANCEL"));
    if (!IsNewRecord() && LoadedBillStatus == 1)
        return refuse(ZQRes("CANNOT_EDIT_REFERENCE"));
    int stored = 0;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString why = rowRefusal(row);
        if (!why.isEmpty()) {
            PutCursorOnCell(*m_grid, 0, row);
            return refuse(why);
        }
        // A trial run into a throwaway record: lineOf decides here whether the row counts, and
        // OnWriteLines asks the same method whether to store it. The count therefore matches what
        // will be written.
        ZQSideFields probe;
        stored += lineOf(row, probe) ? 1 : 0;
    }
    if (stored == 0 && m_setup.needsLines)
        return refuse(ZQRes("CANNOT_SAVE_NOTITEM"));
    // Asked of new documents only, because a stored one would find its own number taken.
    if (IsNewRecord() && !ZQFormFields::NumberIsFree(this, *this, *m_number, docNo, IDC_DOCNO))
        return 0;
    return 1;
}

int CPOQuoteForm::ConfirmDeleteData()
{
    auto refuse = [this](const char* key) { return int(ZQFormFields::Refuse(this, *this, ZQRes(key))); };
    if (IsNewRecord() || GetDlgItemText(IDC_DOCNO).trimmed().isEmpty())
        return refuse(m_setup.deleteEmptyKey);
    if (LoadedCancel == 1)
        return refuse("NOT_DELETE_ISCANCEL");
    if (LoadedBillStatus == 1)
        return refuse(m_setup.deleteUsedKey);
    return ZQUi().MessageBox(this, ZQRes("CONFIRM_DELETEDATA"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}

bool CPOQuoteForm::CanCancel()
{
    if (LoadedCancel == 1)
        return ZQFormFields::Refuse(this, *this, ZQRes("MSG_CANNOT_CANCEL"));
    if (LoadedBillStatus == 1)
        return ZQFormFields::Refuse(this, *this, ZQRes("CANNOT_CANCEL"));
    return true;
}

bool CPOQuoteForm::OnCommand(int id)
{
    if (id != CMD_CANCEL)
        return false;
    if (!IsNewRecord() && CanCancel())
        CancelDocument(QString::fromLatin1(m_setup.header), CurrentKey());
    // The cancel command counts as handled even when the document is new or may not be cancelled;
    // other commands are left to the caller.
    return true;
}

bool CPOQuoteForm::HandleKey(int key, Qt::KeyboardModifiers)
{
    switch (key) {
    case Qt::Key_PageDown:
        m_grid->setFocus();
        m_grid->Select(0, 0);
        return true;
    // F7 is reported as handled but does nothing, which keeps it from reaching the base class.
    case Qt::Key_F7: return true;
    default: return false;
    }
}

void CPOQuoteForm::keyPressEvent(QKeyEvent* e)
{
    if (HandleKey(e->key(), e->modifiers())) {
        e->accept();
        return;
    }
    CMyEspeciallyFormView::keyPressEvent(e);
}

void CPOQuoteForm::DocumentValues(ZQDocValues& v)
{
    CMyEspeciallyFormView::DocumentValues(v);
    v.docDate = storedDate(IDC_DOCDATE);
    v.description = GetDlgItemText(IDC_REMARK);
}

bool CPOQuoteForm::OnCheckStored(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    const QString source = QString::fromLatin1(m_setup.sourceHeader);
    // Made again under the locks: a later document may have used this one, or
    // another document the source, meanwhile.
    if (!road.IsNew()
        && OLEDBGetTableData(QString::fromLatin1(m_setup.header), QStringLiteral("DocNo"), QStringLiteral("BillStatus"),
                             road.StoredNo())
                   .toInt()
               == 1) {
        // The message follows the work refused: saving, deleting and cancelling a used document
        // each have their own text.
        road.Refuse(ZQRes(road.Work() == ZQRoadWork::Save ? "CANNOT_EDIT_REFERENCE" : road.Work() == ZQRoadWork::Delete
                                                                                       ? m_setup.deleteUsedKey
                                                                                       : "CANNOT_CANCEL"));
        return false;
    }
    if (road.Work() != ZQRoadWork::Save)
        return true;
    const QString wanted = GetDlgItemText(IDC_SOURCE).trimmed();
    // An unchanged source must not be tested for being open: this document itself marked it as
    // used when it was saved, so the test would refuse each later save.
    if (wanted.isEmpty() || wanted == m_storedSource)
        return true;
    // The row is locked before its state is read, so that the answer still holds when OnApply
    // marks the source. An empty date from the next call means the source is no longer open.
    if (!ZQLockRows(ds, source, QStringLiteral("DocNo"), {wanted}))
        return false;
    if (ZQOpenSourceDate(ds, source, wanted).isEmpty()) {
        road.Refuse(ZQRes("CANNOT_EDIT_REFERENCE"));
        return false;
    }
    return true;
}

bool CPOQuoteForm::OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& f)
{
    f.AddFieldForSave(QStringLiteral("DocDate"), road.DocDate());
    f.AddFieldForSave(QString::fromLatin1(m_setup.sourceColumn), GetDlgItemText(IDC_SOURCE).trimmed());
    f.AddFieldForSave(QStringLiteral("MyDescription"), GetDlgItemText(IDC_REMARK));
    // Writing 0 here does not hide a use by a later document, because OnCheckStored has already
    // refused the save when the stored status is 1.
    f.AddFieldForSave(QStringLiteral("BillStatus"), 0);
    return true;
}

bool CPOQuoteForm::OnWriteLines(ZQDocRoad& road)
{
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        ZQSideFields l;
        l.Add(QStringLiteral("DocNo"), road.DocNo());
        l.AddDate(QStringLiteral("DocDate"), road.DocDate());
        // Rows that lineOf declines are left out, but the line number stays the grid row, so
        // storing rows 0 and 2 gives the numbers 0 and 2.
        if (!lineOf(row, l))
            continue;
        l.Add(QStringLiteral("LineNumber"), row);
        l.Add(QStringLiteral("TransState"), 0);
        l.Add(QStringLiteral("IsCancel"), 0);
        if (!l.Insert(road.DataSource(), QString::fromLatin1(m_setup.lines)))
            return false;
    }
    return true;
}

bool CPOQuoteForm::OnApply(ZQDocRoad& road)
{
    // The source is used by the saved document; the one it no longer names, or
    // the one of a document deleted or cancelled, is free again.
    CQDataSource& ds = road.DataSource();
    const QString source = QString::fromLatin1(m_setup.sourceHeader);
    // Empty for deleting and cancelling, so the stored source then always differs from it and is
    // freed below.
    const QString now = road.Work() == ZQRoadWork::Save ? GetDlgItemText(IDC_SOURCE).trimmed() : QString();
    // Changing the source from Q1 to Q2 sets Q1 back to 0 and then Q2 to 1. With the source
    // unchanged, the first update is skipped and the mark is merely set again.
    if (!m_storedSource.isEmpty() && m_storedSource != now
        && ds.Execute(QStringLiteral("UPDATE %1 SET BillStatus = 0 WHERE DocNo = ?").arg(source), {m_storedSource}) < 0)
        return false;
    return now.isEmpty() || ds.Execute(QStringLiteral("UPDATE %1 SET BillStatus = 1 WHERE DocNo = ?").arg(source), {now}) >= 0;
}
