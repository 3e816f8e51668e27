#pragma once
// The change of a bank book's number: the old number shown, the new one typed;
// OK checks it (not empty, not another book's), asks, and changes the number
// everywhere it is held in one unit of work.

#include "CBaseDialog.h"
#include "zq_bank_export.h"

class ZQ_BANK_EXPORT CCASHDlgChangeBookNo : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 32418, IDC_OLD = 1278, IDC_NEW = 1279, IDC_OK = 1433 };
    explicit CCASHDlgChangeBookNo(const QString& oldNo, QWidget* parent = nullptr);
    QString NewBookNo() const { return m_newNo; }
    void OnOK() override;

private:
    QString m_oldNo, m_newNo;
};
