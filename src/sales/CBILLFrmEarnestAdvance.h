#pragma once
// The advance receipt: money a customer pays before any invoice, without a
// tax invoice and without output tax (ZQARDepositSpecial), optionally for one
// of the customer's goods reservations. It raises the customer's total of
// advances (and the credit still free of a customer with a limit); what stays
// open of it (BillBalance) is drawn down by receipts that take it as a means
// of payment and by its refunds (CBILLFrmEarnestSpecailReturn). The money is
// received in the money lines (SaveFrom 8); its voucher (source 38) comes from
// the posting format of group 40. It may be cancelled (Ctrl+F5) and confirmed
// (Shift+F5) while nothing of it is used. The advance form of both sides
// (ZQAdvanceForm) does the work; this form adds the reservation and the
// payment method.

#include "ZQAdvanceForm.h"
#include "zq_sales_export.h"

class ZQ_SALES_EXPORT CBILLFrmEarnestSpecail : public ZQAdvanceForm {
    Q_OBJECT
public:
    enum {
        IDD = 32657,
        IDC_ARCODE = 1027,
        IDC_ARNAME = 1028,
        IDC_AMOUNT = 1033,
        IDC_PAYMENT_TYPE = 1037,
        IDC_RESERVE = 1140,
        IDC_DOCGROUP = 1224,
        IDC_BALANCE = 1275,
    };
    static constexpr int kCommand = 20157, kLogForm = 168, kSource = 38, kGLGroup = 40;

    CBILLFrmEarnestSpecail();
    ~CBILLFrmEarnestSpecail() override;

protected:
    void OnInitialUpdate() override;
    void OnOwnNotify(CBMergeEdit* field, int code) override;
    void OnOwnLoad(CQRowset& rs) override;
    void OnOwnWrite(CMakeSQLScript& fields) override;

private:
    void reservationTyped();
    void reservationLookup();
};
