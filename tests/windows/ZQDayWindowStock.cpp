// The day fixture's stock: counts, issues and their returns, transfers, opening stock, standard costs.

#include "ZQDayWindowTest.h"
#include "ZQLotAnswers.h"

// Types stock documents and item costs into the program's windows by simulated keys and clicks, as
// the day tests need them. A document helper opens its form, draws the number, types the header
// before the lines, then goes through save(), which expects one stored row, and close(), which
// expects no window left and clears ui(). Answers to dialogs are queued in ui() before the key or
// click that raises them, because that call does not return until the dialog is answered. Helpers
// that give back a number return an empty string when the form did not open, so callers should
// test for it.
QString ZQDayWindowTest::countItem(const QString& wh, const QString& item, double book, double found, const QDate& date,
                                   QStringList* said)
{
    using C = CICFrmStockInspect;
    auto* f = open<C>(C::kCommand);
    if (!f)
        return QString();
    const QString count = drawNumber(f, C::IDC_DOCNO);
    if (date.isValid())
        typeDate(f, C::IDC_DOCDATE, date);
    fillCountSheet(f, wh, item);
    EXPECT_EQ(f->Grid()->GetRecordCount(), 1) << told();
    EXPECT_EQ(f->Grid()->GetData(C::ColQty, 0).trimmed().remove(QLatin1Char(',')).toDouble(), book) << "the book quantity";
    save("ZQStkInspect", count);
    close();

    using R = CICFrmStockInspectResult;
    auto* r = open<R>(33535);
    if (!r)
        return QString();
    // Used twice: first to get the line to type on, then after the save so that the count is
    // called up afresh before it is applied.
    const auto callUp = [&] { callUpCount(r, count); };
    callUp();
    EXPECT_EQ(r->Grid()->GetRecordCount(), 1) << told();
    typeCell(r->Grid(), R::ColCounted, 0, QString::number(found));
    // A shortage shows as negative: book 10 and found 8.5 give -1.5. The comparison is exact, so
    // choose quantities whose difference is exact in binary.
    EXPECT_EQ(r->Grid()->GetData(R::ColDiff, 0).trimmed().remove(QLatin1Char(',')).toDouble(), found - book);
    bar(ZQRecCmd::Save);
    callUp();
    ui().Answer(IDOK);
    click(r, R::IDC_APPLY);
    // Read before close(), which clears ui().
    if (said)
        *said = ui().Messages();
    // MAX returns one row even when no adjustment names this count, and the highest number should
    // there be several.
    const QString adjustment = scalar(QStringLiteral("SELECT MAX(DocNo) FROM ZQStkAdjust WHERE InspectNo = ?"), {count});
    close();
    return adjustment;
}

void ZQDayWindowTest::callUpCount(CICFrmStockInspectResult* r, const QString& count)
{
    using R = CICFrmStockInspectResult;
    typeInto(r, R::IDC_DOCNO, count, false);
    QTest::keyClick(r->GetDlgItem(R::IDC_DOCNO), Qt::Key_Return);
    settle();
}

void ZQDayWindowTest::recalculateStock()
{
    // All three answers are queued up front, in the order they are asked, since trigger() runs
    // through the questions and the window in one call.
    ui().Answer(IDYES);
    ui().Answer(IDOK);
    ui().AnswerModal([](QDialog* d) {
        runStockRecalculation(d);
        return int(IDCANCEL);
    });
    QAction* menu = frame()->MenuAction(33333);
    ASSERT_NE(menu, nullptr);
    menu->trigger();
    settle();
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    ui().Clear();
    closeWindows();
}

std::optional<QString> ZQDayWindowTest::runStockRecalculation(QDialog* d)
{
    auto* dlg = qobject_cast<CICDlgRecalcItem*>(d);
    if (!dlg)
        return std::nullopt;
    dlg->show();
    settle();
    QTest::keyClick(dlg, Qt::Key_F5);
    // Taken while the dialog is still open, before Escape dismisses it.
    const QString status = dlg->GetDlgItemText(CICDlgRecalcItem::IDC_STATUS);
    QTest::keyClick(dlg, Qt::Key_Escape);
    return status;
}

QString ZQDayWindowTest::issueGoods(int days, const char* item, const char* qty, const char* unit)
{
    using I = CICFrmStockIssue;
    auto* f = open<I>(I::kCommand);
    if (!f)
        return QString();
    const QString no = drawNumber(f, I::IDC_DOCNO);
    // For 0 the date the form proposes stays untouched.
    if (days != 0)
        typeDate(f, I::IDC_DOCDATE, QDate::currentDate().addDays(days));
    typeCell(f->Grid(), I::ColItem, 0, QString::fromLatin1(item));
    if (unit)
        typeCell(f->Grid(), I::ColUnit, 0, QString::fromLatin1(unit));
    typeCell(f->Grid(), I::ColQty, 0, QString::fromLatin1(qty));
    save("ZQStkIssue", no);
    close();
    return no;
}

// typeLines is called unconditionally, so it must hold a function. It runs once the issue's lines
// are on the grid and before the save.
QString ZQDayWindowTest::returnOfIssue(const QString& issue, const std::function<void(CBInputListWnd*)>& typeLines)
{
    using R = CICFrmStockIssueRet;
    auto* f = open<R>(R::kCommand);
    if (!f)
        return QString();
    const QString no = drawNumber(f, R::IDC_DOCNO);
    AnswerPicker(ui(), {issue});
    click(f, R::IDC_PICK);
    ui().Clear();
    CBInputListWnd* g = grid(f, R::IDC_GRID);
    EXPECT_GE(g->GetRecordCount(), 1) << told();
    typeLines(g);
    save("ZQStkIssueRet", no);
    close();
    return no;
}

// The date must be valid: unlike in countItem, one that is not today's is typed as it stands, with
// 543 added to the year (2024 becomes 2567).
QString ZQDayWindowTest::moveGoods(const QDate& date, const QString& item, const QString& qty, const QString& lot)
{
    using T = CICFrmStockTransfer;
    auto* t = dynamic_cast<CBaseFormView*>(open(T::kCommand));
    if (!t)
        return QString();
    const QString no = drawNumber(t, T::IDC_DOCNO);
    if (date != QDate::currentDate())
        typeDate(t, T::IDC_DOCDATE, date);
    typeInto(t, T::IDC_WH_OUT, QStringLiteral("WH01"));
    typeInto(t, T::IDC_SHELF_OUT, QStringLiteral("S01"));
    typeInto(t, T::IDC_WH_IN, QStringLiteral("WH02"));
    typeInto(t, T::IDC_SHELF_IN, QStringLiteral("S01"));
    typeCell(grid(t, T::IDC_GRID), T::ColItem, 0, item);
    typeCell(grid(t, T::IDC_GRID), T::ColQty, 0, qty);
    // Pressed after the line is typed, because it puts the header's places into the lines already
    // there.
    click(t, T::IDC_PROCESS);
    if (!lot.isEmpty()) {
        grid(t, T::IDC_GRID)->Select(T::ColItem, 0);
        ZQAnswerLotMoved(ui(), lot, lot);
        // key() names no widget, so the focus has to be inside the form for Shift+F9 to reach it.
        if (!t->isAncestorOf(QApplication::focusWidget()))
            t->setFocus();
        key(Qt::Key_F9, Qt::ShiftModifier);
    }
    save("ZQStkTransfer", no);
    close();
    return no;
}

void ZQDayWindowTest::openingStock(const QString& item, double qty, double cost, const QDate& date)
{
    auto* f = qobject_cast<CBaseFormView*>(open(33318));
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, 1023);
    if (date.isValid())
        typeDate(f, 1022, date);
    CBInputListWnd* g = f->findChild<CBInputListWnd*>();
    typeCell(g, 0, 0, item);
    // QString::number writes six significant digits by default, so keep the quantity and cost
    // within that; 1234.5 is typed whole.
    typeCell(g, 5, 0, QString::number(qty));
    typeCell(g, 6, 0, QString::number(cost));
    save("ZQStkBalance", no);
    close();
    // This also works the stock queue, so the opening quantity is costed before the caller goes
    // on.
    expectSound("the opening stock");
}

void ZQDayWindowTest::typeNewStandard(const QString& item, const QDate& from, const QString& cost)
{
    auto* card = open<CICFrmItemMaster>(20207);
    ASSERT_NE(card, nullptr);
    ui().AnswerModal([item](QDialog* d) { return ZQFormDriver::PickListRow(d, item); });
    key(Qt::Key_F, Qt::ControlModifier);
    // Stops here if the finder brought up another card, which would otherwise receive the new
    // cost.
    ASSERT_EQ(card->Code(), item) << told();
    const QString day = typedDate(from);
    // Day and cost are captured by value because the answer is stored now and runs only when the
    // button opens the dialog. Any other dialog is cancelled.
    ui().AnswerModal([this, day, cost](QDialog* d) {
        auto* dlg = qobject_cast<CICDlgStandardCost*>(d);
        if (!dlg)
            return int(IDCANCEL);
        dlg->show();
        QApplication::setActiveWindow(dlg);
        typeCell(dlg->Grid(), CICDlgStandardCost::COL_DATE, 0, day);
        typeCell(dlg->Grid(), CICDlgStandardCost::COL_COST, 0, cost);
        dlg->OnOK();
        return dlg->Result();
    });
    card->OtherPage()->GetDlgItemT<QPushButton>(CICPageItemOther::IDC_SPECIFYCOST)->click();
    settle();
    // Queued only now, after the cost dialog has used its own answer, and before F11, whose save
    // raises the question.
    ui().Answer(IDYES); // its stock recalculated
    key(Qt::Key_F11);
}
