#pragma once
// The statement window of the menu: the sheet view computing with the
// ledger, its cells' voucher lines, its column-wide formula changes, and
// its statement files in the form folder.

#include "CXpFinanceSheet.h"
#include "ZQLedgerSheetEngine.h"
#include "ZQRecordCommands.h"
#include "zq_statements_export.h"

class ZQ_STATEMENTS_EXPORT CMyXpFinanceSheet : public CXpFinanceSheet, public ZQRecordCommandTarget {
    Q_OBJECT
public:
    enum {
        ID_NEW_SHEET = 510, ID_SAVE_SHEET = 511, ID_OPEN_SHEET = 512, ID_PREV_PAGE = 514, ID_NEXT_PAGE = 515,
        ID_OPEN_JOURNAL = 1329, ID_CLOSE_WINDOW = 33480, ID_PRINT_SHEET = 33481,
        ID_JOURNAL_FORM = 33447, // the main window's journal voucher form
    };

    explicit CMyXpFinanceSheet(QWidget* parent = nullptr);

    ZQLedgerSheetEngine& Ledger() { return *m_ledger; }

    void ChangeColumnPeriod(int column) override;
    void ChangeColumnFormula(int column) override;
    void SetColumnSumFormula(int column) override;
    void ShowCellDetail(_FS_FML_CELL_OBJECT* cell) override;
    void ExpandTitleText(QString& title) override;
    void EditFormulaCell(_FS_FML_CELL_OBJECT* cell) override;

    // A sheet of three columns (label, this period, the periods before) to start from.
    void NewStandardSheet();
    // The sheet saved to its file, or to one the user chooses.
    bool OnSaveSheet();
    // A statement file chosen by the user and opened; false when none was.
    bool OpenSheetFile();
    // A sheet built from a script file of "indent$label$formula$formula" lines.
    bool LoadScriptSheet(const QString& path);
    // The new-sheet choice and the start it names; false when it was cancelled
    // or the balance-sheet script cannot be read.
    bool OnNewSheet();
    // The window opens only on a start chosen.
    Q_INVOKABLE bool OnCreateView() { return OnNewSheet(); }
    // The window's own commands (new, save, open, page back and on, journal,
    // close, print), then those of the sheet; false when refused or unknown.
    Q_INVOKABLE bool OnViewCommand(int id);
    // The page commands stop at the first and the last page.
    Q_INVOKABLE bool IsCommandEnabled(int id) const;
    // The record commands of the main window: new and save sheet, page back
    // and on, print and close; the window's other commands (open, journal)
    // and those of the sheet's menus reach it before the main window.
    bool IsRecordCommandEnabled(ZQRecCmd cmd) const override;
    bool ExecuteRecordCommand(ZQRecCmd cmd) override;
    bool HandlesViewCommand(quint32 id) const override;
    bool RunViewCommand(quint32 id) override { return OnViewCommand(int(id)); }
    // Copies a standard statement file byte for byte; -1 when the source is
    // missing or empty or either file cannot be opened, else 0.
    static int CopyFileWithProgress(const QString& source, const QString& target);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    // A sheet that differs from what is stored is asked about before it goes:
    // Yes saves it (the window stays when that did not complete), No drops it.
    void closeEvent(QCloseEvent* e) override;

private:
    // Closes the statement's child window (the view alone when it has none).
    void CloseFrame();
    ZQLedgerSheetEngine* m_ledger = nullptr;
};
