#pragma once
// The line grid of the entry forms and dialogs.
//
// Columns are numbered from 0 in the order inserted; rows from 0. Below the
// last line stands the input row (row GetRecordCount()), where the user types
// a new line; it is shown while appending is allowed (style GRID_NO_APPEND
// clear) and some column is editable. Code builds a new line the same way:
// SetData / SetShadowData on row GetRecordCount(), then AppendRow().
// Cells are addressed (column, row), column first. A cell outside the grid
// reads as empty and cannot be written.
//
// Column kinds (InsertColumn, SetColStyle):
//   0 text, locked            1 text
//   2 code list, locked       3 code list over a statement (AddComboData: column
//                               spec, statement, key field); the cell keeps the code
//   4 date, shown in the era of the year setting
//   5 text with a pick button (notification 7)     7 the same
//   6 check box, "TRUE" / "FALSE"
//   8 date, always with the Christian year
//   9 choice of fixed entries (AddComboData: a header such as "Description,X,100",
//     then one call per entry); the cell reads as the entry's number from 0
//   10 date, locked: the cell keeps what it is given and shows a date given as
//     stored ("2024/01/15") in the era of the year setting ("15/01/2567")
//   A date column is never narrower than a date.
//   any kind with 0x10: a number with thousands separators, the column's limit
//     being its decimals, editable when the low bit is set (0x111, 0x211),
//     locked otherwise (0x10, 0x110, 0x210)
//
// Notifications to the owner, each with the column and row concerned. They
// are sent for what the user does, never for calls made by code:
//   1  GN_CELL_CHANGED    the user changed a cell's value (typed and committed,
//                         ticked, chose an entry); sent just before 4
//   2  GN_CELL_LEFT       the user left a cell or ended its edit; by then the
//                         selection stands where the user went
//   3  GN_ROW_LEFT        the user moved from row r to another row: the
//                         notification carries the column left and row r + 1,
//                         so the owner works on the reported row - 1
//   4  GN_CELL_COMMITTED  a cell's edit ended with a changed value, now stored
//   5  GN_LIST_OPENING    a code list (kind 3) is about to open: the owner may
//                         SetComboFilter or replace the list's data now
//   7  GN_PICK            the pick button (or F4) of a kind 5 cell; an open
//                         editor stays open (GetControlData / SetControlData)
//   9  GN_ROW_DELETED     the user deleted line r (already removed)
//   11 GN_ROWS_CHANGED    lines were removed: forget remembered rows, re-total
//   14 GN_ROW_COMMAND     the row's command icon (SetOtherCommandIcon), or a
//                         double click on a locked cell of a line
//   15 GN_TOTALS          contents changed in a way that needs new totals
//                         (sent after 11)
//   16 GN_LOCKED_TYPED    the user typed into a locked cell of a line; sent
//                         only to an owner that asked (NotifyLockedTyping),
//                         so that it can say why the cell takes nothing
//   17 GN_DELETE_ASKED    Ctrl+Delete on line r in deletion mode 2: the grid
//                         removed nothing; the owner removes it or says why
// The order on Enter after typing into a cell: 1, 4 (the cell), then the move,
// then 2 (the cell left) and, when the row changed, 3.
//
// Keys: Enter and Tab commit and move on to the next editable cell, then to
// the first editable cell of the next row; Shift+Tab moves back; F2 edits the
// current cell; typing starts a new text; Esc cancels an edit; Space ticks a
// check box; F4 asks for the pick list or opens a code list. Delete removes
// the current line in deletion mode 1 (the default); Ctrl+Delete removes it in
// modes 0 and 1; mode 2 leaves all removal to the owner.

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <vector>

#include "zq_controls_export.h"

class CQDataSource;
class QComboBox;
class QKeyEvent;
class QToolButton;
class ZQGridModel;

enum ZQGridKind : int {
    GRID_TEXT_LOCKED = 0,
    GRID_TEXT = 1,
    GRID_LIST_LOCKED = 2,
    GRID_LIST = 3,
    GRID_DATE = 4,
    GRID_PICK = 5,
    GRID_CHECK = 6,
    GRID_PICK2 = 7,
    GRID_DATE_CHRISTIAN = 8,
    GRID_CHOICE = 9,
    GRID_DATE_LOCKED = 10,
    GRID_NUMBER_FLAG = 0x10,
    GRID_NUMBER_LOCKED = 0x110,
    GRID_NUMBER = 0x111,
    GRID_AMOUNT_LOCKED = 0x210,
    GRID_AMOUNT = 0x211,
};

enum ZQGridNotify : int {
    GN_CELL_CHANGED = 1,
    GN_CELL_LEFT = 2,
    GN_ROW_LEFT = 3,
    GN_CELL_COMMITTED = 4,
    GN_LIST_OPENING = 5,
    GN_PICK = 7,
    GN_ROW_DELETED = 9,
    GN_ROWS_CHANGED = 11,
    GN_ROW_COMMAND = 14,
    GN_TOTALS = 15,
    GN_LOCKED_TYPED = 16,
    GN_DELETE_ASKED = 17,
};

// Grid style bits (ModifyStyle).
enum : unsigned {
    GRID_NO_APPEND = 0x80, // the user cannot add lines
};

class ZQ_CONTROLS_EXPORT CBInputListWnd : public QTableView {
    Q_OBJECT
public:
    explicit CBInputListWnd(QWidget* parent = nullptr, int id = 1);
    ~CBInputListWnd() override;

    void SetDlgCtrlID(int id) { m_id = id; }
    int GetDlgCtrlID() const { return m_id; }
    // Where code lists read from; the company data source when none is set.
    void SetDataSource(CQDataSource* ds) { m_ds = ds; }

    // --- columns ---
    // Inserts a visible column; the limit is the text's maximum length, or the
    // decimals of a number column. The last argument is kept for callers.
    int InsertColumn(int index, const QString& caption, int width, int kind, const QString& defaultText = QString(),
                     int limit = 999, int redraw = 1);
    int GetColumnCount() const { return int(m_cols.size()); }
    void SetColStyle(int col, int kind);
    int GetColStyle(int col) const;
    QString GetColumnCaption(int col) const;
    // A number column that takes no value below zero (typed ones are refused).
    void SetColumnNoNegative(int col, bool noNegative = true);
    bool IsColumnNoNegative(int col) const;
    // Renames a column (the header follows at once).
    void SetColumnCaption(int col, const QString& caption);
    // A hidden column, carried per row (codes, row identities).
    int InsertShadowColumn(int index, const QString& name);
    int GetShadowColumnCount() const { return int(m_shadowNames.size()); }
    int ShadowIndex(const QString& name) const; // -1 when none (case-insensitive)

    // --- lists of a column ---
    void AddComboData(int col, const QString& text);
    void DeleteComboData(int col);
    QStringList ComboData(int col) const;
    // An extra condition for the next code list that opens (then forgotten).
    void SetComboFilter(const QString& condition) { m_comboFilter = condition; }
    QString GetComboFilter() const { return m_comboFilter; }
    // The code behind a list cell, or the entry number of a choice cell.
    QString GetComboData(int col, int row) const;

    // --- cells ---
    QString GetData(int col, int row) const;
    // Writes a cell of a line or of the row being built (row GetRecordCount()).
    // Dates are shown in the column's era whichever form they come in. The
    // flag is kept for callers.
    bool SetData(const QString& text, int col, int row, int flag = 0);
    QString GetShadowData(int col, int row) const;
    QString GetShadowData(const QString& name, int row) const;
    bool SetShadowData(const QString& text, int col, int row);
    bool SetShadowData(const QString& text, const QString& name, int row);

    // --- values the program gave ---
    // A column whose values the user may change only with a right keeps,
    // beside each line's value, the one the program itself last wrote there
    // (a price proposed, a source line's discount, a stored line read back).
    // Only writes made while the owner's test says the program is writing
    // count as the program's (the forms' own "entering" state), and none
    // inside a Taking scope (a value the user brought through a dialog): a
    // typed, pasted or otherwise set value leaves the kept one as it was, so
    // the save can tell a value the user brought from one he was given.
    void KeepGivenValues(int col);
    bool KeepsGivenValues(int col) const { return m_keptCols.contains(col); }
    void SetGivenWhile(std::function<bool()> programWriting) { m_programWriting = std::move(programWriting); }
    QString GetGivenData(int col, int row) const;
    class Taking {
    public:
        explicit Taking(CBInputListWnd& grid) : m_grid(&grid) { ++grid.m_taking; }
        ~Taking()
        {
            if (m_grid)
                --m_grid->m_taking;
        }
        Taking(const Taking&) = delete;
        Taking& operator=(const Taking&) = delete;

    private:
        QPointer<CBInputListWnd> m_grid;
    };
    // The number of lines (the input row not counted).
    int GetRecordCount() const { return int(m_lines.size()); }
    // Makes the row being built a line and starts a new one; returns its index.
    int AppendRow();
    // Inserts an empty line before row (at the end when row is out of range).
    int InsertRow(int row);
    bool DeleteRow(int row);
    // Empties the grid (the argument is kept for callers).
    void DeleteContents(int redraw = 1);

    // --- selection and the cell editor ---
    void Select(int col, int row);
    int GetSelectRow() const;
    int GetSelectCol() const;
    bool IsEditing() const { return m_editor != nullptr; }
    QWidget* ActiveEditor() const { return m_editor; }
    // The text of the open cell editor (the current cell's text when none).
    QString GetControlData() const;
    // Sets the open editor's text; with no editor open, opens one on the
    // current cell (when it is editable) holding the text.
    void SetControlData(const QString& text);
    // Cleared by an owner that refused a value during notification 1 or 4:
    // the cursor then stays on the cell instead of moving on.
    void SetEditAccepted(bool accepted) { m_editAccepted = accepted; }
    bool IsEditAccepted() const { return m_editAccepted; }

    // --- behaviour and look ---
    // 1: Delete and Ctrl+Delete remove the current line; 0: only Ctrl+Delete;
    // 2: the grid removes no line (the owner does).
    void SetDeleteSelectRow(int mode) { m_deleteMode = mode; }
    void NotifyLockedTyping(bool on) { m_lockedTyping = on; }
    int GetDeleteSelectRow() const { return m_deleteMode; }
    // The companion switch: false stops every removal by the user.
    void SetAllowRowDelete(bool allow) { m_allowDelete = allow; }
    bool IsAllowRowDelete() const { return m_allowDelete; }
    void ModifyStyle(unsigned remove, unsigned add, int redraw = 1);
    unsigned GetStyle() const { return m_style; }
    // Shows the command icon on every line (notification 14); 0 hides it.
    void SetOtherCommandIcon(int icon);
    int GetOtherCommandIcon() const { return m_commandIcon; }
    // Windows colour values (0x00BBGGRR).
    void SetHeaderColor(unsigned colorRef);
    void SetLineColor(unsigned colorRef);
    void Redraw();

    // The owner's handler, called after the signal.
    using NotifyHandler = std::function<void(CBInputListWnd* grid, int code, int col, int row)>;
    void SetNotifyHandler(NotifyHandler handler) { m_handler = std::move(handler); }

    bool IsInputRow(int row) const { return row == GetRecordCount(); }
    bool CanEditCell(int col, int row) const;
    bool IsColumnEditable(int col) const;
    // The width at which a column's caption reads whole.
    int CaptionWidth(int col) const;
    // The width at which a column reads whole: its caption and, in a date
    // column, a date; in a number column, the longest figure it has held.
    int WholeWidth(int col) const;
    QSize sizeHint() const override;

signals:
    void notify(int code, int col, int row);
    // A figure came into a number column that is narrower than it.
    void FiguresOutgrown();

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    friend class ZQGridModel;
    struct Column {
        QString caption;
        int width = 80;
        int kind = 0;
        QString defaultText;
        int limit = 999;
        bool noNegative = false;
        QStringList combo;
        // The longest figure a number column has held: its characters and
        // the room it takes (see RoomForFigures).
        int figureChars = 0;
        int figureRoom = 0;
    };
    struct Row {
        QStringList cells;
        QStringList shadows;
        QHash<int, QString> given; // by column: what the program wrote (KeepGivenValues)
    };

    void Notify(int code, int col, int row);
    Row NewRow() const;
    Row* RowAt(int row);
    const Row* RowAt(int row) const;
    bool InputRowShown() const;
    void RefreshInputRow();
    // The stored form of a typed value; ok false (and the refusal told to the
    // clerk, naming the column) when the column cannot take it.
    QString NormalizeForColumn(int col, const QString& text, bool* ok, QString* refusal = nullptr) const;
    QString DisplayText(int col, const QString& value) const;
    int BaseKind(int col) const;
    bool IsNumber(int col) const;
    // The margins of a cell and of its editor beside the text.
    int CellMargin() const;
    // Number columns take note of the longest figures of the cells given
    // (rows and columns from-to); a column then narrower than its longest
    // figure is widened, by the fitting of its columns where the grid has
    // one, else here. A figure no longer than one taken before is not
    // measured again.
    void RoomForFigures(int firstRow, int lastRow, int firstCol, int lastCol);

    bool StartEdit(int col, int row, const QString& text, bool replace);
    bool CommitEdit(bool notifyUser);
    void CancelEdit();
    void CloseEditor();
    QString EditorText() const;
    void FillList(QComboBox* box, int col, int row);
    void StoreByUser(int col, int row, const QString& value);
    void ToggleCheck(int col, int row);
    void MoveOn(bool backwards = false);
    void MoveTo(int col, int row);
    void DeleteRowByUser(int row);
    void RequestPick();
    void KeyLeftByEditor(QKeyEvent* e);
    void UpdatePickButton();
    int FirstEditableCol() const;

    ZQGridModel* m_model = nullptr;
    std::vector<Column> m_cols;
    QStringList m_shadowNames;
    std::vector<Row> m_lines;
    Row m_pending;
    QSet<int> m_keptCols;
    std::function<bool()> m_programWriting;
    int m_taking = 0;
    bool m_inputShown = false;
    int m_id = 1;
    CQDataSource* m_ds = nullptr;
    QString m_comboFilter;
    int m_deleteMode = 1;
    bool m_lockedTyping = false;
    bool m_allowDelete = true;
    unsigned m_style = 0;
    int m_commandIcon = 0;
    bool m_editAccepted = true;
    NotifyHandler m_handler;

    QWidget* m_editor = nullptr;
    int m_editCol = -1;
    int m_editRow = -1;
    QString m_editOriginal;
    int m_quiet = 0;       // > 0 while code moves the selection
    bool m_inCommit = false;
    // Key delivery to the open editor: the press the editor was last given,
    // and whether the grid itself is handing one over. A key the editor does
    // not take travels back up to the grid, which then deals with it once.
    const QKeyEvent* m_editorKey = nullptr;
    bool m_forwarding = false;
    QToolButton* m_pickButton = nullptr;
    mutable QHash<QString, int> m_captionWidths; // see CaptionWidth
};
