#pragma once
// The bank book master: one row per bank account (book) with its number, name,
// account type, bank, branch, ledger account and running balance. The balance
// is the bank-book rule's and is never written from the form: a new book
// starts at what is already recorded against its number, and an edit leaves
// it alone. The contacts of the book's branch are listed beneath, read-only.
// A book still named by documents or money lines cannot be deleted; its number
// is changed everywhere at once through the change dialog (button 1277).

#include "CMyBaseDBFormView.h"
#include "zq_bank_export.h"

class CBInputListWnd;
class CBMergeEdit;

class ZQ_BANK_EXPORT CCASHFrmBankBookNew : public CMyBaseDBFormView {
    Q_OBJECT
public:
    enum {
        IDD = 32637,
        IDC_BOOKNO = 1184, IDC_NAME = 1183, IDC_ACCOUNTTYPE = 1185, IDC_BANK = 1189, IDC_BRANCH = 1182,
        IDC_ACCOUNT = 1186, IDC_BALANCE = 1081, IDC_CONTACTS = 6, IDC_CHANGE_NO = 1277,
    };
    CCASHFrmBankBookNew();

    CBInputListWnd* Contacts() const { return m_contacts; }
    // Button 1277: the change dialog over the loaded book; 1 when the number changed.
    int ChangeBookNo();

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
    void loadContacts(const QString& bank, const QString& branch);
    CBInputListWnd* m_contacts = nullptr;
};
