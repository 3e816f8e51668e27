#pragma once
// The supplier deposit payment: money paid to a supplier before the goods or
// services are invoiced (ZQAPDeposit), with or without the supplier's tax
// invoice. Purchase documents apply it through their deposit-use rows, which
// lower what stays open of it. Its money goes out through the payment money
// lines (SaveFrom 0), its VAT is one input-tax line (source 1) and its
// voucher comes from the posting format of group 0 (source 1).

#include "ZQDepositForm.h"
#include "zq_purchasing_export.h"

class ZQ_PURCHASING_EXPORT CPOFrmReceiveEarnest : public ZQDepositForm {
    Q_OBJECT
public:
    enum {
        IDD = 30853,
        IDC_APCODE = 1114,
        IDC_APNAME = 1137,
    };
    static constexpr int kCommand = 20196;

    CPOFrmReceiveEarnest();
    ~CPOFrmReceiveEarnest() override;

protected:
    void OnPartyFound(CQRowset& party, bool chosen) override;
    QString MovementQuery(QVariantList& params) const override;
    const char* MovementCaptionKey() const override { return "20204"; }
    const char* MovementHeaderKey() const override { return "DAILY_REF_DPOSIYPAY"; }
    bool PartyVariable(QString& variable, CQRowset& printed) override;
};
