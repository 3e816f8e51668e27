#pragma once
// The statement sheet window: one page of the sheet drawn in 0.1 mm units
// with its titles, heading lines, captions and rows; a cell chosen with the
// mouse or the arrow keys; the editing, printing and export commands on two
// context menus (one on a cell, one on a column caption).
//
// The ledger side is the derived view's (CMyXpFinanceSheet): its engine
// answers the ledger terms and its hooks show a cell's voucher lines and the
// formula dialogs.

#include "ZQFinanceRecords.h"
#include "ZQSheetEngine.h"

#include <QWidget>
#include <memory>
#include <vector>

#include "zq_statements_export.h"

class QPainter;
class QPrinter;
class QMenu;

class ZQ_STATEMENTS_EXPORT CXpFinanceSheet : public QWidget {
    Q_OBJECT
public:
    // Command ids of the two context menus and the view.
    enum Command {
        ID_FONT = 30025, ID_INSERT_ROW = 30041, ID_COPY_ROW = 20032, ID_PASTE_ROW = 20034, ID_DELETE_ROW = 30027,
        ID_CHANGE_ACCOUNT = 20035, ID_CLEAR_CELL = 30032, ID_CUT_CELL = 30031, ID_COPY_CELL = 30026,
        ID_PASTE_CELL = 30028, ID_CELL_PROPERTIES = 30024, ID_PRINT_SETUP = 30033, ID_PREVIEW = 30034,
        ID_PRINT = 30029, ID_SHEET_PROPERTIES = 30035, ID_SHOW_NAMES = 30036, ID_SHOW_FORMULAS = 30037,
        ID_RECALCULATE = 30039, ID_SHOW_VALUES = 30038, ID_EXPORT_EXCEL = 20038, ID_EXPORT_XML = 20054,
        ID_SAVE_AS = 20042, ID_INSERT_COLUMN = 30040, ID_DELETE_COLUMN = 30030, ID_COLUMN_PROPERTIES = 30044,
        ID_COLUMN_FORMULA = 30042, ID_COLUMN_PERIOD = 30043, ID_COLUMN_SUM = 20053, ID_COLUMN_FORMAT = 20039,
        ID_RENUMBER = 30021, ID_CLEAR_COLUMN = 30022, ID_DETAIL = 1324,
    };
    enum OpenMode { OpenEmpty = 0, OpenWizard = 1, OpenBalanceSheet = 2, OpenCashFlow = 3, OpenEdit = 4, OpenPrintOnly = 5 };

    explicit CXpFinanceSheet(QWidget* parent = nullptr);
    ~CXpFinanceSheet() override;

    ZQSheetData& Sheet() { return m_sheet; }
    ZQSheetEngine& Engine() { return *m_engine; }

    // --- the hooks of the ledger side ---
    virtual void ChangeColumnPeriod(int column) {}
    virtual void ChangeColumnFormula(int column) {}
    virtual void SetColumnSumFormula(int column) {}
    virtual void ShowCellDetail(_FS_FML_CELL_OBJECT* cell) {}
    virtual void ExpandTitleText(QString& title) {}
    virtual void EditFormulaCell(_FS_FML_CELL_OBJECT* cell) {}

    // Runs a command of the menus; false when it was refused or unknown.
    bool OnCommand(int id);
    // A command of the two context menus (or the cell detail).
    static bool IsMenuCommand(int id);
    // The items of the menu a click at the page point (0.1 mm) would open, as ids (0 a separator).
    QList<int> ContextMenuItems(const QPointF& logical);

    // --- selection ---
    void SelectCell(int row, int column);
    _ROW_OBJECT* CurrentRow() const { return m_pCurRow; }
    int CurrentColumn() const { return m_nCurCol; }
    _FS_CELL_OBJECT* CurrentCell() const;

    // --- files ---
    void NewSheet();
    // A new sheet for the open mode: three empty columns (0) or the statement wizard (1).
    void SetUpSheet(int mode);
    // The statement wizard: columns, titles, period and chart rows. False when cancelled.
    bool RunAutoWizard();
    bool SaveSheet(const QString& path);
    bool LoadSheet(const QString& path);
    QString FilePath() const { return m_strFilePath; }
    // What is on screen differs from what is stored: a sheet the wizard or a
    // script built and never saved, or one changed since it was opened or saved.
    bool IsChangedFromStored() const { return m_sheet.Save() != m_storedBytes; }
    // The sheet on screen counts as stored (opened, saved, or new and empty).
    void KeepAsStored() { m_storedBytes = m_sheet.Save(); }
    void SetWindowTitleText();

    // --- pages ---
    void Paginate();
    int CurrentPage() const { return m_nCurPage; }
    int PageCount() const { return m_sheet.m_nPageCount; }
    void SetPage(int page);
    // The rows printed when zero rows are hidden.
    void BuildPrintRows();
    const std::vector<_ROW_OBJECT*>& PrintRows() const { return m_lstPrintRows; }
    // Prints every page on the printer as the dialog set it.
    bool PrintSheet(QPrinter& printer);
    // Prints to a PDF file (the print command answers the printer dialog this way in tests).
    bool PrintToPdf(const QString& path);
    // F1: the rows that are not zero rows as a text list, "<n>." and the texts
    // of the first three cells joined by "=", one line each; the file written.
    QString WriteTextList();
    // The x edges of the columns in the row area (drawn columns only) for a page width.
    struct ColumnEdge {
        int column;
        int left, right;
    };
    std::vector<ColumnEdge> ColumnEdges(bool captions) const;

    void Recalculate();

    int m_nOpenMode = OpenEmpty;
    int m_bPrintPageNo = 1, m_bPrintBorder = 0, m_bHideZeroRows = 1;
    QString m_strCompanyName;

signals:
    // The page shown or the number of pages changed.
    void commandStateChanged();

protected:
    // The view of a derived window computes with its own engine.
    void SetEngine(std::unique_ptr<ZQSheetEngine> engine);
    // "Open For Print Only" shown and true in print-only mode.
    bool RefusePrintOnly();
    void DrawSheet(QPainter& p, bool printing);

    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    QSize sizeHint() const override;

private:
    struct Hit {
        int row = -1, column = -1, line = -1;
        int caption = -1;
    };
    Hit hitTest(const QPointF& logical);
    QPointF toLogical(const QPoint& p) const;
    double scale() const;
    int titleLineCount() const { return int(m_sheet.m_arTitle.size()); }
    int firstDataLine() const;
    int pageFirstRow() const { return (m_nCurPage - 1) * std::max(1, m_sheet.m_nRowsPerPage); }
    void computeRowHeight();
    void clearSelection();
    void forgetRow(const _ROW_OBJECT* row);
    bool exportExcel();
    bool exportXml();
    void showContextMenu(const QPoint& global, const QList<int>& items);
    void moveSelection(int dRow, int dCol);
    void setStatus(const QString& text);
    // The dialog-driven commands (their dialogs hand back only on OK).
    bool insertRows();
    bool insertColumn();
    bool chooseFont();
    bool printerSetup();
    // The printer the sheet prints on: its orientation, paper and the printer chosen in the set-up.
    void preparePrinter(QPrinter& printer) const;
    bool deleteRows();
    bool editLabelCell(_FS_CELL_OBJECT& cell);
    bool editSheetProperties();
    bool editColumnProperties();
    bool printWithDialog();
    bool changeRowAccount();
    bool formatColumn();
    void showPeriodStatus();

    ZQSheetData m_sheet;
    std::unique_ptr<ZQSheetEngine> m_engine;
    _ROW_OBJECT* m_pCurRow = nullptr;
    int m_nCurCol = -1;
    int m_nCurRowPos = -1;
    _ROW_OBJECT* m_pCopyRow = nullptr;
    _FS_CELL_OBJECT* m_pCopyCell = nullptr;
    bool m_bCutMode = false;
    int m_nCurPage = 1;
    std::vector<_ROW_OBJECT*> m_lstPrintRows;
    int m_nPrintRowCount = -1;
    QString m_strFilePath;
    QByteArray m_storedBytes; // the sheet as last opened or saved; empty: nothing stored
    QString m_printerName; // chosen in the printer set-up; empty: the default printer
    bool m_printing = false;
};
