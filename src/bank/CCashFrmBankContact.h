#pragma once
// The contact persons of a bank branch: the branch (bank and branch codes)
// and its contacts in a grid (default flag, code, name, position, address,
// telephone). A save replaces the contacts of the branch the record was loaded
// under by the grid's rows under the branch now chosen, in one unit of work;
// a branch chosen that another record already holds is refused, nothing lost.

#include "CMyBaseDBFormView.h"
#include "zq_bank_export.h"

class CBInputListWnd;

class ZQ_BANK_EXPORT CCashFrmBankContact : public CMyBaseDBFormView {
    Q_OBJECT
public:
    enum { IDD = 32641, IDC_BANK = 1189, IDC_BRANCH = 1182, IDC_GRID = 6 };
    enum Col { ColDefault, ColCode, ColName, ColPosition, ColAddress, ColTel };
    CCashFrmBankContact();

    CBInputListWnd* Grid() const { return m_grid; }
    // Loads the record of a bank branch (the framework's record of ZQBankConHD).
    int LoadBranch(const QString& bank, const QString& branch);

    void OnClearData() override;
    void OnLoadData(CQRowset& rs) override;
    // The find list, its amounts at the company's amount decimals.
    int OnRecFind2(CQRowset& rs, const QString& extraFilter = QString()) override;
    int ConfirmSaveData() override;
    bool OnSaveData() override;
    int ConfirmDeleteData() override;
    bool OnDeleteData() override;

protected:
    void OnInitialUpdate() override;

private:
    QString code(int id) const;
    QString m_loadedBank, m_loadedBranch;
    CBInputListWnd* m_grid = nullptr;
};
