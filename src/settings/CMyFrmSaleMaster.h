#pragma once
// Employees and salespersons (ZQSale): the list of every person, an entry where
// one is picked, changed or typed in, Add that puts the entry into the list, Save
// that writes the whole list in one unit of work, and Delete that removes one
// person from the table at once. A person named on documents keeps the code.

#include "CBaseFormView.h"
#include "zq_settings_export.h"

class CBMergeEdit;
class CBRunningEdit;
class QTableWidget;

class ZQ_SETTINGS_EXPORT CMyFrmSaleMaster : public CMyBaseFormView {
    Q_OBJECT
public:
    enum { IDD = 32631, kCommand = 33519, IDC_LIST = 1334, IDC_CODE = 1038, IDC_NAME = 1260, IDC_USERID = 2139,
           IDC_ADDRESS = 1261, IDC_TEL = 1262, IDC_EMAIL = 1158, IDC_PO = 1161, IDC_QUO = 1159, IDC_SO = 1156,
           IDC_PRICE = 1157, IDC_DEPART = 1035, IDC_GROUP = 1014, IDC_STATUS = 1315, IDC_ADD = 1160, IDC_SAVE = 22006,
           IDC_DELETE = 1288 };
    // List columns.
    enum { COL_CODE = 1, COL_NAME, COL_USERID, COL_ADDRESS, COL_TEL, COL_EMAIL, COL_PO, COL_QUO, COL_SO, COL_PRICE,
           COL_DEPART, COL_GROUP, COL_STATUS, COL_COUNT };
    // How the entry is cleared.
    enum ClearPath { ClearF5, ClearAddUpdated, ClearAddAppended, ClearDelete, ClearNew };

    CMyFrmSaleMaster();

    void LoadList();
    // A click on a list row.
    void ChooseRow(int row);
    // Puts the entry into the list; false when a check refused it or nothing changed.
    bool Add();
    // Writes every list row; true when written.
    bool Save();
    // Deletes the chosen person after the question; true when deleted.
    bool Delete();
    void New();
    void ClearEntry(ClearPath path);
    // A click on one of the four mail boxes (by its id).
    void SetMailFlag(int boxId);
    // True when the code is named by a document or balance that keeps it.
    bool IsCodeUsed(const QString& code);

    QTableWidget* List() const { return m_list; }
    int ChosenRow() const { return m_chosen; }
    QString Cell(int row, int col) const;
    // An entry field by its id (the code is the running-code field).
    CBMergeEdit* Field(int id) const;
    CBRunningEdit* CodeField() const;

    // The framework's record commands: 510 new, 511 save, 512 delete; false for any other.
    enum { ID_RECORD_NEW = 510, ID_RECORD_SAVE = 511, ID_RECORD_DELETE = 512 };
    bool OnRecordCommand(int id);
    // True while the list holds entries or mail flags not yet saved.
    bool IsModified() const { return m_modified; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    // Entries put into the list or mail flags set since the list was loaded.
    bool HasUnsavedChanges() const override { return m_modified; }
    bool SaveUnsavedChanges() override { return Save(); }

private:
    void SetCell(int row, int col, const QString& text);
    // The code after the highest stored or listed one into the code field.
    void ProposeCode();
    QTableWidget* m_list = nullptr;
    int m_chosen = -1;
    bool m_modified = false;
};
