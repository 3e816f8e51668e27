#pragma once
// A master kept as a header row and its lines (payment conditions, credit
// groups): a code, header fields given as a table, and a grid of lines kept
// by their RowOrder in a table keyed by MasterCode. A save writes the header
// and every line in one unit of work; a stored line whose key cell was
// emptied is removed; lines follow a code changed in the field; the lines go
// before the header when the master is deleted.

#include "ZQEntryFormView.h"
#include "ZQMasterFields.h"
#include "ZQMasterGrid.h"
#include "zq_partners_export.h"

class CBInputListWnd;
class CBRunningEdit;
class QGridLayout;

struct ZQ_PARTNERS_EXPORT ZQLinesMaster {
    const char* table;      // the header table
    const char* lineTable;  // its lines
    int codeId, codeButtonId, gridId;
    const char* codeLabel;
    int lineKeyCol;         // the cell without which a line is not kept
    bool keepEmptyNew;      // a new line without its key is still written
};

class ZQ_PARTNERS_EXPORT CZQLinesMasterView : public CMyEspeciallyFormView {
    Q_OBJECT
public:
    CZQLinesMasterView(int dialogId, const ZQLinesMaster& master, ZQCtlDefs header, ZQGridColumns lines);

    CBInputListWnd* Grid() const { return m_grid; }
    CBRunningEdit* CodeField() const { return m_code; }

    void OnLoadData(CQRowset& rs) override;
    void OnClearData() override;
    int ConfirmSaveData() override;
    bool OnSaveData() override;
    int ConfirmDeleteData() override;
    bool OnDeleteData() override;
    void UpdatePrintLog(const QString& from, const QString& to) override;

protected:
    void OnInitialUpdate() override;
    void OnBeginNewRecord() override;
    QGridLayout* Layout() const { return m_layout; }
    // Before the header is written (totals recounted and the like).
    virtual void BeforeSave() {}

private:
    ZQLinesMaster m_master;
    ZQCtlDefs m_header;
    ZQGridColumns m_lines;
    CBInputListWnd* m_grid = nullptr;
    CBRunningEdit* m_code = nullptr;
    QGridLayout* m_layout = nullptr;
};
