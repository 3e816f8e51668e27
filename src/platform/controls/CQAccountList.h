#pragma once
// The chart-of-accounts pick list: the look-up list over ZQChartOfAccount.
//
// It shows the find list of the configuration key the caller names (usually
// "GLChartOfAccountConfig") when that key has settings whose main table is
// ZQChartOfAccount; otherwise its own list of code, Thai and English name,
// sorted by code. Conditions:
//   - edit mode 1 (an account picked for a voucher line or a balance): only
//     accounts that take lines (IsHeader 0) are listed; mode 0 lists all;
//   - SetExFilter: a condition of the calling code (" AccountGroup = 3 ");
//   - SetCodePrefix / SetNameContains: the text the user typed, bound as a
//     LIKE value, so quotes, % and _ in it match literally;
//   - SetTypedText: the typing convention of the grids: "??text" searches the
//     names, "?text" or plain text the start of the code.
// Browse returns non-zero when the user picked an account; the rowset then
// stands on its row and PickedCode, PickedName1 and PickedName2 give the values.

#include "CExQList.h"
#include "zq_controls_export.h"

class ZQ_CONTROLS_EXPORT CQAccountList : public CExQList {
public:
    explicit CQAccountList(QWidget* parent = nullptr, int editMode = 0) : CExQList(parent), m_editMode(editMode) {}

    // A condition of the calling code (code text, never user input).
    void SetExFilter(const QString& filter)
    {
        m_filter = filter;
        CExQList::SetExFilter(filter);
    }
    void SetEditMode(int mode) { m_editMode = mode; }
    int EditMode() const { return m_editMode; }
    void SetCodePrefix(const QString& text) { m_codePrefix = text; }
    void SetNameContains(const QString& text) { m_nameContains = text; }
    void SetTypedText(const QString& typed);

    // The list of the configuration key (or the built-in one), searched for
    // the text in the list's search field.
    int Browse(CQRowset& rs, const QString& configKey = QStringLiteral("GLChartOfAccountConfig"),
               const QString& text = QString());
    // The same over the company data source.
    int Browse(const QString& configKey = QStringLiteral("GLChartOfAccountConfig"), const QString& text = QString());

    QString PickedCode() const { return m_code; }
    QString PickedName1() const { return m_name1; }
    QString PickedName2() const { return m_name2; }

    // The settings used for a key: the configured ones when they list the chart
    // of accounts, else the built-in list.
    static ZQFindConfig ListConfig(CQDataSource& ds, const QString& configKey);
    // The statement the list runs (exposed for tests): settings, the caller's
    // conditions as bound values, the search text.
    bool BuildQuery(CQDataSource& ds, const ZQFindConfig& cfg, const QString& searchText, int sortColumn,
                    bool descending, ZQFindQuery& out, QString* error) const;

private:
    int m_editMode = 0;
    QString m_codePrefix, m_nameContains;
    QString m_code, m_name1, m_name2;
    QString m_filter; // SetExFilter's text, kept for BuildQuery
};
