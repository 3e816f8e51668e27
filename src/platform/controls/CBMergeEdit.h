#pragma once
// The field edit of forms and dialogs: plain text, a number, a date, a code
// with a lookup button (and the code's name beside it), a list over a
// statement, or a list of fixed texts.
//
// Notifications to the owner (the signal, then the owner's handler):
//   512  FN_KILLFOCUS    the field lost the focus (IsChanged() tells whether the
//                        user edited it since it got the focus)
//   1024 FN_CHANGE       the user changed the text
//   1354 FN_LOOKUP       the user asked for the lookup list (the button)
//   1355 FN_LINK_PICKED  a code was chosen in the field's own list; a link field
//                        over a table opens that list when no owner took 1354
//   1357 FN_SELCHANGE    the user chose another entry of the list
//   1358 FN_DROPDOWN     the list is about to open: the owner may SetComboFilter
//
// Dates read and write in the shown form "DD/MM/YYYY" (the year in the era of
// the year setting); SetData also takes the stored form "YYYY/MM/DD".

#include <QDate>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

#include "ZQComboQuery.h"
#include "zq_controls_export.h"

class CQDataSource;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class ZQFieldCombo;

enum ZQFieldNotify : int {
    FN_KILLFOCUS = 512,
    FN_CHANGE = 1024,
    FN_LOOKUP = 1354,
    FN_LINK_PICKED = 1355,
    FN_SELCHANGE = 1357,
    FN_DROPDOWN = 1358,
};

// The digits a bank book's number takes on screen ("101-1-11111-1" and longer).
constexpr int kBankBookDigits = 16;

// How a link field whose name column is a master's Name1 names the code it
// holds: the rule gets the table and the row's Name1 and Name2. The
// application hands its rule in; without one the field shows Name1.
using ZQLinkNameRule = std::function<QString(const QString& table, const QString& name1, const QString& name2)>;
ZQ_CONTROLS_EXPORT void ZQSetLinkNameRule(ZQLinkNameRule rule);

class ZQ_CONTROLS_EXPORT CBMergeEdit : public QWidget {
    Q_OBJECT
    // The field's text as GetData and SetData see it, so that the text of a
    // control by id reaches a field edit too.
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    enum Kind { Text, Number, Date, Link, ComboTable, Combo };

    explicit CBMergeEdit(QWidget* parent = nullptr, int id = 0);
    ~CBMergeEdit() override;

    void SetDlgCtrlID(int id) { m_id = id; }
    int GetDlgCtrlID() const { return m_id; }
    Kind FieldKind() const { return m_kind; }

    // --- set-up (the button id is kept for callers; the field has its own) ---
    // Mode 8: the field starts with today's date, and returns to it on ClearData.
    void InitialDate(int button = 0, int mode = 0);
    // Flag 1 writes thousands separators.
    void InitialNumber(int button = 0, int decimals = 2, int flag = 1);
    // A number field that takes no value below zero (typed ones are refused).
    void SetNoNegative(bool noNegative = true) { m_noNegative = noNegative; }
    bool IsNoNegative() const { return m_noNegative; }
    // A code field with a lookup button. With a table and a name field, the
    // code's name is shown beside it. Names must be plain SQL names.
    // A form that shows the code's name in a field of its own keeps the name
    // from beside the code too (it would read twice, the first copy cut);
    // the lookup list still shows the names.
    void SetNameBeside(bool shown);
    void InitialLink(int button, CQDataSource* ds, const QString& table, const QString& codeField,
                     const QString& nameField);
    // The captions and widths of a link field's own list, as "caption,X,width"
    // joined by "^" for the code and the name (captions are text keys, read
    // when the list opens); "Code" and "Name" unless set.
    void SetLinkListColumns(const QString& spec) { m_linkColumns = spec; }
    // Room kept for a code of so many digits (ten unless set): a bank
    // account number is longer than a code.
    void SetCodeRoom(int digits);
    // A code typed and left must exist in the table: otherwise the
    // not-found text is shown (XSetExternstrMasterNotFound).
    void SetLinkCheck(const QString& table, const QString& field);
    // A list over a statement; spec "caption,field,width^..." names the shown
    // columns, the first field being the code ("Code" and "Name" when empty).
    void InitialComboTable(int button, CQDataSource* ds, const QString& statement, const QString& spec = QString());
    // A list of fixed texts; the code of an entry is its position from 0.
    // The first entry is chosen at the start.
    void InitialCombo(int button, const QStringList& texts, const QString& spec = QString(), int flag = 0);

    // --- values ---
    QString GetData() const;
    double GetDouble() const;
    QDate GetDate() const;
    // The chosen entry's code (column 0) or its shown column n; empty when none.
    QString GetComboData(int column = 0) const;
    int GetComboIndex() const; // -1 when none
    QString GetLinkName() const;
    void SetData(const QString& text, int flag = 1);
    void SetData(double value, int flag = 1);
    // The date moved on by a number of days.
    void SetDate(const QDate& date, int days = 0, int flag = 1);
    void SetDate(const QString& date, int days = 0, int flag = 1);
    void SetComboData(int index);
    void SetComboData(const QString& code);
    // A list whose owner works out its values again on every choice: choosing
    // the entry it already shows sends FN_SELCHANGE too (off: only another entry does).
    void SetNotifyEveryChoice(bool on) { m_everyChoice = on; }
    // An extra condition of the list's statement, kept until changed.
    void SetComboFilter(const QString& condition);
    // Reloads the list from its statement (done before each opening).
    void ReloadList();
    int GetComboCount() const;
    void ClearData();
    QString text() const { return GetData(); }
    void setText(const QString& text) { SetData(text); }

    bool IsChanged() const { return m_changed; }
    void SetChanged(bool changed) { m_changed = changed; }
    void SetReadOnly(bool readOnly);

    // The longest number a clerk types into a number field, as it shows:
    // tens of millions with the field's decimals (and separators).
    QString LongestNumber() const;

    QLineEdit* lineEdit() const { return m_edit; }
    QComboBox* comboBox() const;
    QToolButton* button() const { return m_button; }

    // The owner's handler, called after the signal; true when it took the notification.
    using NotifyHandler = std::function<bool(CBMergeEdit* field, int code)>;
    void SetNotifyHandler(NotifyHandler handler) { m_handler = std::move(handler); }
    // A check of what the clerk typed, run when the changed field is left and
    // its text was read: false (the check told the clerk why) puts the cursor
    // back in the field, and the owner is not told the field was left.
    using LeaveCheck = std::function<bool(CBMergeEdit* field)>;
    void SetLeaveCheck(LeaveCheck check) { m_leaveCheck = std::move(check); }
    // A slot that took a notification says so.
    void SetNotifyHandled() { m_handled = true; }
    // Simulates a press of the field's button (also what a user's click does).
    void PressButton();

signals:
    void notify(int code);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool Notify(int code);
    void Setup(Kind kind);
    // Shows a number or date in its standard form; false when it cannot be
    // read (the last good value comes back, and a clerk's typing is told why).
    bool Normalize(bool byUser = false);
    void ShowName();
    void OpenOwnList();
    void OpenCalendar();
    void FillCombo(const QString& keep);
    int FindCode(const QString& code) const;

    Kind m_kind = Text;
    int m_id = 0;
    QLineEdit* m_edit = nullptr;
    ZQFieldCombo* m_combo = nullptr;
    QToolButton* m_button = nullptr;
    QLabel* m_name = nullptr;
    bool m_nameBeside = true;
    CQDataSource* m_ds = nullptr;
    int m_decimals = 2;
    int m_numberFlag = 1;
    bool m_noNegative = false;
    int m_dateMode = 0;
    QString m_table, m_codeField, m_nameField, m_linkColumns;
    QString m_checkTable, m_checkField;
    QString m_statement, m_spec, m_filter;
    std::vector<ZQComboEntry> m_entries;
    bool m_loaded = false;
    bool m_fixed = false;
    QString m_lastGood;
    bool m_changed = false;
    bool m_handled = false;
    int m_lastIndex = -1;
    bool m_everyChoice = false;
    NotifyHandler m_handler;
    LeaveCheck m_leaveCheck;
};
