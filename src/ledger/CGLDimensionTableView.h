#pragma once
// The base of the ledger forms that keep a whole table in one grid, a row per
// account and combination of dimension codes (budgets, balances of years):
// the columns come from a table of fields, the switched-on dimensions get a
// column each with its code list, a detail grid names the account and codes
// of the selected row, totals sum the amount columns. Rows that repeat
// another row's key are reported while typing, and a save that would keep a
// reported key (or code) on two rows, or a code of a dimension the account is
// not analysed by, is refused. A save rewrites the table in one unit of work.

#include "CBaseFormView.h"
#include "ZQLedgerDimensions.h"

#include <QList>
#include <vector>

#include "zq_ledger_export.h"

class CBInputListWnd;
class QLabel;

class ZQ_LEDGER_EXPORT CGLDimensionTableView : public CMyBaseFormView {
    Q_OBJECT
public:
    // What a column holds.
    enum class FieldKind { Text, Account, AccountName, Dimensions, Date, Amount, Status };
    enum FieldFlag {
        Required = 1,   // a row without it is neither saved nor counted
        InKey = 2,      // part of the row's key
        KeyNeeds = 4,   // the key is checked only when it is filled
        OwnCode = 8,    // the row's own code: two rows may not share it
    };
    struct Field {
        const char* column; // table column (nullptr: not stored)
        const char* caption;
        int width;
        FieldKind kind;
        int flags;
    };
    struct Layout {
        int templateId, command;
        const char* title;
        const char* table;
        const char* helpKey;
        unsigned lineColor;
        int gridId, detailId;
        std::vector<Field> fields;
        bool checkAccount;    // an unknown account is refused as typed, its name shown
        bool checkDimensions; // dimension codes are narrowed to what the account allows
        const char* warning;  // text key shown under the grid, or nullptr
    };
    enum { IDC_SAVE = 511, IDC_CLOSE = 33480, IDC_WARNING = 1065 };

    explicit CGLDimensionTableView(Layout layout);
    void OnInitialUpdate() override;

    void LoadRows();
    // The save check: true lets the save go on.
    virtual bool CheckBeforeSave();
    // Command 511: the check, then the table rewritten; true when stored.
    bool SaveRows();
    void RefreshDetail(int row);
    void ComputeTotals();

    CBInputListWnd* Grid() const { return m_grid; }
    CBInputListWnd* DetailGrid() const { return m_detail; }
    // The grid column of a table column, of a switched-on dimension (order of
    // ZQLedgerDimensions), -1 when not shown.
    int ColumnOf(const QString& column) const;
    int DimensionColumn(int dim) const { return m_dimCol[size_t(dim)]; }
    // The total label of an amount column.
    QString TotalText(const QString& column) const;

    bool ExecuteRecordCommand(ZQRecCmd cmd) override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The selection a row up (step -1) or down, in the same column.
    void moveRow(int step);
    struct Col {
        const Field* field;
        int dim; // -1 unless a dimension column
    };
    void onGrid(int code, int col, int row);
    QStringList rowKey(int row) const;
    bool keyReady(int row) const;
    bool rowRequired(int row) const;
    int accountCol() const;
    void checkRepeats(int col, int row);
    void checkAccount(int row);
    void filterDimension(int col, int row);
    void checkDimension(int col, int row);

    Layout m_layout;
    ZQLedgerSwitches m_switches;
    std::vector<Col> m_cols;
    std::array<int, 7> m_dimCol{};
    CBInputListWnd* m_grid = nullptr;
    CBInputListWnd* m_detail = nullptr;
    QList<QLabel*> m_totals;
    QList<QStringList> m_reportedKeys;
    QStringList m_reportedCodes;
};
