// A newcomer's day read word by word: the steps a new clerk takes (a
// customer's card, an item's price, a purchase with a lot, goods received, a
// sales order, an invoice, the receipt of its money, the payment of the
// purchase), done in English and again in Thai through the main window, and
// then every text any window or dialog of the day showed (titles, labels,
// buttons, tips, fixed lists, tabs, column headings, the status line, the
// gateway's messages and questions) read for words of the other language.
// The company's own data (its customers', suppliers', items' and accounts'
// names, typed on the day or in the sample) stays as the clerk typed it, in
// whatever language.

#include "CAPFrmApPayment1View.h"
#include "CARFrmZQReceipt1View.h"
#include "CARFrmZqArView.h"
#include "CBComboPopup.h"
#include "CBILLFrmBilling.h"
#include "CBILLFrmSaleOrder.h"
#include "CICFrmItemMaster.h"
#include "CICItemPages.h"
#include "CPOFrmGoodsReceive.h"
#include "CPOFrmPurchase.h"
#include "ZQBuyingFormView.h"
#include "ZQDayWindowTest.h"
#include "ZQLotAnswers.h"
#include "ZQSampleData.h"
#include "ZQTexts.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QTreeView>
#include <QTreeWidget>
#include <algorithm>

namespace {

const char kSugar[] = "DAY-9";
const char kRice[] = "DAY-9L";
const quint32 kThai = 57920, kEnglish = 57921;

// Words that stay English on a Thai screen, each with why.
struct Kept {
    const char* word;
    const char* why;
};
const Kept kKeptInThai[] = {
    {"N", "the document's status mark, a code its tip explains (new)"},
    {"CF", "the document's status mark, a code its tip explains (confirmed)"},
    {"CC", "the document's status mark, a code its tip explains (cancelled)"},
    {"S", "the one-letter heading of a narrow tick column (select), as the lists head it"},
    {"P", "the one-letter heading of the lines' narrow flag column, as the forms head it"},
    {"D", "the fixed one-letter heading of a contact list's tick column (the default contact)"},
    {"Priority", "a fixed heading of the item card's price tables, the same in either language"},
    {"MIN", "a fixed heading of the item card's price tables, the same in either language"},
    {"MAX", "a fixed heading of the item card's price tables, the same in either language"},
    {"Charge", "the card charge's fixed caption on the money dialog's card page, as card slips print it"},
    {"Ctrl", "a key's name as the keyboard prints it, on the button of the key's command"},
    {"Esc", "a key's name as the keyboard prints it, on the button of the key's command"},
};

// What one window of the day showed, and where.
struct Shown {
    QString where, text;
};

class NewcomerTexts : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        PrepareDayCompany(db, kSugar, "น้ำตาลทราย", "Sugar", 48, 30);
        if (HasFatalFailure())
            return;
        // Rice kept by lots at its first-in cost.
        ASSERT_GE(db.Execute(QStringLiteral("UPDATE ZQConfigurations SET IsLotTracking = 1, IsLotDuplicate = 0")), 0);
        ASSERT_EQ(db.Execute(QStringLiteral("INSERT INTO ZQItem (Code, Name1, Name2, StockType, ActiveStatus, CanMakePO, CostType,"
                                            " UnitType, ExceptTax, StockProcess, DefStkUnitCode, DefSaleUnitCode, DefBuyUnitCode,"
                                            " DefSaleWHCode, DefSaleShelf, DefBuyWHCode, DefBuyShelf, SalePrice1)"
                                            " VALUES (?, 'ข้าวหอมมะลิ', 'Jasmine rice', 0, 1, 0, 1, 0, 0, 1, 'PCS', 'PCS', 'PCS',"
                                            " 'WH01', 'S01', 'WH01', 'S01', 40)"),
                             {QString::fromLatin1(kRice)}),
                  1)
            << db.GetLastError().toStdString();
        ASSERT_EQ(db.Execute(QStringLiteral("INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES (?, 'WH01', 'S01')"),
                             {QString::fromLatin1(kRice)}),
                  1);
    }

    void SetUp() override
    {
        ZQDayWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // What the gateway shows is read as it shows it; a dialog once answered.
        ui().Watch([this](const ZQScriptedUi::Shown& s, QDialog* d) {
            if (d)
                lookEveryPage(d, QString::fromLatin1(d->metaObject()->className()), false);
            else {
                add(QStringLiteral("the gateway's %1").arg(s.kind), s.text);
                add(QStringLiteral("the gateway's %1 caption").arg(s.kind), s.caption);
            }
        });
        // A window is read as it goes, as the clerk last saw it.
        m_closing = std::make_unique<ClosingWatch>(this);
        qApp->installEventFilter(m_closing.get());
    }
    void TearDown() override
    {
        // (Nothing was watched where the engine is not there to test.)
        if (m_closing) {
            ui().Watch(nullptr);
            qApp->removeEventFilter(m_closing.get());
            m_closing.reset();
        }
        ZQDayWindowTest::TearDown();
    }

    struct ClosingWatch : QObject {
        explicit ClosingWatch(NewcomerTexts* t) : test(t) {}
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Close)
                if (auto* child = qobject_cast<QMdiSubWindow*>(o); child && child->widget())
                    test->look(child, QString::fromLatin1(child->widget()->metaObject()->className()));
            return false;
        }
        NewcomerTexts* test;
    };

    void add(const QString& where, QString text)
    {
        if (Qt::mightBeRichText(text))
            text = QTextDocumentFragment::fromHtml(text).toPlainText();
        text = text.trimmed();
        if (!text.isEmpty())
            m_shown.append({where, text});
    }
    // Every text a window or dialog shows the clerk.
    void look(QWidget* root, const QString& where)
    {
        add(where + QStringLiteral(" title"), root->windowTitle());
        add(where + QStringLiteral(" status line"), frame()->StatusBarText());
        for (QWidget* w : root->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(root))
                continue;
            const QString at = where + QLatin1Char(' ') + QString::fromLatin1(w->metaObject()->className());
            add(at + QStringLiteral(" tip"), w->toolTip());
            if (auto* l = qobject_cast<QLabel*>(w))
                add(at, l->text());
            else if (auto* b = qobject_cast<QAbstractButton*>(w))
                add(at, b->text());
            else if (auto* g = qobject_cast<QGroupBox*>(w))
                add(at, g->title());
            else if (auto* t = qobject_cast<QTabBar*>(w))
                for (int i = 0; i < t->count(); ++i) {
                    add(at, t->tabText(i));
                    add(at + QStringLiteral(" tip"), t->tabToolTip(i));
                }
            else if (auto* c = qobject_cast<QComboBox*>(w); c && !c->isEditable())
                for (int i = 0; i < c->count(); ++i)
                    add(at + QStringLiteral(" entry"), c->itemText(i));
            else if (auto* e = qobject_cast<QLineEdit*>(w))
                add(at + QStringLiteral(" placeholder"), e->placeholderText());
            // A line grid's cells: what the program writes in them (a line's
            // description, a kind) as well as the clerk's data.
            if (auto* g = qobject_cast<CBInputListWnd*>(w))
                for (int c = 0; c < g->GetColumnCount(); ++c)
                    if (!g->isColumnHidden(c) && g->columnWidth(c) > 0)
                        for (int r = 0; r < g->GetRecordCount(); ++r)
                            add(at + QStringLiteral(" cell"), g->GetData(c, r));
            QHeaderView* h = nullptr;
            if (auto* tv = qobject_cast<QTableView*>(w))
                h = tv->horizontalHeader();
            else if (auto* tr = qobject_cast<QTreeView*>(w))
                h = tr->header();
            if (h && !h->isHidden() && h->model())
                for (int s = 0; s < h->count(); ++s)
                    if (!h->isSectionHidden(s) && h->sectionSize(s) > 0) {
                        add(at + QStringLiteral(" heading"), h->model()->headerData(s, Qt::Horizontal).toString());
                        add(at + QStringLiteral(" heading tip"), h->model()->headerData(s, Qt::Horizontal, Qt::ToolTipRole).toString());
                    }
        }
        // A function list's entries are the program's words.
        if (auto* popup = qobject_cast<CBComboPopup*>(root))
            for (int i = 0; i < popup->list()->topLevelItemCount(); ++i)
                add(where + QStringLiteral(" entry"), popup->list()->topLevelItem(i)->text(0));
    }
    // The status line after a step.
    // And the pages of its tabs the clerk did not open, each shown in turn
    // (a form's pages may be laid out once shown: with settled).
    void lookEveryPage(QWidget* root, const QString& where, bool settled)
    {
        look(root, where);
        for (QTabWidget* tabs : root->findChildren<QTabWidget*>()) {
            if (!tabs->isVisibleTo(root))
                continue;
            const int was = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                if (i == was || !tabs->isTabEnabled(i))
                    continue;
                tabs->setCurrentIndex(i);
                if (settled)
                    settle();
                look(tabs->widget(i), QStringLiteral("%1 page %2").arg(where).arg(i));
            }
            tabs->setCurrentIndex(was);
        }
    }
    // A document is read as typed, before the save empties its form.
    void save(const char* table, const QString& no)
    {
        if (QWidget* view = activeView())
            look(view, QStringLiteral("%1 as typed").arg(QString::fromLatin1(view->metaObject()->className())));
        ZQDayWindowTest::save(table, no);
    }
    // The status line after a step, and every page of the window it worked in.
    void step(const char* what)
    {
        add(QStringLiteral("after %1: status line").arg(QLatin1String(what)), frame()->StatusBarText());
        if (QWidget* view = activeView())
            lookEveryPage(view, QString::fromLatin1(view->metaObject()->className()), true);
    }

    void choose(quint32 command)
    {
        QAction* a = frame()->MenuAction(command);
        ASSERT_NE(a, nullptr);
        a->trigger();
        settle();
    }

    // The newcomer's day; the numbers of its documents.
    void day(const QString& tag)
    {
        const QString sugar = QString::fromLatin1(kSugar);
        {
            SCOPED_TRACE("a new customer's card");
            auto* f = open<CARFrmZqArView>(CARFrmZqArView::kCommand);
            ASSERT_NE(f, nullptr);
            typeInto(f, CARFrmZqArView::IDC_CODE, QStringLiteral("N%1").arg(tag));
            typeInto(f, CARFrmZqArView::IDC_NAME1, QStringLiteral("ร้านสมใจ %1").arg(tag));
            typeInto(f, CARFrmZqArView::IDC_NAME2, QStringLiteral("Somjai Shop %1").arg(tag));
            typeInto(f, CARFrmZqArView::IDC_BILLADDRESS, QStringLiteral("12 ถนนสุขุมวิท กรุงเทพฯ"));
            ui().Answer(IDNO);
            bar(ZQRecCmd::Save);
            EXPECT_EQ(count(QStringLiteral("ZQAR"), QStringLiteral("Code = ?"), {QStringLiteral("N%1").arg(tag)}), 1) << told();
            step("the card");
            closeWindows();
        }
        {
            SCOPED_TRACE("the item's price");
            auto* f = open<CICFrmItemMaster>(20207);
            ASSERT_NE(f, nullptr);
            find(sugar);
            ASSERT_EQ(f->Code(), sugar) << told();
            key(Qt::Key_7, Qt::ControlModifier); // the price list
            typeCell(f->PricePage()->Grid(), CICPageItemSalePrice::COL_PRICE1, 0, QStringLiteral("50"));
            ui().Answer(IDNO);
            bar(ZQRecCmd::Save);
            step("the price");
            closeWindows();
        }
        QString bought;
        {
            SCOPED_TRACE("a purchase, the rice into a lot");
            using P = ZQBuyingFormView;
            auto* f = open<CBaseFormView>(CPOFrmPurchase::kCommand);
            ASSERT_NE(f, nullptr);
            bought = drawNumber(f, P::IDC_DOCNO);
            typeInto(f, P::IDC_SUPPLIER, QStringLiteral("V0001"));
            typeSupplierTaxInvoice(f);
            CBInputListWnd* g = grid(f, P::IDC_GRID);
            typeCell(g, P::ColItem, 0, sugar);
            typeCell(g, P::ColQty, 0, QStringLiteral("10"));
            typeCell(g, P::ColPrice, 0, QStringLiteral("30"));
            typeCell(g, P::ColItem, 1, QString::fromLatin1(kRice));
            typeCell(g, P::ColQty, 1, QStringLiteral("5"));
            typeCell(g, P::ColPrice, 1, QStringLiteral("25"));
            g->Select(P::ColItem, 1);
            ZQAnswerLotIn(ui(), QStringLiteral("L%1").arg(tag));
            key(Qt::Key_F9, Qt::ShiftModifier);
            save("ZQAPInvoice", bought);
            step("the purchase");
            closeWindows();
        }
        {
            SCOPED_TRACE("goods received without their bill");
            using GR = CPOFrmGoodsReceive;
            auto* f = open<GR>(GR::kCommand);
            ASSERT_NE(f, nullptr);
            const QString no = drawNumber(f, GR::IDC_DOCNO);
            typeInto(f, GR::IDC_SUPPLIER, QStringLiteral("V0001"));
            typeCell(f->Grid(), GR::ColItem, 0, sugar);
            typeCell(f->Grid(), GR::ColQty, 0, QStringLiteral("5"));
            save("ZQAPInvoice", no);
            step("the goods receipt");
            closeWindows();
        }
        {
            SCOPED_TRACE("a sales order");
            sell(CBILLFrmSaleOrder::kCommand, "SO", "ZQSaleOrder", QStringLiteral("N%1").arg(tag));
        }
        QString invoice;
        {
            SCOPED_TRACE("an invoice");
            invoice = sell(CBILLFrmBilling::kCommand, "IV", "ZQArInvoice", QStringLiteral("N%1").arg(tag));
        }
        {
            SCOPED_TRACE("the receipt of its money");
            using R = CARFrmZQReceipt1View;
            settleInCash(33148, R::IDC_DOCNO, R::IDC_ARCODE, QStringLiteral("N%1").arg(tag), R::IDC_GRID, R::ColDocNo,
                         amount("ZQArInvoice", "TotalAmount", invoice), invoice, "ZQReceipt1");
        }
        {
            SCOPED_TRACE("the payment of the purchase");
            using P = CAPFrmApPayment1View;
            settleInCash(33092, P::IDC_DOCNO, P::IDC_APCODE, QStringLiteral("V0001"), P::IDC_GRID, 0,
                         amount("ZQAPInvoice", "TotalAmount", bought), bought, "ZQPayment");
        }
        expectSound("the newcomer's day");
    }

    // Two of the day's sugar sold to the customer on a sales order or an
    // invoice (the two forms place their fields and lines alike); its number.
    QString sell(quint32 command, const char* group, const char* table, const QString& customer)
    {
        using B = CBILLFrmBilling;
        using O = CBILLFrmSaleOrder;
        static_assert(int(B::IDC_DOCNO) == int(O::IDC_DOCNO) && int(B::IDC_ARCODE) == int(O::IDC_ARCODE) && int(B::ColItem) == int(O::ColItem)
                      && int(B::ColQty) == int(O::ColQty));
        auto* f = qobject_cast<CBaseFormView*>(open(command));
        if (!f) {
            ADD_FAILURE() << "command " << command << " opened no form";
            return QString();
        }
        const QString no = drawNumber(f, B::IDC_DOCNO, QString::fromLatin1(group));
        typeInto(f, B::IDC_ARCODE, customer);
        typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kSugar));
        typeCell(grid(f), B::ColQty, 0, QStringLiteral("2"));
        save(table, no);
        step(table);
        closeWindows();
        return no;
    }

    // A bill settled whole in cash on a receipt or a payment: the partner,
    // the bill on the first line, the money, the save.
    void settleInCash(quint32 command, int numberId, int partnerId, const QString& partner, int gridId, int billCol, double owed,
                      const QString& bill, const char* table)
    {
        auto* f = qobject_cast<CBaseFormView*>(open(command));
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, numberId);
        typeInto(f, partnerId, partner);
        typeCell(grid(f, gridId), billCol, 0, bill);
        answerCash(QString::number(owed, 'f', 2));
        key(Qt::Key_F7);
        save(table, no);
        step(table);
        closeWindows();
    }

    // The company's own texts, in either language: every value of its masters,
    // longest first (so that a name is taken whole before a word of it).
    QStringList companyData()
    {
        QStringList out;
        for (const ZQSampleTable& t : ZQShippedSample()) {
            // The find lists' titles and headings are the program's words in the clerk's language.
            if (t.table == QLatin1String("ZQSysTRFind"))
                continue;
            CQRowset rs(db());
            if (!rs.Open(QStringLiteral("SELECT * FROM %1").arg(t.table)))
                continue;
            for (; !rs.IsEOF(); rs.FetchRow())
                for (int c = 1; c < rs.GetColumnCount(); ++c) {
                    const QString v = rs.GetFieldValue(c).trimmed();
                    if (v.size() >= 2 && std::any_of(v.begin(), v.end(), [](QChar ch) { return ch.isLetter(); }))
                        out << v;
                }
        }
        out.removeDuplicates();
        std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
        return out;
    }

    // What of the day reads in the other language than the one chosen.
    QStringList otherLanguage(ZQTexts::Language lang)
    {
        const QStringList data = companyData();
        const QRegularExpression thai(QStringLiteral("[\\x{0E00}-\\x{0E7F}]"));
        const QRegularExpression word(QStringLiteral("[A-Za-z0-9_]+"));
        QSet<QString> kept;
        for (const Kept& k : kKeptInThai)
            kept.insert(QString::fromLatin1(k.word));
        QStringList out;
        QSet<QString> told;
        for (const Shown& s : m_shown) {
            QString left = s.text;
            for (const QString& d : data)
                left.replace(d, QStringLiteral(" "));
            QStringList bad;
            if (lang == ZQTexts::English) {
                if (thai.match(left).hasMatch())
                    bad << left;
            } else {
                for (auto m = word.globalMatch(left); m.hasNext();) {
                    const QString w = m.next().captured();
                    // Codes and numbers stay as they are.
                    if (std::any_of(w.begin(), w.end(), [](QChar c) { return c.isDigit() || c == u'_'; }) || kept.contains(w))
                        continue;
                    bad << w;
                }
            }
            if (bad.isEmpty())
                continue;
            const QString line = QStringLiteral("%1: \"%2\" (%3)").arg(s.where, s.text, bad.join(QLatin1Char(' ')));
            if (!told.contains(line)) {
                told.insert(line);
                out << line;
            }
        }
        return out;
    }

    void walk(quint32 command, ZQTexts::Language lang, const QString& tag)
    {
        choose(command);
        m_shown.clear();
        ui().Clear();
        ASSERT_NO_FATAL_FAILURE(day(tag));
        EXPECT_GE(m_shown.size(), 400) << "the day showed few texts";
        const QStringList found = otherLanguage(lang);
        EXPECT_TRUE(found.isEmpty()) << found.size() << " texts in the other language:\n" << found.join(QLatin1Char('\n')).toStdString();
    }

    QList<Shown> m_shown;
    std::unique_ptr<ClosingWatch> m_closing;
};

} // namespace

TEST_P(NewcomerTexts, InEnglishNoWindowOfTheDayShowsThai) { walk(kEnglish, ZQTexts::English, QStringLiteral("E")); }
TEST_P(NewcomerTexts, InThaiNoWindowOfTheDayShowsEnglishWords) { walk(kThai, ZQTexts::Thai, QStringLiteral("T")); }

ZQ_INSTANTIATE_DB_TEST(NewcomerTexts);
