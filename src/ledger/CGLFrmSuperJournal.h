#pragma once
// The quick journal: a format of accounts, each taking a document's amount
// before tax, its tax or its total on one side, applied to a list of
// documents typed one a line. The save writes, per document, a ledger voucher
// (header, a line per format line, its tax line) in one unit of work for the
// whole list; the documents must lie in open periods and balance.

#include "CBaseFormView.h"
#include "ZQLedgerDimensions.h"
#include "zq_ledger_export.h"

class CBInputListWnd;
class QComboBox;
class QLabel;

class ZQ_LEDGER_EXPORT CGLFrmSuperJournal : public CMyBaseFormView {
    Q_OBJECT
public:
    enum {
        IDD = 132,
        IDC_BOOK = 1044,
        IDC_DESCRIPTION = 1138,
        IDC_TAXTYPE = 1140,
        IDC_SAVE = 1019,
        IDC_FORMAT_GRID = 12520,
        IDC_DOC_GRID = 12521,
        IDC_AMOUNT_TOTAL = 1898,
        IDC_TAX_TOTAL = 1052,
        IDC_SUM_TOTAL = 1054,
        // Format grid columns before the dimensions.
        FCOL_ACCOUNT = 0,
        FCOL_NAME = 1,
        FCOL_AMOUNT = 2,
        // Document grid columns before the dimensions.
        DCOL_DOCNO = 0,
        DCOL_DATE = 1,
        COMMAND = 20036,
    };
    CGLFrmSuperJournal();
    void OnInitialUpdate() override;

    // The entry check (also F5): true when the documents may be saved.
    virtual bool CheckEntries();
    // Button 1019: the check, then the vouchers; true when stored.
    bool SaveVouchers();
    // F2: the selected empty line continues the one above with the next number.
    void ContinueLine();
    void ComputeTotals();
    void PickFormatAccount(int row);

    CBInputListWnd* FormatGrid() const { return m_format; }
    CBInputListWnd* DocGrid() const { return m_docs; }
    // Columns of the grids: a dimension's (order of ZQLedgerDimensions, -1 when off), and the side's and amounts'.
    int FormatDimensionCol(int dim) const { return m_fDim[size_t(dim)]; }
    int FormatSideCol() const { return m_fSide; }
    int DocDimensionCol(int dim) const { return m_dDim[size_t(dim)]; }
    int AmountCol() const { return m_dAmount; }
    int TaxCol() const { return m_dTax; }
    int TotalCol() const { return m_dTotal; }
    // Posting on saving; -1 reads the company's AutoPostGL.
    int PostOnSave = -1;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void onDocGrid(int code, int col, int row);
    bool isStoredVoucher(const QString& docNo) const;
    QString book() const;
    void tell(const QString& message);

    QComboBox* m_book = nullptr;
    QComboBox* m_taxType = nullptr;
    CBInputListWnd* m_format = nullptr;
    CBInputListWnd* m_docs = nullptr;
    ZQLedgerSwitches m_switches;
    std::array<int, 7> m_fDim{{-1, -1, -1, -1, -1, -1, -1}};
    std::array<int, 7> m_dDim{{-1, -1, -1, -1, -1, -1, -1}};
    int m_fSide = -1, m_dAmount = -1, m_dTax = -1, m_dTotal = -1;
};
