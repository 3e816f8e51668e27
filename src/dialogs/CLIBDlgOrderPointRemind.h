#pragma once
// The items whose stock has fallen to their order point, shown after a company
// is connected and written to a text list for the buyer.

#include "CBaseDialog.h"
#include "zq_dialogs_export.h"

class QTreeWidget;

class ZQ_DIALOGS_EXPORT CLIBDlgOrderPointRemind : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 32150 };
    explicit CLIBDlgOrderPointRemind(QWidget* parent = nullptr);

    QTreeWidget* m_List = nullptr; // 1020
    QString m_ExportFile;          // the list written for the buyer

    // The filter of the items listed (also used to count them before opening).
    static QString OrderPointFilter();
    bool OnInitDialog() override;
    void LoadOrderPointItems();
    // Adds extended styles to the list (kept for callers: the list always has
    // grid lines, check boxes and full-row selection).
    void AddListExStyle(unsigned styles) { m_exStyle |= styles; }

private:
    unsigned m_exStyle = 0;
};
