#pragma once
// Cancels what is left on purchase-order or sales-order lines in one batch: the
// user lists the open lines by number, date, supplier or customer, department
// and item, ticks the lines and writes one cancellation document (ZQPOVoid /
// ZQSOVoid with its lines) that holds the quantity left on each. One class serves
// both sides; the command that opens it decides which (33103: sales orders).
//
// The document is written in one unit of work: every line, its stock queue entry
// and the header, or nothing. A line counts as open only for what neither the
// invoices nor earlier cancellations have taken, so the same remainder is never
// cancelled twice, even before the quantities left are recounted.

#include <QDate>
#include <QSet>

#include "CBaseFormView.h"
#include "zq_settings_export.h"

class CBMergeEdit;
class QTableWidget;

class ZQ_SETTINGS_EXPORT CMyFrmCancelPoSo : public CMyBaseFormView {
    Q_OBJECT
public:
    enum { IDD = 3561, kPurchaseCommand = 33104, kSalesCommand = 33103 };
    enum { IDC_LIST = 1334, IDC_FROM_DOCNO = 1314, IDC_TO_DOCNO = 1315, IDC_FROM_DATE = 1111, IDC_TO_DATE = 1112,
           IDC_FROM_CODE = 1320, IDC_TO_CODE = 1321, IDC_FROM_DEPART = 1324, IDC_TO_DEPART = 1325,
           IDC_FROM_ITEM = 1326, IDC_TO_ITEM = 1327, IDC_CANCEL_DATE = 1022, IDC_CANCEL_DATE_BUTTON = 1017,
           IDC_SELECT_ALL = 1281, IDC_LOAD = 1331, IDC_CANCEL_LINES = 1268, IDC_CLEAR = 1913,
           IDC_DOCNO_LABEL = 1340, IDC_CODE_LABEL = 1308, IDC_DATE_LABEL = 1341, IDC_DEPART_LABEL = 1310,
           IDC_ITEM_LABEL = 1311 };
    // List columns; from COL_UNIT on they are hidden and carry the line's values.
    enum Column { COL_CHECK = 0, COL_DOCNO, COL_DOCDATE, COL_NAME, COL_ITEM, COL_ITEMNAME, COL_UNITNAME, COL_QTY,
                  COL_REMAIN, COL_UNIT, COL_PACK1, COL_PACK2, COL_TAXRATE, COL_DUEDATE, COL_DEPART, COL_ALLOCATE,
                  COL_PROJECT, COL_CATEGORY, COL_GROUP, COL_BRAND, COL_TYPE, COL_FORMAT, COL_WH, COL_SHELF, COL_PRICE,
                  COL_AMOUNT, COL_REFLINE, COL_DESC, COL_CODE, COL_COUNT };
    // Process types of the stock queue entries of a cancelled line.
    enum { kStockPurchase = 4, kStockSales = 10 };
    // How many numbers are tried when other users keep taking the one computed.
    static constexpr int kNumberTries = 5;

    // Reads the command being run: sales orders for 33103, else purchase orders.
    CMyFrmCancelPoSo();

    bool IsPurchase() const { return m_purchase; }
    void OnInitialUpdate() override;

    // Lists the open lines that meet the conditions typed.
    void LoadOrderLines();
    // Writes the ticked lines as one cancellation document after asking; true
    // when it was written (its number is then LastDocNo()).
    bool CancelCheckedLines();
    // Empties the number, date and code conditions and the list.
    void ClearForm();
    // Ticks or clears every row (the "Select All" box).
    void SelectAll(bool checked);
    void SetRowCheck(int row, bool checked);
    bool IsRowChecked(int row) const;
    // Opens the order of a row in its own form.
    void OpenOrder(int row);

    // The date the cancellation is written with, as stored: the hidden date
    // field, else the work date, else today.
    QString CancelDate() const;
    // "CCPO" or "CCSO", the last two digits of the year (Buddhist era unless the
    // Christian-year setting is on) and the month.
    static QString NumberPrefix(bool purchase, const QDate& date, bool christianYear);
    QString LastDocNo() const { return m_lastDocNo; }

    CBMergeEdit* Field(int id) const;
    QTableWidget* List() const { return m_list; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    // Runs between taking a number and writing with it: the moment another user
    // may take the same number (the unique key then refuses the second).
    virtual void OnNumberTaken(const QString& docNo) { Q_UNUSED(docNo); }

private:
    QString headerTable() const;
    QString lineTable() const;
    QString orderLineTable() const;
    // The open-line statement: every line column, the order's due date, and
    // what invoices and current cancellations have taken of the line.
    QString openLineSelect() const;
    // What is still open on a line of that rowset: the quantity left, less what
    // cancellations and invoices took that it does not yet reflect.
    static double openQuantity(const CQRowset& rs, int qtyDecimals);
    // The next number of the month not tried yet.
    QString takeNumber(const QSet<QString>& tried) const;
    // Writes the ticked lines and the header under one number; false when
    // nothing was written. failed tells whether a statement failed, written
    // receives the lines written.
    bool writeDocument(const QString& docNo, const QString& date, int& written, bool& failed);
    void lookup(int id);
    void setCell(int row, int col, const QString& text, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);

    bool m_purchase = true;
    QTableWidget* m_list = nullptr;
    QString m_lastDocNo;
};
