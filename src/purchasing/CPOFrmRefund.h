#pragma once
// The supplier credit note: what the company owes a supplier lowered on one
// purchase invoice, or one supplier deposit lowered, without goods moving.
// It shares the return note's tables: a ZQStkRefund row of BillType 1 and one
// ZQInvStkRefund row naming the invoice (BillType 3) or the deposit (8). The
// amounts of the reduction are typed or worked out in the header; its VAT is
// one input-tax line, its withholding tax the supplier's list, both SaveFrom 5.
//
// A save, edit, delete or cancel is one unit of work on the document road:
// the supplier's debt, the invoice's or deposit's open amount, the note's own
// open amount and its voucher (source 3) move with it. A note a supplier
// statement or payment took as a bill is neither changed, deleted nor
// cancelled; that is read again under the road's locks.

#include "ZQStkRefundForm.h"
#include "zq_purchasing_export.h"

class CBMergeEdit;
class CBRunningEdit;
class QCheckBox;
class QContextMenuEvent;
class QKeyEvent;

class ZQ_PURCHASING_EXPORT CPOFrmRefund : public ZQStkRefundForm {
    Q_OBJECT
public:
    enum {
        IDD = 32123,
        IDC_DEPOSITMODE = 1060,
        IDC_TAXNO = 1026,
        IDC_TAXDATE = 1025,
        IDC_SOURCE = 2040,
        IDC_REMARK = 1196,
        IDC_CURRENCY = 1228,
        IDC_REDUCE = 1653,      // the source's open amount is lowered at once (ReturnStatus)
        IDC_BEFORETAX = 1346,
        IDC_TAXRATE = 1040,
        IDC_TAXAMOUNT = 1032,
        IDC_OLDTOTAL = 2068,
        IDC_TOTAL = 1033,       // amount including tax
        IDC_GOODS = 2160,       // value of the goods the reduction is worked out from
        IDC_EXEMPT = 1193,
        IDC_DISCWORD = 2156,
        IDC_NET = 1242,         // the reduction: what the debt falls by
        IDC_DISCOUNT = 1031,
        IDC_TRUE = 1401,        // what the source comes to after the reduction
    };
    // A note on a deposit posts by the format of credit notes against a deposit
    // (52), which takes the deposit off the deposit account; one on an invoice
    // by that of credit purchases (32).
    enum { CMD_MOVEMENT = 33673, kFormatGroup = 32, kDepositFormatGroup = 52, kGLGroup = 43, kSaveFrom = 5, kBillType = 1 };
    static constexpr int kCommand = 33660;

    CPOFrmRefund();
    ~CPOFrmRefund() override;

    // --- the framework's operations ---
    void OnClearData() override;
    void OnLoadData(CQRowset& rs) override;
    int ConfirmSaveData() override;

    // --- the header ---
    bool DepositMode() const;
    // Fills the header from the supplier's invoice (or deposit) of that number; picked: from the list.
    bool TakeSource(const QString& number, bool picked);
    // The source list of the supplier's open invoices or deposits; 1 when one was chosen.
    int PickSource();
    // The amounts worked out from the goods value (A), the discount (B), the amount before tax (C),
    // the reduction (D) and the tax (E).
    void FromGoods(bool discountTyped = false);
    void FromBeforeTax();
    void FromNet();
    void FromTax();
    void SyncTaxLine();

    // --- keys and commands ---
    bool OnKey(int key, Qt::KeyboardModifiers modifiers) override;
    QStringList FunctionMenuTexts() const;
    void RunFunctionMenuEntry(int index);
    void ShowDocMovement();
    // The supplier statements and payments that took the note as a bill (query text with values quoted).
    QString MovementQuery(const QString& no) const;

    // --- the document road ---
    bool OnTakeBack(ZQDocRoad& road) override;
    bool OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& fields) override;
    bool OnWriteSide(ZQDocRoad& road) override;
    bool OnApply(ZQDocRoad& road) override;

    // --- printing ---
    long GetMaxDataFromMainTable(int table, CQRowset& rs) override;
    int GetFormData(QString& variable, int lastPage) override;
    int TableData(CZQTableItem* item, const QString& tableName) override;

    // True when a supplier statement or payment line takes the note as a bill.
    static bool IsUsedAsBill(CQDataSource& ds, const QString& no, bool* ok = nullptr);

protected:
    void OnInitialUpdate() override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    const char* UsedRefusal(CQDataSource& ds, const QString& no, ZQRoadWork work) override;
    void onFieldNotify(CBMergeEdit* field, int code);
    void modeChanged();
    void reduceClicked();
    void clearAmounts();
    void setTrue();
    int modeFormatGroup() const;
    // The format a stored deposit note posts by when saved again.
    QString depositModeFormat(const QString& stored);
    // In deposit mode: the VAT the source deposit charged and what is left of
    // it to give back on this note (its own use counted back when stored).
    double depositLeft(CQDataSource& ds, const QString& deposit);
    // Why the note may not give back what it names of its deposit; nullptr when it may.
    bool depositFits();
    QStringList storedBills(CQDataSource& ds, const QString& no, bool* ok);

    CBRunningEdit* m_taxNumber = nullptr;
    QCheckBox* m_depositBox = nullptr;
    QCheckBox* m_reduceBox = nullptr;
    int m_taxType = 0;
    double m_zeroTax = 0, m_sourceBalance = 0, m_sourceNet = 0;
    int m_loadedReturnStatus = 0;
    double m_loadedNet = 0;
    QString m_loadedSource;
    QStringList m_storedBills;
};
