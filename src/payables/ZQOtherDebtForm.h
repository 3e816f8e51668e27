#pragma once
// The other-debt forms: a debt of a supplier (ZQAPOtherDebt, source 31) or of
// a customer (ZQAROtherDebt, source 30) that no buying or selling document
// made, entered as the lines of its own voucher (account, description,
// department, project, allocation, debit and credit in the document's
// currency, with their home amounts in hidden columns). The document keeps its
// tax lines (input tax of a supplier's, output tax of a customer's) and its
// withholding-tax rows, and is then an open bill of its partner.
//
// A save, edit, delete or cancel is one unit of work on the document road:
// the header, the voucher lines (numbered) and the voucher header, the tax
// rows and the partner's balance all commit together or not at all. An edit
// replaces the lines stored under the stored number and book, also when the
// book changed. A debt that a later document used is not changed, deleted
// or cancelled.

#include "ZQDebtForm.h"
#include "ZQLedgerDimensions.h"

#include <array>

#include "zq_payables_export.h"

class CBInputListWnd;

struct ZQ_PAYABLES_EXPORT ZQOtherDebtSide {
    ZQDebtFormSetup setup;
    int source;                  // of the voucher
    const char* noPartyLinesKey; // the account lookup without a partner
    unsigned lineColor;
};

class ZQ_PAYABLES_EXPORT ZQOtherDebtForm : public ZQDebtForm {
    Q_OBJECT
public:
    enum {
        IDC_GRID = 23,
        IDC_RATE = 1171,
        IDC_PROJECT = 1036,
        IDC_ALLOCATE = 1039,
        IDC_CURRENCY = 1190,
        IDC_REMARK = 1285,
        IDC_BOOK = 1490,
        IDC_GROUP = 1494,
        IDC_CONTACT = 1498,
        IDC_SUMCREDIT = 1501,
        IDC_SUMDEBIT = 1504,
        IDC_NET = 1506,
        IDC_DEPART = 1508,
    };
    static constexpr ZQDebtFieldIds kIds{IDC_DEPART, IDC_PROJECT, IDC_ALLOCATE, IDC_CURRENCY,
                                         IDC_RATE,   IDC_CONTACT, IDC_GROUP,    IDC_REMARK};
    // Hidden columns of the grid: the line's row, its home-currency debit and credit.
    enum { ShRowOrder = 0, ShDebit = 1, ShCredit = 2 };

    explicit ZQOtherDebtForm(const ZQOtherDebtSide& side);
    ~ZQOtherDebtForm() override;

    const ZQOtherDebtSide& Side() const { return m_sideData; }
    CBInputListWnd* Grid() const { return m_grid; }
    // A supplier's debt with a line on an input VAT account saves only with the
    // supplier's tax invoice among its input-tax lines (F3); else the clerk is
    // told so, the line selected. False then.
    bool vatRegistered();
    int DebitCol() const { return m_colDebit; }
    int CreditCol() const { return m_colCredit; }
    int DescriptionCol() const { return m_colDesc; }
    // The grid column of department, project or allocation (0 to 2), -1 when off.
    int DimensionCol(int dim) const { return m_colDim[size_t(dim)]; }

    // --- the lines ---
    // Home amounts of a row (or of every row, row -1) at the rate of the rate field.
    void ComputeHomeAmounts(int row = -1);
    void ComputeTotals();
    // The home debits and credits of all rows balance.
    bool HomeBalanced() const;
    // F5: the home amounts of the lines corrected in the GL-detail window; 1 when taken back.
    int EditHomeAmounts();
    // The account check of a row's code: 0 usable, 1 a heading, 2 none.
    int CheckAccount(int row);

    // --- keys and commands ---
    // Shift+F5 confirms, F5 the GL-detail window, Ctrl+F5 cancels, F3 the tax
    // lines, F12 the movement list; false for other keys.
    bool OnKey(int key, Qt::KeyboardModifiers modifiers);
    int CancelDebt();

    void OnClearData() override;
    void OnLoadData(CQRowset& rs) override;
    int ConfirmSaveData() override;
    int ConfirmDeleteData() override;
    void PleaseUpdateRecurName(const QString& name) override;

    void DocumentValues(ZQDocValues& values) override;
    bool OnCheckStoredOwn(ZQDocRoad& road) override;
    bool OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& fields) override;
    bool OnWriteSide(ZQDocRoad& road) override;

    // --- printing ---
    int GetFormData(QString& variable, int lastPage) override;
    int TableData(CZQTableItem* item, const QString& tableName) override;
    long GetMaxDataFromMainTable(int table, CQRowset& rs) override;
    // Each printed document is counted and the print logged.
    void UpdatePrintLog(const QString& from, const QString& to) override;

protected:
    void OnInitialUpdate() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildGrid();
    void onGrid(int code, int col, int row);
    void onAccountLookup(int row);
    void clearRow(int row);
    void OnRateChanged() override { ComputeHomeAmounts(); }
    // The pop-up's own entry: the tax lines, as F3.
    QStringList ContextEntries() const override;
    void OnContextEntry(int) override { OnKey(Qt::Key_F3, Qt::NoModifier); }
    void fillPrintLines(CZQTableItem* item, const QString& docNo, const QString& book);

    ZQOtherDebtSide m_sideData;
    std::vector<int> m_fields;
    CBInputListWnd* m_grid = nullptr;
    ZQLedgerSwitches m_switches;
    int m_colDesc = -1, m_colDebit = -1, m_colCredit = -1;
    std::array<int, 3> m_colDim{{-1, -1, -1}};
    QString m_recurName;
    // The stored book of the document being saved, read under the lock.
    QString m_storedBook;
};
