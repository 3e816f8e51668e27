#pragma once
// The automatic purchase orders: the open lines of one approval of purchase
// requests (the items one supplier sells) or of one purchase price table (of
// every supplier in it) are listed per supplier; the buyer adjusts them and
// gives each supplier's order its number and date; the save writes one
// purchase order per supplier, and marks what was ordered on the source, all
// in one unit of work. What was ordered is not offered again.

#include "ZQEntryFormView.h"
#include "ZQPurchaseLines.h"

#include <memory>

#include "zq_purchasing_export.h"

class CBInputListWnd;
class CBMergeEdit;

class ZQ_PURCHASING_EXPORT CPOFrmPOProcess : public CMyEspeciallyFormView {
    Q_OBJECT
public:
    enum {
        IDD = 538,
        IDC_SUPPLIER = 1114,
        IDC_PRICETABLE = 1115,
        IDC_APPROVAL = 1116,
        IDC_SUPPLIERNAME = 1137,
        IDC_PRICETABLEDATE = 1138,
        IDC_APPROVALDATE = 1139,
        IDC_FROM_APPROVAL = 2035,
        IDC_FROM_PRICETABLE = 2034,
        IDC_GRID = 2521,
    };
    enum Col { ColSupplier, ColItem, ColName, ColUnit, ColDepart, ColQty, ColPrice, ColDiscount, ColAmount };
    enum Shadow {
        ShRowOrder, ShDocNo, ShDocDate, ShTaxType, ShApCode, ShExpireCredit, ShExpireDate, ShLeadTime, ShLeadDate,
        ShCurrency, ShExchange, ShBillGroup, ShTaxRate, ShRemark, ShSumOfItem, ShBeforeTax, ShDiscountWord,
        ShDiscountAmount, ShAfterDiscount, ShTaxAmount, ShTotalAmount, ShExceptTaxAmount, ShNetAmount, ShItemCode,
        ShUnitCode, ShDepart, ShItemType, ShDescription, ShProject, ShAllocate, ShOppQty, ShOppUnit, ShHomeAmount,
        ShExceptTax, ShBarCode, ShCategory, ShGroup, ShBrand, ShTypeCode, ShFormat, ShWHCode, ShShelfCode, ShStkReqNo,
        ShItemNet, ShReqQty, ShSourceNo, ShCreditDay, ShDueDate, ShContact, ShRefLineNumber, ShZeroRated,
    };
    enum SourceKind { SourceNone = 0, SourceApproval = 1, SourcePriceTable = 2 };
    static constexpr int kCommand = 33667, kDocType = 3;

    CPOFrmPOProcess();
    ~CPOFrmPOProcess() override;

    CBInputListWnd* Grid() const { return m_grid; }

    void OnClearData() override;
    int ConfirmSaveData() override;
    bool OnSaveData() override;
    int Posting_GL() override;

    // Lists the open lines of an approval of the supplier's items; false when it lists nothing.
    // A number typed tells nothing; one chosen from the list says what is missing.
    bool LoadApproval(const QString& approvalNo, bool tell = true);
    // Lists the lines of a price table not ordered yet, per supplier.
    bool LoadPriceTable(const QString& priceTableNo);
    // What the order details give a supplier's order: its number and date
    // (the rest of the header keeps the supplier's terms).
    void SetOrderDetails(int supplierRow, const QString& docNo, const QString& docDate);
    // The row's command icon: a supplier row's order details, an item row's line details.
    void OnGridRowCommand(int row);
    // The header of a supplier's order in the order details dialog; 1 when
    // taken back. The supplier's lines take its number, date, tax and currency.
    int EditOrderDetails(int supplierRow);
    // A line's project, allocation, buying place, comment and net amounts; 1 when taken back.
    int EditLineDetails(int row);
    // The lookup lists of the supplier, the approval of requests and the price table.
    void LookupSupplier();
    bool LookupRequestApproval();
    bool LookupPriceTable();
    // Ctrl+Enter in a source number, Page Up, Page Down and F7; false for a key left to the base view.
    bool HandleKey(int key, Qt::KeyboardModifiers modifiers);
    // Prints the orders the last save wrote, from the first to the last number; 1 when printed.
    int PrintOrders();
    // Lines listed by the clerk and not yet ordered are what closing the form asks about.
    bool HasUnsavedChanges() const override;

    // --- printing the orders written ---
    int GetPrepareFormData(QString& keyField, QString& keyValue) override;
    long GetMaxDataFromMainTable(int table, CQRowset& rs) override;
    int GetFormData(QString& variable, int lastPage) override;
    int TableData(CZQTableItem* item, const QString& tableName) override;
    // A line's amounts again, then its supplier's totals.
    void RecalcLine(int row);
    void RecalcSupplierTotals(int supplierRow);
    int SupplierRowOf(int row) const;
    SourceKind Source() const { return m_source; }
    // The orders the last save wrote.
    QStringList WrittenOrders() const { return m_written; }

protected:
    void OnInitialUpdate() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildControls();
    void onGridNotify(int code, int col, int row);
    void onFieldNotify(CBMergeEdit* field, int code);
    // One source line: a supplier row when the supplier changes, then its item row.
    void appendLine(const QString& supplier, const QString& item, const QString& unit, const QString& depart, double qty,
                    double price, const QString& word, const QString& description, const QString& requestNo,
                    const QString& sourceNo, int refLine, int exceptTax, int itemType);
    bool writeOrder(CQDataSource& ds, int supplierRow, QString& docNo);
    ZQPurchaseDocState rowState(int row) const;

    CBInputListWnd* m_grid = nullptr;
    std::unique_ptr<ZQPurchaseLines> m_lines;
    ZQPurchaseRules m_rules;
    SourceKind m_source = SourceNone;
    QString m_sourceNo;
    QStringList m_written, m_queuedItems;
    QString m_queuedDate;
    QString m_lastDocNo; // the number last confirmed in the order details
    // Orders that found their number taken and were written under the next
    // free one (the number asked for, the number given): told once the
    // orders are stored, never while their unit of work holds its locks.
    QList<QPair<QString, QString>> m_renumbered;
    bool m_entering = false;
};
