#pragma once
// The document-number field: a line edit with a button that draws the next
// free number of a table's key column from the number format of the form's
// transaction configuration.
//
// Number formats, as the document page of the transaction configuration
// explains them ("YYMM-@@#####"):
//   YYYY, YY  the year of the running date in the Buddhist era (2567, 67)
//   yyyy, yy  the same year in the Christian era (2024, 24)
//   MM        the month, two digits
//   @         one character of the document group code (the run of @ is
//             dropped when no group is chosen)
//   #         one digit of the running number (the first run of # only)
//   anything else is copied as it stands.
// The next number is the highest number already in the table that has the
// same text before and after the running digits, plus one; a new month (or
// year, or group) therefore starts again at 1.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "zq_controls_export.h"

class CQDataSource;
class QLineEdit;
class QToolButton;

// The number formats and document groups of one configuration key.
struct ZQ_CONTROLS_EXPORT ZQTransDocConfig {
    bool found = false;      // the key has a ZQSysTRFormat row
    QString docFormat;       // DocFormat, trimmed
    QString taxFormat;       // TaxFormat, trimmed
    QStringList docGroups;   // GoupCode of the groups with IsTaxGoup 0 or null, by LineNumber
    QStringList taxGroups;   // GoupCode of the groups with IsTaxGoup 1, by LineNumber
};
// Reads them from ZQSysTRFormat and ZQSysTRDocG.
ZQ_CONTROLS_EXPORT ZQTransDocConfig ZQReadTransDocConfig(CQDataSource& ds, const QString& transKey);

// The parts of a number format expanded for a date and a group: a number is
// prefix + running digits + suffix (digits 0 when the format has no #).
struct ZQ_CONTROLS_EXPORT ZQRunningPattern {
    QString prefix;
    int digits = 0;
    QString suffix;
};
ZQ_CONTROLS_EXPORT ZQRunningPattern ZQExpandRunningFormat(const QString& format, const QDate& date, const QString& group);

class ZQ_CONTROLS_EXPORT CBRunningEdit : public QWidget {
    Q_OBJECT
public:
    explicit CBRunningEdit(QWidget* parent = nullptr);

    // Binds the field to its form; a button id of 0 hides the number button.
    void OnInit(QWidget* form, int buttonId = 0);
    int ButtonId() const { return m_buttonId; }

    // The date whose year and month the format takes: "YYYY/MM/DD", or the work
    // date as shown ("DD/MM/YYYY", a year above 2400 read as Buddhist era).
    void SetRunningDate(const QString& date);
    void SetRunningDate(const QDate& date);
    QDate RunningDate() const; // today when none was set

    // The table and key column numbered, with the number format and document
    // groups of the configuration key.
    void SetOption(CQDataSource* ds, const QString& table, const QString& format, const QStringList& groups,
                   const QString& keyColumn);

    // Draws the next number of the group into the field. Without a group named
    // (or with an argument that reads as a date, which sets the running date),
    // a field whose format carries its group draws in DefaultGroup(), so that
    // every number shows its group; else with no group. False, and the field
    // unchanged, when no number could be drawn.
    bool RunningAgain(const QString& group = QString());
    // True when the format numbers by group and the field has groups.
    bool NumbersByGroup() const;
    // The group a number is drawn in when none is named: the user's own first
    // group among the field's, else the first of the field's groups; empty
    // when the field numbers by none.
    QString DefaultGroup() const;
    // The next number without showing it.
    QString NextNumber(const QString& group, QString* error = nullptr) const;
    // The group of the number last drawn or chosen.
    QString GetDocGroup() const { return m_group; }
    QStringList DocGroups() const { return m_groups; }
    QString Format() const { return m_format; }
    // Another format and groups for the same table and column (the settings changed).
    void SetFormat(const QString& format, const QStringList& groups) { SetOption(m_ds, m_table, format, groups, m_keyColumn); }
    // The key column the field numbers.
    QString KeyColumn() const { return m_keyColumn; }
    // The table whose numbers it gives.
    QString Table() const { return m_table; }
    // The name of the index of a table's codes by their length and code
    // (LENGTH(column), column), which draws a number without a format from
    // the top of the index; without it the codes are read and sorted.
    static QString NumberLengthIndex(const QString& table, const QString& column);

    // Another table's column whose rows go on naming numbers of this field's
    // table after a number's own row is gone (the payment's line that took a
    // preparation over names the preparation), the rows kept to the fixed
    // condition (empty: every row). A number such a row names is neither drawn
    // again nor free to type: the document it named would be another's.
    void AlsoNamedIn(const QString& table, const QString& column, const QString& condition = QString());

    // Non-zero when the number (empty: the shown one) is already in the table,
    // or named where AlsoNamedIn says, unless it is the number marked as the
    // document's own by SetDuplicate(0).
    int IsDuplicate(const QString& number = QString()) const;
    // 0 marks the shown number as the document's own; any other value clears the mark.
    void SetDuplicate(int duplicate);

    // The user's document group for a document type (sale or purchase type,
    // from 0); empty when the user has none.
    void SetUserDocGroups(const QStringList& groups) { m_userGroups = groups; }
    QString GetUserDocGroup(int type = 0) const;

    QString GetData() const;
    // The number the format last drew into the field, or the program last set
    // with SetData (empty after ClearData): what a user who may not type
    // numbers must keep.
    QString DrawnNumber() const { return m_drawn; }
    // The number the format last drew as the next past the highest stored
    // (empty once the program set another, or for a format of one fixed number).
    QString NextDrawn() const { return m_nextDrawn; }
    void SetData(const QString& text);
    void ClearData();

    QLineEdit* Edit() const { return m_edit; }
    QToolButton* Button() const { return m_button; }

signals:
    void numberDrawn(const QString& number);
    void editingFinished();

private:
    void onButton();
    bool checkTarget(QString* error) const;
    QString raiseHighest(const QString& group, bool byRange) const;
    // True when a row of the AlsoNamedIn columns names the number.
    bool namedElsewhere(const QString& number) const;
    // The number itself, or the first after it that no such row names.
    QString pastNamed(QString number) const;
    // Widens the field, never narrows it, to show a number whole.
    void keepRoomFor(const QString& number);

    QLineEdit* m_edit = nullptr;
    QToolButton* m_button = nullptr;
    QWidget* m_form = nullptr;
    int m_buttonId = 0;
    CQDataSource* m_ds = nullptr;
    QString m_table, m_keyColumn, m_format;
    QStringList m_groups, m_userGroups;
    QString m_group;
    bool m_pending = false;
    QString m_pendingGroup;
    QString m_own;
    QString m_drawn;
    QString m_nextDrawn;
    bool m_hasOwn = false;
    bool m_typed = false;
    QDate m_date;
    struct NamedIn {
        QString table, column, condition;
    };
    std::vector<NamedIn> m_namedIn;
};
