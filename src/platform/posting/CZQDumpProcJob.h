#pragma once
// Stock jobs of the posting engine. UpdateLotOut moves the balance of a lot
// when a document takes a quantity out of it or gives it back.

#include <QString>

#include "zq_posting_export.h"

class CQDataSource;

class ZQ_POSTING_EXPORT CZQDumpProcJob {
public:
    // Without a data source the company data source of the program is used.
    explicit CZQDumpProcJob(CQDataSource* ds = nullptr);
    virtual ~CZQDumpProcJob() = default;

    // Set before UpdateLotOut.
    int m_Sign = 1;        // +1 takes the quantity out of the lot, -1 gives it back
    QString m_DocDate;     // date of the document that takes the lot
    double m_LotQty = 0;   // quantity in the item's stock unit
    double m_CostOfLot = 0; // cost of that quantity
    double m_Cost = 0;     // unit cost of the lot, when the caller knows it
    QString m_ItemCode;

    // The job's settings for a document's stock posting.
    int m_DocKind = 0;
    QString m_DocNo;
    void Abort(int flag) { m_Abort = flag; }
    int IsAborted() const { return m_Abort; }

    void SetQtyDecimals(int digits) { m_qtyDigits = digits; }
    void SetAmountDecimals(int digits) { m_amountDigits = digits; }

    // Moves LotQty of the lot (item m_ItemCode, this lot number) out of its
    // ZQLotMaster rows or back into them: BalQty by the quantity, BalAmount by
    // CostOfLot, and the period balances BalQtyPeriod<n> of the document's
    // period and the periods after it. Quantity is taken from the lot's rows
    // in the order they were received and given back in the reverse order,
    // so that a take-back restores the lot exactly. 1 on success, 0 when the
    // lot has no row or a statement failed (nothing changed).
    int UpdateLotOut(const QString& lotNumber);

    // Recounts the balances of the lot (item m_ItemCode, this lot number) from
    // what its documents brought in and took out, so that no sequence of
    // saves, edits, deletes and cancels can leave them astray: each ZQLotMaster
    // row keeps its Qty less what the ZQLotOut rows of its warehouse and shelf
    // took, taken from the rows of that place in the order they came in
    // (date, row); what the rows cannot cover stays, negative, on the
    // last of them. A lot-out row naming no place takes from the lot's rows
    // wherever they are. BalAmount follows at the row's cost; the period
    // balances BalQtyPeriod<n> count the lot-outs of period n and before.
    // Runs inside the caller's unit of work. 1 on success, 0 when a statement
    // failed.
    int RecountLot(const QString& lotNumber);

    QString GetLastError() const { return m_error; }

private:
    CQDataSource* ds() const;
    CQDataSource* m_ds = nullptr;
    int m_Abort = 0;
    int m_qtyDigits = 4;
    int m_amountDigits = 2;
    QString m_error;
};
