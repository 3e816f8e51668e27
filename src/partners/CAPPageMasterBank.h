#pragma once
// The supplier card's bank accounts (ZQApBankBook): account number, name,
// bank and branch. A save writes the grid anew under the supplier's code; an
// emptied grid leaves the supplier without accounts.

#include "ZQMasterPage.h"
#include "zq_partners_export.h"

class CBInputListWnd;

class ZQ_PARTNERS_EXPORT CAPPageMasterBank : public CZQMasterPage {
    Q_OBJECT
public:
    enum { IDD = 32626, IDC_GRID = 1042, COL_BOOKNO = 0, COL_NAME, COL_BANK, COL_BRANCH };
    explicit CAPPageMasterBank(QWidget* parent = nullptr);
    void LoadRows(const QString& code);
    bool SaveRows(const QString& code, const QString& oldCode);
    void ClearPage() override;
    // The account number of a line typed, or picked from the company's bank
    // books; true when a book was picked.
    bool PickBankBook(int row);
    CBInputListWnd* Grid() const { return m_grid; }

private:
    CBInputListWnd* m_grid = nullptr;
};
