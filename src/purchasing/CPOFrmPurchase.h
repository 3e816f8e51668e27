#pragma once
// The purchase of goods or services from a supplier, paid at once (cash) or
// owed (credit): one ZQAPInvoice header (GRIRBillStatus 0) and its
// ZQAPInvoiceSub lines. A purchase is a goods receipt that is at once the
// bill, so the form is the receipt's (lines, grid, taking purchase-order
// lines, stock, lots, serials, printing) with what makes a bill: the purchase
// type, the supplier's tax invoice and input tax, the bill's discount and
// totals, the money paid, withholding tax and deposits used, and the
// supplier's payable and the bill's balance (BuyAPProcess), all in the one
// unit of work of the document road. Its voucher is routine 1 (goods) or 2
// (services), source 2, from the posting format of its purchase type.

#include "CPOFrmGoodsReceive.h"
#include "zq_purchasing_export.h"

class ZQ_PURCHASING_EXPORT CPOFrmPurchase : public CPOFrmGoodsReceive {
    Q_OBJECT
public:
    enum {
        IDD = 149,
        IDC_ITEMSUM = 1014,
        IDC_BILLTYPE = 1024,
        IDC_TAXDATE = 1025,
        IDC_TAXNO = 1026,
        IDC_DISCOUNT = 1031,
        IDC_TAXAMOUNT = 1032,
        IDC_TOTAL = 1033,
        IDC_EXCEPTTAX = 1193,
        IDC_STATEMENTDATE = 1196,
        IDC_NET = 1412,
    };
    // Side dialogs: money paid (F7), withholding tax (F6), deposits used (F8), input tax (F3), the
    // cash withholding tax of a cash purchase's cash-card lines (Shift+F7), the bill's discount word,
    // the quick item list over the lines (Ctrl+Page Up).
    enum { CMD_PAYMENT = 2110, CMD_WTAX = 2111, CMD_DEPOSITS = 2112, CMD_TAX = 2113, CMD_WTAXCASH = 2118, CMD_ITEM_LIST = 2119,
           CMD_DISCOUNT_WORD = 1267 };
    // The form's command, its stock queue and document-log kind, the document
    // kind of its side records, its voucher source.
    static constexpr int kCommand = 20076, kQueueKind = 5, kSaveFrom = 1, kSource = 2;
    // The later documents that take a purchase as their bill: the second group of its takers.
    static constexpr int kBillTakers = 1;

    CPOFrmPurchase();
    ~CPOFrmPurchase() override;

    // The purchase type of field 1024: 0 cash goods, 1 credit goods, 2 cash services, 3 credit services.
    int BillType() const;
    static bool IsCreditType(int billType) { return billType == 1 || billType == 3; }
    bool IsCredit() const { return IsCreditType(BillType()); }
    // VAT is claimed under the supplier's tax invoice; a credit purchase of
    // services claims it later, under the tax invoice its payment brings.
    bool VatClaimed() const;
    // The default posting format of a purchase type (format groups 1 to 4).
    QString GetGLFormatByType(int billType);
    // VAT in the prices leaves the lines' net once the supplier's tax invoice is named.
    bool VatLeavesNet() const override { return !GetDlgItemText(IDC_TAXNO).trimmed().isEmpty(); }
    // The bill's totals from the lines and the bill discount, shown in the total fields.
    void SumLines() override;
    // A bought item's quantity entered: the supplier's free goods with it, when it offers any.
    void OnLineQuantityEntered(int row) override;
    // The bill's amount typed on a line is the line's: its discount goes.
    bool TypedAmountDropsDiscount() const override { return true; }
    bool StarCodeMayBeItem() const override { return true; }
    // Purchase types 0 and 1 buy goods, 2 and 3 services.
    bool BuysGoods() const override { return BillType() < 2; }
    // A purchase takes the supplier's own rate, 0 too (a supplier that
    // charges no VAT); a supplier without one, the company's.
    double SupplierTaxRate(double own) const override;
    const ZQPurchaseTotals& Totals() const { return m_totals; }
    // The net amount the supplier is owed or paid: the bill's net less the
    // withholding tax and the deposits used, with what the cash withholding
    // dialog adds and deducts.
    double NetAmount() const;
    // The withholding tax of a line that carries the cash-card marker: the
    // supplier's commission share of its amount, that share's base and the tax
    // withheld at the item's rate; all 0 for any other line.
    struct LineWTax {
        int cashCard = 0;
        double commission = 0, base = 0, tax = 0;
    };
    LineWTax LineWithholding(int row);
    // The sums of the lines' withholding tax, base and commission (SumLines keeps them).
    double LineWTaxSum = 0, LineBaseWTaxSum = 0, LineComWTaxSum = 0;
    // The cash withholding-tax lines of a cash purchase, and what their dialog adds to and deducts from the net.
    QList<_WTAXCASH_LIST> WTaxCashList;
    double WTaxCashAdded = 0, WTaxCashDeducted = 0;
    // The cash withholding-tax dialog over the lines' withholding base; nothing when there is none.
    void EditWTaxCashLines();
    // The line's other details (the receipt's dialog), then the quantity its description codes.
    int EditLineDetails(int row) override;
    // A line description coded "# A*B) C" gives the line C + A x B pieces,
    // when that is above 0 (a text line keeps its quantity).
    void ApplyDescriptionQty(const QString& description, int row);
    // True when a later document (debit note, goods return, billing statement,
    // payment) refers to the stored purchase; failed when that could not be read.
    bool IsReferred(CQDataSource& ds, const QString& docNo, bool* failed = nullptr) const;

    bool OnCommand(int id) override;
    // The command menu (519): its entries, and the entry chosen run (-1 for none).
    static QStringList CommandMenuTexts();
    int ShowCommandMenu(const QPoint& at);
    // The information menu (517): the document route or the amount summary; the entry chosen.
    int ShowInfoMenu(const QPoint& at);
    // The amount summary's rows: caption and amount.
    QList<QPair<QString, QString>> TotalsLines() const;
    void OnBeginNewRecord() override;
    void OnClearData() override;
    void OnLoadData(CQRowset& rs) override;
    int ConfirmSaveData() override;
    int ConfirmDeleteData() override;
    bool CanCancel() override;

    // --- printing (what is stored): the bill's own variables ---
    int GetFormData(QString& variable, int lastPage) override;
    // The rows of the printed lines: each line, with the item descriptions
    // printed, one row more for each description of its item in the
    // supplier's description group; the serial numbers when they print with them.
    long GetMaxDataFromMainTable(int table, CQRowset& rs) override;
    // With the item descriptions printed, a line's descriptions follow it, a row each.
    ZQItemRowDone PrintedLineExtras() override;

    void DocumentValues(ZQDocValues& values) override;
    bool OnCheckStored(ZQDocRoad& road) override;
    bool OnTakeBack(ZQDocRoad& road) override;
    bool OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& fields) override;
    // The lines go with their share of the bill discount (ShareBillDiscount).
    bool OnWriteLines(ZQDocRoad& road) override;
    bool OnWriteSide(ZQDocRoad& road) override;
    bool OnApply(ZQDocRoad& road) override;

    // The stored values of the loaded purchase.
    int LoadedBillType = 0, LoadedStatementState = 0;
    double LoadedBillBalance = 0, LoadedNetDebt = 0, LoadedPayBill = 0;

protected:
    void OnInitialUpdate() override;
    void keyPressEvent(QKeyEvent* e) override;
    void OnFieldNotify(CBMergeEdit* field, int code) override;
    void OnLineFields(int row, ZQSideFields& line) override;
    // A line taken from an order keeps the order's unit and, when the company
    // holds purchases to their orders, no more than the order line has left.
    bool OrderLineHeld(int col, int row) override;
    // A company that buys each item only from its suppliers refuses another's item ("NOT_ITEM_SUPPLIER").
    int FillLineFromItem(int row) override;

private:
    // Credit days and due date follow the purchase type; a type changed to
    // credit takes the supplier's credit days.
    void applyBillType(bool changed = false);
    // The tax invoice number typed or taken from the input tax: the lines' nets and the bill again.
    void taxInvoiceChanged();
    // A VAT amount the user typed, and what it was typed on.
    struct TypedVat {
        bool set = false;
        double vat = 0;
        int type = 0;
        double rate = 0, afterDiscount = 0;
    } m_typedVat;
    void keepTypedVat(double vat);
    void applyTypedVat();
    ZQPurchaseTotals m_totals;
    // The supplier's commission percent of cash-card lines, and the supplier it was read for.
    double m_commission = 3;
    QString m_commissionOf;
};
