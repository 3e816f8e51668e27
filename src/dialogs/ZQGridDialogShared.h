#pragma once
// The parts every grid dialog of the side records shares: the line grid (control
// 1) over the place marked by a hidden static, the totals line (1238), the
// "F11=OK" (1020) and "Esc=Cancel" (2) buttons, and the keys F11 and F9.
// NewLineWatch tells which lines the user added since it last looked, so that
// a dialog gives its defaults to a new line once and never to a line already
// filled in.

#include <QString>
#include <functional>

#include "zq_dialogs_export.h"

class CBaseDialog;
class CBInputListWnd;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

struct ZQ_DIALOGS_EXPORT ZQGridDialogShared {
    CBInputListWnd* grid = nullptr;
    QLabel* total = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QVBoxLayout* top = nullptr;     // above the grid
    QHBoxLayout* bottom = nullptr;  // the totals line and the buttons
};

// Builds the parts on the dialog; placeId is the hidden static that marks the
// grid's place, totalCaption the resource text of 1238. F11 and the OK button
// call onOK.
ZQ_DIALOGS_EXPORT ZQGridDialogShared ZQBuildGridDialog(CBaseDialog* dlg, int placeId, const QString& totalCaption,
                                    const std::function<void()>& onOK);
// Adds a window-wide key to the dialog.
ZQ_DIALOGS_EXPORT void ZQAddDialogKey(CBaseDialog* dlg, int key, const std::function<void()>& action);
// Adds a key to a page: it works while the focus is on the page.
ZQ_DIALOGS_EXPORT void ZQAddPageKey(CBaseDialog* page, int key, const std::function<void()>& action);

class ZQ_DIALOGS_EXPORT ZQNewLineWatch {
public:
    void Reset(int lineCount) { m_known = lineCount; }
    // The first line added since the last call (and remembers the count), or -1.
    // Lines added together are handed out one per call.
    int Next(int lineCount)
    {
        if (lineCount < m_known)
            m_known = lineCount;
        if (lineCount > m_known)
            return m_known++;
        return -1;
    }

private:
    int m_known = 0;
};
