// The report views: the generic view under every report class of the
// template table, its title and filter, the report maker's two views and the
// browser view's addresses and history.

#include "CBHtmlView.h"
#include "CZQCreateAutoReportView.h"
#include "CZQRunAutoReportView.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQReportViews.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Takes ownership of the created widget, so the pointers the tests cast from it are borrowed and
// valid only while the result lives.
std::unique_ptr<QWidget> make(const QString& cls) { return std::unique_ptr<QWidget>(ZQViewFactory::Create(cls)); }

// Compares the template table with the compiled class list in both directions, then creates each
// class once to see that the generic view answers for it.
TEST(ReportViews, EveryReportClassOfTheTemplateTableOpensTheGenericView)
{
    QFile f(QStringLiteral(":/commands/templates.tsv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QSet<QString> expected;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Starts at 1 because the first line of the table is not a report row.
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList cols = lines.at(i).split(QLatin1Char('\t'));
        // Columns 2 and 3 are read below, so a short row has to stop the test before the index
        // runs past its end.
        ASSERT_GE(cols.size(), 4) << i;
        // Rows marked "own" are left out of the set that must open the generic view.
        if (cols.at(3) != QLatin1String("own"))
            expected.insert(cols.at(2));
    }
    EXPECT_EQ(expected.size(), 567);
    QSet<QString> compiled;
    for (const ZQReportClass& c : ZQReportClasses())
        compiled.insert(QString::fromLatin1(c.viewClass));
    EXPECT_EQ(compiled, expected);
    // The set comparison above would hide a class listed twice; the size of the raw list does not.
    EXPECT_EQ(int(ZQReportClasses().size()), 567); // each class once

    for (const QString& cls : expected) {
        ASSERT_TRUE(ZQViewFactory::Has(cls)) << cls.toStdString();
        auto w = make(cls);
        auto* v = qobject_cast<CZQReportView*>(w.get());
        ASSERT_NE(v, nullptr) << cls.toStdString();
        EXPECT_EQ(v->ReportClass(), cls);
        EXPECT_FALSE(v->Library().isEmpty());
        EXPECT_FALSE(v->ReportTitle().isEmpty());
        EXPECT_EQ(v->windowTitle(), v->ReportTitle());
    }
}

TEST(ReportViews, TitleAndFilterAreThoseTheReportWasOpenedWith)
{
    struct Case {
        const char* cls;
        const char* library;
        const char* title;
    };
    // The expected titles drop everything through "Rep" and the closing "View", then split at
    // capitals. In a run of capitals the last one starts the next word: "BYDept" gives "BY Dept"
    // and "ZQArDebtTable" gives "ZQ Ar Debt Table".
    const Case cases[] = {
        {"CArRepReceiptDailyView", "ZQRepAR", "Receipt Daily"},
        {"CAP_Rep_InvoiceArrearBYDeptView", "ZQRepAR", "Invoice Arrear BY Dept"},
        {"CARRepZQArDebtTableView", "ZQRepAR", "ZQ Ar Debt Table"},
        {"CICRepItemBalanceByWarehouseView", "ZQRepIC", "Item Balance By Warehouse"},
    };
    // Must be set before the views are made, since the filter is the one the report was opened
    // with. ParamString is shared by the whole application, so it is cleared further down.
    ZQApp().ParamString = QStringLiteral("ArCode = 'C-001'");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        auto w = make(QString::fromLatin1(c.cls));
        auto* v = qobject_cast<CZQReportView*>(w.get());
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->Library(), QString::fromLatin1(c.library));
        EXPECT_EQ(v->ReportTitle(), QString::fromLatin1(c.title));
        EXPECT_EQ(v->GetDlgItemText(CZQReportView::IDC_TITLE), QString::fromLatin1(c.title));
        EXPECT_EQ(v->Filter(), QStringLiteral("ArCode = 'C-001'"));
        EXPECT_TRUE(v->GetDlgItemText(CZQReportView::IDC_FILTER).contains(QStringLiteral("ArCode = 'C-001'")));
        EXPECT_TRUE(v->GetDlgItemText(CZQReportView::IDC_NOTE).contains(QString::fromLatin1(c.library)));
    }
    // Opened without a filter: said so.
    ZQApp().ParamString.clear();
    auto w = make(QStringLiteral("CArRepReceiptDailyView"));
    // The unchecked cast relies on the loop above, which has already shown that this class yields
    // a CZQReportView.
    EXPECT_EQ(static_cast<CZQReportView*>(w.get())->GetDlgItemText(CZQReportView::IDC_FILTER),
              ZQRes(QStringLiteral("REPORT_NO_FILTER")));
    // A class that is not a report has an empty library name.
    EXPECT_EQ(ZQReportLibrary(QStringLiteral("CBILLFrmBilling")), QString());
}

TEST(ReportViews, ARealViewOfAReportClassIsNotReplaced)
{
    // Nothing here puts the generic view back, so tests that need it for this class have to run
    // before this one.
    ZQViewFactory::Register(QStringLiteral("CArRepReceiptDailyView"), []() -> QWidget* { return new QWidget; });
    // Zero means nothing was newly registered: the classes already had a view, and the one just
    // replaced counts as taken.
    EXPECT_EQ(ZQRegisterReportViews(), 0);
    auto w = make(QStringLiteral("CArRepReceiptDailyView"));
    EXPECT_EQ(qobject_cast<CZQReportView*>(w.get()), nullptr);
}

TEST(ReportViews, ReportMakerViewsTakeTheLogOnTextsWhenMade)
{
    ZQApp().UserName = QStringLiteral("Somchai");
    ZQApp().DatabaseName = QStringLiteral("Alpha Co");
    auto run = make(QStringLiteral("CZQRunAutoReportView"));
    auto* r = qobject_cast<CZQRunAutoReportView*>(run.get());
    ASSERT_NE(r, nullptr);
    // Changed after the view was made; the text below must still say Somchai, which shows that the
    // name is taken once, at creation.
    ZQApp().UserName = QStringLiteral("Later");
    EXPECT_EQ(r->Mode(), CZQMakeReportView::Run);
    EXPECT_EQ(r->PrintByText(), ZQRes("PRINT_BY") + QStringLiteral("Somchai"));
    EXPECT_EQ(r->CompanyText(), QStringLiteral("Alpha Co"));
    // Compares addresses: the view must use the application's own data source object, not another
    // one with equal settings.
    EXPECT_EQ(r->ReportDataSource(), &ZQApp().CompanyDataSource());

    auto design = make(QStringLiteral("CZQCreateAutoReportView"));
    auto* d = qobject_cast<CZQCreateAutoReportView*>(design.get());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Mode(), CZQMakeReportView::Design);
    // The design view leaves the print-by text empty although a user name is set.
    EXPECT_TRUE(d->PrintByText().isEmpty());
    EXPECT_EQ(d->ReportDataSource(), &ZQApp().CompanyDataSource());
}

TEST(BrowserView, FollowsOnlyWebAddressesAndLocalPages)
{
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("page.html"));
    {
        // The inner scope closes the file, so its text is on disk before the browser reads it.
        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html><body><p>Local page text</p></body></html>");
    }
    struct Case {
        QString text;
        QString url; // empty: refused
    };
    const Case cases[] = {
        {QStringLiteral("www.example.com"), QStringLiteral("http://www.example.com")},
        {QStringLiteral("  https://www.example.com/a?b=1 "), QStringLiteral("https://www.example.com/a?b=1")},
        {page, QUrl::fromLocalFile(page).toString()},
        {QStringLiteral("javascript:alert(1)//www."), QString()},
        {QStringLiteral("ftp://www.example.com/file"), QString()},
        {QStringLiteral("file:///no/such/www.page"), QString()},
        {QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QUrl u = ZQBrowserAddress(c.text);
        // An invalid URL is mapped to an empty string so that refused and accepted cases share one
        // comparison.
        EXPECT_EQ(u.isValid() ? u.toString() : QString(), c.url);
    }

    // Has to exist before the view is used, because the refusal at the end is checked through the
    // messages it records.
    ZQScriptedUi ui;
    CBHtmlView view;
    // Back and forward before any navigation leave the page as it is.
    view.OnCommand(CBHtmlView::ID_GOBACK);
    view.OnCommand(CBHtmlView::ID_GOFORWARD);
    EXPECT_EQ(view.LocationURL(), QString());

    // The navigate command takes its address from ParamString, whereas Navigate2 is given one
    // directly.
    ZQApp().ParamString = page;
    EXPECT_TRUE(view.OnCommand(CBHtmlView::ID_NAVIGATE));
    EXPECT_TRUE(view.Browser()->toPlainText().contains(QStringLiteral("Local page text")));
    EXPECT_TRUE(view.Navigate2(QStringLiteral("www.example.com")));
    // Looks only for the address in the shown page, so the test does not depend on the remote
    // site's content.
    EXPECT_TRUE(view.Browser()->toHtml().contains(QStringLiteral("http://www.example.com")));
    // The history now holds the local page and then the web address, so one step back and one
    // forward visit both.
    view.GoBack();
    EXPECT_EQ(view.LocationURL(), QUrl::fromLocalFile(page).toString());
    view.GoForward();
    EXPECT_EQ(view.LocationURL(), QStringLiteral("http://www.example.com"));

    // A refused address is told and changes nothing.
    EXPECT_FALSE(view.Navigate2(QStringLiteral("javascript:alert(1)")));
    ASSERT_EQ(ui.Messages().size(), 1);
    EXPECT_EQ(view.LocationURL(), QStringLiteral("http://www.example.com"));
    // An unknown command id is reported as not handled.
    EXPECT_FALSE(view.OnCommand(1234));
}

} // namespace
