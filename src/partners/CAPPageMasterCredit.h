#pragma once
// The supplier card's credit page: terms on the left (dates, discounts,
// account, withholding tax, credit days, limit, tax rate), the balances kept
// by the documents on the right, shown only.

#include "ZQMasterPage.h"
#include "zq_partners_export.h"

class ZQ_PARTNERS_EXPORT CAPPageMasterCredit : public CZQMasterPage {
    Q_OBJECT
public:
    enum { IDD = 30814, IDC_LAST_CONTACT = 1143, IDC_LAST_PAY = 1145, IDC_DETAIL_DISC = 1146, IDC_BILL_DISC = 1148,
           IDC_ACCOUNT = 1183, IDC_CASH_DISC = 1031, IDC_WTAX = 1439, IDC_CREDIT_DAY = 1184, IDC_LIMIT = 1185,
           IDC_TAXRATE = 1186, IDC_CHQ = 1187, IDC_CHQ_RETURN = 1188, IDC_DEBT = 1189, IDC_EARNEST = 1313 };
    explicit CAPPageMasterCredit(QWidget* parent = nullptr);
    void ClearPage() override;
};
