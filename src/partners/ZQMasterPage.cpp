/*
 * Builds a card page from its field table and turns key presses into requests to change page.
 * PageForKey alone decides where a key leads; keyPressEvent and eventFilter call it and emit
 * gotoPage, leaving the actual switch to whoever is connected. SetPageKeys has to run after the
 * controls exist, because it looks up the last field and installs the filter on it.
 */
#include "ZQMasterPage.h"

#include "CBInputListWnd.h"
#include "CZQSWinApp.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

CZQMasterPage::CZQMasterPage(int dialogId, ZQCtlDefs fields, QWidget* parent)
    : CMyBaseDialog(dialogId, parent), m_fields(fields)
{
    // Makes the dialog an ordinary embedded widget instead of a window of its own.
    setWindowFlags(Qt::Widget);
    auto* outer = new QVBoxLayout(this);
    m_grid = new QGridLayout;
    outer->addLayout(m_grid);
    ZQBuildFields(*this, this, m_grid, m_fields, &ZQApp().CompanyDataSource());
    // The stretch keeps the fields at the top; a page without fields gets none, so later content
    // can use the full height.
    if (!m_fields.empty())
        outer->addStretch();
}

void CZQMasterPage::SetPageKeys(int previous, int next, int lastField, int firstField, bool ctrlEnter)
{
    m_ctrlEnter = ctrlEnter;
    m_previous = previous;
    m_next = next;
    m_first = firstField;
    if (m_last)
        if (QWidget* w = GetDlgItem(m_last))
            w->removeEventFilter(this);
    m_last = lastField;
    if (m_last)
        if (QWidget* w = GetDlgItem(m_last)) {
            w->installEventFilter(this);
            // The focus may sit in an inner widget of the field, so its children are watched too.
            for (QWidget* child : w->findChildren<QWidget*>())
                child->installEventFilter(this);
        }
}

int CZQMasterPage::PageForKey(int key, Qt::KeyboardModifiers mods, int focusId) const
{
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // A field of several lines needs plain Enter for itself, so only Ctrl+Enter moves on.
    if (enter && m_last && focusId == m_last && m_ctrlEnter)
        return mods & Qt::ControlModifier ? m_next : -1;
    if (mods & Qt::ControlModifier)
        return -1;
    switch (key) {
    case Qt::Key_F5: return m_previous;
    case Qt::Key_F6: return m_next;
    case Qt::Key_PageUp: return kHeader;
    case Qt::Key_Return:
    case Qt::Key_Enter: return m_last && focusId == m_last ? m_next : -1;
    default: return -1;
    }
}

void CZQMasterPage::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && !(e->modifiers() & Qt::ControlModifier)) {
        e->accept();
        return;
    }
    // Focus id 0 never matches a last field, so Enter is left to eventFilter.
    const int page = PageForKey(e->key(), e->modifiers(), 0);
    if (page >= 0) {
        e->accept();
        emit gotoPage(page);
        return;
    }
    CMyBaseDialog::keyPressEvent(e);
}

bool CZQMasterPage::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const int page = PageForKey(k->key(), k->modifiers(), m_last);
        // Only Enter is taken here; F5, F6 and Page Up go on to the field.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && page >= 0) {
            emit gotoPage(page);
            return true;
        }
    }
    return CMyBaseDialog::eventFilter(watched, e);
}

void CZQMasterPage::showEvent(QShowEvent* e)
{
    CMyBaseDialog::showEvent(e);
    // A first field takes precedence over the start grid if both are set.
    if (m_first) {
        GotoDlgCtrl(m_first);
    } else if (m_startGrid) {
        m_startGrid->setFocus();
        m_startGrid->Select(0, 0);
    }
}
