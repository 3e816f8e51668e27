#pragma once
// "Select Template": the template database, the configuration keys to load
// (one checked row each) and the kinds of settings to replace.

#include <QStringList>

#include "CBaseDialog.h"
#include "zq_settings_export.h"

class QTableWidget;

class ZQ_SETTINGS_EXPORT CMyDlgSelectTemplate : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 31764, IDC_PATH = 1084, IDC_BROWSE = 1342, IDC_LIST = 1334, IDC_FIND = 1339, IDC_FORM = 1340,
           IDC_DOC = 1341, IDC_ALL = 1281, IDC_OK = 1008, IDC_CANCEL = 2 };
    explicit CMyDlgSelectTemplate(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;
    void OnBrowse();
    // "Select All" ticked or cleared.
    void OnSelectAll(bool checked);
    void SetRowChecked(int row, bool checked);

    QStringList m_Entries; // in: caption, a tab, key
    QStringList m_Keys;    // out: the keys of the checked rows, in list order
    QString m_Path;
    bool m_Find = true, m_Form = true, m_Doc = true;
    QTableWidget* List() const { return m_list; }

private:
    QTableWidget* m_list = nullptr;
};
