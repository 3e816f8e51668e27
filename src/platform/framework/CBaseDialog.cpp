#include "CBaseDialog.h"

#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQGridFit.h"
#include "ZQUi.h"

#include <QKeyEvent>

CBaseDialog::CBaseDialog(int dialogId, QWidget* parent) : QDialog(parent), m_dialogId(dialogId) {}

CBaseDialog::~CBaseDialog() = default;

int CBaseDialog::DoModal()
{
    if (!m_initialized) {
        m_initialized = true;
        OnInitDialog();
        m_initialState = ZQScreenState(this);
    }
    m_code = 0;
    const int answer = ZQUi().DoModal(this);
    // The code the dialog ended with wins over what the gateway reports.
    return m_code != 0 ? m_code : answer;
}

int CBaseDialog::exec()
{
    if (!m_initialized) {
        m_initialized = true;
        OnInitDialog();
        m_initialState = ZQScreenState(this);
    }
    return QDialog::exec();
}

bool CBaseDialog::ScreenChanged() const { return ZQScreenState(this) != m_initialState; }

void CBaseDialog::EndDialog(int code)
{
    m_code = code;
    done(code);
}

void CBaseDialog::SetCaptionText(const QString& caption) { setWindowTitle(ZQCaption(caption)); }

void CBaseDialog::showEvent(QShowEvent* e)
{
    // Lists read as on the forms: captions whole, columns sharing the width.
    ZQKeepHeadersWhole(this);
    ZQShareListWidths(this);
    QDialog::showEvent(e);
}

void CBaseDialog::keyPressEvent(QKeyEvent* e)
{
    // Enter moves through the fields (see ZQControlHost); Escape cancels the
    // dialog. A dialog that is a page of another passes Escape on to it:
    // cancelled itself, the page would only hide.
    if (e->key() == Qt::Key_Escape) {
        if (!isWindow()) {
            e->ignore();
            return;
        }
        OnCancel();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (QWidget* f = focusWidget()) {
            ZQControlHost::MoveFocusOn(f);
            return;
        }
    }
    QDialog::keyPressEvent(e);
}
