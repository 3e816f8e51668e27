#pragma once
// The goods reservation: goods held for a customer before the sale. It is a
// sales order of SOStatus 1 in the sales-order tables, entered, taken from
// quotations, held and printed as the sales order is; what is still open on
// its lines is the stock the stock engine keeps as reserved (ReserveQty)
// until the documents that take the reservation have taken it all.
//
// With the company's deposit-condition option on, the items' deposit
// conditions (ZQItem.DepositCondit, a discount word on the line amount) ask
// a deposit of the customer: the first save of a reservation writes that
// deposit receipt (ZQARDeposit, with its output-tax line when it has a tax
// number) in the same unit of work, and the deposit form opens on it so that
// the money received is keyed there.

#include "CBILLFrmSaleOrder.h"
#include "zq_sales_export.h"

class ZQ_SALES_EXPORT CBILLFrmSaleReserve : public CBILLFrmSaleOrder {
    Q_OBJECT
public:
    enum { IDD = 3765 };
    static constexpr int kMenuCommand = 33027;
    CBILLFrmSaleReserve();
    static const Kind& ReserveKind();

    // The deposit the reservation asks of its customer.
    struct Deposit {
        QString docNo, docDate, taxNo, taxDate, remark; // dates "YYYY/MM/DD"
        double taxRate = 0, taxAmount = 0, total = 0;
    };
    Deposit ReservationDeposit;

    // The deposit the lines' conditions ask, shown line by line when there is
    // one; it becomes the deposit's total. The sum.
    double CheckDepositConditions();
    // The deposit receipt dialog over the deposit the conditions ask (worked
    // out first unless checked already); OK keeps its values for the save.
    void EditDepositReceipt(bool checked = false);
    // True while the deposit may still be asked: the option on, a reservation
    // (order status 1) not yet saved.
    bool TakesDeposit() const;

    void OnClearData() override;
    int ConfirmSaveData() override;
    bool OnWriteSide(ZQDocRoad& road) override;
    void OnCommitted(ZQDocRoad& road) override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The deposit-condition option is on and the order status is a reservation's.
    bool asksDeposit() const;
    // The deposit receipt written by this save, for the deposit form to open on.
    QString m_depositWritten;
};
