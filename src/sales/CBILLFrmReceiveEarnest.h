#pragma once
// The deposit receipt: money a customer pays before the goods are billed,
// with or without a tax invoice of its own, and optionally taken for one of
// the customer's goods reservations (ZQARDeposit). Later invoices apply it
// through their deposit-use rows, which lower what stays open of it; a
// deposit credit note gives it back (IsReturnMoney). Its money is received
// in the receipt money lines (SaveFrom 0), its VAT is one output-tax line
// (source 5) and its voucher comes from the posting format of group 5.

#include "ZQDepositForm.h"
#include "zq_sales_export.h"

class ZQ_SALES_EXPORT CBILLFrmReceiveEarnest : public ZQDepositForm {
    Q_OBJECT
public:
    enum {
        IDD = 168,
        IDC_ARCODE = 1027,
        IDC_ARNAME = 1028,
        IDC_RESERVE = 1140,
        IDC_RESERVE_REMARK = 1030,
        IDC_SALE = 1038,
    };
    static constexpr int kCommand = 20202;

    CBILLFrmReceiveEarnest();
    ~CBILLFrmReceiveEarnest() override;

protected:
    void OnInitialUpdate() override;
    void OnOwnNotify(CBMergeEdit* field, int code) override;
    void OnOwnClear() override;
    void OnOwnLoad(CQRowset& rs) override;
    void OnOwnWrite(CMakeSQLScript& fields) override;
    void OnPartyFound(CQRowset& party, bool chosen) override;
    QString MovementQuery(QVariantList& params) const override;
    const char* MovementCaptionKey() const override { return "ARDEPOSIT_NO"; }
    const char* MovementHeaderKey() const override { return "DAILY_REF_ARDEPOSIT"; }
    bool PartyVariable(QString& variable, CQRowset& printed) override;

private:
    void reservationTyped();
    void reservationLookup();
};
