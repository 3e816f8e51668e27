#pragma once
// The invoice items a customer receipt pays ("Auto Process"): F9 lists the
// item lines of every sales invoice on the receipt's grid, the cashier
// corrects quantities, prices and discounts (the amount and, for lines whose
// price excludes tax, the amount with tax follow), and F11 hands the lines
// back to the receipt's list, which the receipt stores and prints with it.

#include "CBaseDialog.h"
#include "ZQReceiptWork.h"
#include "zq_receivables_export.h"

class CBInputListWnd;

class ZQ_RECEIVABLES_EXPORT CARDlgReceiptItems : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 167, IDC_PROCESS = 1388, IDC_OK = 1114, IDC_CANCEL = 1021, IDC_GRID = 2 };
    enum { ColInvoice, ColItem, ColName, ColUnit, ColQty, ColPrice, ColDiscount, ColAmount };
    enum { HidTaxType, HidNetAmount, HidUnitCode, HidProject, HidAllocate, HidDepart, HidIncTax, HidLineNumber };
    explicit CARDlgReceiptItems(QWidget* parent = nullptr);

    // The receipt's grid (read: its document numbers and kinds) and its item list (rebuilt on F11).
    const CBInputListWnd* m_ReceiptGrid = nullptr;
    QList<ZQReceiptItemLine>* m_Items = nullptr;

    bool OnInitDialog() override;
    // F9: the item lines of the receipt's invoices, in place of what the grid held.
    void OnProcess();
    // F11: the grid's lines with an invoice and an item back to the receipt.
    void OnOK() override;
    // A quantity, price or discount edited: the row's amount and amount with tax.
    void RecalcRow(int row);
    CBInputListWnd* Grid() const { return m_grid; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void appendRow(const ZQReceiptItemLine& line, const QString& netText, const QString& incTaxText);
    CBInputListWnd* m_grid = nullptr;
};
