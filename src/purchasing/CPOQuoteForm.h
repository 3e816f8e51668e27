#pragma once
// What the price inquiry and the purchase price table have alike: a header
// made from one source document (an approval of requests, or a price
// inquiry), a grid of one row per item and supplier, and a save, delete and
// cancel on the document road that marks the source as used (BillStatus 1)
// and gives it back when the document is deleted or cancelled. A document
// that a later one has used (BillStatus 1) is not changed.

#include "ZQEntryFormView.h"
#include "zq_purchasing_export.h"

class CBInputListWnd;
class CBMergeEdit;
class CBRunningEdit;

class ZQ_PURCHASING_EXPORT CPOQuoteForm : public CMyEspeciallyFormView {
    Q_OBJECT
public:
    enum {
        IDC_DOCDATE = 1022,
        IDC_DOCNO = 1023,
        IDC_SOURCEDATE = 1024,
        IDC_REMARK = 1138,
        IDC_SOURCE = 1140,
        IDC_SOURCENAME = 1745,
        IDC_GRID = 2525,
    };
    struct Setup {
        int templateId, command;
        const char* title;        // "KEY$Thai"
        const char* configKey;
        const char* helpKey;
        const char* header;       // the document's tables
        const char* lines;
        const char* sourceHeader; // the source's header and the column naming it
        const char* sourceColumn;
        const char* numberLabel, *sourceLabel, *sourceDateLabel;
        const char* logSave, *logDelete, *logCancel;
        const char* sourceListKey;    // the lookup list of the sources not used yet
        const char* sourceNameColumn; // shown beside the source's date (nullptr: none)
        const char* sourceNameLabel;
        const char* deleteEmptyKey, *deleteUsedKey; // refusals of a delete
        bool needsLines;              // a document with no line is refused
    };
    struct Column {
        const char* key;
        int width, kind;
    };

    CBInputListWnd* Grid() const { return m_grid; }

    void OnClearData() override;
    void OnBeginNewRecord() override;
    void OnLoadData(CQRowset& rs) override;
    int ConfirmSaveData() override;
    int ConfirmDeleteData() override;
    bool CanCancel();
    virtual bool OnCommand(int id);
    enum { CMD_CANCEL = 33572 };
    // A key as the form takes it (Page Down to the grid, F7 does nothing);
    // false for one it leaves to the base view.
    virtual bool HandleKey(int key, Qt::KeyboardModifiers modifiers);
    // The row's command icon.
    virtual void OnRowCommand(int row) {}

    // Lists the source's rows; false when it gives none.
    bool LoadSource(const QString& sourceNo);
    // The source field's button: the grid emptied, then the source chosen in
    // the list of those not used yet is shown and listed; false when none was chosen.
    bool PickSource();
    // A cell the user changed; the form may refuse the value.
    virtual void OnCellEdited(int col, int row) {}

    void DocumentValues(ZQDocValues& values) override;
    bool OnCheckStored(ZQDocRoad& road) override;
    bool OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& fields) override;
    bool OnWriteLines(ZQDocRoad& road) override;
    bool OnApply(ZQDocRoad& road) override;

    int LoadedBillStatus = 0, LoadedCancel = 0;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    CPOQuoteForm(const Setup& setup, const Column* columns, int columnCount, const QStringList& shadows);
    void OnInitialUpdate() override;
    // The source's rows into the grid (the grid is empty); false when none.
    virtual bool fillFromSource(CQDataSource& ds, const QString& sourceNo) = 0;
    // The stored lines into the grid.
    virtual void fillFromLines(CQDataSource& ds, const QString& docNo) = 0;
    // One stored line of a grid row; false when the row is not stored (nothing to
    // ask or buy), and the check of a row before the save (a message, or empty).
    virtual bool lineOf(int row, class ZQSideFields& line) = 0;
    virtual QString rowRefusal(int row) { return QString(); }
    QString storedDate(int id) const;
    // The first row of a block of supplier rows of one item and department
    // shows the item, its name, the unit and the department; true when it does.
    // Without an item shadow the row always shows them; unit and department
    // show as "code/name", or bare codes when not named.
    bool showBlockHead(int row, int itemShadow, int departShadow, const QString& item, const QString& unit,
                       const QString& depart, bool named = true);
    // "code/name" of a code in a master table; empty for an empty code.
    static QString codeAndName(const char* table, const QString& code);
    void setSourceDate(const QString& date);
    // The source's date and, where the form shows one, its name column.
    void showSource(const QString& sourceNo);

    const Setup m_setup;
    CBInputListWnd* m_grid = nullptr;
    CBRunningEdit* m_number = nullptr;
    bool m_filling = false;

private:
    void onFieldNotify(CBMergeEdit* field, int code);
    // The source stored with the document (empty for a new one).
    QString m_storedSource;
    const Column* m_columns;
    int m_columnCount;
    QStringList m_shadows;
};
