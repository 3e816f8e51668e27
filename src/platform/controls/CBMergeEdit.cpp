/*
 * Builds one composite input widget whose look and reading rules depend on the kind that an
 * Initial... call picks. Setup makes the inner widgets a kind needs the first time it is asked
 * for, and hides those another kind left. User actions flow from the inner widgets through Notify
 * to the signal and then to the owner's handler; values set by the program take other paths and
 * are not reported. The event filter marks the start of an edit when focus arrives and, when it
 * leaves, reads, checks and reports the text. The change flag, the last good text and the list
 * entries are shared by these paths.
 */
#include "CBMergeEdit.h"

#include "CBComboPopup.h"
#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQTypedNumber.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

// The list of a field, which tells its field before it opens.
class ZQFieldCombo : public QComboBox {
public:
    explicit ZQFieldCombo(QWidget* parent) : QComboBox(parent) {}
    std::function<void()> beforePopup;
    void showPopup() override
    {
        // The callback runs owner code, which may destroy the field and this list with it; the
        // guard then keeps the base call off a dead object.
        QPointer<ZQFieldCombo> self(this);
        if (beforePopup)
            beforePopup();
        if (self)
            QComboBox::showPopup();
    }
};

namespace {
ZQLinkNameRule& linkNameRule()
{
    // Built on first use, so a rule may be handed in at any point of start-up. Until then it is
    // empty, and ShowName tests for that.
    static ZQLinkNameRule rule;
    return rule;
}
} // namespace

// One rule serves all link fields of the process. An empty function goes back to showing the plain
// name column.
void ZQSetLinkNameRule(ZQLinkNameRule rule) { linkNameRule() = std::move(rule); }

// The field starts as plain text with just the line edit; the other widgets wait for Setup.
CBMergeEdit::CBMergeEdit(QWidget* parent, int id) : QWidget(parent), m_id(id)
{
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(2);
    m_edit = new QLineEdit(this);
    lay->addWidget(m_edit, 1);
    m_edit->installEventFilter(this);
    ZQTellWhenTooLong(m_edit);
    // Focus given to the field lands in the line edit. Setup moves the proxy to the list once
    // there is one.
    setFocusProxy(m_edit);
    // textEdited fires for the user's typing and not for setText, so filling the field from code
    // neither marks it changed nor notifies the owner.
    connect(m_edit, &QLineEdit::textEdited, this, [this] {
        m_changed = true;
        Notify(FN_CHANGE);
    });
}

CBMergeEdit::~CBMergeEdit()
{
    // Nothing is reported while the field goes away.
    m_handler = nullptr;
    // The inner widgets are deleted by the QWidget base destructor, after this class's members are
    // gone, so their events must stop coming here first.
    m_edit->removeEventFilter(this);
    if (m_combo)
        m_combo->removeEventFilter(this);
    blockSignals(true);
}

QComboBox* CBMergeEdit::comboBox() const { return m_combo; }

// The signal goes first, then the handler, which is called even if a slot has already taken the
// notification. The result is true when a slot called SetNotifyHandled or the handler returned
// true.
bool CBMergeEdit::Notify(int code)
{
    QPointer<CBMergeEdit> self(this);
    // Reset for each notification, so that an earlier answer does not count for this one.
    m_handled = false;
    emit notify(code);
    // A slot may have destroyed the field. No member may be touched then, and true tells the
    // caller to do nothing more of its own.
    if (!self)
        return true;
    if (m_handler && m_handler(this, code))
        m_handled = true;
    return m_handled;
}

// Callers store their settings first, because the widths and the name label worked out here depend
// on the decimals, the flag and the name field.
void CBMergeEdit::Setup(Kind kind)
{
    m_kind = kind;
    auto* lay = static_cast<QHBoxLayout*>(layout());
    const bool list = kind == ComboTable || kind == Combo;
    if (list && !m_combo) {
        m_combo = new ZQFieldCombo(this);
        m_combo->setEditable(false);
        // Wide enough for its longest entry, also for entries filled after it was first shown.
        m_combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        m_combo->installEventFilter(this);
        // The owner hears of the opening before the rows are read, so a filter it sets in answer
        // shapes the list about to show. A fixed list has no statement to read again.
        m_combo->beforePopup = [this] {
            QPointer<CBMergeEdit> self(this);
            Notify(FN_DROPDOWN);
            if (self && m_kind == ComboTable)
                ReloadList();
        };
        // activated comes from the user's choice, not from setCurrentIndex, and comes also when
        // the same row is chosen again. Comparing with the last row drops that repeat unless every
        // choice is wanted.
        connect(m_combo, qOverload<int>(&QComboBox::activated), this, [this](int index) {
            if (index == m_lastIndex && !m_everyChoice)
                return;
            m_lastIndex = index;
            m_changed = true;
            Notify(FN_SELCHANGE);
        });
        lay->insertWidget(0, m_combo, 1);
        setFocusProxy(m_combo);
        // Made after the form's other fields, the list takes the field's own
        // place in the Tab order, not the last.
        QWidget::setTabOrder(m_edit, m_combo);
    }
    m_edit->setVisible(!list);
    if (m_combo)
        m_combo->setVisible(list);
    const bool wantButton = kind == Date || kind == Link;
    if (wantButton && !m_button) {
        m_button = new QToolButton(this);
        // Clicking the button leaves the focus in the line edit, so the click by itself does not
        // set off the checks made on leaving.
        m_button->setFocusPolicy(Qt::NoFocus);
        lay->addWidget(m_button);
        connect(m_button, &QToolButton::clicked, this, [this] { PressButton(); });
    }
    if (m_button) {
        m_button->setVisible(wantButton);
        m_button->setText(kind == Date ? QStringLiteral("▾") : QStringLiteral("…"));
    }
    // Without a name field there is no label, and ShowName then returns before it queries
    // anything.
    if (kind == Link && !m_nameField.isEmpty() && !m_name) {
        m_name = new QLabel(this);
        m_name->setMinimumWidth(120);
        // The name takes the room there is and asks for none: a long name
        // shown once a code is typed does not squeeze the other fields of
        // the form (it reads whole in its tip).
        m_name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        lay->addWidget(m_name, 1);
    }
    // The name beside it takes the spare width; the code keeps room for a
    // code of ten characters, so that what the user types stays in view. A
    // date keeps room for the whole of the widest date.
    if (kind == Link)
        SetCodeRoom(10);
    else if (kind == Date)
        m_edit->setMinimumWidth(m_edit->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")) + 12);
    else if (kind == Number)
        m_edit->setMinimumWidth(m_edit->fontMetrics().horizontalAdvance(LongestNumber()) + 14);
    m_edit->setAlignment(kind == Number ? Qt::AlignRight : Qt::AlignLeft);
}

void CBMergeEdit::InitialDate(int, int mode)
{
    m_dateMode = mode;
    Setup(Date);
    m_edit->setPlaceholderText(ZQRes(QStringLiteral("CTL_DATE_SHAPE")));
    m_edit->setMaxLength(10);
    // Mode is tested as a bit, so 8 may be combined with others. This follows Setup because
    // SetData goes by the kind; it also makes today the last good value.
    if (mode & 8)
        SetData(XTodayShown());
}

void CBMergeEdit::InitialNumber(int, int decimals, int flag)
{
    m_decimals = decimals;
    m_numberFlag = flag;
    Setup(Number);
}

// Flag 1 with two decimals gives "99,999,999.99"; flag 0 with none gives "99999999". Setup
// measures this text for the minimum width.
QString CBMergeEdit::LongestNumber() const
{
    QString longest = m_numberFlag == 1 ? QStringLiteral("99,999,999") : QStringLiteral("99999999");
    if (m_decimals > 0)
        longest += QLatin1Char('.') + QString(m_decimals, u'9');
    return longest;
}

// A refused name becomes empty. An empty table or code field turns off both the name look-up and
// the field's own list, while the button still sends FN_LOOKUP.
void CBMergeEdit::InitialLink(int, CQDataSource* ds, const QString& table, const QString& codeField,
                              const QString& nameField)
{
    m_ds = ds;
    // Names that are not plain SQL names are not used in statements.
    m_table = ZQIsIdentifier(table) ? table : QString();
    m_codeField = ZQIsIdentifier(codeField) ? codeField : QString();
    m_nameField = ZQIsIdentifier(nameField) ? nameField : QString();
    Setup(Link);
}

// Setup sets ten digits for a link field, so another size has to be asked for after InitialLink.
void CBMergeEdit::SetCodeRoom(int digits)
{
    m_edit->setMinimumWidth(m_edit->fontMetrics().horizontalAdvance(QString(digits, u'0')) + 12);
}

// If either name is refused or empty, the existence check on leaving is skipped.
void CBMergeEdit::SetLinkCheck(const QString& table, const QString& field)
{
    m_checkTable = ZQIsIdentifier(table) ? table : QString();
    m_checkField = ZQIsIdentifier(field) ? field : QString();
}

void CBMergeEdit::InitialComboTable(int, CQDataSource* ds, const QString& statement, const QString& spec)
{
    m_ds = ds;
    m_statement = statement;
    m_spec = spec;
    m_fixed = false;
    Setup(ComboTable);
    ReloadList();
}

// The position serves as the code: texts "A" and "B" get codes "0" and "1". FillCombo with an
// empty code leaves nothing chosen, so the first entry is picked afterwards; with no texts the
// list stays without a choice.
void CBMergeEdit::InitialCombo(int, const QStringList& texts, const QString& spec, int)
{
    m_spec = spec;
    m_fixed = true;
    m_entries.clear();
    for (int i = 0; i < texts.size(); ++i) {
        ZQComboEntry e;
        e.code = QString::number(i);
        e.display = texts.at(i);
        e.columns << texts.at(i);
        m_entries.push_back(e);
    }
    m_loaded = true;
    Setup(Combo);
    FillCombo(QString());
    SetComboData(0);
}

// A statement's list gets a blank row in front, so entry 0 sits in row 1; in a fixed list entry
// and row agree. A code no longer present falls back to the blank row, or to no row in a fixed
// list.
void CBMergeEdit::FillCombo(const QString& keep)
{
    m_combo->clear();
    if (!m_fixed)
        m_combo->addItem(QString()); // no choice
    for (const ZQComboEntry& e : m_entries)
        m_combo->addItem(e.display, e.code);
    const int i = FindCode(keep);
    m_combo->setCurrentIndex(i >= 0 ? i : (m_fixed ? -1 : 0));
    // Rows may have moved, so the row the next user choice is compared with is taken anew.
    m_lastIndex = m_combo->currentIndex();
}

void CBMergeEdit::ReloadList()
{
    if (m_kind != ComboTable)
        return;
    CQDataSource* ds = m_ds ? m_ds : ZQCompanyDataSource();
    // The chosen code is read before the entries are cleared, because GetComboIndex and
    // GetComboData look it up in them. Without a connection the list ends up with its blank row
    // alone.
    const QString keep = GetComboData();
    m_entries.clear();
    if (ds && ds->IsConnect())
        m_entries = ZQLoadComboEntries(*ds, m_statement, m_filter, m_spec);
    m_loaded = true;
    FillCombo(keep);
}

// For a link field ReloadList returns at once; the condition is kept and applied when OpenOwnList
// reads the table.
void CBMergeEdit::SetComboFilter(const QString& condition)
{
    m_filter = condition;
    ReloadList();
}

// Returns a row of the combo box, blank row included, not a position in the entries. The wanted
// code is trimmed and case is ignored, so " ab " finds "AB"; an empty code finds nothing.
int CBMergeEdit::FindCode(const QString& code) const
{
    if (!m_combo || code.isEmpty())
        return -1;
    for (int i = 0; i < m_combo->count(); ++i)
        if (m_combo->itemData(i).toString().compare(code.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int CBMergeEdit::GetComboCount() const { return int(m_entries.size()); }

int CBMergeEdit::GetComboIndex() const
{
    if (!m_combo || m_combo->currentIndex() < 0)
        return -1;
    // Takes the blank row out of the count: row 3 of a statement's list is entry 2, and row 0
    // gives -1, meaning no choice.
    const int i = m_combo->currentIndex() - (m_fixed ? 0 : 1);
    return i >= 0 && i < int(m_entries.size()) ? i : -1;
}

QString CBMergeEdit::GetComboData(int column) const
{
    const int i = GetComboIndex();
    if (i < 0)
        return QString();
    const ZQComboEntry& e = m_entries[size_t(i)];
    // A column beyond those the entry has gives an empty string.
    return column <= 0 ? e.code : e.columns.value(column);
}

// Takes a position in the entries, not a code. One out of range, such as -1, clears the choice.
void CBMergeEdit::SetComboData(int index)
{
    if (!m_combo)
        return;
    if (index < 0 || index >= int(m_entries.size()))
        m_combo->setCurrentIndex(m_fixed ? -1 : 0);
    else
        m_combo->setCurrentIndex(index + (m_fixed ? 0 : 1));
    m_lastIndex = m_combo->currentIndex();
}

void CBMergeEdit::SetComboData(const QString& code)
{
    if (!m_combo)
        return;
    if (!m_loaded)
        ReloadList();
    int i = FindCode(code);
    if (i < 0 && m_fixed) {
        // A fixed list also takes an entry's text.
        i = m_combo->findText(code, Qt::MatchFixedString);
    }
    // The row found already counts the blank one, so no offset is added here, unlike in the
    // overload that takes a position.
    m_combo->setCurrentIndex(i >= 0 ? i : (m_fixed ? -1 : 0));
    m_lastIndex = m_combo->currentIndex();
}

// For a list this is the text shown, while SetData looks for a code; GetComboData gives the code.
QString CBMergeEdit::GetData() const
{
    if (m_kind == Combo || m_kind == ComboTable)
        return m_combo->currentText();
    return m_edit->text();
}

double CBMergeEdit::GetDouble() const
{
    // A list is valued by the code of its chosen entry, not by the text it shows.
    if (m_kind == Combo || m_kind == ComboTable)
        return MoneyValue(GetComboData(), -1);
    return MoneyValue(m_edit->text(), m_kind == Number ? m_decimals : -1);
}

QDate CBMergeEdit::GetDate() const { return XParseDate(m_edit->text()); }

QString CBMergeEdit::GetLinkName() const { return m_name ? m_name->text() : QString(); }

// Text the program sets is normalized silently: a number or date that cannot be read is replaced
// by the last good value with no message. The change flag stays as it was.
void CBMergeEdit::SetData(const QString& text, int)
{
    if (m_kind == Combo || m_kind == ComboTable) {
        SetComboData(text);
        return;
    }
    m_edit->setText(text);
    Normalize();
    if (m_kind == Link)
        ShowName();
}

// The value is turned into text and takes the same path as any other text. In a list, 3.0 becomes
// "3" and chooses the entry with that code.
void CBMergeEdit::SetData(double value, int flag)
{
    if (m_kind == Number)
        SetData(m_numberFlag ? MoneyType(value, m_decimals) : QString::number(ZQRound(value, m_decimals), 'f', m_decimals), flag);
    else
        SetData(QString::number(value), flag);
}

// The text is already in the shown form, so Normalize is bypassed and the last good value is set
// here. An invalid date empties the field; 30 January with 3 days gives 2 February.
void CBMergeEdit::SetDate(const QDate& date, int days, int)
{
    m_edit->setText(date.isValid() ? XDateShow(date.addDays(days)) : QString());
    m_lastGood = m_edit->text();
}

void CBMergeEdit::SetDate(const QString& date, int days, int flag) { SetDate(XParseDate(date), days, flag); }

void CBMergeEdit::ClearData()
{
    m_changed = false;
    if (m_kind == Combo || m_kind == ComboTable) {
        // A fixed list returns to its first entry, a statement's list to its blank row.
        SetComboData(m_fixed ? 0 : -1);
        return;
    }
    m_edit->clear();
    // Forgotten too, or a later refused entry would bring back the value just cleared.
    m_lastGood.clear();
    if (m_name)
        m_name->clear();
    if (m_kind == Date && (m_dateMode & 8))
        SetData(XTodayShown());
}

// Works on the widgets that exist now, so it belongs after the Initial... call. A combo box has no
// read-only state and is disabled instead; the disabled button also makes PressButton do nothing.
void CBMergeEdit::SetReadOnly(bool readOnly)
{
    m_edit->setReadOnly(readOnly);
    if (m_combo)
        m_combo->setEnabled(!readOnly);
    if (m_button)
        m_button->setEnabled(!readOnly);
}

// A number or date is shown in its standard form; one that cannot be read
// gives way to the last good value.
namespace {
// The cursor back in the field, once the focus change under way is over.
void backToField(QLineEdit* edit)
{
    // Setting the focus within the focus-out event would be overtaken by the change in progress,
    // so it waits for the event loop. With the edit as context, the call is dropped if the edit is
    // deleted first.
    QTimer::singleShot(0, edit, [edit] {
        if (edit->isVisible() && edit->isEnabled())
            edit->setFocus(Qt::OtherFocusReason);
    });
}

} // namespace

// Returns false when the text was refused. Text and link fields are checked for what the user
// typed and keep the refused text; numbers and dates are rewritten, so with flag 0 and two
// decimals a value of 1234.5 shows as 1234.50. Lists pass unchanged.
bool CBMergeEdit::Normalize(bool byUser)
{
    const QString t = m_edit->text().trimmed();
    if (m_kind == Text || m_kind == Link) {
        // A line break or other control character: the text stays for the clerk to mend.
        const QString refusal = byUser ? ZQFieldTextRefusal(this) : QString();
        if (refusal.isEmpty())
            return true;
        ZQTellRefusal(this, m_edit, refusal);
        return false;
    }
    if ((m_kind != Number && m_kind != Date) || t.isEmpty()) {
        // An empty number or date is accepted and becomes the new fallback, so a later refusal
        // leaves the field empty.
        if (m_kind == Number || m_kind == Date)
            m_lastGood.clear();
        return true;
    }
    QString shown, refusal;
    if (m_kind == Number) {
        const ZQTypedNumber n = ZQReadTypedNumber(t, m_decimals, !m_noNegative);
        if (n.ok())
            shown = m_numberFlag ? MoneyType(n.value, m_decimals) : QString::number(n.value, 'f', m_decimals);
        else
            refusal = ZQNumberRefusalText(n.refusal, ZQFieldName(this), t);
    } else {
        shown = XDateToShow(t);
        if (shown.isEmpty())
            refusal = ZQRes(QStringLiteral("CTL_DATE_INVALID"))
                          .arg(ZQFieldName(this).isEmpty() ? ZQRes(QStringLiteral("CTL_DATE_FIELD")) : ZQFieldName(this), t);
    }
    if (refusal.isEmpty()) {
        m_edit->setText(shown);
        m_lastGood = m_edit->text();
        return true;
    }
    // What cannot be read gives way to the last good value; a clerk who typed
    // it is told what was refused.
    m_edit->setText(m_lastGood);
    if (byUser)
        ZQTellRefusal(this, m_edit, refusal);
    return false;
}

// The choice is kept as well as applied, because ShowName sets the label's visibility again at
// each look-up.
void CBMergeEdit::SetNameBeside(bool shown)
{
    m_nameBeside = shown;
    if (m_name)
        m_name->setVisible(shown);
}

void CBMergeEdit::ShowName()
{
    if (!m_name)
        return;
    m_name->setVisible(m_nameBeside);
    QString name;
    CQDataSource* ds = m_ds ? m_ds : ZQCompanyDataSource();
    const QString code = m_edit->text().trimmed();
    // If one of these is missing the name stays empty, and the label is still written below, so an
    // old name does not remain beside a new code.
    if (ds && ds->IsConnect() && !code.isEmpty() && !m_table.isEmpty() && !m_codeField.isEmpty()) {
        CQRowset rs(ds);
        // A master's first name goes with its second, for the rule to choose between.
        const bool master = linkNameRule() && m_nameField.compare(QLatin1String("Name1"), Qt::CaseInsensitive) == 0;
        const QString columns = master ? QStringLiteral("Name1, Name2") : m_nameField;
        TRACEERR_OFF;
        // The code is bound as a parameter, but table and column names have to be part of the
        // statement text; that is why InitialLink accepts plain identifiers alone.
        if (rs.Open(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(columns, m_table, m_codeField), {code}) &&
            rs.GetRecordCount() > 0)
            name = master ? linkNameRule()(m_table, rs.GetFieldValue(1), rs.GetFieldValue(2)) : rs.GetFieldValue(1);
        TRACEERR_ON;
    }
    m_name->setText(name);
    m_name->setToolTip(name);
}

void CBMergeEdit::PressButton()
{
    // Code may call this without a click, so the disabled state is tested here too.
    if (!isEnabled() || (m_button && !m_button->isEnabled()))
        return;
    if (m_kind == Date) {
        OpenCalendar();
        return;
    }
    if (m_kind != Link)
        return;
    // The owner may open a list of its own, or close the form, while it handles FN_LOOKUP. The
    // field's own list follows if the field still exists and nobody took the notification.
    QPointer<CBMergeEdit> self(this);
    const bool taken = Notify(FN_LOOKUP);
    if (self && !taken && !m_table.isEmpty() && !m_codeField.isEmpty())
        OpenOwnList();
}

// The table's rows, narrowed by the condition SetComboFilter gave.
void CBMergeEdit::OpenOwnList()
{
    CQDataSource* ds = m_ds ? m_ds : ZQCompanyDataSource();
    if (!ds || !ds->IsConnect())
        return;
    const QString cols = m_nameField.isEmpty() ? m_codeField : m_codeField + QLatin1Char(',') + m_nameField;
    const std::vector<ZQComboEntry> rows = ZQLoadComboEntries(
        *ds, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(cols, m_table, m_codeField), m_filter,
        QStringLiteral("Code,%1,100").arg(m_codeField) +
            (m_nameField.isEmpty() ? QString() : QStringLiteral("^Name,%1,200").arg(m_nameField)));
    // The texts keep the order of the rows, so the index chosen in the pop-up leads straight back
    // to the row and its code.
    QStringList texts;
    for (const ZQComboEntry& e : rows)
        texts << e.columns.join(QLatin1Char('\t'));
    // The list's captions are text keys, read in the user's language as it opens.
    CBComboPopup list(mapToGlobal(QPoint(0, height())), this);
    list.SetOption(!m_linkColumns.isEmpty()   ? m_linkColumns
                   : m_nameField.isEmpty() ? QStringLiteral("Code,X,100")
                                           : QStringLiteral("Code,X,100^Name,X,200"),
                   texts);
    if (ZQUi().DoModal(&list) != IDOK)
        return;
    const int i = list.GetSelIndex();
    if (i < 0 || i >= int(rows.size()))
        return;
    // setText does not fire textEdited, so the change is marked by hand, and the owner gets
    // FN_LINK_PICKED in place of FN_CHANGE. The name is refreshed before the owner is told.
    m_edit->setText(rows[size_t(i)].code);
    ShowName();
    m_changed = true;
    Notify(FN_LINK_PICKED);
}

void CBMergeEdit::OpenCalendar()
{
    auto* cal = new QCalendarWidget(this);
    cal->setWindowFlags(Qt::Popup);
    cal->setAttribute(Qt::WA_DeleteOnClose);
    const QDate d = GetDate();
    cal->setSelectedDate(d.isValid() ? d : QDate::currentDate());
    // SetDate reports nothing by itself, so the change is marked and sent here. The calendar is
    // closed first, so the owner's handler does not run with the pop-up still open.
    connect(cal, &QCalendarWidget::clicked, this, [this, cal](const QDate& date) {
        SetDate(date);
        m_changed = true;
        cal->close();
        Notify(FN_CHANGE);
    });
    cal->move(mapToGlobal(QPoint(0, height())));
    cal->show();
}

// On leaving, the text is read first, then the leave check runs, then the code's name and
// existence are looked up, and FN_KILLFOCUS comes last. A refusal in either of the first two steps
// ends the sequence without it. False is returned so that the widgets handle their focus events as
// well.
bool CBMergeEdit::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != m_edit && watched != m_combo)
        return QWidget::eventFilter(watched, e);
    if (e->type() == QEvent::FocusIn) {
        // A new edit begins: the change flag covers this visit alone, and the text found now is
        // what a refused entry falls back to.
        m_changed = false;
        m_lastGood = m_edit->text();
    } else if (e->type() == QEvent::FocusOut) {
        auto* fe = static_cast<QFocusEvent*>(e);
        if (fe->reason() == Qt::PopupFocusReason)
            return false;
        // Focus moving to another part of the same field is not a leave. With no focus widget at
        // all, the sequence goes on as a leave.
        QWidget* to = QApplication::focusWidget();
        if (to && to != this && isAncestorOf(to) && to != watched)
            return false;
        if (m_combo && (m_combo->view()->isVisible() || (to && m_combo->view()->window()->isAncestorOf(to))))
            return false; // the list's own pop-up
        // Messages and checks run owner code or a nested event loop in which the field may be
        // destroyed, so members are touched afterwards only through this guard.
        QPointer<CBMergeEdit> self(this);
        if (m_changed && !Normalize(true)) {
            if (self)
                m_changed = false;
            return false;
        }
        // The check runs after Normalize, so it sees a number or date in its standard form.
        if (m_changed && m_leaveCheck && !m_leaveCheck(this)) {
            if (self) {
                m_changed = false;
                backToField(m_edit);
            }
            return false;
        }
        if (m_kind == Link && m_changed) {
            ShowName();
            const QString code = m_edit->text().trimmed();
            CQDataSource* ds = m_ds ? m_ds : ZQCompanyDataSource();
            if (!code.isEmpty() && !m_checkTable.isEmpty() && !m_checkField.isEmpty() && ds && ds->IsConnect()) {
                CQRowset rs(ds);
                TRACEERR_OFF;
                const bool found = rs.Open(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?").arg(m_checkField, m_checkTable),
                                           {code}) &&
                                   rs.GetRecordCount() > 0;
                TRACEERR_ON;
                // An unknown code brings a message but stays in the field, and the owner is still
                // told that the field was left.
                if (!found)
                    AfxMessageBox(XGetExternstrMasterNotFound(), MB_ICONEXCLAMATION);
            }
        }
        if (self)
            Notify(FN_KILLFOCUS);
    }
    return false;
}
