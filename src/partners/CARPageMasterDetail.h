#pragma once
// The customer card's details page: work address, numbers (the tax id and
// the office of the customer it names), contact ways,
// billing status, active status, the codes of its debtor group, salesperson,
// sales area, customer group, type and currency, the authorised amount, two
// document pictures and the customer's home address in parts.

#include "ZQMasterPage.h"

#include <QStringList>

#include "zq_partners_export.h"

class CBImageWnd;

class ZQ_PARTNERS_EXPORT CARPageMasterDetail : public CZQMasterPage {
    Q_OBJECT
public:
    enum { IDD = 140, IDC_WORKADDRESS = 1000, IDC_TAXNO = 1026, IDC_IDCARD = 1075, IDC_TEL = 1007, IDC_FAX = 1021,
           IDC_EMAIL = 1432, IDC_HOMEPAGE = 1010, IDC_BILLSTATUS = 1069, IDC_ACTIVE = 1019, IDC_DESCGROUP = 1881,
           IDC_DEBTGROUP = 1018, IDC_SALE = 1038, IDC_AREA = 1113, IDC_GROUP = 1049, IDC_TYPE = 1112,
           IDC_CURRENCY = 1651, IDC_AUTHORIZE = 1013, IDC_PIC1 = 1147, IDC_PIC2 = 1148, IDC_SETADDRESS = 1328,
           IDC_TAXBRANCH = 1992 };
    static const char* const kHomeColumns[14];

    explicit CARPageMasterDetail(QWidget* parent = nullptr);
    void LoadFields(const CQRowset& rs) override;
    void ClearPage() override;
    void SaveFields(ZQDataHost& fields) const override;
    // The home-address dialog; false when refused (no card loaded) or cancelled.
    bool EditHomeAddress();
    void PictureChanged(int window, int code);

    QStringList m_home = QStringList(14, QString());
    int m_homeIsSubdist = 0, m_homeIsDistrict = 0;
    QString m_code; // the card loaded last; emptied by a save

    CBImageWnd* Picture1() const { return m_pic1; }
    CBImageWnd* Picture2() const { return m_pic2; }

private:
    CBImageWnd* m_pic1 = nullptr;
    CBImageWnd* m_pic2 = nullptr;
};
