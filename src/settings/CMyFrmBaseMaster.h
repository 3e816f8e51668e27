#pragma once
// The general code master: one grid over any of the small code tables
// (Code, Name, UserGroup, RowOrder). A save writes the whole grid in one
// unit of work and reports a failure as a failure.

#include "CBaseFormView.h"

#include <memory>

#include "zq_settings_export.h"

class CBInputListWnd;
class CZQObForm;
class QComboBox;

class ZQ_SETTINGS_EXPORT CMyFrmBaseMaster : public CMyBaseFormView {
    Q_OBJECT
public:
    enum { IDD = 30781, IDC_GRID = 1, IDC_TABLES = 1065, IDC_SAVE = 1057, IDC_EXAMPLES = 1058, IDC_IMPORT_EXPORT = 1059,
           IDC_PRINT = 1064, IDC_CLOSE = 1066, kCommand = 33467 };
    enum { COL_CODE = 0, COL_NAME = 1, COL_GROUP = 2 };
    CMyFrmBaseMaster();
    ~CMyFrmBaseMaster() override;

    // The code tables, in list order.
    static const QStringList& Tables();
    // The list's caption of a table (by its position), in the text language in force.
    static QString Caption(int index);
    // Chooses a table of the list (by its position) and loads it.
    void ChooseTable(int index);
    QString CurrentTable() const { return m_table; }
    void LoadTable();
    // True when the grid was written.
    bool Save();
    CBInputListWnd* Grid() const { return m_grid; }
    bool IsModified() const { return m_modified; }

    // F2: the selected row takes the code after the row above's, and its name.
    bool NextCode();
    // The pick of user groups for the cell of column 2 of a row.
    void PickUserGroups(int row);
    // "Import/Export": the text file of codes and names, by the dialog's choice.
    bool ImportExport();
    bool ExportTo(const QString& path);
    bool ImportFrom(const QString& path);
    // "Print": the preview of the grid on the form file "mstfom.wfm"; its pages.
    int Print();
    // F5: the example rows of every listed table, after the user is confirmed.
    bool LoadSampleData();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    // What the grid holds beyond what was loaded: rows added, changed or
    // cleared (a cursor moved over the rows changes nothing).
    bool HasUnsavedChanges() const override
    {
        return !m_table.isEmpty() && GridChanged() && IsRecordCommandEnabled(ZQRecCmd::Save);
    }
    QString UnsavedChangesQuestion() const override;
    bool SaveUnsavedChanges() override { return Save(); }

private:
    // What a save does with a grid row.
    enum RowChange { Blank, Incomplete, Added, Removed, Changed, Unchanged };
    RowChange Change(int row) const;
    // True when a row differs from what was loaded, or a new row holds a code or a name.
    bool GridChanged() const;
    CBInputListWnd* m_grid = nullptr;
    QComboBox* m_list = nullptr;
    QString m_table;
    bool m_modified = false;
    std::unique_ptr<CZQObForm> m_form;
    int m_pages = 0;
};
