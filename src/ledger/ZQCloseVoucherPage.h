#pragma once
// A page of the period close that holds one voucher: its book (a list over
// ZQGLBook, the first book chosen), its number (drawn from ZQTrans), its date
// (the work date when the page opens), its description and its lines. The
// close view builds the lines, reads them back and saves them through the
// ledger's close; the page keeps each line's amounts as they were built, so
// that a balance of 0.0001 is written as such although the grid shows it at
// the amount decimals, until the clerk types over it.

#include "CBaseDialog.h"
#include "ZQLedgerBatch.h"

#include <vector>

#include "zq_ledger_export.h"

class CBInputListWnd;
class CBRunningEdit;
class QComboBox;
class QGridLayout;

class ZQ_LEDGER_EXPORT ZQCloseVoucherPage : public CMyBaseDialog {
    Q_OBJECT
public:
    enum {
        IDC_BOOK = 1044,
        IDC_BOOK_BUTTON = 1424,
        IDC_DOCNO = 1023,
        IDC_DOCNO_BUTTON = 1013,
        IDC_DATE = 1022,
        IDC_DESCRIPTION = 1138,
    };

    // Fills the book list, prepares the number field and dates the voucher
    // on the work date.
    virtual void Init(CQDataSource& ds);

    CBInputListWnd* Grid() const { return m_grid; }
    QComboBox* BookField() const { return m_book; }
    CBRunningEdit* NumberField() const { return m_docNo; }

    QString DocNo() const;
    // Draws the next free voucher number into the field; after is a number to
    // go past (the other page's), empty for none.
    void DrawNumber(const QString& after = QString());
    // The voucher as the page holds it: header and the lines with an account.
    ZQCloseVoucher Voucher() const;
    // The voucher's date (stored form); empty when none is typed.
    QString StoredDate() const;
    void SetStoredDate(const QString& stored);
    // Whether the clerk typed the date on this page (not only given it).
    bool DateTyped() const { return m_dateTyped; }

signals:
    // The clerk typed the date (stored form, empty while it is no date).
    void dateTyped(const QString& stored);

public:

    // The totals of the lines with an account, at the amount decimals.
    double DebitTotal() const { return m_debit; }
    double CreditTotal() const { return m_credit; }
    // Credit total minus debit total.
    double Difference() const { return m_credit - m_debit; }
    // Sums the lines again and shows the totals.
    virtual void ComputeTotals();

    // Empties the number, the description, the grid and the totals.
    virtual void ClearVoucher();

protected:
    ZQCloseVoucherPage(int dialogId, QWidget* parent);
    // Builds the header in the layout's first rows and the grid below them
    // (row gridRow); returns the layout for the page's own controls.
    QGridLayout* BuildPage(int gridId, int gridRow);
    // The columns of the grid; the lines' dimension codes live in codeCol
    // (-1 for a dimension the grid has no column for).
    void SetColumns(int debitCol, int creditCol, const std::vector<int>& codeCol);
    // Puts lines into the grid, their exact amounts kept beside the shown ones.
    void FillLines(const std::vector<ZQCloseLine>& lines);
    // A typed amount replaces the kept one.
    void ForgetExactAmount(int col, int row);
    virtual void OnShownTotals() {}

    CBInputListWnd* m_grid = nullptr;
    QComboBox* m_book = nullptr;
    CBRunningEdit* m_docNo = nullptr;
    int m_debitCol = -1, m_creditCol = -1;
    std::vector<int> m_codeCol = std::vector<int>(7, -1);
    double m_debit = 0, m_credit = 0;
    bool m_dateTyped = false;

private:
    QString lineAmount(int row, bool credit) const;
};

// The amount of a line as a grid shows it: at the amount decimals, or with
// the decimals it needs when it is finer (0.0001).
ZQ_LEDGER_EXPORT QString ZQCloseAmountText(double value, int digits);
