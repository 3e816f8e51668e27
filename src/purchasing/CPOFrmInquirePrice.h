#pragma once
// The price inquiry: for every line of an approval of purchase requests, the
// suppliers that sell the item, with what they last charged; the buyer ticks
// the suppliers to be asked. One header (ZQEnquirePrice) and a line per
// ticked supplier (ZQEnquirePriceSub); the approval it was made from is used.

#include "CPOQuoteForm.h"
#include "zq_purchasing_export.h"

class ZQ_PURCHASING_EXPORT CPOFrmInquirePrice : public CPOQuoteForm {
    Q_OBJECT
public:
    enum Col { ColItem, ColName, ColUnit, ColDepart, ColQty, ColAsk, ColSupplier, ColSupplierName, ColLastDate, ColPrice,
               ColLastUnit };
    enum Shadow { ShRowOrder, ShItemType, ShDesc, ShOppUnit, ShOppQty, ShExceptTax, ShBarCode, ShItemCode, ShUnitCode, ShQty,
                  ShDepart, ShStkRequestNo };
    enum { CMD_FUNCTION_MENU = 519, CMD_MOVEMENT = 33673 };
    CPOFrmInquirePrice();

    // Page Up to the remark, F12 the price tables made from the inquiry.
    bool HandleKey(int key, Qt::KeyboardModifiers modifiers) override;
    bool OnCommand(int id) override;
    // The form's own menu commands, handed on by the main window.
    bool HandlesViewCommand(quint32 id) const override;
    bool RunViewCommand(quint32 id) override;
    // The one-entry function-key menu at a point; the entry chosen or -1.
    int ShowFunctionKeyMenu(const QPoint& at);
    void ShowDocMovement();

    // --- printing: one request document for each supplier asked ---
    int GetPrepareFormData(QString& keyField, QString& keyValue) override;
    int OpenFormRowset(const QString& keyField, const QString& first, const QString& last) override;
    int ReOpenMainTable(int index) override;
    long GetMaxDataFromMainTable(int table, CQRowset& rs) override;
    int GetFormData(QString& variable, int lastPage) override;
    int TableData(CZQTableItem* item, const QString& tableName) override;
    void UpdatePrintLog(const QString& from, const QString& to) override;
    // The supplier of the document being printed.
    QString PrintSupplier() const { return m_printSupplier; }

protected:
    // A right click opens the function-key menu (command 519).
    void contextMenuEvent(QContextMenuEvent* e) override;
    bool fillFromSource(CQDataSource& ds, const QString& sourceNo) override;
    void fillFromLines(CQDataSource& ds, const QString& docNo) override;
    bool lineOf(int row, ZQSideFields& line) override;
    QString rowRefusal(int row) override;

private:
    QStringList m_printSuppliers; // by document of the print run
    QString m_printSupplier;
    // What was last bought from a supplier: date, price as shown, unit.
    struct LastBuy {
        QString date, price, unit;
    };
    void addRow(CQDataSource& ds, const QString& item, const QString& unit, const QString& depart, double qty,
                const QString& supplier, bool ask, const LastBuy& last, const QStringList& shadows);
};
