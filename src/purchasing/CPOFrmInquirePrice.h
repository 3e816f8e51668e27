#pragma once
// The price inquiry: for every line of an approval of purchase requests, the
// suppliers that sell the item, with what they last charged; the buyer ticks
// the suppliers to be asked. One header (ZQEnquirePrice) and a line per
// ticked supplier (ZQEnquirePriceSub); the approval it was made from is used.

#include "CPOQuoteForm.h"

class CPOFrmInquirePrice : public CPOQuoteForm {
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
    // The one-entry function-key menu at a point; the entry chosen or -1.
    int ShowFunctionKeyMenu(const QPoint& at);
    void ShowDocMovement();

protected:
    bool fillFromSource(CQDataSource& ds, const QString& sourceNo) override;
    void fillFromLines(CQDataSource& ds, const QString& docNo) override;
    bool lineOf(int row, ZQSideFields& line) override;

private:
    void addRow(CQDataSource& ds, const QString& item, const QString& unit, const QString& depart, double qty,
                const QString& supplier, bool ask, const QStringList& shadows);
};
