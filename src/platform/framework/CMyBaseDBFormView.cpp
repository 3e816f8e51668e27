#include "CMyBaseDBFormView.h"
#include "CBRunningEdit.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CZQSWinApp.h"
#include "ZQFrameworkHelpers.h"
#include "ZQDialect.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQTypedNumber.h"
#include "ZQUi.h"
#include "ZQUnitOfWorkRunner.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QGridLayout>

// --- status label ------------------------------------------------------------------------

CZQStatusLabel::CZQStatusLabel(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setMinimumWidth(48);
    restyle();
}

void CZQStatusLabel::SetStatusText(const QString& text)
{
    if (text != this->text())
        setText(text);
}

void CZQStatusLabel::SetTextColor(const QColor& c)
{
    m_text = c;
    restyle();
}

void CZQStatusLabel::SetBkColor(const QColor& c)
{
    m_bk = c;
    restyle();
}

void CZQStatusLabel::SetColors(const QColor& text, const QColor& bk)
{
    m_text = text;
    m_bk = bk;
    restyle();
}

// A style sheet is parsed and the label polished again whenever it is set:
// set only when the colours change (each save and new document shows the
// status again, mostly the same).
void CZQStatusLabel::restyle()
{
    const QString sheet = QStringLiteral("QLabel { color: %1; background-color: %2; font-weight: bold; border: 1px solid gray; }")
                              .arg(m_text.name(), m_bk.name());
    if (sheet != styleSheet())
        setStyleSheet(sheet);
}

// --- the form base ---------------------------------------------------------------------------


void CMyBaseDBFormView::SetMaxSaveAttempts(int n) { ZQSetUnitMaxAttempts(n); }

CMyBaseDBFormView::CMyBaseDBFormView(int templateId, QWidget* parent) : CBaseDBFormView(templateId, parent)
{
    bindRecordCommands();
}

void CMyBaseDBFormView::bindRecordCommands()
{
    const auto navigable = [this] { return ZQIsIdentifier(MainTable()) && ZQIsIdentifier(KeyField()); };
    BindRecordCommand(ZQRecCmd::New, [this] { OnRecNew(); }, [this] { return CanInsert(); });
    BindRecordCommand(ZQRecCmd::Save, [this] { RecSave(); }, [this] {
        if (m_running)
            return false;
        if (m_newRecord)
            return CanInsert();
        return CanEdit() && !m_loadedCancelled && (!m_loadedPosted || !m_canEdit.isEmpty()) && !m_loadedClosed
            && !RefusesStored(ZQRecCmd::Save);
    });
    BindRecordCommand(ZQRecCmd::Delete, [this] { RecDelete(); }, [this] {
        return !m_running && !m_newRecord && CanDelete() && !m_loadedCancelled && !m_loadedPosted && !m_loadedClosed
            && !RefusesStored(ZQRecCmd::Delete);
    });
    BindRecordCommand(ZQRecCmd::Find, [this] { OnRecFind(); },
                      [this, navigable] { return navigable() || !ConfigKey().isEmpty(); });
    BindRecordCommand(ZQRecCmd::Prev, [this] { OnRecPrev(); }, navigable);
    BindRecordCommand(ZQRecCmd::Next, [this] { OnRecNext(); }, navigable);
    // Printing needs a stored document and a printed form to put it on.
    BindRecordCommand(ZQRecCmd::Print, [this] { RecPrint(); }, [this] {
        return !m_newRecord && !m_running && (!PrintFormChoices().isEmpty() || !SlipFormFile().isEmpty());
    });
}

void CMyBaseDBFormView::SetLoadedState(bool cancelled, bool posted)
{
    m_loadedCancelled = cancelled;
    m_loadedPosted = posted;
    RecordStateChanged();
}

void CMyBaseDBFormView::SetLoadedConfirmed(bool confirmed)
{
    m_loadedConfirmed = confirmed;
    RecordStateChanged();
}

void CMyBaseDBFormView::SetConfirmedLocks(bool save, bool remove)
{
    m_confirmedLocksSave = save;
    m_confirmedLocksDelete = remove;
}

bool CMyBaseDBFormView::RefusesStored(ZQRecCmd cmd) const
{
    if (m_newRecord || !m_loadedConfirmed)
        return false;
    return cmd == ZQRecCmd::Save ? m_confirmedLocksSave : cmd == ZQRecCmd::Delete && m_confirmedLocksDelete;
}

QString CMyBaseDBFormView::RecordCommandRefusal(ZQRecCmd cmd) const
{
    if (m_running || m_newRecord || (cmd != ZQRecCmd::Save && cmd != ZQRecCmd::Delete))
        return QString();
    const bool save = cmd == ZQRecCmd::Save;
    const char* key = nullptr;
    if (m_loadedCancelled)
        key = save ? "NOT_SAVE_ISCANCEL" : "NOT_DELETE_ISCANCEL";
    else if (m_loadedPosted && (!save || m_canEdit.isEmpty()))
        key = save ? "CANNOT_SAVE_POSTGL" : "NOT_DELETE_POSTGL";
    else if (m_loadedClosed)
        key = "DOC_IN_CLOSED_PERIOD";
    else if (m_loadedConfirmed && CMyBaseDBFormView::RefusesStored(cmd))
        key = save ? "NOT_SAVE_ISCONFIRM" : "NOT_DELETE_ISCONFIRM";
    return key ? ZQRes(QString::fromLatin1(key)) : QString();
}

// A record was loaded, begun, saved or removed: what is on screen is what is
// stored (or a new record), and the commands' state follows.
void CMyBaseDBFormView::recordDone()
{
    WatchUserEdits(this);
    SetEdited(false);
    RecordStateChanged();
}

// A form never clears the application's job mark: only the job that took a token gives it back.
CMyBaseDBFormView::~CMyBaseDBFormView() = default;

void CMyBaseDBFormView::OnInitialUpdate()
{
    if (!ConfigKey().isEmpty() && !TransConfig().found)
        LoadTransactionConfig(ConfigKey());
    OnClearData();
    beginNew();
}

void CMyBaseDBFormView::closeEvent(QCloseEvent* e)
{
    // The question first: a form kept open has not been closed.
    if (!ConfirmDropChanges()) {
        e->ignore();
        return;
    }
    BeforeCloseForm();
    CBaseDBFormView::closeEvent(e);
}

void CMyBaseDBFormView::beginNew()
{
    m_newRecord = 1;
    m_currentKey.clear();
    m_currentRow.clear();
    m_loadedVersion = -1;
    m_loadedCancelled = m_loadedPosted = m_loadedConfirmed = m_loadedClosed = false;
    OnBeginNewRecord();
    OnNewRecordBegun();
    recordDone();
}

void CMyBaseDBFormView::FailSave(const QString& message)
{
    m_failed = true;
    if (!message.isEmpty())
        m_failMessage = message;
    DataSource().MarkUnitFailed();
}

// --- main rows -------------------------------------------------------------------------------

bool CMyBaseDBFormView::openMainRow(CQRowset& rs, const QString& where, const QVariantList& params, const QString& order)
{
    const QString table = MainTable();
    if (!ZQIsIdentifier(table) || !ZQIsIdentifier(KeyField()))
        return false;
    QStringList conds;
    if (!where.isEmpty())
        conds << where;
    if (!BaseFilter().trimmed().isEmpty())
        conds << QStringLiteral("(%1)").arg(BaseFilter().trimmed());
    QString sql = QStringLiteral("SELECT * FROM %1").arg(table);
    if (!conds.isEmpty())
        sql += QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order;
    sql += QStringLiteral(" LIMIT 1");
    rs.SetDataSource(&DataSource());
    return rs.Open(sql, params) && !rs.IsEOF();
}

namespace {
// The condition of a record key's values: equality, IS NULL for a NULL value.
void recordKeyEquals(const QStringList& key, const QVariantList& values, QStringList& conds, QVariantList& params)
{
    for (int i = 0; i < key.size(); ++i) {
        if (values.value(i).isNull()) {
            conds << key.at(i) + QStringLiteral(" IS NULL");
        } else {
            conds << key.at(i) + QStringLiteral(" = ?");
            params << values.at(i);
        }
    }
}

// The order of the records of one key-field value by the rest of the key,
// forward or backward. A NULL comes first on both engines, whose own orders
// of NULL differ; it is spelt out, which no index serves, because the records
// of one value are few (the books of one number).
QString recordKeyRestOrder(const QStringList& rest, bool forward)
{
    QStringList order;
    for (const QString& c : rest)
        order << c + (forward ? QStringLiteral(" NULLS FIRST") : QStringLiteral(" DESC NULLS LAST"));
    return order.join(QStringLiteral(", "));
}

// The condition of the records after (forward) or before the rest of a key's
// values in that order, its values added to params: for each column, beyond
// it, or equal to it and beyond on the next column.
QString recordKeyRestBeyond(const QStringList& rest, const QVariantList& values, bool forward, QVariantList& params)
{
    // after(c, v): c > v, any value after NULL; before(c, v): c < v or NULL, nothing before NULL.
    QString cond;
    QVariantList tail;
    for (int i = int(rest.size()) - 1; i >= 0; --i) {
        const QString& c = rest.at(i);
        const QVariant v = values.value(i);
        QString beyond, equal;
        QVariantList own;
        if (v.isNull()) {
            beyond = forward ? c + QStringLiteral(" IS NOT NULL") : QStringLiteral("1 = 0");
            equal = c + QStringLiteral(" IS NULL");
        } else {
            beyond = forward ? c + QStringLiteral(" > ?") : QStringLiteral("(%1 < ? OR %1 IS NULL)").arg(c);
            equal = c + QStringLiteral(" = ?");
            own << v;
        }
        QVariantList p = own;
        if (cond.isEmpty()) {
            cond = beyond;
        } else {
            cond = QStringLiteral("(%1 OR (%2 AND %3))").arg(beyond, equal, cond);
            p += own;
            p += tail;
        }
        tail = p;
    }
    params += tail;
    return cond;
}

// Where a column, named in any case (the key field also without its table),
// stands in the record key; -1 when it is no column of the key.
qsizetype recordKeyColumn(const QStringList& key, const QString& column)
{
    for (qsizetype i = 0; i < key.size(); ++i)
        if (key.at(i).compare(column, Qt::CaseInsensitive) == 0
            || (i == 0 && key.at(0).section(QLatin1Char('.'), -1).compare(column, Qt::CaseInsensitive) == 0))
            return i;
    return -1;
}
} // namespace

QStringList CMyBaseDBFormView::recordKey() const
{
    const QString k = KeyField();
    if (!ZQIsIdentifier(MainTable()) || !ZQIsIdentifier(k))
        return {k};
    CQDataSource& ds = const_cast<CMyBaseDBFormView*>(this)->DataSource();
    const QStringList rowKey = ds.IsConnect() ? ds.Dialect().RowKey(ds, MainTable()) : QStringList();
    if (rowKey.size() < 2 || !rowKey.contains(k, Qt::CaseInsensitive))
        return {k};
    QStringList out{k};
    for (const QString& c : rowKey)
        if (c.compare(k, Qt::CaseInsensitive) != 0)
            out << c;
    return out;
}

QVariantList CMyBaseDBFormView::recordKeyOf(const CQRowset& rs, const QStringList& key) const
{
    QVariantList out;
    for (const QString& c : key) {
        if (rs.FieldIndex(c) <= 0)
            return {};
        out << (rs.IsNull(c) ? QVariant() : rs.GetFieldValueEx(c));
    }
    return out;
}

QString CMyBaseDBFormView::currentRecordCondition(QVariantList& params) const
{
    const QStringList key = recordKey();
    QStringList conds;
    if (m_currentRow.size() == key.size()) {
        recordKeyEquals(key, m_currentRow, conds, params);
    } else {
        conds << KeyField() + QStringLiteral(" = ?");
        params << m_currentKey;
    }
    return conds.join(QStringLiteral(" AND "));
}

bool CMyBaseDBFormView::openRecord(CQRowset& rs, const QStringList& key, const QVariantList& values)
{
    if (values.size() != key.size() || key.isEmpty())
        return false;
    QStringList conds;
    QVariantList params;
    recordKeyEquals(key, values, conds, params);
    return openMainRow(rs, conds.join(QStringLiteral(" AND ")), params, QString());
}

void CMyBaseDBFormView::loadFrom(CQRowset& rs)
{
    OnClearData();
    const QString key = rs.GetFieldValue(KeyField());
    QVariantList row = recordKeyOf(rs, recordKey());
    // A row without the rest of the key (a find list's) is known by its key field.
    if (row.isEmpty() && rs.FieldIndex(KeyField()) > 0)
        row << rs.GetFieldValueEx(KeyField());
    const int version = rs.FieldIndex(QStringLiteral("RowVersion")) > 0 ? rs.GetFieldValueInt(QStringLiteral("RowVersion")) : -1;
    const auto flag = [&rs](const QString& column) { return rs.FieldIndex(column) > 0 && rs.GetFieldValueInt(column) != 0; };
    const bool cancelled = flag(QStringLiteral("IsCancel")), posted = flag(QStringLiteral("IsPostGL"));
    const bool confirmed = rs.FieldIndex(QStringLiteral("IsConfirm")) > 0 && rs.GetFieldValueInt(QStringLiteral("IsConfirm")) == 1;
    const bool closed = LoadedInClosedPeriod(rs);
    OnLoadData(rs);
    m_currentKey = key;
    m_currentRow = row;
    m_navRow = row;
    m_loadedVersion = version;
    m_newRecord = 0;
    m_loadedCancelled = cancelled;
    m_loadedPosted = posted;
    m_loadedConfirmed = confirmed;
    m_loadedClosed = closed;
    recordDone();
}

int CMyBaseDBFormView::LoadRecord(const QString& key) { return LoadRecordOf({{KeyField(), key}}); }

int CMyBaseDBFormView::LoadRecordOf(const QList<QPair<QString, QVariant>>& values)
{
    const QStringList key = recordKey();
    QStringList rest = key.mid(1), conds;
    QVariantList params;
    bool keyField = false;
    for (const auto& [column, value] : values) {
        const qsizetype at = recordKeyColumn(key, column);
        if (at < 0)
            return 0;
        keyField = keyField || at == 0;
        rest.removeAll(key.at(at));
        recordKeyEquals({key.at(at)}, {value}, conds, params);
    }
    // The records the values leave, in record-key order: a number kept in
    // several books, its first.
    CQRowset rs;
    if (!keyField || !openMainRow(rs, conds.join(QStringLiteral(" AND ")), params, recordKeyRestOrder(rest, true)))
        return 0;
    loadFrom(rs);
    return 1;
}

int CMyBaseDBFormView::ShowRecordOf(const QString& filter)
{
    // column = 'text' or column = number, joined by AND.
    static const QRegularExpression term(QStringLiteral("\\s*(?:[A-Za-z_][A-Za-z0-9_]*\\.)?([A-Za-z_][A-Za-z0-9_]*)\\s*=\\s*"
                                                        "(?:'((?:[^']|'')*)'|(-?[0-9]+))\\s*(?:(AND)\\s|$)"),
                                         QRegularExpression::CaseInsensitiveOption);
    QList<QPair<QString, QVariant>> values;
    for (qsizetype at = 0;;) {
        const QRegularExpressionMatch m = term.match(filter, at, QRegularExpression::NormalMatch,
                                                     QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch())
            return 0;
        const QVariant value = m.capturedLength(3) > 0 ? QVariant(m.captured(3).toLongLong())
                                                       : QVariant(m.captured(2).replace(QStringLiteral("''"), QStringLiteral("'")));
        values.append({m.captured(1), value});
        if (m.capturedLength(4) == 0)
            break;
        at = m.capturedEnd(0);
    }
    const QStringList key = recordKey();
    bool keyField = false;
    for (const auto& v : std::as_const(values)) {
        const qsizetype at = recordKeyColumn(key, v.first);
        if (at < 0)
            return 0;
        keyField = keyField || at == 0;
    }
    if (!keyField)
        return 0;
    // What is on screen is left only as the user says.
    if (!ConfirmDropChanges())
        return 0;
    return LoadRecordOf(values);
}

namespace {
const quint32 kParamCommand = 33615;
// The record a parameter text "@Key='value'" names, as a condition; empty when it names none.
QString paramRecord()
{
    const QString text = ZQApp().ParamString.trimmed();
    return text.startsWith(QLatin1Char('@')) ? text.mid(1) : QString();
}
} // namespace

bool CMyBaseDBFormView::HandlesViewCommand(quint32 id) const { return id == kParamCommand && !paramRecord().isEmpty(); }

bool CMyBaseDBFormView::RunViewCommand(quint32 id)
{
    if (id != kParamCommand)
        return false;
    const QString filter = paramRecord();
    if (filter.isEmpty())
        return false;
    ZQApp().ParamString.clear();
    return ShowRecordOf(filter) != 0;
}

// --- navigation ------------------------------------------------------------------------------

void CMyBaseDBFormView::OnRecNew()
{
    // What the status line said of the record left ("saved") is not said of the next.
    ZQApp().ForgetWindowStatusText();
    if (!CanInsert()) {
        ShowNoRight();
        return;
    }
    reloadNumbering();
    OnClearPrimary();
    OnClearData();
    beginNew();
    m_navRow.clear();
}

// The transaction settings may have changed since the form opened: a new
// document is numbered by them as they are now. The number fields that took
// the form's format take the new one.
void CMyBaseDBFormView::reloadNumbering()
{
    if (ConfigKey().isEmpty() || !TransConfig().found)
        return;
    const QString format = TransConfig().docFormat;
    const QStringList groups = ZQTransConfig::Codes(TransConfig().docGroups);
    LoadTransactionConfig(ConfigKey());
    const QStringList now = ZQTransConfig::Codes(TransConfig().docGroups);
    if (format.isEmpty() || (TransConfig().docFormat == format && now == groups))
        return;
    for (CBRunningEdit* e : findChildren<CBRunningEdit*>())
        if (e->Format() == format && !e->KeyColumn().isEmpty())
            e->SetFormat(TransConfig().docFormat, e->DocGroups() == groups ? now : e->DocGroups());
}

// Previous and next go from the record on screen; after a record was saved
// or deleted (the form then empty), from that record; from a new record, to
// the first or the last. They go in the order of the key field, and where the
// table tells its records apart by more than the key field (one voucher
// number in several books), through the records of one key-field value in
// the order of the rest of the key before the next value: no record of a
// shared number is skipped or shown twice.
void CMyBaseDBFormView::OnRecNext() { step(true); }

void CMyBaseDBFormView::OnRecPrev() { step(false); }

void CMyBaseDBFormView::step(bool forward)
{
    ZQApp().ForgetWindowStatusText();
    const QStringList key = recordKey();
    const QString k = key.constFirst();
    const QStringList rest = key.mid(1);
    QVariantList from = m_newRecord ? m_navRow : m_currentRow;
    if (from.size() > key.size())
        from.clear();
    CQRowset rs;
    // The next record of the same key-field value.
    if (!rest.isEmpty() && from.size() == key.size() && !from.constFirst().isNull()) {
        QVariantList params{from.constFirst()};
        const QString beyond = recordKeyRestBeyond(rest, from.mid(1), forward, params);
        if (openMainRow(rs, k + QStringLiteral(" = ? AND ") + beyond, params, recordKeyRestOrder(rest, forward))) {
            loadFrom(rs);
            return;
        }
    }
    // Else the next key-field value (the first or last when none is given),
    // by the key field's own index, and its first record in record-key order.
    const QString order = forward ? k : k + QStringLiteral(" DESC");
    const bool found = from.isEmpty() ? openMainRow(rs, QString(), {}, order)
                                      : openMainRow(rs, k + (forward ? QStringLiteral(" > ?") : QStringLiteral(" < ?")),
                                                    {from.constFirst()}, order);
    if (!found)
        return;
    if (!rest.isEmpty()) {
        const QVariant value = rs.GetFieldValueEx(k);
        CQRowset first;
        if (!value.isNull()
            && openMainRow(first, k + QStringLiteral(" = ?"), {value}, recordKeyRestOrder(rest, forward))) {
            loadFrom(first);
            return;
        }
    }
    loadFrom(rs);
}

void CMyBaseDBFormView::OnRecFind()
{
    ZQApp().ForgetWindowStatusText();
    CQRowset rs;
    if (!OnRecFind2(rs))
        return;
    // Where the key field alone does not tell the table's rows apart (a
    // voucher's number is kept once per book and source), the row chosen is
    // read again by the table's whole key, not by the first row of its number.
    const QStringList key = recordKey();
    const QVariantList values = key.size() > 1 ? recordKeyOf(rs, key) : QVariantList();
    if (!values.isEmpty()) {
        CQRowset row;
        if (openRecord(row, key, values))
            loadFrom(row);
        return;
    }
    if (rs.FieldIndex(KeyField()) > 0 && LoadRecord(rs.GetFieldValue(KeyField())))
        return;
    if (!rs.IsEOF())
        loadFrom(rs);
}

// --- units of work -----------------------------------------------------------------------------

bool CMyBaseDBFormView::runUnit(Work work, const std::function<bool()>& body)
{
    static const char* const failKeys[] = {"SAVE_NOT_COMPLETE", "DELETE_NOT_COMPLETE", "CANCEL_NOT_COMPLETE"};
    CQDataSource& ds = DataSource();
    m_attempts = 0;
    m_failMessage.clear();
    if (m_running)
        return false;
    if (!ds.IsConnect()) {
        ZQUi().MessageBox(this, ZQApp().GetMyRes(QStringLiteral("DB_NOT_CONNECTED")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return false;
    }
    m_running = true;
    const bool ok = ZQRunUnitOfWork(
        ds,
        [&]() {
            m_failed = false;
            m_failMessage.clear();
            return body() && !m_failed;
        },
        [this](int attempt) { OnSaveRetry(attempt); }, &m_attempts);
    m_running = false;
    if (!ok) {
        const QString msg = m_failMessage.isEmpty() ? ZQApp().GetMyRes(QString::fromLatin1(failKeys[int(work)]))
                                                    : m_failMessage;
        ZQUi().MessageBox(this, msg, ZQUiCaption(), MB_OK | MB_ICONSTOP);
    }
    return ok;
}

namespace {
// Every number of the form's fields and lines, typed or worked out from what
// was typed (a line's amount, a total), must be one the books keep exactly,
// and none below zero where its field takes none: the first that is not is
// told, with its field (and line), and the cursor put on it. Code may write a
// cell or field that no clerk could type, so this is checked at every save.
// largeOnly: only the numbers past the largest the books keep.
bool typedNumbersRefused(QWidget* form, bool largeOnly = false)
{
    for (CBInputListWnd* grid : form->findChildren<CBInputListWnd*>()) {
        for (int col = 0; col < grid->GetColumnCount(); ++col) {
            if (!(grid->GetColStyle(col) & GRID_NUMBER_FLAG))
                continue;
            for (int row = 0; row < grid->GetRecordCount(); ++row) {
                const QString text = grid->GetData(col, row);
                const ZQTypedNumber n = ZQReadTypedNumber(text, -1, !grid->IsColumnNoNegative(col));
                // A text no number at all was put there by the form itself (a mark, a
                // word), never typed: the cell's editor refuses that from the clerk.
                if (n.ok() || n.refusal == ZQNumberRefusal::NotNumber || (largeOnly && n.refusal != ZQNumberRefusal::TooLarge))
                    continue;
                grid->Select(col, row);
                grid->setFocus(Qt::OtherFocusReason);
                ZQUi().MessageBox(form,
                                  QStringLiteral("%1 %2: %3")
                                      .arg(ZQRes(QStringLiteral("LIST_AT")))
                                      .arg(row + 1)
                                      .arg(ZQNumberRefusalText(n.refusal, grid->GetColumnCaption(col), text)),
                                  ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
                return true;
            }
        }
    }
    for (CBMergeEdit* field : form->findChildren<CBMergeEdit*>()) {
        if (field->FieldKind() != CBMergeEdit::Number)
            continue;
        const ZQTypedNumber n = ZQReadTypedNumber(field->GetData(), -1, !field->IsNoNegative());
        if (n.ok() || n.refusal == ZQNumberRefusal::NotNumber || (largeOnly && n.refusal != ZQNumberRefusal::TooLarge))
            continue;
        ZQUi().MessageBox(form, ZQNumberRefusalText(n.refusal, ZQFieldName(field), field->GetData()), ZQUiCaption(),
                          MB_OK | MB_ICONEXCLAMATION);
        if (field->isEnabled() && field->isVisible())
            field->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}
} // namespace

void CMyBaseDBFormView::OnCodeFieldLeft(CBRunningEdit* field)
{
    if (!m_newRecord || !field || field->KeyColumn().isEmpty())
        return;
    const QString code = field->GetData().trimmed();
    if (code.isEmpty() || !field->IsDuplicate())
        return;
    KeepCodeAsBegun(field);
    SetStatusBarText(ZQRes(QStringLiteral("CODE_STORED_FIND")).arg(code));
}

int CMyBaseDBFormView::RecSave()
{
    if (m_running)
        return 0;
    if (m_newRecord ? !CanInsert() : !CanEdit()) {
        ShowNoRight();
        return 0;
    }
    // The company's settings the checks, the save, its posting and the new
    // document after it ask for, read once.
    const ZQCompanySettingsRead settings(DataSource());
    // Text no field takes and numbers past the largest first, with the field
    // and the limit named (an amount past the largest would otherwise reach
    // the form's own checks as totals that do not add up); then the form's
    // own checks (they give the messages its document knows); what they let
    // through must still be numbers the books keep.
    if (RefuseUnfitText() || typedNumbersRefused(this, true))
        return 0;
    OnSaveChecks(true);
    const int confirmed = ConfirmSaveData();
    OnSaveChecks(false);
    if (!confirmed || typedNumbersRefused(this))
        return 0;
    const QVariantList saved = m_newRecord ? QVariantList() : m_currentRow;
    if (!SaveDocument())
        return 0;
    // The clerk sees that the document is kept.
    SetStatusBarText(SavedStatusText());
    if (!saved.isEmpty())
        m_navRow = saved;
    if (m_clearAfterSave) {
        OnClearData();
        beginNew();
    } else {
        recordDone();
    }
    return 1;
}

QString CMyBaseDBFormView::SavedStatusText() const { return ZQRes(QStringLiteral("SAVE_COMPLETE")); }

int CMyBaseDBFormView::SaveDocument()
{
    if (!runUnit(Work::Save, [this]() { return OnSaveData(); }))
        return 0;
    m_postingResult = Posting_GL();
    return 1;
}

int CMyBaseDBFormView::DeleteDocument()
{
    if (!runUnit(Work::Delete, [this]() { return OnDeleteData(); })) {
        // The form may have emptied its fields; show again what is stored.
        const QStringList key = recordKey();
        CQRowset rs;
        if (m_currentRow.size() == key.size()) {
            if (openRecord(rs, key, m_currentRow))
                loadFrom(rs);
        } else if (!m_currentKey.isEmpty()) {
            LoadRecord(m_currentKey);
        }
        return 0;
    }
    return 1;
}

int CMyBaseDBFormView::RecDelete()
{
    if (m_running || m_newRecord)
        return 0;
    if (!CanDelete()) {
        ShowNoRight();
        return 0;
    }
    if (!ConfirmDeleteData())
        return 0;
    const QVariantList deleted = m_currentRow;
    if (!DeleteDocument())
        return 0;
    m_navRow = deleted;
    OnClearData();
    beginNew();
    return 1;
}

int CMyBaseDBFormView::RecCancel(const QString& docNo, const std::function<bool()>& stamp)
{
    if (m_running)
        return 0;
    const bool ok = runUnit(Work::Cancel, [&]() { return (!stamp || stamp()) && OnCancelDocument(docNo); });
    if (!ok)
        return 0;
    OnClearData();
    m_newRecord = 1;
    m_currentKey.clear();
    m_currentRow.clear();
    m_loadedVersion = -1;
    m_loadedCancelled = m_loadedPosted = m_loadedClosed = false;
    recordDone();
    return 1;
}

// --- posted documents, recurring documents, editable fields -------------------------------------

int CMyBaseDBFormView::IsPostGL(int showMessage)
{
    if (m_newRecord)
        return 0;
    CQDataSource& ds = DataSource();
    const QString table = MainTable();
    if (!ZQIsIdentifier(table) || !ZQIsIdentifier(KeyField()))
        return 0;
    TRACEERR_OFF;
    int posted = 0;
    if (ds.Dialect().ColumnExists(ds, table, QStringLiteral("IsPostGL"))) {
        CQRowset rs(ds);
        QVariantList params;
        const QString where = currentRecordCondition(params);
        if (rs.Open(QStringLiteral("SELECT IsPostGL FROM %1 WHERE %2").arg(table, where), params) && !rs.IsEOF())
            posted = rs.GetFieldValueInt(1) != 0 ? 1 : 0;
    }
    TRACEERR_ON;
    if (posted && showMessage)
        ZQUi().MessageBox(this, ZQApp().GetMyRes(QStringLiteral("DOC_POSTED_GL")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
    return posted;
}

void CMyBaseDBFormView::PleaseUpdateRecurName(const QString& name)
{
    const QString table = MainTable();
    if (m_newRecord || !ZQIsIdentifier(table) || !ZQIsIdentifier(KeyField()))
        return;
    QVariantList params{name};
    const QString where = currentRecordCondition(params);
    runUnit(Work::Save, [&]() {
        return DataSource().Execute(QStringLiteral("UPDATE %1 SET RecurName = ? WHERE %2").arg(table, where), params) >= 1;
    });
}

int CMyBaseDBFormView::BaseRecur(int)
{
    if (!m_newRecord) {
        QString name;
        if (!ZQUi().GetText(this, ZQUiCaption(), ZQApp().GetMyRes(QStringLiteral("RECUR_NAME")), name)
            || name.trimmed().isEmpty())
            return 0;
        PleaseUpdateRecurName(name.trimmed());
        return 1;
    }
    CQRowset found;
    if (!OnRecFind2(found, QStringLiteral("COALESCE(RecurName, '') <> ''")))
        return 0;
    // The pattern chosen, by its whole key (its number may be kept in several books).
    const QStringList key = recordKey();
    const QVariantList values = recordKeyOf(found, key);
    CQRowset rs;
    if (values.isEmpty() ? !openMainRow(rs, KeyField() + QStringLiteral(" = ?"), {found.GetFieldValue(KeyField())},
                                        recordKeyRestOrder(key.mid(1), true))
                         : !openRecord(rs, key, values))
        return 0;
    OnClearData();
    m_recall = true;
    OnLoadData(rs);
    m_recall = false;
    m_newRecord = 1;
    m_currentKey.clear();
    m_loadedVersion = -1;
    m_loadedCancelled = m_loadedPosted = m_loadedConfirmed = m_loadedClosed = false;
    OnNewRecordBegun();
    // A new document made from the pattern is not yet stored.
    WatchUserEdits(this);
    SetEdited(true);
    RecordStateChanged();
    return 1;
}

void CMyBaseDBFormView::AddCanEditField(const QString& field, const QString& caption, int kind)
{
    m_canEdit.push_back({field, caption, kind});
}

bool CMyBaseDBFormView::IsCanEditField(const QString& field) const
{
    for (const ZQCanEditField& f : m_canEdit)
        if (f.field.compare(field, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

CZQStatusLabel* CMyBaseDBFormView::DocStatusLabel()
{
    if (!m_status)
        m_status = new CZQStatusLabel(this);
    return m_status;
}

namespace {
bool layoutHolds(QLayout* layout, QWidget* w)
{
    if (!layout)
        return false;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w || layoutHolds(item->layout(), w))
            return true;
    }
    return false;
}
} // namespace

void CMyBaseDBFormView::PlaceDocStatusLabel()
{
    CZQStatusLabel* l = DocStatusLabel();
    // A form that placed the label itself keeps it where it stands.
    if (l->parentWidget() != this || layoutHolds(layout(), l))
        return;
    // Otherwise it takes a place of its own at the top right of the form, so
    // that it covers no field: a column of its own beside the first row of a
    // grid, or a line above the rest.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(l, 0, grid->columnCount(), Qt::AlignRight | Qt::AlignTop);
    else if (auto* box = qobject_cast<QBoxLayout*>(layout()))
        box->insertWidget(0, l, 0, box->direction() == QBoxLayout::TopToBottom ? Qt::AlignRight : Qt::Alignment());
}

void CMyBaseDBFormView::SetDocStatus(const QString& text, const QColor& textColor, const QColor& bkColor)
{
    PlaceDocStatusLabel();
    CZQStatusLabel* l = DocStatusLabel();
    l->SetStatusText(text);
    l->SetColors(textColor, bkColor);
    l->show();
}

int ZQOwnerVariable(const QString& name, const QString& docNo, QString& value)
{
    value.clear();
    const QString n = name.trimmed().toUpper();
    CZQSWinApp& app = ZQApp();
    if (n == QLatin1String("#COMPANYNAME")) {
        CQDataSource& ds = app.CompanyDataSource();
        if (ds.IsConnect()) {
            TRACEERR_OFF;
            CQRowset rs(ds);
            if (rs.Open(QStringLiteral("SELECT CompanyName FROM ZQConfigurations")) && !rs.IsEOF())
                value = rs.GetFieldValue(QStringLiteral("CompanyName")).trimmed();
            TRACEERR_ON;
        }
        return 1;
    }
    if (n == QLatin1String("#USERCODE")) {
        value = app.UserCode;
        return 1;
    }
    if (n == QLatin1String("#USERNAME")) {
        value = app.UserName;
        return 1;
    }
    if (n == QLatin1String("#TODAY")) {
        const QDate d = QDate::currentDate();
        value = QStringLiteral("%1/%2/%3")
                    .arg(d.day(), 2, 10, QLatin1Char('0'))
                    .arg(d.month(), 2, 10, QLatin1Char('0'))
                    .arg(d.year() + (app.IsChristianYear ? 0 : 543));
        return 1;
    }
    if (n == QLatin1String("#NOWTIME")) {
        value = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
        return 1;
    }
    if (n == QLatin1String("#DOCNO")) {
        value = docNo;
        return 1;
    }
    return 0;
}

int CMyBaseDBFormView::GetOwnerVariableData(const QString& name, QString& value)
{
    return ZQOwnerVariable(name, m_printingKey.isEmpty() ? CurrentKey() : m_printingKey, value);
}
