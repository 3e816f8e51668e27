#pragma once
// The look-up list: a modal list of rows to pick one from, either as a
// configuration key's find list (ZQSysTRFormat, ZQSysTRFind) describes it, or
// over the rows of one table. The caller's rowset stands on the chosen row.
//
// The find settings are SQL fragments kept in the company database, so they
// are checked before they run: every table and column they name must exist,
// only a plain set of expression words and functions is allowed, and ';',
// comments and placeholders are refused. The user's search text is always a
// bound value; it is matched as the list shows the values: a date column by
// the shown form of its stored dates, a number column also by value.

#include <QDialog>
#include <QHash>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "zq_controls_export.h"

class CQDataSource;
class CQRowset;
class QLineEdit;
class QTableWidget;
class QPushButton;

// One column of a find list.
struct ZQ_CONTROLS_EXPORT ZQFindColumn {
    QString field;    // expression as configured (may end in "AS alias")
    QString caption;
    QString sortBy;   // expression the list sorts by when the column is chosen
    int width = 100;
    int align = 0;    // 0 left, 1 center, 2 right
    int color = 0;    // COLORREF of the column's background, 0 for none
    QString expression() const; // the field without its alias
    QString alias() const;      // the alias, or the column name of a plain field
};

// The find settings of one configuration key.
struct ZQ_CONTROLS_EXPORT ZQFindConfig {
    QString key;
    QString mainTable, joinTable, filterBy, sortBy, title, findRect;
    int searchStyle = -1;  // 0 begin of value, 1 part of value
    int isSearchFirst = 0;
    int displayStyle = -1; // 0 all rows, 1 top rows only
    QList<ZQFindColumn> columns;
    QRect rect() const;    // left, top, right and bottom of FindRect (defaults 20, 20, 750, 550)
};
// False when the key has no ZQSysTRFormat row.
ZQ_CONTROLS_EXPORT bool ZQLoadFindConfig(CQDataSource& ds, const QString& key, ZQFindConfig& out);

// Checks of fragments that come from the database.
class ZQ_CONTROLS_EXPORT ZQFindSqlCheck {
public:
    explicit ZQFindSqlCheck(CQDataSource& ds) : m_ds(ds) {}
    // A FROM list: tables separated by commas, each with an optional alias.
    bool CheckFromList(const QString& from, QString* error);
    // An expression (or a comma list of them, with ASC/DESC when ordering)
    // over the tables of the FROM list last checked.
    bool CheckExpression(const QString& text, QString* error);
    bool CheckTable(const QString& table, QString* error);
    QStringList Tables() const { return m_tables; }
    // The table of the FROM list last checked that a plain column ("Code",
    // "ZQAR.Code", "a.Code") belongs to; empty when none or several do.
    QString TableOf(const QString& column);

private:
    bool tableColumns(const QString& table, QStringList& cols);
    CQDataSource& m_ds;
    QStringList m_tables;            // tables of the FROM list
    QHash<QString, QString> m_alias; // alias (lower case) -> table
    QHash<QString, QStringList> m_columns;
};

// The statement of a find list: built from checked settings; the search text
// and every value are bound.
struct ZQ_CONTROLS_EXPORT ZQFindQuery {
    QString sql;
    QVariantList params;
    // The columns of the main table that tell one listed row from another (its
    // RowOrder, else the table's own key); empty when the rows are read whole.
    QStringList rowKey;
};

// The list dialog shown by CExQList and the multi-row pickers.
class ZQ_CONTROLS_EXPORT CExQListDlg : public QDialog {
    Q_OBJECT
public:
    CExQListDlg(QWidget* parent, bool multi);
    QLineEdit* SearchEdit() const { return m_search; }
    QTableWidget* Table() const { return m_table; }
    QPushButton* OkButton() const { return m_ok; }
    // Fills the list from the rowset: one column per entry of columns, read from
    // the rowset's columns firstColumn, firstColumn + 1, ... (1-based). A
    // number column shows its values with thousands separators at the decimals
    // of its name, a date column its stored dates as dates are shown
    // (XShownValue); a search matches them as shown.
    void Fill(CQRowset& rs, const QList<ZQFindColumn>& columns, int firstColumn);
    // The same with the rowset column (1-based) of each entry given.
    void Fill(CQRowset& rs, const QList<ZQFindColumn>& columns, const QList<int>& rowsetColumns);
    // Shows only the rows holding the text in a cell as shown (any case; an
    // amount also typed without its separators, a whole date in any form).
    void ShowMatching(const QString& text);
    void SetColumns(const QList<ZQFindColumn>& columns);
    // The chosen rows, in list order: the ticked rows (hidden ones included),
    // or the current row of a single-row list or of a list where none is ticked.
    QList<long> ChosenRows() const;
    int CurrentRow() const;

signals:
    void searchChanged(const QString& text);
    void sortRequested(int column);

private:
    bool m_multi;
    QLineEdit* m_search = nullptr;
    QTableWidget* m_table = nullptr;
    QPushButton* m_ok = nullptr;
};

class ZQ_CONTROLS_EXPORT CExQList {
public:
    explicit CExQList(QWidget* parent = nullptr) : m_parent(parent) {}
    virtual ~CExQList() = default;

    void SetDataFolder(const QString& folder) { m_dataFolder = folder; }
    QString DataFolder() const { return m_dataFolder; }
    // An extra condition of the calling code (code text, not user input).
    void SetExFilter(const QString& filter) { m_exFilter = filter; }

    // The find list of a configuration key, searched for the text. Non-zero
    // when the user chose a row; the rowset then stands on it.
    int Browse2(CQRowset& rs, const QString& configKey, const QString& text = QString());
    // The rows of one table, searched for the text, with the extra condition of
    // the calling code; sorted by the key field.
    int Browse(CQRowset& rs, const QString& table, const QString& text = QString(),
               const QString& filter = QString(), const QString& keyField = QString());

    // The rows of settings the calling code made (table, columns, order),
    // checked as stored settings are, searched for the text.
    int BrowseConfig(CQRowset& rs, const ZQFindConfig& cfg, const QString& text = QString());

    // The find statement of checked settings (used by the multi-row pickers);
    // false with the reason when a setting is refused.
    static bool BuildFindQuery(CQDataSource& ds, const ZQFindConfig& cfg, const QString& exFilter,
                               const QString& searchText, int sortColumn, bool descending, ZQFindQuery& out,
                               QString* error, int rowLimit = 0);
    // The first statement of a search of a list whose rows carry a key of one
    // table: the keys of at most rowLimit matching rows, in no order, so that
    // one read of the table finds all of few matches; false for other lists.
    static bool BuildMatchQuery(CQDataSource& ds, const ZQFindConfig& cfg, const QString& exFilter, const QString& searchText,
                                int rowLimit, ZQFindQuery& out, QString* error = nullptr);
    // Opens a find statement so that it can change nothing even if a setting
    // got past the checks: outside a unit of work it runs read-only (a
    // read-only transaction on PostgreSQL, query_only on SQLite).
    static int OpenFind(CQRowset& rs, const ZQFindQuery& query);
    // The find settings of a key for the rowset's data source; false, and the
    // user told, when the key has none.
    static bool LoadConfig(CQRowset& rs, const QString& configKey, ZQFindConfig& cfg);
    // Rows shown when the settings ask for the top of the rows only.
    static constexpr int kTopRows = 100;
    // Rows a list of all rows reads at a time: it opens on the first page and
    // reads the next when the user scrolls to the end of what it shows.
    static constexpr int kPageRows = 200;

protected:
    // A list of its own kind adds to the dialog here, once, before it is shown.
    // The rowset holds the rows listed, in the list's order, also after the
    // user searched or sorted again.
    virtual void OnListShown(CExQListDlg& dlg, CQRowset& rs) {}
public:
    // The shown column (from 0) that takes the width the others leave; the
    // list opens wider, within the screen, where that column's values need
    // more, so that they read whole (a name beside short codes). -1: none.
    void SetRoomColumn(int column) { m_roomColumn = column; }

protected:
    // Columns of the main table that the listed rows carry for OnListShown
    // besides their key and the shown columns (a list reads no others; the
    // chosen row is read whole after the pick).
    virtual QStringList RowColumns() const { return {}; }

private:
    int m_roomColumn = -1;
    // FullRows: every column of the main table; ListedRows: the key, the
    // shown columns and RowColumns(); ChosenRow: the row of one key (a value
    // for each column of the key), whole. MatchedKeys: the keys of matching
    // rows in no order, as the engine meets them; KeyedRows: the listed
    // rows of the keys given, in the list's order.
    enum RowShape { FullRows, ListedRows, ChosenRow, MatchedKeys, KeyedRows };
    static bool buildQuery(CQDataSource& ds, const ZQFindConfig& cfg, const QString& exFilter, const QString& searchText,
                           int sortColumn, bool descending, ZQFindQuery& out, QString* error, int rowLimit,
                           RowShape shape, const QStringList& rowColumns, const QList<QVariantList>& keys = {});
    int run(CQRowset& rs, const ZQFindConfig& cfg, const QString& exFilter, const QString& text);
    QWidget* m_parent;
    QString m_dataFolder;
    QString m_exFilter;
};
