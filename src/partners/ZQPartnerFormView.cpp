/*
 * Drives the editing form of a partner card, reading whatever differs between kinds from m_kind.
 * The constructor builds the header and the empty tabs, AddPage fills the tabs, and
 * OnInitialUpdate sets up the numbering of the code. LoadHeader shows a stored row and locks its
 * code. In a save, SaveHeader has to come before WriteCard, because it empties the field list that
 * WriteCard completes and writes. Finding and browsing share the base filter, which
 * SearchConditions replaces and endNarrowing puts back.
 */
#include "ZQPartnerFormView.h"

#include "CBComboPopup.h"
#include "CBImageWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CDlgChangeMasterCode.h"
#include "CDlgMasterCondition.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQFrameworkHelpers.h"
#include "ZQMasterPage.h"
#include "ZQPartnerOptions.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQUnitOfWorkRunner.h"

#include <QDateTime>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

bool ZQDataTransferOn()
{
    const QString v = CQConnectionConfig::GetValue(QStringLiteral("enableDTS")).trimmed();
    // The value is trimmed first, so " yes " counts as on; any other text, an empty one included,
    // means off.
    return v.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0 || v == QLatin1String("1");
}

QString ZQStampUser() { return ZQApp().UserCode.left(10); }

// Local time on the 24-hour clock. The closing 00 is literal text, not a fraction of a second: a
// save at 14:05:09 is stamped 14:05:09:00.
QString ZQStampNow() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss:00")); }

// m_kind is a copy, but its texts stay plain pointers, so the strings a kind names must live as
// long as the form.
CZQPartnerFormView::CZQPartnerFormView(int dialogId, const ZQPartnerKind& kind, ZQCtlDefs header)
    : CMyBaseDBFormView(dialogId), m_kind(kind), m_header(header)
{
    SetMainTable(QString::fromLatin1(kind.table));
    SetKeyField(QStringLiteral("Code"));
    SetConfigKey(QString::fromLatin1(kind.configKey));
    SetHelpKey(QString::fromLatin1(kind.helpKey));
    SetUserAuthorization(kind.command);

    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    outer->addLayout(top);
    m_headerGrid = new QGridLayout;
    top->addLayout(m_headerGrid, 1);
    auto* codeLabel = new QLabel(ZQRes(QStringLiteral("CODE")), this);
    m_headerGrid->addWidget(codeLabel, 0, 0);
    m_code = RegisterControlT(kind.codeId, new CBRunningEdit(this));
    codeLabel->setBuddy(m_code); // the code's name when what is typed into it is refused
    m_headerGrid->addWidget(m_code, 0, 1);
    auto* change = RegisterControlT(IDC_CHANGE_CODE, new QPushButton(ZQRes(QStringLiteral("CHANGE_CODE")), this));
    m_headerGrid->addWidget(change, 0, 2);
    ZQBuildFields(*this, this, m_headerGrid, m_header, &DataSource());
    m_picture = new CBImageWnd(this, 3);
    m_picture->setFixedSize(140, 140);
    m_picture->SetPicFolder(ZQApp().GetPictureFolder());
    top->addWidget(m_picture, 0, Qt::AlignTop);
    m_tabs = RegisterControlT(kind.tabId, new QTabWidget(this));
    outer->addWidget(m_tabs, 1);

    m_code->OnInit(this, 0);
    connect(m_code, &CBRunningEdit::editingFinished, this, [this] { CheckCodeLength(); });
    connect(change, &QPushButton::clicked, this, [this] { ChangeCode(); });
    // A removed picture writes one blank into the name field, not an empty text. LoadHeader trims
    // PicFileName, so a stored blank reads back as no picture.
    connect(m_picture, &CBImageWnd::notify, this, [this](int code) {
        const int id = m_kind.picNameId;
        SetDlgItemText(id, code == IMG_PICTURE_REMOVED ? QStringLiteral(" ") : m_picture->GetFileName());
    });
}

// The controls and pages belong to Qt's widget tree and go with the form; m_pages holds plain
// pointers and frees nothing.
CZQPartnerFormView::~CZQPartnerFormView() = default;

// A page's number is its position in m_pages and also its tab index. GotoPage uses one number for
// both, so the two lines that add the page must stay together and pages must be added in tab
// order.
void CZQPartnerFormView::AddPage(CZQMasterPage* page, const char* tabKey)
{
    m_pages.push_back(page);
    m_tabs->addTab(page, ZQRes(QString::fromLatin1(tabKey)));
    connect(page, &CZQMasterPage::gotoPage, this, [this](int p) { GotoPage(p); });
}

// Null for a number outside the pages. The test for a negative index has to come before the cast
// to size_t, which would turn -1 into a huge index.
CZQMasterPage* CZQPartnerFormView::Page(int index) const
{
    return index >= 0 && index < int(m_pages.size()) ? m_pages[size_t(index)] : nullptr;
}

QString CZQPartnerFormView::Code() const { return m_code->GetData().trimmed(); }

void CZQPartnerFormView::SetCode(const QString& code) { m_code->SetData(code); }

void CZQPartnerFormView::OnInitialUpdate()
{
    // The configuration is read only when it is not there yet. It must be present before SetOption
    // below, which takes the number format and the document groups from it.
    if (!TransConfig().found)
        LoadTransactionConfig(ConfigKey());
    QStringList groups;
    for (const ZQDocGroup& g : TransConfig().docGroups)
        groups << g.code;
    m_code->SetOption(&DataSource(), MainTable(), TransConfig().docFormat, groups, QStringLiteral("Code"));
    // Without a stored card there is no code to change; LoadHeader turns the button on.
    EnableControl(IDC_CHANGE_CODE, false);
    CMyBaseDBFormView::OnInitialUpdate();
    // Codes made by the numbering alone: the code field starts disabled.
    if (!ZQPartnerOptions::Get().manualNumbering)
        m_code->setEnabled(false);
}

// Undoes the lock that LoadHeader puts on the code field, so a new card can be given a code after
// a stored one was shown.
void CZQPartnerFormView::OnBeginNewRecord()
{
    m_code->setEnabled(true);
    m_code->SetDuplicate(1);
    // The next code of the card's numbering at once; with document groups
    // the number waits for the group the clerk chooses on the field's button.
    if (TransConfig().docGroups.isEmpty())
        m_code->RunningAgain();
    EnableControl(IDC_CHANGE_CODE, false);
    GotoDlgCtrl(m_kind.codeId);
}

void CZQPartnerFormView::ClearHeader()
{
    m_code->ClearData();
    ZQClearFields(*this, m_header);
    m_picture->SetFileName(QString());
    for (CZQMasterPage* p : m_pages)
        p->ClearPage();
}

void CZQPartnerFormView::LoadHeader(const CQRowset& rs)
{
    m_code->SetData(rs.GetFieldValue(QStringLiteral("Code")).trimmed());
    m_code->SetDuplicate(0);
    ZQLoadFields(*this, m_header, rs);
    m_picture->SetFileName(rs.GetFieldValue(QStringLiteral("PicFileName")).trimmed());
    // A stored code is changed through ChangeCode, which also moves the rows in ownRows, so the
    // field is locked in the same step that opens the button.
    m_code->setEnabled(false);
    EnableControl(IDC_CHANGE_CODE, true);
}

void CZQPartnerFormView::SaveHeader()
{
    // Fields left from an earlier save would otherwise be written again. For the same reason a
    // page's fields have to be added after this call, not before.
    ClearFieldDataTemp();
    AddFieldForSave(QStringLiteral("Code"), Code());
    ZQSaveFields(*this, m_header, *this);
}

// Counts the text as typed, outer blanks included, while Code() trims. Exactly 20 characters pass;
// with 23 the clerk is told and the first 20 stay in the field.
void CZQPartnerFormView::CheckCodeLength()
{
    const QString code = m_code->GetData();
    if (code.size() <= kMaxCodeLength)
        return;
    ZQUi().MessageBox(this, ZQRes(QStringLiteral("DOCNO_MORE_LENG")), ZQUiCaption(), MB_OK | MB_ICONWARNING);
    m_code->SetData(code.left(kMaxCodeLength));
}

// With four pages, 0 to 3 open a tab, 99 goes to the header, and any other number, such as 4 or
// -1, falls back to the first tab.
void CZQPartnerFormView::GotoPage(int page)
{
    if (page >= 0 && page < PageCount()) {
        m_tabs->setCurrentIndex(page);
        // A page whose FirstField is 0 is shown without moving the focus into it.
        if (CZQMasterPage* p = Page(page); p && p->FirstField())
            p->GotoDlgCtrl(p->FirstField());
        return;
    }
    if (page == CZQMasterPage::kHeader) {
        OnGotoHeader();
        return;
    }
    m_tabs->setCurrentIndex(0);
}

// The code field of a stored card is disabled and cannot take the focus, so the first name gets
// it.
void CZQPartnerFormView::OnGotoHeader()
{
    if (m_code->isEnabled())
        GotoDlgCtrl(m_kind.codeId);
    else
        GotoDlgCtrl(m_kind.name1Id);
}

QString CZQPartnerFormView::QuickSearchFilter(const QString& text)
{
    const QString t = text.trimmed();
    if (t.startsWith(QLatin1String("??")))
        return QStringLiteral("Name1 LIKE %1%2 AND ActiveStatus = 1")
            .arg(ZQQuote(ZQLikeContains(t.mid(2))), QLatin1String(kZQLikeEscape));
    if (t.startsWith(QLatin1Char('?')))
        return QStringLiteral("Code LIKE %1%2 AND ActiveStatus = 1")
            .arg(ZQQuote(ZQLikeStartsWith(t.mid(1))), QLatin1String(kZQLikeEscape));
    return QString();
}

int CZQPartnerFormView::FindList(CQRowset& rs, const QString& extraFilter)
{
    // The base version is named outright: a plain OnRecFind2 call would come back to this class's
    // override, which calls FindList, and never end.
    return CMyBaseDBFormView::OnRecFind2(rs, extraFilter);
}

int CZQPartnerFormView::OnRecFind2(CQRowset& rs, const QString& extraFilter)
{
    // The decimal setting outlasts this call, so the former value is kept and put back once the
    // list is closed.
    const int saved = VxOleDb_GetDecimal();
    VxOleDb_SetDecimal(ZQApp().AmountPoint);
    const int picked = FindList(rs, extraFilter);
    VxOleDb_SetDecimal(saved);
    return picked;
}

void CZQPartnerFormView::endNarrowing()
{
    // Without this test a find on a form that was never narrowed would replace its base filter
    // with the empty m_standingFilter.
    if (!m_narrowed)
        return;
    SetBaseFilter(m_standingFilter);
    m_narrowed = false;
}

void CZQPartnerFormView::OnRecFind()
{
    // Comes first, so that BaseFilter below is the form's standing filter and no longer the search
    // conditions.
    endNarrowing();
    const QString filter = QuickSearchFilter(m_code->GetData());
    if (filter.isEmpty()) {
        CMyBaseDBFormView::OnRecFind();
        return;
    }
    // Two rows are enough to tell the cases apart: none gives the message, one opens the card at
    // once, two mean that the list is needed. The inner block closes the rowset before a card is
    // loaded or the list opens.
    QStringList codes;
    {
        CQRowset rs(DataSource());
        QString where = filter;
        // The brackets keep an OR inside the base filter from reaching past it: "a OR b AND c"
        // would let through every row where a holds.
        if (!BaseFilter().trimmed().isEmpty())
            where = QStringLiteral("(%1) AND %2").arg(BaseFilter().trimmed(), filter);
        if (rs.Open(QStringLiteral("SELECT Code FROM %1 WHERE %2 ORDER BY Code LIMIT 2").arg(MainTable(), where)))
            for (; !rs.IsEOF(); rs.FetchRow())
                codes << rs.GetFieldValue(1);
    }
    if (codes.isEmpty()) {
        // The statement is not shown: it tells the user nothing and gives away the query.
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("SEARCH_NOT_FOUND")), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (codes.size() == 1) {
        LoadRecord(codes.first());
        return;
    }
    CQRowset rs;
    if (!OnRecFind2(rs, filter))
        return;
    // The columns of the list come from outside this method, so Code is looked up by name and
    // nothing is loaded when the list lacks it.
    if (rs.FieldIndex(QStringLiteral("Code")) > 0)
        LoadRecord(rs.GetFieldValue(QStringLiteral("Code")).trimmed());
}

bool CZQPartnerFormView::SearchConditions()
{
    CDlgMasterCondition dlg(this);
    dlg.m_kind = QString::fromLatin1(m_kind.kind);
    if (dlg.DoModal() != IDOK || dlg.Condition().isEmpty())
        return false;
    // The first card of the chosen set; the navigation then moves through it.
    QString first;
    {
        // The first card is looked up before the filter is touched, so a condition without cards
        // leaves the form browsing as before.
        CQRowset rs(DataSource());
        if (!rs.Open(QStringLiteral("SELECT Code FROM %1 WHERE %2 ORDER BY Code LIMIT 1").arg(MainTable(), dlg.Condition()))
            || rs.IsEOF())
            return false;
        first = rs.GetFieldValue(1);
    }
    // Kept only on the first narrowing. With standing filter F, conditions A and then B, F stays
    // stored; without the test A would take its place, and endNarrowing would return to A.
    if (!m_narrowed)
        m_standingFilter = BaseFilter();
    m_narrowed = true;
    SetBaseFilter(dlg.Condition());
    LoadRecord(first);
    return true;
}

void CZQPartnerFormView::ChangeCode()
{
    // A new card has no stored row yet, so its code is simply typed in the field.
    if (IsNewRecord())
        return;
    CDlgChangeMasterCode dlg(this);
    dlg.m_Kind = m_kind.changeKind;
    dlg.m_Module = QString::fromLatin1(m_kind.kind);
    dlg.m_OldCode = Code();
    if (dlg.DoModal() != IDOK || dlg.m_NewCode.isEmpty())
        return;
    const QString oldCode = dlg.m_OldCode, newCode = dlg.m_NewCode;
    CQDataSource& ds = DataSource();
    ZQRunUnitOfWorkOrTell(this, ds, [&]() {
        // Tables that the database does not have are passed over. Only a negative result counts as
        // failure, so a card without rows in a table is fine. %2 stands twice for the same column,
        // with the new code bound first and the old one second.
        for (const auto& [t, c] : m_kind.ownRows) {
            const QString table = QString::fromLatin1(t);
            if (ds.Dialect().TableExists(ds, table)
                && ds.Execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(table, QString::fromLatin1(c)),
                              {newCode, oldCode})
                       < 0)
                return false;
        }
        return true;
    });
    m_code->SetData(newCode);
    // The card stands under its new code from now on.
    LoadRecord(newCode);
}

bool CZQPartnerFormView::ChooseTitle(int nameId)
{
    QStringList titles;
    // The second name offers three fixed titles; any other field offers six, looked up as text
    // keys through ZQRes.
    if (nameId == m_kind.name2Id)
        titles = {QStringLiteral("Mr."), QStringLiteral("Mrs."), QStringLiteral("Miss")};
    else
        for (const char* k : {"Mr.", "Mrs.", "Miss", "COMPANY", "PARTNER", "KUN"})
            titles << ZQRes(QString::fromLatin1(k));
    QWidget* field = GetDlgItem(nameId);
    if (!field)
        return false;
    CBComboPopup popup(field->mapToGlobal(QPoint(0, field->height())), this);
    popup.SetOption(QStringLiteral("Menu,X,150"), titles);
    if (ZQUi().DoModal(&popup) != IDOK || popup.GetSelIndex() < 0)
        return false;
    const QString text = titles.value(popup.GetSelIndex());
    // The field may be one of several control types, each with its own way to set text. The title
    // replaces what the field held, and in the first two types the cursor goes to the end so that
    // the name can be typed on.
    if (auto* f = GetDlgItemT<CBMergeEdit>(nameId)) {
        f->SetData(text);
        f->lineEdit()->setCursorPosition(int(text.size()));
    } else if (auto* e = GetDlgItemT<QPlainTextEdit>(nameId)) {
        e->setPlainText(text);
        e->moveCursor(QTextCursor::End);
    } else {
        SetDlgItemText(nameId, text);
    }
    return true;
}

void CZQPartnerFormView::keyPressEvent(QKeyEvent* e)
{
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    // Tested before plain F4, whose condition does not look at Shift and would otherwise take the
    // key inside a name field.
    if (e->key() == Qt::Key_F4 && shift) {
        SearchConditions();
        return;
    }
    if (e->key() == Qt::Key_F4 && !ctrl) {
        const int focus = GetDlgCtrlID(focusWidget());
        QWidget* f = focusWidget();
        // A name field can be built of several widgets, with the focus on an inner editor that has
        // another id; isAncestorOf catches that case. F4 anywhere else goes on to the base class.
        for (int id : {m_kind.name1Id, m_kind.name2Id})
            if (focus == id || (f && GetDlgItem(id) && GetDlgItem(id)->isAncestorOf(f))) {
                ChooseTitle(id);
                return;
            }
    }
    if (!ctrl && e->key() == Qt::Key_PageUp) {
        GotoDlgCtrl(m_kind.codeId);
        return;
    }
    if (!ctrl && e->key() == Qt::Key_PageDown) {
        GotoPage(0);
        return;
    }
    CMyBaseDBFormView::keyPressEvent(e);
}

bool CZQPartnerFormView::ConfirmCode()
{
    if (Code().isEmpty()) {
        ZQUi().MessageBox(this, ZQRes(QString::fromLatin1(m_kind.noCodeKey)), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        GotoDlgCtrl(m_kind.codeId);
        return false;
    }
    // Either answer ends this save. Yes draws a fresh number, No empties the field, and the clerk
    // sees the code before saving again.
    if (IsNewRecord() && m_code->IsDuplicate()) {
        if (ZQUi().MessageBox(this, ZQRes(QStringLiteral("MASTER_CODE_DUPLICATED")).arg(Code()), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION)
            == IDYES)
            m_code->RunningAgain();
        else
            m_code->ClearData();
        return false;
    }
    return true;
}

bool CZQPartnerFormView::WriteCard()
{
    const QString table = MainTable();
    const bool isNew = IsNewRecord();
    // An edit leaves the creator's stamps out of the field list, so they keep the values from the
    // insert.
    if (isNew) {
        AddFieldForSave(QStringLiteral("CreatorCode"), ZQStampUser());
        AddFieldForSave(QStringLiteral("CreateDateTime"), ZQStampNow());
    } else {
        AddFieldForSave(QStringLiteral("LastEditorCode"), ZQStampUser());
        AddFieldForSave(QStringLiteral("LastEditDateT"), ZQStampNow());
    }
    if (ZQDataTransferOn())
        AddFieldForSave(QStringLiteral("isexport"), 0);
    // The update searches by CurrentKey, the key of the loaded record, not by the text in the code
    // field. Exactly one row must be written; an update that finds none, as when the row is gone,
    // is reported as changed by someone else.
    const long written = isNew ? InsertDB(table) : UpdateDB(table, QStringLiteral("Code = ?"), {CurrentKey()});
    if (written != 1) {
        FailSave(isNew ? QString() : ZQRes(QStringLiteral("CARD_CHANGED_BY_OTHER")));
        return false;
    }
    return true;
}

// The caller passes in whether the card was new, as found before the write, so the entry does not
// depend on the record's state afterwards.
void CZQPartnerFormView::LogSave(bool wasNew)
{
    AddUserLogBook(DataSource(), ZQRes(QString::fromLatin1(m_kind.saveLogKey)), 0, wasNew ? LOGBOOK_NEW : LOGBOOK_EDIT, m_kind.formId,
                   QString(), Code(), 0);
}

bool CZQPartnerFormView::IsUsed(const QString& code)
{
    CQDataSource& ds = DataSource();
    const QString column = QString::fromLatin1(m_kind.usedByColumn);
    bool used = false;
    // Error tracing is off during the probing. The loop is left by break and not by return, so
    // that TRACEERR_ON is reached on every path.
    TRACEERR_OFF;
    for (const char* t : m_kind.usedBy) {
        const QString table = QString::fromLatin1(t);
        if (!ds.Dialect().TableExists(ds, table))
            continue;
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(table, column), {code}) && !rs.IsEOF()) {
            used = true;
            break;
        }
    }
    TRACEERR_ON;
    return used;
}

// 0 stops the deletion and 1 lets it go on. The use is checked before the question, so the clerk
// is not asked about a card that has to stay.
int CZQPartnerFormView::ConfirmDeleteData()
{
    const QString code = CurrentKey().trimmed();
    if (code.isEmpty()) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("CANNOT_DELETE")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return 0;
    }
    if (IsUsed(code)) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("CANNOT_DELETE_USE")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return 0;
    }
    return ZQUi().MessageBox(this, ZQRes(QStringLiteral("WANT_DELETE_ITEM")), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION)
                   == IDNO
               ? 0
               : 1;
}

bool CZQPartnerFormView::OnDeleteData()
{
    const QString code = CurrentKey().trimmed();
    if (code.isEmpty())
        return false;
    // Checked again inside the unit: a document saved meanwhile keeps the card.
    if (IsUsed(code)) {
        FailSave(ZQRes(QStringLiteral("CANNOT_DELETE_USE")));
        return false;
    }
    if (DataSource().Execute(QStringLiteral("DELETE FROM %1 WHERE Code = ?").arg(MainTable()), {code}) < 0)
        return false;
    // The log entry is part of the result: unless exactly one is written, the deletion is reported
    // as failed.
    return AddUserLogBook(DataSource(), ZQRes(QString::fromLatin1(m_kind.deleteLogKey)), 0, LOGBOOK_DELETE, m_kind.formId,
                          QString(), code, 0)
           == 1;
}
