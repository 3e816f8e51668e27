#pragma once
// "Master Code": one grid over a small code table. The caller names the table
// and describes its columns; every row of the table is loaded, and Save writes
// the grid back in one unit of work: a cleared code deletes its row, a row
// with code and name is inserted or updated, any other row is left alone.
// A failed save is told as one, changes nothing and keeps the dialog open.
//
// Column kinds: 0 text, 1 text with a pick button (OnPick), 2 and 3 dates,
// 4 number (the extra value its decimals), 5 check box; any other kind has no
// grid column and is not saved. A number column may be marked as one that
// needs a value above 0 on every row kept (a currency's exchange rate).

#include <QString>
#include <vector>

#include "CBaseDialog.h"
#include "zq_settings_export.h"

class CBInputListWnd;

class ZQ_SETTINGS_EXPORT CMasterTableGridDlg : public CMyBaseDialog {
    Q_OBJECT
    Q_PROPERTY(QString table READ Table WRITE SetTable)
public:
    enum { IDD = 191, IDC_GRID = 1, IDC_FRAME = 1236, IDC_SAVE = 1008, IDC_CANCEL = 2 };
    enum Kind { KIND_TEXT = 0, KIND_PICK = 1, KIND_DATE = 2, KIND_DATE2 = 3, KIND_NUMBER = 4, KIND_CHECK = 5 };

    explicit CMasterTableGridDlg(const QString& table = QString(), QWidget* parent = nullptr);

    Q_INVOKABLE void SetTitle(const QString& title);
    // Appends a column description; callers add every column before the dialog opens.
    Q_INVOKABLE void AddColumn(const QString& caption, const QString& field, int width, int kind, int extra);
    // Marks the number column of a described field as needing a value above 0:
    // a cell emptied or set to 0 gets its value back, and a row kept without
    // one stops the save; both say so naming the row and the column.
    Q_INVOKABLE void SetAboveZero(const QString& field);

    QString Table() const { return m_table; }
    void SetTable(const QString& table) { m_table = table; }
    QString Title() const { return m_title; }

    bool OnInitDialog() override;
    // Called first by Save; false keeps the dialog open and writes nothing.
    virtual bool CanSave() { return true; }
    // Save (button 1008, F11): true when the grid was written and the dialog closed.
    bool OnSave();
    void OnOK() override { OnSave(); }

    CBInputListWnd* Grid() const { return m_grid; }
    // The grid column of a described field, -1 when it has none.
    int GridColumnOf(const QString& field) const;
    // The field shown in a grid column, empty when none.
    QString FieldOfColumn(int col) const;

protected:
    // The pick button of a kind-1 cell; the subclass writes the chosen value.
    virtual void OnPick(int col, int row)
    {
        (void)col;
        (void)row;
    }
    // The chart of accounts offered for a cell: the code picked goes into it,
    // and the cell is selected again.
    void PickAccount(int col, int row);
    // A cell's edit ended with a changed value; the subclass may check it.
    virtual void OnCellCommitted(int col, int row)
    {
        (void)col;
        (void)row;
    }

private:
    struct Column {
        QString caption, field;
        int width = 100, kind = 0, extra = 2;
        int gridCol = -1;
        bool aboveZero = false;
        int keptShadow = -1; // the shadow column holding the last value above 0
    };
    void BuildColumns();
    void LoadRows();
    QString CellValue(const Column& c, const QString& text) const;
    QString RowKey(int row) const;
    // A cell of a column that needs a value above 0 left at none: its last
    // value comes back, and the clerk is told. False when it was refused.
    bool KeepAboveZero(int col, int row);
    // The first row the save would keep without a value above 0 where one is
    // needed: told, its cell selected; false then.
    bool RowsHaveTheirValues();
    QString AboveZeroRefusal(const Column& c, int row) const;

    CBInputListWnd* m_grid = nullptr;
    QString m_table;
    QString m_title = QStringLiteral("Master Code");
    std::vector<Column> m_cols;
    bool m_built = false;
};
