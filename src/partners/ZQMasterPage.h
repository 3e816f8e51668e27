#pragma once
// A page of a master card: a child dialog under the card's tabs, its fields
// given as a table (ZQMasterFields.h). The card loads, clears and saves the
// page's bound columns through it. The page's keys move between pages: Esc is
// swallowed, F5 and F6 go to the previous and next page, Page Up back to the
// card's header, and Enter in the page's last field to the next page. Shown,
// the page puts the focus on its first field, or a page of rows on its first cell.

#include "CBaseDialog.h"
#include "ZQMasterFields.h"
#include "zq_partners_export.h"

class QGridLayout;

class ZQ_PARTNERS_EXPORT CZQMasterPage : public CMyBaseDialog {
    Q_OBJECT
public:
    // The page number that sends the focus back to the card's header.
    static constexpr int kHeader = 99;

    CZQMasterPage(int dialogId, ZQCtlDefs fields, QWidget* parent = nullptr);

    ZQCtlDefs Fields() const { return m_fields; }
    virtual void LoadFields(const CQRowset& rs) { ZQLoadFields(*this, m_fields, rs); }
    virtual void ClearPage() { ZQClearFields(*this, m_fields); }
    virtual void SaveFields(ZQDataHost& fields) const { ZQSaveFields(*this, m_fields, fields); }

    // The pages F5 and F6 go to (-1: the key passes on), the field whose Enter
    // goes to the next page and the field that takes the focus when shown. A
    // last field that takes Enter itself (several lines) goes on with Ctrl+Enter.
    void SetPageKeys(int previous, int next, int lastField = 0, int firstField = 0, bool ctrlEnter = false);
    int FirstField() const { return m_first; }
    // The grid of a page of rows, whose first cell is selected when the page is shown.
    void SetStartGrid(class CBInputListWnd* grid) { m_startGrid = grid; }
    // What a key on the page does: the page it goes to, or -1 when it passes on.
    int PageForKey(int key, Qt::KeyboardModifiers mods, int focusId) const;

signals:
    void gotoPage(int page);

protected:
    QGridLayout* Grid() const { return m_grid; }
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    ZQCtlDefs m_fields;
    QGridLayout* m_grid = nullptr;
    int m_previous = -1, m_next = -1, m_last = 0, m_first = 0;
    bool m_ctrlEnter = false;
    class CBInputListWnd* m_startGrid = nullptr;
};
