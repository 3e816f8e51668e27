/*
 * Registers a placeholder view for each report class that has none and builds the texts it shows.
 * Registration runs during static initialisation and stores a small creator function per class
 * name. When a creator is called, the new view looks up its library and title by that name and
 * takes the filter from the application object.
 */
#include "ZQReportViews.h"

#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQTexts.h"

#include <QFont>
#include <QHash>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

const QHash<QString, QString>& libraries()
{
    // The table is built on the first call and reused afterwards.
    static const QHash<QString, QString> map = [] {
        QHash<QString, QString> m;
        for (const ZQReportClass& c : ZQReportClasses())
            m.insert(QString::fromLatin1(c.viewClass), QString::fromLatin1(c.library));
        return m;
    }();
    return map;
}

// "ZQArDebtTable" -> "ZQ Ar Debt Table"; underscores become spaces.
QString splitWords(const QString& name)
{
    QString out;
    for (int i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c == QLatin1Char('_')) {
            if (!out.endsWith(QLatin1Char(' ')) && !out.isEmpty())
                out += QLatin1Char(' ');
            continue;
        }
        if (i > 0 && c.isUpper() && !out.isEmpty() && !out.endsWith(QLatin1Char(' '))) {
            const QChar prev = name.at(i - 1);
            const bool nextLower = i + 1 < name.size() && name.at(i + 1).isLower();
            // A capital starts a new word after a small letter or digit, or when it ends a run of
            // capitals: in "ZQArDebt" the A follows a capital but has a small letter after it,
            // giving "ZQ Ar Debt".
            if (prev.isLower() || prev.isDigit() || (prev.isUpper() && nextLower))
                out += QLatin1Char(' ');
        }
        out += c;
    }
    return out.trimmed();
}

// The comma expression makes the call part of initialising a constant, so it runs when the module
// is loaded.
const bool registeredAtStart = (ZQRegisterReportViews(), true);

} // namespace

QString ZQReportLibrary(const QString& viewClass) { return libraries().value(viewClass); }

QString ZQReportTitle(const QString& viewClass)
{
    if (ZQTexts::Instance().Has(viewClass))
        return ZQTexts::Instance().Get(viewClass);
    QString name = viewClass;
    static const QRegularExpression tail(QStringLiteral("View\\d*$"));
    name.remove(tail);
    const int rep = name.indexOf(QStringLiteral("rep"), 0, Qt::CaseInsensitive);
    // Everything up to the first "rep" is dropped, unless nothing would be left: "CDailyRepView"
    // loses "View", keeps its "Rep" and becomes "Daily Rep".
    if (rep >= 0 && rep + 3 < name.size())
        name = name.mid(rep + 3);
    else if (name.startsWith(QLatin1Char('C')))
        name = name.mid(1);
    const QString words = splitWords(name);
    return words.isEmpty() ? viewClass : words;
}

int ZQRegisterReportViews()
{
    int n = 0;
    for (const ZQReportClass& c : ZQReportClasses()) {
        const QString name = QString::fromLatin1(c.viewClass);
        // A view registered earlier under the name is kept, and a second run adds nothing for
        // names already present.
        if (ZQViewFactory::Has(name))
            continue;
        // The name is captured by value because the creator outlives this loop.
        ZQViewFactory::Register(name, [name]() -> QWidget* { return new CZQReportView(name); });
        ++n;
    }
    return n;
}

void CZQReportView::SetReportTitle(const QString& title)
{
    m_title = title;
    setWindowTitle(title);
    SetDlgItemText(IDC_TITLE, title);
}

// The parameter text is copied here, so it must be set before the view is created; changing it
// later leaves this filter as it was.
CZQReportView::CZQReportView(const QString& viewClass, QWidget* parent)
    : CMyBaseFormView(0, parent),
      m_class(viewClass),
      m_library(ZQReportLibrary(viewClass)),
      m_title(ZQReportTitle(viewClass)),
      m_filter(ZQApp().ParamString)
{
    setObjectName(viewClass);
    setWindowTitle(m_title);
    auto* layout = new QVBoxLayout(this);
    auto* title = RegisterControlT(IDC_TITLE, new QLabel(m_title, this));
    QFont f = title->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    title->setFont(f);
    // A long title (the command's own caption may be set later) takes a
    // second line in a narrow window rather than ending cut.
    title->setWordWrap(true);
    layout->addWidget(title);
    const QString filterText = m_filter.isEmpty() ? ZQRes(QStringLiteral("REPORT_NO_FILTER"))
                                                  : ZQRes(QStringLiteral("REPORT_FILTER")).arg(m_filter);
    auto* filter = RegisterControlT(IDC_FILTER, new QLabel(filterText, this));
    // A filter may contain characters such as "<", which the label could otherwise take for rich
    // text.
    filter->setTextFormat(Qt::PlainText);
    filter->setWordWrap(true);
    layout->addWidget(filter);
    auto* note = RegisterControlT(IDC_NOTE, new QLabel(ZQRes(QStringLiteral("REPORT_FROM_LIBRARY")).arg(m_library), this));
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addStretch(1);
}
