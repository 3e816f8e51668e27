#pragma once
// Renames one master code (customer, supplier, item or GL posting format)
// everywhere in the company database. The tables and columns that hold the
// code are listed in definition files ("ArChangedefine.cfg" and so on, one
// "table,column" a line, "#" comments), created with their default lists
// the first time. Every table and column named is checked against the database
// before anything runs, and the change is made in one transaction: all of it
// or nothing.

#include "CBaseDialog.h"

#include <QStringList>
#include <utility>
#include <vector>

#include "zq_dialogs_export.h"

class CBInputListWnd;
class CBMergeEdit;

class ZQ_DIALOGS_EXPORT CDlgChangeMasterCode : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 537 };
    explicit CDlgChangeMasterCode(QWidget* parent = nullptr);

    CBInputListWnd* m_Grid = nullptr;   // 222
    int m_Kind = 0;                     // 0 customer, 1 supplier, 2 item, 3 GL posting format
    QString m_Module;                   // "Ar", "Ap", "IC", "GLFormat"
    QString m_OldCode;
    QString m_NewCode;                  // the new code after a change that succeeded
    CBMergeEdit* m_OldCodeEdit = nullptr; // 2011
    CBMergeEdit* m_NewCodeEdit = nullptr; // 2012
    // The command whose right the change needs ("IsMake"); by kind unless set.
    unsigned m_RightCommand = 0;

    static QString DefinitionFileName(int kind);
    static QString MasterTable(int kind);
    static QString TransKey(int kind);
    static QStringList DefaultDefinition(int kind);
    // Where the definition files are: the program's folder when the file is
    // there, else the data folder.
    static QString DefinitionFilePath(int kind);
    // Creates the missing definition files with their default lists.
    static void EnsureDefinitionFiles();
    // The table and column pairs of a definition file; false when unreadable.
    static bool ReadDefinition(const QString& path, std::vector<std::pair<QString, QString>>& out);

    bool OnInitDialog() override;
    // Button 2013.
    void Process();

private:
    std::vector<std::pair<QString, QString>> m_pairs;
};
