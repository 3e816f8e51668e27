/*
 * Shows the progress of long work as a caption and a bar in the main window's status bar for as
 * long as the object lives. The setters and StepIt change the stored range, position or format and
 * then call Update, which pushes the result to the widgets. Without a main window no widgets are
 * made, yet the position is still counted and Percent and CurrentText still answer.
 */
#include "CBStatusbarProgress.h"

#include "ZQTexts.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QStatusBar>

namespace {

// The progress texts the work gives in English, in the clerk's language.
QString inLanguage(const QString& text)
{
    static const struct {
        const char* text;
        const char* key;
    } kKnown[] = {{"%d%% Complete", "PROGRESS_COMPLETE"}, {"Check ", "PROGRESS_CHECK"}, {"Check data", "PROGRESS_CHECK_DATA"},
                  {"Load Res", "PROGRESS_LOAD"},          {"Load Data", "PROGRESS_LOAD_DATA"},  {"Process", "PROGRESS_PROCESS"}};
    // The whole text must match, trailing space included; any other text is shown as it came.
    for (const auto& k : kKnown)
        if (text == QLatin1String(k.text))
            return ZQRes(QString::fromLatin1(k.key));
    return text;
}

QMainWindow* mainWindow()
{
    if (auto* w = qobject_cast<QMainWindow*>(QApplication::activeWindow()))
        return w;
    // The active window may be a dialog, or there may be none, so the first main window among the
    // top-level ones serves instead.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMainWindow*>(w))
            return m;
    return nullptr;
}

} // namespace

CBStatusbarProgress::CBStatusbarProgress(const QString& text, int width, int range, int, int)
    : m_caption(inLanguage(text)), m_upper(range > 0 ? range : 1)
{
    QMainWindow* main = mainWindow();
    if (!main)
        return;
    m_status = main->statusBar();
    m_label = new QLabel(m_caption, m_status);
    m_bar = new QProgressBar(m_status);
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    // The width was given in characters of the old status line.
    m_bar->setMaximumWidth(std::max(80, width * m_bar->fontMetrics().averageCharWidth()));
    m_status->addWidget(m_label);
    m_status->addWidget(m_bar, 1);
    m_label->show();
    m_bar->show();
    Update();
}

CBStatusbarProgress::~CBStatusbarProgress()
{
    if (m_status) {
        // removeWidget only takes a widget out of the layout and hides it, so both are deleted
        // below.
        if (m_bar)
            m_status->removeWidget(m_bar);
        if (m_label)
            m_status->removeWidget(m_label);
    }
    delete m_bar.data();
    delete m_label.data();
}

void CBStatusbarProgress::SetText(const QString& format)
{
    m_format = inLanguage(format);
    Update();
}

void CBStatusbarProgress::SetRange(int lower, int upper)
{
    m_lower = lower;
    // Keeps the span at least 1, so that Percent has something to divide by.
    m_upper = upper > lower ? upper : lower + 1;
    Update();
}

void CBStatusbarProgress::SetPos(int pos)
{
    m_pos = pos;
    Update();
}

void CBStatusbarProgress::StepIt()
{
    m_pos += m_step;
    if (m_pos > m_upper)
        m_pos = m_upper;
    Update();
    // Lets the bar repaint while the caller's loop holds the event loop; user input stays queued
    // meanwhile.
    if (m_bar)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

int CBStatusbarProgress::Percent() const
{
    const int span = m_upper - m_lower;
    if (span <= 0)
        return 0;
    // Widened before multiplying, so a large position does not overflow; position 3 of 0 to 8
    // gives 37.
    const int p = int((qint64(m_pos - m_lower) * 100) / span);
    return std::clamp(p, 0, 100);
}

QString CBStatusbarProgress::CurrentText() const
{
    if (m_format.isEmpty())
        return m_caption;
    QString t = m_format;
    // The number goes in before %% is folded: at 40, "%d%% Complete" becomes "40%% Complete", then
    // "40% Complete".
    t.replace(QStringLiteral("%d"), QString::number(Percent()));
    t.replace(QStringLiteral("%%"), QStringLiteral("%"));
    return t;
}

void CBStatusbarProgress::Update()
{
    if (!m_bar)
        return;
    m_bar->setValue(Percent());
    m_bar->setFormat(m_format.isEmpty() ? QStringLiteral("%p%") : CurrentText());
    m_bar->setTextVisible(true);
    if (m_label)
        m_label->setText(m_caption);
}

bool CBStatusbarProgress::IsShown() const { return !m_bar.isNull(); }
