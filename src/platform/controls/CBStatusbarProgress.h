#pragma once
// A progress bar shown in the main window's status line for long work:
//   CBStatusbarProgress bar("Load Res", 40, count, 0, 0);
//   bar.SetText("%d%% Complete");
//   for (...) { ...; bar.StepIt(); }
// Each step repaints the bar and lets the window process its pending paint
// and timer events, so that it stays responsive. Without a main window the
// bar only counts. It leaves the status line when destroyed.

#include <QObject>
#include <QPointer>
#include <QString>

#include "zq_controls_export.h"

class QLabel;
class QProgressBar;
class QStatusBar;

class ZQ_CONTROLS_EXPORT CBStatusbarProgress {
public:
    CBStatusbarProgress(const QString& text, int width = 40, int range = 100, int smooth = 0, int flag = 0);
    ~CBStatusbarProgress();
    CBStatusbarProgress(const CBStatusbarProgress&) = delete;
    CBStatusbarProgress& operator=(const CBStatusbarProgress&) = delete;

    // A text with "%d" for the whole percentage done ("%d%% Complete").
    void SetText(const QString& format);
    void SetRange(int lower, int upper);
    void SetPos(int pos);
    int GetPos() const { return m_pos; }
    void SetStep(int step) { m_step = step; }
    void StepIt();
    int Percent() const;
    // The text as now shown.
    QString CurrentText() const;
    bool IsShown() const;

private:
    void Update();
    QPointer<QStatusBar> m_status;
    QPointer<QLabel> m_label;
    QPointer<QProgressBar> m_bar;
    QString m_caption;
    QString m_format;
    int m_lower = 0;
    int m_upper = 100;
    int m_pos = 0;
    int m_step = 1;
};

// The progress of work started from a dialog: the same status-line bar.
class ZQ_CONTROLS_EXPORT CProgressBar : public CBStatusbarProgress {
public:
    using CBStatusbarProgress::CBStatusbarProgress;
};
