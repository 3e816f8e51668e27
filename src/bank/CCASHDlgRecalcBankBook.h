#pragma once
// Recalculation of bank-book balances: one book, a range of books or every
// book set to the balance of its movements (the bank-book rule), whatever it
// held before. A repair tool: after any document it changes nothing.

#include "CBaseDialog.h"
#include "zq_bank_export.h"

class CBMergeEdit;
class QProgressBar;

class ZQ_BANK_EXPORT CCASHDlgRecalcBankBook : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 145, IDC_FROM = 1014, IDC_TO = 1015, IDC_PROGRESS = 1016, IDC_START = 1060 };
    explicit CCASHDlgRecalcBankBook(QWidget* parent = nullptr);
    bool OnInitDialog() override;
    // Button 1060: the books recalculated, -1 when a statement failed (the books
    // done before it keep their new balance).
    int Start();
    void SetRange(const QString& fromBook, const QString& toBook);

private:
    CBMergeEdit* m_from = nullptr;
    CBMergeEdit* m_to = nullptr;
    QProgressBar* m_progress = nullptr;
};
