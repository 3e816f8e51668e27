#pragma once
// The general code master: one grid over any of the small code tables
// (Code, Name, UserGroup, RowOrder). A save writes the whole grid in one
// unit of work and reports a failure as a failure.

#include "CBaseFormView.h"

class CBInputListWnd;
class QComboBox;

class CMyFrmBaseMaster : public CMyBaseFormView {
    Q_OBJECT
public:
    enum { IDD = 30781, IDC_GRID = 1, IDC_TABLES = 1065, IDC_SAVE = 1057, IDC_CLOSE = 1066, kCommand = 33467 };
    enum { COL_CODE = 0, COL_NAME = 1, COL_GROUP = 2 };
    CMyFrmBaseMaster();

    // The code tables, in list order.
    static const QStringList& Tables();
    // Chooses a table of the list (by its position) and loads it.
    void ChooseTable(int index);
    QString CurrentTable() const { return m_table; }
    void LoadTable();
    // True when the grid was written.
    bool Save();
    CBInputListWnd* Grid() const { return m_grid; }
    bool IsModified() const { return m_modified; }

private:
    CBInputListWnd* m_grid = nullptr;
    QComboBox* m_list = nullptr;
    QString m_table;
    bool m_modified = false;
};
