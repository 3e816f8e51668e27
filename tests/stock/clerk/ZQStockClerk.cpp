// One clerk of the stock concurrency test, in a process of its own: saves
// sales and purchase invoices of many lines on shared items, each in one unit
// of work that writes its header and lines and queues its items as the
// document road does, and lets the stock engine cost them right after the
// commit as the program does without a service (ZQStockAfterSave). A clerk
// may also, after every other save, run the service's pass over the whole
// queue as zqprocessd does (service: the engine's pass; service-items: item
// by item), or queue every item of the company and cost them all as the
// recalculation tool does (recalc). Bounded in documents and in time; it
// talks to nothing but the company database it is given.
//
//   zq_stock_clerk <connection> <clerk> <items> <lines> <max docs> <max ms> <seed> [service|service-items|recalc]
//
// Prints "saved N failed M" and exits 0 when every document was saved.

#include "ZQDataAccess.h"
#include "ZQProcessDaemon.h"
#include "ZQStockEngine.h"
#include "ZQStockService.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QStringList>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

struct Line {
    QString item, wh;
    double qty, amount;
};

// The stock items queued the way the document road queues them: one row per
// item of the document, the day of the document, the kind of document, new.
bool queueItem(CQDataSource& ds, const QString& item, const QString& date, int kind)
{
    if (ds.Execute(QStringLiteral("INSERT INTO ProcessStock (ItemCode, DocDate, ProcessFlag, FlowStatus, ProcessType, ProcessCase) "
                                  "VALUES (?, ?, 0, 1, ?, 1)"),
                   {item, date, kind})
        != 1)
        return false;
    ZQStockAfterSave(ds, item);
    return true;
}

bool writeDocument(CQDataSource& ds, bool sale, const QString& no, const QString& date, const std::vector<Line>& lines)
{
    const QString header = sale ? QStringLiteral("ZQArInvoice") : QStringLiteral("ZQAPInvoice");
    const QString table = sale ? QStringLiteral("ZQArInvoiceSub") : QStringLiteral("ZQAPInvoiceSub");
    if (ds.Execute(QStringLiteral("INSERT INTO %1 (DocNo, DocDate, IsCompleteSave, IsCancel) VALUES (?, ?, 1, 0)").arg(header),
                   {no, date})
        != 1)
        return false;
    QStringList items; // in the order the lines name them, as a clerk keys them
    int n = 0;
    for (const Line& l : lines) {
        const long rc = sale ? ds.Execute(QStringLiteral("INSERT INTO ZQArInvoiceSub (DocNo, DocDate, ItemCode, WHCode, ShelfCode, UnitCode, "
                                                         "Qty, PackingRate1, PackingRate2, LineNumber, TransState, IsCancel, MyType) "
                                                         "VALUES (?, ?, ?, ?, 'S', 'PC', ?, 1, 1, ?, 0, 0, 4)"),
                                          {no, date, l.item, l.wh, l.qty, ++n})
                             : ds.Execute(QStringLiteral("INSERT INTO ZQAPInvoiceSub (DocNo, DocDate, ItemCode, WHCode, ShelfCode, UnitCode, "
                                                         "Qty, PackingRate1, PackingRate2, HomeAmount, LineNumber, TransState, IsCancel, MyType) "
                                                         "VALUES (?, ?, ?, ?, 'S', 'PC', ?, 1, 1, ?, ?, 0, 0, 2)"),
                                          {no, date, l.item, l.wh, l.qty, l.amount, ++n});
        if (rc != 1)
            return false;
        if (!items.contains(l.item))
            items << l.item;
    }
    for (const QString& item : std::as_const(items))
        if (!queueItem(ds, item, date, sale ? 11 : 5))
            return false;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 8) {
        std::fprintf(stderr, "usage: zq_stock_clerk <connection> <clerk> <items> <lines> <max docs> <max ms> <seed> "
                             "[service|service-items|recalc]\n");
        return 2;
    }
    const QString conn = a[1], clerk = a[2];
    const int items = qBound(1, a[3].toInt(), 99), linesPerDoc = qBound(1, a[4].toInt(), 100);
    const int maxDocs = qBound(1, a[5].toInt(), 100000), maxMs = qBound(100, a[6].toInt(), 3600000);
    const QString mode = a.size() > 8 ? a[8] : QString();
    QRandomGenerator rng(a[7].toUInt());

    TRACEERR_OFF; // a clerk that meets a busy file tries again; nothing to show
    CQDataSource ds;
    if (!ds.Connect(conn)) {
        std::fprintf(stderr, "clerk %s: cannot connect: %s\n", qPrintable(clerk), qPrintable(ds.GetLastError()));
        return 3;
    }
    ZQSetStockInProcess(true);
    ZQProcessOptions service;
    if (mode == QLatin1String("service-items"))
        service.recalcItem = [](CQDataSource& d, const QString& item, const QString&) { return ZQRecalcStockItem(d, item); };

    QElapsedTimer clock;
    clock.start();
    int saved = 0, failed = 0;
    for (int doc = 0; doc < maxDocs && clock.elapsed() < maxMs; ++doc) {
        // Mostly sales, in December; now and then a document dated in
        // November, before the month whose state the engine keeps.
        const bool sale = rng.bounded(100) < 60;
        const bool backDated = rng.bounded(100) < 10;
        const QString date = backDated ? QStringLiteral("2026/11/%1").arg(1 + rng.bounded(30), 2, 10, QLatin1Char('0'))
                                       : QStringLiteral("2026/12/%1").arg(1 + rng.bounded(28), 2, 10, QLatin1Char('0'));
        std::vector<Line> lines;
        for (int i = 0; i < linesPerDoc; ++i) {
            const QString item = QStringLiteral("SK%1").arg(1 + rng.bounded(items), 2, 10, QLatin1Char('0'));
            const double qty = sale ? 1 + rng.bounded(3) : 2 + rng.bounded(8);
            lines.push_back({item, rng.bounded(4) == 0 ? QStringLiteral("W2") : QStringLiteral("W1"), qty,
                             qty * (90 + rng.bounded(21)) + rng.bounded(100) / 100.0});
        }
        const QString no = QStringLiteral("%1%2-%3").arg(sale ? QLatin1Char('S') : QLatin1Char('B')).arg(clerk).arg(doc);
        // One unit of work per save, tried again when it met another clerk.
        bool ok = false;
        for (int attempt = 1; attempt <= 10 && !ok; ++attempt) {
            {
                CQUnitOfWork unit(ds);
                ok = unit.IsOpen() && writeDocument(ds, sale, no, date, lines) && unit.Commit();
            }
            if (!ok && !(ds.UnitRetryable() || ds.LastErrorIsRetryable()))
                break;
            if (!ok)
                std::this_thread::sleep_for(std::chrono::milliseconds(rng.bounded(30)));
        }
        if (!ok) {
            ++failed;
            std::fprintf(stderr, "clerk %s: %s not saved: %s\n", qPrintable(clerk), qPrintable(no), qPrintable(ds.GetLastError()));
            continue;
        }
        ++saved;
        if (mode.isEmpty() || doc % 2 == 0)
            continue;
        if (mode == QLatin1String("recalc")) {
            if (ds.Execute(QStringLiteral("INSERT INTO ProcessStock (ItemCode, DocDate, ProcessFlag, FlowStatus, ProcessType, ProcessCase) "
                                          "SELECT Code, NULL, 1, 0, 0, 0 FROM ZQItem WHERE Code NOT IN (SELECT ItemCode FROM ProcessStock "
                                          "WHERE ItemCode IS NOT NULL)"))
                >= 0)
                ZQConsumeStockQueue(ds);
        } else {
            ConsumeStockQueue(ds, service);
        }
    }
    std::printf("saved %d failed %d\n", saved, failed);
    std::fflush(stdout);
    return failed == 0 ? 0 : 1;
}
