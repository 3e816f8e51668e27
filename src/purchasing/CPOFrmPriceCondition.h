#pragma once
// The purchase price table: what the suppliers of a price inquiry quoted and
// how much is to be bought from each. One header (ZQBuyPriceCondit) and a
// line per supplier row with a quantity to buy (ZQByPriceCondSub); the
// automatic purchase orders order its lines. The inquiry it was made from is used.

#include "CPOQuoteForm.h"
#include "zq_purchasing_export.h"

class ZQ_PURCHASING_EXPORT CPOFrmPriceCondition : public CPOQuoteForm {
    Q_OBJECT
public:
    enum Col { ColItem, ColName, ColUnit, ColDepart, ColQty, ColSupplier, ColSupplierName, ColBuyQty, ColPrice, ColDiscount };
    enum Shadow { ShRowOrder, ShDesc, ShItemCode, ShUnitCode, ShDepart, ShStkRequestNo, ShCreatePo, ShDiscountCondit,
                  ShCreditDay, ShTransportDay, ShTransportCondit, ShEnqQty };
    enum { CMD_CONFIRM = 33571 };
    CPOFrmPriceCondition();

    // Ctrl+F5 cancels, Shift+F5 confirms a numbered table; Ctrl+Enter in the remark goes to the grid.
    bool HandleKey(int key, Qt::KeyboardModifiers modifiers) override;
    bool OnCommand(int id) override;
    // The supplier's terms of the first row of an item block; 1 when taken back.
    int EditLineDetails(int row);
    void OnRowCommand(int row) override { EditLineDetails(row); }

    // --- printing (what is stored) ---
    int GetPrepareFormData(QString& keyField, QString& keyValue) override;
    long GetMaxDataFromMainTable(int table, CQRowset& rs) override;
    int GetFormData(QString& variable, int lastPage) override;
    int TableData(CZQTableItem* item, const QString& tableName) override;
    void UpdatePrintLog(const QString& from, const QString& to) override;

protected:
    bool fillFromSource(CQDataSource& ds, const QString& sourceNo) override;
    void fillFromLines(CQDataSource& ds, const QString& docNo) override;
    bool lineOf(int row, ZQSideFields& line) override;
    QString rowRefusal(int row) override;
    // A buy quantity below nothing, or above what is left of the block's
    // quantity asked, and a price below nothing are refused as typed.
    void OnCellEdited(int col, int row) override;

private:
    // What the rows of a row's item, unit and department buy, and what was asked of them.
    double boughtOfBlock(int row) const;
    double askedOf(int row) const;
    void addRow(CQDataSource& ds, const QString& item, const QString& unit, const QString& depart, double qty,
                const QString& supplier, double buyQty, double price, const QString& word, const QStringList& shadows);
};
