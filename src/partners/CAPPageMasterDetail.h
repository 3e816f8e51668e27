#pragma once
// The supplier card's details page: tax and identity numbers (with the
// office of the supplier its tax id names), person type,
// employee groups, telephone, fax, e-mail, bill-description group, lead time
// and the transport, statement and payment terms.

#include "ZQMasterPage.h"
#include "zq_partners_export.h"

class ZQ_PARTNERS_EXPORT CAPPageMasterDetail : public CZQMasterPage {
    Q_OBJECT
public:
    enum { IDD = 30804, IDC_TAXNO = 1074, IDC_PERSON_TYPE = 1855, IDC_IDCARD = 1075, IDC_USERGROUP = 1078,
           IDC_TEL = 1081, IDC_FAX = 1136, IDC_DESCGROUP = 1881, IDC_LEADTIME = 2032, IDC_EMAIL = 1080,
           IDC_TRANSPORT = 1082, IDC_STATEMENT = 1077, IDC_PAYMENT = 1076, IDC_TAXBRANCH = 1992 };
    explicit CAPPageMasterDetail(QWidget* parent = nullptr);
    void ClearPage() override;
    // The employee-group picker: the chosen codes joined by "," replace the field.
    bool PickUserGroups();
};
