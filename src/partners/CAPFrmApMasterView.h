#pragma once
// The supplier card (ZQAP): code, names, billing address, type, group, status
// and picture, with five pages: details, credit and balances, contact
// persons, bank accounts and the items bought from the supplier.

#include "ZQPartnerFormView.h"
#include "zq_partners_export.h"

class CAPPageMasterBank;
class CAPPageMasterCredit;
class CAPPageMasterDetail;
class CAPPageMasterItem;
class CZQContactPage;

class ZQ_PARTNERS_EXPORT CAPFrmApMasterView : public CZQPartnerFormView {
    Q_OBJECT
public:
    enum { IDD = 30815, kCommand = 3015, IDC_CODE = 1120, IDC_NAME1 = 1121, IDC_NAME2 = 1074, IDC_ADDRESS = 1076,
           IDC_TYPE = 1131, IDC_GROUP = 1080, IDC_STATUS = 1239, IDC_PICNAME = 1181, IDC_TAB = 1128 };
    enum { PAGE_DETAIL, PAGE_CREDIT, PAGE_CONTACT, PAGE_BANK, PAGE_ITEM };
    // Contacts of suppliers in ZQContactList.
    static constexpr int kContactType = 1;

    CAPFrmApMasterView();

    CAPPageMasterDetail* DetailPage() const { return m_detail; }
    CAPPageMasterCredit* CreditPage() const { return m_credit; }
    CZQContactPage* ContactPage() const { return m_contact; }
    CAPPageMasterBank* BankPage() const { return m_bank; }
    CAPPageMasterItem* ItemPage() const { return m_item; }

    // A natural person pays no tax on the card while the tax-and-amount option
    // is on: the credit page's tax rate is set to 0.0 whenever the card shows one.
    void ApplyNaturalPersonTaxRate();

    void OnLoadData(CQRowset& rs) override;
    void OnClearData() override;
    int ConfirmSaveData() override;
    bool OnSaveData() override;
    bool OnDeleteData() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    CAPPageMasterDetail* m_detail;
    CAPPageMasterCredit* m_credit;
    CZQContactPage* m_contact;
    CAPPageMasterBank* m_bank;
    CAPPageMasterItem* m_item;
};
