// The sales documents as a clerk keeps them through the main window: the
// invoice, the dispatch order, the sales order, the goods reservation and the
// quotation. Each is opened from the menu, numbered from its document type's
// format, typed with keys, saved through the record bar and the keys, found
// again through the find list, changed and closed with the unsaved-changes
// question answered, printed to a PDF file, cancelled with its own key and
// deleted through the bar; the record bar follows the clerk's rights and the
// document's state; the form's own keys reach it from any field. After each
// step the rows are read back and the books are checked against a rebuild.

#include "SalesDocumentsWindows.h"

namespace ZQSalesDocsTest {

TEST_P(SalesDocumentsWindows, EachDocumentIsKeptFoundChangedPrintedCancelledAndRemovedThroughTheWindow)
{
    for (const DocForm& d : kForms) {
        SCOPED_TRACE(d.name);
        ui().Clear();
        Form* f = openForm(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(barState(), "NSFPXC") << "a new document: nothing to delete or print yet";

        // The first document, saved through the record bar.
        const QString first = beginNew(d, f);
        typeDocument(d, f, QStringLiteral("2"));
        bar(ZQRecCmd::Save);
        ASSERT_EQ(stored(d, first), 1) << told();
        EXPECT_EQ(storedQty(d, first), 2);
        EXPECT_EQ(shownNo(f), nextNumber(d, d.group)) << "a saved document makes room for the next";

        // The second one through the key.
        const QString second = beginNew(d, f);
        typeDocument(d, f, QStringLiteral("1"));
        key(Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(stored(d, second), 1) << told();

        // Found again; a stored document can be deleted and printed.
        QStringList offered;
        find(first, &offered);
        ASSERT_EQ(shownNo(f), first) << told();
        EXPECT_EQ(barState(), "NSDFPXRC");
        EXPECT_EQ(storedQty(d, first), 2);
        EXPECT_TRUE(offered.contains(second));
        // The bar walks the documents of this kind alone, in number order.
        bar(ZQRecCmd::Next);
        EXPECT_EQ(shownNo(f), second);
        bar(ZQRecCmd::Prev);
        EXPECT_EQ(shownNo(f), first);
        if (d.foreign) {
            EXPECT_FALSE(offered.contains(QString::fromLatin1(d.foreign))) << "the find list keeps to its own kind";
            bar(ZQRecCmd::Prev);
            EXPECT_NE(shownNo(f), d.foreign);
            find(first);
        }

        // Changed, then closed: Yes keeps the change.
        typeLine(grid(f), d.qtyCol, 0, QStringLiteral("3"));
        ui().Answer(IDYES);
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0) << told();
        EXPECT_EQ(storedQty(d, first), 3) << told();

        // Opened again and changed, then closed: No drops the change.
        f = openForm(d);
        find(first);
        typeLine(grid(f), d.qtyCol, 0, QStringLiteral("5"));
        ui().Answer(IDNO);
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0);
        EXPECT_EQ(storedQty(d, first), 3);

        // Printed to a PDF file.
        f = openForm(d);
        find(first);
        const QString pdf = tempDir() + QStringLiteral("/%1.pdf").arg(first);
        printToPdf(d, pdf);
        EXPECT_TRUE(QFileInfo(pdf).size() > 0) << told();

        // Cancelled with the form's own key: the cancelled document stays, with nothing to save or delete.
        ui().AnswerText(QStringLiteral("YES"));
        key(Qt::Key_F5, Qt::ControlModifier);
        EXPECT_EQ(count(QString::fromLatin1(d.header), QStringLiteral("DocNo = ? AND IsCancel = 1"), {first}), 1) << told();
        find(first);
        EXPECT_EQ(barState(), "NFPXRC");

        // The second removed through the bar.
        find(second);
        ui().Answer(IDYES);
        bar(ZQRecCmd::Delete);
        EXPECT_EQ(stored(d, second), 0) << told();
        EXPECT_EQ(barState(), "NSFPXC");
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0);
        expectSound(d.name);
    }
}

TEST_P(SalesDocumentsWindows, TheFindListOfManyInvoicesReadsOnAsTheClerkScrollsAndLoadsTheChosenOne)
{
    // More invoices than two pages of the list, one line of pens each.
    const int invoices = 2 * CExQList::kPageRows + 50;
    const QString series = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(invoices);
    exec(series + "INSERT INTO ZQArInvoice (DocNo, DocDate, TaxNo, ArCode, BillType, TaxType, IsCompleteSave, IsCancel, "
                  "IsConfirm, TotalAmount) SELECT 'IP' || (10000 + i), ?, 'IP' || (10000 + i), 'C1', 1, 0, 1, 0, 0, i FROM n",
         {lastMonth()});
    exec(series + "INSERT INTO ZQArInvoiceSub (DocNo, DocDate, ArCode, ItemCode, ItemName, WHCode, ShelfCode, UnitCode, Qty, Price, "
                  "Amount, NetAmount, HomeAmount, LineNumber, TransState, PackingRate1, PackingRate2) SELECT 'IP' || (10000 + i), ?, "
                  "'C1', 'PEN', 'Pen', 'WH1', 'S1', 'PCS', 1, i, i, i, i, 0, 0, 1, 1 FROM n",
         {lastMonth()});
    Form* f = openForm(kForms[0]);
    ASSERT_NE(f, nullptr);
    const QString wanted = QStringLiteral("IP%1").arg(10000 + CExQList::kPageRows + 70);
    QList<int> listed;
    // The clerk goes to the end of what is shown, twice, and takes the wanted invoice.
    findOnScrolled(2, [&](const QStringList& cells) { return cells.value(0) == wanted; }, listed);
    const int page = CExQList::kPageRows;
    EXPECT_EQ(listed, (QList<int>{page, 2 * page, invoices})) << told();
    // The form shows the invoice of the later page, its line read with it.
    EXPECT_EQ(shownNo(f), wanted) << told();
    EXPECT_EQ(grid(f)->GetData(0, 0).trimmed(), QStringLiteral("PEN")) << told();
    EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo LIKE 'IP%'")), invoices);
}

TEST_P(SalesDocumentsWindows, TheBarFollowsTheClerksRightsOnEachDocument)
{
    for (const DocForm& d : kForms) {
        SCOPED_TRACE(d.name);
        ui().Clear();
        // May open and look, nothing more: nothing to save on a new document.
        setRights(d.rights, true, false, false, false);
        Form* f = openForm(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(barState(), "FPXC");
        // The key of a greyed command does nothing.
        typeInto(f, kCustomer, QStringLiteral("C1"));
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(count(QString::fromLatin1(d.header), QStringLiteral("DocNo <> 'SO-900' AND %1").arg(d.status)), 0);
        // Nothing the clerk cannot save is asked about.
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0) << told();

        // May add, not change or remove: a stored document is shown, not saved again.
        setRights(d.rights, true, true, false, false);
        f = openForm(d);
        EXPECT_EQ(barState(), "NSFPXC");
        const QString no = beginNew(d, f);
        typeDocument(d, f, QStringLiteral("1"));
        key(Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(stored(d, no), 1) << told();
        find(no);
        ASSERT_EQ(shownNo(f), no) << told();
        EXPECT_EQ(barState(), "NFPXRC");
        bar(ZQRecCmd::Close);

        // May change and remove, not add.
        setRights(d.rights, true, false, true, true);
        f = openForm(d);
        EXPECT_EQ(barState(), "FPXC");
        find(no);
        EXPECT_EQ(barState(), "SDFPXRC");
        ui().Answer(IDYES);
        bar(ZQRecCmd::Delete);
        EXPECT_EQ(stored(d, no), 0) << told();
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0);
        setRights(d.rights, true, true, true, true);
    }
}

TEST_P(SalesDocumentsWindows, ClosingADocumentAsksBeforeDroppingWhatWasTyped)
{
    for (const DocForm& d : kForms) {
        SCOPED_TRACE(d.name);
        ui().Clear();
        Form* f = openForm(d);
        ASSERT_NE(f, nullptr);
        // A new document untouched closes without a word, its number drawn or not.
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0);
        EXPECT_TRUE(ui().Log().empty()) << told();

        // A customer typed and no line: Cancel keeps the window, Yes tries the
        // save, which is refused and keeps the window with what was typed; No drops it.
        f = openForm(d);
        const QString no = beginNew(d, f);
        typeInto(f, kCustomer, QStringLiteral("C1"));
        ui().Answer(IDCANCEL);
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 1) << "Cancel keeps the window";
        EXPECT_EQ(ui().LastMessage(), ZQRes(QStringLiteral("SAVE_CHANGES_QUESTION")));
        ui().Answer(IDYES);
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 1) << "a save refused keeps the window" << told();
        EXPECT_EQ(f->GetDlgItemText(kCustomer).trimmed(), "C1");
        EXPECT_EQ(stored(d, no), 0);
        ui().Answer(IDNO);
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0) << told();
        EXPECT_EQ(stored(d, no), 0);

        // A document typed in full, then New: Yes saves it and begins the next.
        ui().Clear();
        f = openForm(d);
        const QString kept = beginNew(d, f);
        typeDocument(d, f, QStringLiteral("4"));
        ui().Answer(IDYES);
        bar(ZQRecCmd::New);
        EXPECT_EQ(stored(d, kept), 1) << told();
        EXPECT_EQ(storedQty(d, kept), 4);
        // Found and changed, then Find again answered No: the change is dropped.
        find(kept);
        typeLine(grid(f), d.qtyCol, 0, QStringLiteral("6"));
        ui().Answer(IDNO);
        find(kept);
        EXPECT_EQ(shownNo(f), kept);
        EXPECT_EQ(storedQty(d, kept), 4);
        EXPECT_EQ(grid(f)->GetData(d.qtyCol, 0).trimmed().toDouble(), 4) << "shown as stored";
        // Loaded and left alone: closes without a word.
        ui().Clear();
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0);
        EXPECT_TRUE(ui().Log().empty()) << told();
        expectSound(d.name);
    }
}

TEST_P(SalesDocumentsWindows, EachDocumentsOwnCommandsReachItFromTheMainWindowTheKeysAndTheMouse)
{
    // What each way opens: the document route, a popup list, or nothing.
    const char* const kRoute = "CMyDlgDocMovement";
    const char* const kPopup = "CBComboPopup";
    for (const DocForm& d : kForms) {
        SCOPED_TRACE(d.name);
        ui().Clear();
        Form* f = nullptr;
        const QString no = startDocument(d, f, QStringLiteral("1"));
        ASSERT_NE(f, nullptr);
        key(Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(stored(d, no), 1) << told();
        find(no);
        ASSERT_EQ(shownNo(f), no);
        const bool dispatch = d.menu == CBILLFrmDeliveryOrder::kCommand;
        const struct {
            const char* way;
            std::function<void()> act;
            const char* opens;
        } ways[] = {
            {"the route command", [&] { frame()->OnCommand(33673); }, kRoute},
            {"the totals command", [&] { frame()->OnCommand(517); }, kPopup},
            {"the function-list command", [&] { frame()->OnCommand(519); }, dispatch ? nullptr : kPopup},
            {"F12 in the customer field", [&] { f->GotoDlgCtrl(kCustomer); key(Qt::Key_F12); }, kRoute},
            {"F12 in the grid", [&] { grid(f)->setFocus(); key(Qt::Key_F12); }, kRoute},
            {"a right click on the form",
             [&] {
                 QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(20, 20), f->mapToGlobal(QPoint(20, 20)));
                 QCoreApplication::sendEvent(f, &e);
             },
             kPopup},
        };
        for (const auto& w : ways) {
            SCOPED_TRACE(w.way);
            QString shown;
            ui().AnswerModal([&shown](QDialog* dlg) {
                shown = QString::fromLatin1(dlg->metaObject()->className());
                return int(IDCANCEL);
            });
            w.act();
            settle();
            EXPECT_EQ(shown, w.opens ? QString::fromLatin1(w.opens) : QString()) << told();
            ui().Clear();
            EXPECT_EQ(activeView(), f) << "the form stays";
        }
        EXPECT_EQ(shownNo(f), no) << "nothing was begun or dropped";
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0) << told();
    }
}

TEST_P(SalesDocumentsWindows, TheNumberIsTypedOnlyByAClerkWithTheRightToTypeNumbers)
{
    const auto typesNumbers = [this](bool may) {
        ASSERT_EQ(app().UsersDatabase().Execute(QStringLiteral("UPDATE ZQUSER SET ZQOption11 = ? WHERE Code = ?"),
                                                {int(may), clerk()}),
                  1);
        app().ReadUserSettings();
    };
    for (const DocForm& d : kForms) {
        SCOPED_TRACE(d.name);
        ui().Clear();
        // Without the right the number is the format's, and the clerk starts on the customer.
        typesNumbers(false);
        Form* f = openForm(d);
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(f->GetDlgItem(kDocNo)->isEnabled());
        EXPECT_TRUE(f->GetDlgItem(kCustomer)->isAncestorOf(QApplication::focusWidget())
                    || f->GetDlgItem(kCustomer) == QApplication::focusWidget());
        // The document is kept all the same, numbered by its group or at once.
        const QString drawn = beginNew(d, f);
        typeDocument(d, f, QStringLiteral("1"));
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(stored(d, drawn), 1) << told();
        bar(ZQRecCmd::Close);

        // With it the clerk starts on the number and may type his own.
        typesNumbers(true);
        f = openForm(d);
        EXPECT_EQ(QApplication::focusWidget(), f->GetDlgItem(kDocNo));
        const QString own = QStringLiteral("OWN-%1").arg(int(d.menu));
        // The number drawn is rubbed out and typed over (Ctrl+A and Home are
        // keys of some of these forms, not a selection).
        key(Qt::Key_End);
        for (qsizetype i = f->GetDlgItemText(kDocNo).size(); i > 0; --i)
            key(Qt::Key_Backspace);
        typeKeys(own);
        key(Qt::Key_Tab);
        typeDocument(d, f, QStringLiteral("1"));
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(stored(d, own), 1) << told();
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0) << told();
    }
    expectSound("after documents with numbers of their own");
}

TEST_P(SalesDocumentsWindows, AnOrderIsParkedWithF8AndRecalledWithF9)
{
    for (const DocForm& d : kForms) {
        if (QString::fromLatin1(d.header) != QLatin1String("ZQSaleOrder"))
            continue;
        SCOPED_TRACE(d.name);
        ui().Clear();
        Form* f = nullptr;
        const QString no = startDocument(d, f, QStringLiteral("3"));
        ASSERT_NE(f, nullptr);

        // Parked under the hold number the form proposes.
        ui().AnswerModal([](QDialog* dlg) {
            auto* h = qobject_cast<CBILLDlgHoldBillNo*>(dlg);
            if (!h)
                return int(IDCANCEL);
            h->OnOK();
            return h->Result();
        });
        key(Qt::Key_F8);
        const QString hold = scalar(QStringLiteral("SELECT RecurName FROM ZQRecurTemp WHERE DocNo = ? AND MyType = 0"), {no});
        ASSERT_FALSE(hold.isEmpty()) << told();
        EXPECT_EQ(count(QStringLiteral("ZQRecurTempSub"), QStringLiteral("RecurName = ? AND ItemCode = 'PEN' AND Qty = 3"), {hold}), 1);
        EXPECT_EQ(stored(d, no), 0) << "a parked order is no order yet";
        EXPECT_EQ(f->GetDlgItemText(kCustomer).trimmed(), "") << "the form is free for the next customer";
        // Nothing is left unsaved: the form closes without a word.
        ui().Clear();
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0);
        EXPECT_TRUE(ui().Log().empty()) << told();

        // Recalled, it comes back as a new order; leaving it now would ask.
        f = openForm(d);
        ui().AnswerModal([hold](QDialog* dlg) {
            auto* pick = qobject_cast<CBILLDlgSelectHoldBill*>(dlg);
            if (!pick)
                return int(IDCANCEL);
            QTreeWidget* list = pick->List();
            for (int r = 0; r < list->topLevelItemCount(); ++r)
                if (list->topLevelItem(r)->text(CBILLDlgSelectHoldBill::COL_HOLDNO) == hold)
                    pick->ChooseRow(list->topLevelItem(r), true);
            return pick->Result();
        });
        ui().Answer(IDOK); // which hold bill came back
        key(Qt::Key_F9);
        ASSERT_EQ(grid(f)->GetRecordCount(), 1) << told();
        EXPECT_EQ(f->GetDlgItemText(kCustomer).trimmed(), "C1");
        EXPECT_TRUE(f->HasUnsavedChanges());
        const QString kept = d.group ? beginNew(d, f) : shownNo(f);
        ASSERT_FALSE(kept.isEmpty());
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(stored(d, kept), 1) << told();
        EXPECT_EQ(storedQty(d, kept), 3);
        EXPECT_EQ(count(QStringLiteral("ZQRecurTemp"), QStringLiteral("RecurName = ? AND MyType = 1"), {hold}), 1) << "the hold bill is used";
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0) << told();
        expectSound(d.name);
    }
}

// Each clerk changes on the invoice, the sales order and the quotation only
// what his options allow: the price and the line's amount with the right to
// edit prices, the line's discount with the right to edit line discounts,
// the bill discount and its "%" with the right to edit the bill discount, the
// VAT rate and amount with the right to edit tax; a value he may not change
// is refused as typed and the price the document proposed is what it keeps.
TEST_P(SalesDocumentsWindows, EachClerkChangesOnlyThePricesDiscountsAndTaxHisOptionsAllow)
{
    exec(QStringLiteral("UPDATE ZQConfigurations SET DetailDiscount = 1, BillDiscount = 1"));
    struct Clerk {
        const char* name;
        bool price, lineDiscount, billDiscount, tax;
    };
    const Clerk clerks[] = {{"no options", false, false, false, false}, {"prices", true, false, false, false},
                            {"line discounts", false, true, false, false}, {"bill discount", false, false, true, false},
                            {"tax", false, false, false, true},          {"every option", true, true, true, true}};
    struct Fields {
        const DocForm& form;
        int price, discount, amount; // grid columns
        int billDiscount, percent;   // controls
    };
    const Fields forms[] = {
        {kForms[0], CBILLFrmBilling::ColPrice, CBILLFrmBilling::ColDiscount, CBILLFrmBilling::ColAmount, CBILLFrmBilling::IDC_DISCOUNT,
         CBILLFrmBilling::CMD_DISCOUNT},
        {kForms[2], CBILLFrmSaleOrder::ColPrice, CBILLFrmSaleOrder::ColDiscount, CBILLFrmSaleOrder::ColAmount,
         CBILLFrmSaleOrder::IDC_DISCOUNT, CBILLFrmSaleOrder::IDC_DISCOUNT_BUTTON},
        {kForms[4], CBILLFrmSubmitPrice::ColPrice, CBILLFrmSubmitPrice::ColDiscount, CBILLFrmSubmitPrice::ColAmount,
         CBILLFrmSubmitPrice::IDC_DISCOUNT, CBILLFrmSubmitPrice::CMD_DISCOUNT},
    };
    const int kTaxRate = 1040, kTaxAmount = 1032;
    for (const Clerk& c : clerks) {
        ASSERT_EQ(app().UsersDatabase().Execute(QStringLiteral("UPDATE ZQUSER SET ZQOption2 = ?, ZQOption3 = ?, ZQOption4 = ?,"
                                                               " IsUserEditTax = ? WHERE Code = ?"),
                                                {int(c.price), int(c.lineDiscount), int(c.billDiscount), int(c.tax), clerk()}),
                  1);
        app().ReadUserSettings();
        app().UserOption.IsUserEditTax = int(c.tax);
        app().FillDialogOptions();
        for (const Fields& x : forms) {
            SCOPED_TRACE(std::string(c.name) + " on the " + x.form.name);
            ui().Clear();
            Form* f = nullptr;
            const QString no = startDocument(x.form, f, QStringLiteral("2"));
            ASSERT_NE(f, nullptr);
            CBInputListWnd* g = grid(f);
            EXPECT_EQ(g->CanEditCell(x.price, 0), c.price);
            EXPECT_EQ(g->CanEditCell(x.amount, 0), c.price);
            EXPECT_EQ(g->CanEditCell(x.discount, 0), c.lineDiscount);
            EXPECT_EQ(f->GetDlgItem(x.billDiscount)->isEnabled(), c.billDiscount);
            EXPECT_EQ(f->GetDlgItem(x.percent)->isEnabled(), c.billDiscount);
            EXPECT_EQ(f->GetDlgItem(kTaxRate)->isEnabled(), c.tax);
            EXPECT_EQ(f->GetDlgItem(kTaxAmount)->isEnabled(), c.tax);
            // The clerk types a price of 8 and a discount of 5%.
            const double proposed = MoneyValue(g->GetData(x.price, 0), 2);
            typeLine(g, x.price, 0, QStringLiteral("8"));
            typeLine(g, x.discount, 0, QStringLiteral("5%"));
            const double price = c.price ? 8 : proposed;
            key(Qt::Key_S, Qt::ControlModifier);
            ASSERT_EQ(stored(x.form, no), 1) << told();
            const QString line = QStringLiteral("SELECT %2 FROM %1 WHERE DocNo = ? AND ItemCode = 'PEN'").arg(x.form.lines);
            EXPECT_EQ(number(line.arg(QStringLiteral("Price")), {no}), price);
            EXPECT_EQ(scalar(line.arg(QStringLiteral("DiscountWord")), {no}).trimmed(), c.lineDiscount ? "5%" : "");
            EXPECT_EQ(number(line.arg(QStringLiteral("Amount")), {no}), ZQRound(2 * price * (c.lineDiscount ? 0.95 : 1), 2));
            bar(ZQRecCmd::Close);
            EXPECT_EQ(windowCount(), 0) << told();
        }
    }
    expectSound("documents of clerks with and without options");
}

// The price check shows the stored prices to every clerk; a price picked
// there comes onto the line only for a clerk who may change prices. The
// others are told, and the line keeps and stores the price it had.
TEST_P(SalesDocumentsWindows, APricePickedInThePriceCheckReachesTheLineOnlyWithThePriceRight)
{
    const struct {
        const DocForm& form;
        int priceCol;
        Qt::Key key; // with Ctrl, on the line
    } forms[] = {{kForms[0], CBILLFrmBilling::ColPrice, Qt::Key_F6},
                 {kForms[2], CBILLFrmSaleOrder::ColPrice, Qt::Key_F1},
                 {kForms[4], CBILLFrmSubmitPrice::ColPrice, Qt::Key_F1}};
    for (const bool right : {false, true}) {
        ASSERT_EQ(app().UsersDatabase().Execute(QStringLiteral("UPDATE ZQUSER SET ZQOption2 = ? WHERE Code = ?"), {int(right), clerk()}),
                  1);
        app().ReadUserSettings();
        app().FillDialogOptions();
        for (const auto& x : forms) {
            SCOPED_TRACE(std::string(x.form.name) + (right ? " with the price right" : " without the price right"));
            ui().Clear();
            Form* f = nullptr;
            const QString no = startDocument(x.form, f, QStringLiteral("2"));
            ASSERT_NE(f, nullptr);
            const double proposed = MoneyValue(grid(f)->GetData(x.priceCol, 0), 2);
            ASSERT_NE(proposed, 8);
            bool shown = false;
            ui().AnswerModal([&shown](QDialog* d) {
                auto* check = qobject_cast<CLIBDlgCheckPrice*>(d);
                if (!check)
                    return int(IDCANCEL);
                shown = true;
                check->m_Price = 8;
                return int(IDOK);
            });
            grid(f)->setFocus();
            grid(f)->Select(x.priceCol, 0);
            settle();
            key(x.key, Qt::ControlModifier);
            EXPECT_TRUE(shown) << told();
            EXPECT_EQ(ui().Messages().contains(ZQRes(QStringLiteral("NO_RIGHT_EDIT_PRICE"))), !right) << told();
            EXPECT_EQ(MoneyValue(grid(f)->GetData(x.priceCol, 0), 2), right ? 8 : proposed);
            key(Qt::Key_S, Qt::ControlModifier);
            ASSERT_EQ(stored(x.form, no), 1) << told();
            EXPECT_EQ(number(QStringLiteral("SELECT Price FROM %1 WHERE DocNo = ? AND ItemCode = 'PEN'").arg(x.form.lines), {no}),
                      right ? 8 : proposed);
            bar(ZQRecCmd::Close);
            EXPECT_EQ(windowCount(), 0) << told();
        }
    }
    expectSound("documents priced through the price check");
}

// The rights are weighed again at save, whatever road a value took into the
// form: a price, line amount or line discount set on a line as code would
// set it (past the locked cell), or a price taken from the price check while
// its own check was lifted, is refused at save for a clerk without the right,
// naming the line and column with the cursor put there, and nothing is
// stored; a clerk with the right types the same value and stores it.
TEST_P(SalesDocumentsWindows, AValueTheClerkMayNotChangeIsRefusedAtSaveWhateverRoadItTook)
{
    exec(QStringLiteral("UPDATE ZQConfigurations SET DetailDiscount = 1"));
    struct Columns {
        const DocForm& form;
        int price, discount, amount;
        Qt::Key priceCheck; // with Ctrl, on the line
    };
    const Columns forms[] = {
        {kForms[0], CBILLFrmBilling::ColPrice, CBILLFrmBilling::ColDiscount, CBILLFrmBilling::ColAmount, Qt::Key_F6},
        {kForms[2], CBILLFrmSaleOrder::ColPrice, CBILLFrmSaleOrder::ColDiscount, CBILLFrmSaleOrder::ColAmount, Qt::Key_F1},
        {kForms[4], CBILLFrmSubmitPrice::ColPrice, CBILLFrmSubmitPrice::ColDiscount, CBILLFrmSubmitPrice::ColAmount,
         Qt::Key_F1},
    };
    enum Road { Code, PriceCheck };
    struct Case {
        const char* name;
        Road road;
        int Columns::*col;
        const char* value;
        int option;          // the user option that gives the right
        const char* refusal; // its message at save
        const char* stored;  // the line's column
    };
    const Case cases[] = {
        {"a price set as code would", Code, &Columns::price, "8", 2, "NO_RIGHT_PRICE_SAVE", "Price"},
        {"a line amount set as code would", Code, &Columns::amount, "15", 2, "NO_RIGHT_PRICE_SAVE", "Amount"},
        {"a line discount set as code would", Code, &Columns::discount, "5%", 3, "NO_RIGHT_LINE_DISCOUNT_SAVE", "DiscountWord"},
        {"a price from the price check with its check lifted", PriceCheck, &Columns::price, "8", 2, "NO_RIGHT_PRICE_SAVE",
         "Price"},
    };
    const auto grant = [this](int option, bool right) {
        ASSERT_EQ(app().UsersDatabase().Execute(QStringLiteral("UPDATE ZQUSER SET ZQOption2 = ?, ZQOption3 = ? WHERE Code = ?"),
                                                {int(right && option == 2), int(right && option == 3), clerk()}),
                  1);
        app().ReadUserSettings();
        app().FillDialogOptions();
    };
    for (const Case& c : cases) {
        for (const bool right : {false, true}) {
            grant(c.option, right);
            for (const Columns& x : forms) {
                SCOPED_TRACE(std::string(c.name) + " on the " + x.form.name + (right ? ", with the right" : ", without it"));
                ui().Clear();
                Form* f = nullptr;
                const QString no = startDocument(x.form, f, QStringLiteral("2"));
                ASSERT_NE(f, nullptr);
                CBInputListWnd* g = grid(f);
                const int col = x.*c.col;
                if (c.road == Code && right) {
                    typeLine(g, col, 0, QString::fromLatin1(c.value)); // with the right the cell is his to type
                } else if (c.road == Code) {
                    g->SetData(QString::fromLatin1(c.value), col, 0);
                } else {
                    ui().AnswerModal([this](QDialog* d) {
                        auto* check = qobject_cast<CLIBDlgCheckPrice*>(d);
                        if (!check)
                            return int(IDCANCEL);
                        check->m_Price = 8;
                        app().ZQOption[2] = 1; // the dialog's own check lifted
                        return int(IDOK);
                    });
                    g->setFocus();
                    g->Select(x.price, 0);
                    settle();
                    key(x.priceCheck, Qt::ControlModifier);
                    grant(c.option, right);
                    ASSERT_EQ(MoneyValue(g->GetData(x.price, 0), 2), 8) << told();
                }
                g->Select(x.form.qtyCol, 0);
                key(Qt::Key_S, Qt::ControlModifier);
                const QString refusal = ZQRes(QString::fromLatin1(c.refusal));
                const QStringList shown = ui().Messages();
                const bool refused =
                    std::any_of(shown.begin(), shown.end(), [&refusal](const QString& m) { return m.startsWith(refusal); });
                EXPECT_EQ(refused, !right) << told();
                EXPECT_EQ(stored(x.form, no), right ? 1 : 0) << told();
                if (right) {
                    const QString line = QStringLiteral("SELECT %2 FROM %1 WHERE DocNo = ? AND ItemCode = 'PEN'").arg(x.form.lines);
                    if (col == x.discount) {
                        EXPECT_EQ(scalar(line.arg(QString::fromLatin1(c.stored)), {no}).trimmed(), c.value);
                    } else {
                        EXPECT_EQ(number(line.arg(QString::fromLatin1(c.stored)), {no}), QString::fromLatin1(c.value).toDouble());
                    }
                } else {
                    EXPECT_EQ(g->GetSelectRow(), 0);
                    EXPECT_EQ(g->GetSelectCol(), col) << "the cursor is put on the refused cell";
                    ui().Answer(IDNO); // the refused document is dropped
                }
                bar(ZQRecCmd::Close);
                EXPECT_EQ(windowCount(), 0) << told();
            }
        }
    }
    expectSound("documents whose values took roads past their cells");
}

// The header's guarded fields are weighed at save the same way: a bill
// discount, VAT rate or VAT amount, or a document number, put into its locked
// field past the form (as code would set the control's text) is refused for
// a clerk without the right and nothing stored; a clerk with the right
// types it and it is stored.
TEST_P(SalesDocumentsWindows, AHeaderValueTheClerkMayNotChangeIsRefusedAtSave)
{
    exec(QStringLiteral("UPDATE ZQConfigurations SET BillDiscount = 1"));
    const int kDiscount = 1031, kTaxRate = 1040, kTaxAmount = 1032;
    ASSERT_EQ(int(CBILLFrmBilling::IDC_DISCOUNT), kDiscount);
    ASSERT_EQ(int(CBILLFrmSaleOrder::IDC_DISCOUNT), kDiscount);
    ASSERT_EQ(int(CBILLFrmSubmitPrice::IDC_DISCOUNT), kDiscount);
    struct Case {
        const char* name;
        int field;
        const char* value;
        const char* option;  // the user's column that gives the right
        const char* refusal; // its message at save
        const char* stored;  // the header's column; none: the number
    };
    const Case cases[] = {
        {"a bill discount", kDiscount, "3", "ZQOption4", "NO_RIGHT_BILL_DISCOUNT_SAVE", "DiscountAmount"},
        {"a VAT rate", kTaxRate, "10", "IsUserEditTax", "NO_RIGHT_TAX_SAVE", "TaxRate"},
        {"a VAT amount", kTaxAmount, "9", "IsUserEditTax", "NO_RIGHT_TAX_SAVE", "TaxAmount"},
        {"a document number", kDocNo, "OWN-77", "ZQOption11", "NO_RIGHT_DOCNO_SAVE", nullptr},
    };
    const DocForm* forms[] = {&kForms[0], &kForms[1], &kForms[2], &kForms[4]};
    for (const Case& c : cases) {
        for (const bool right : {false, true}) {
            ASSERT_EQ(app().UsersDatabase().Execute(QStringLiteral("UPDATE ZQUSER SET ZQOption4 = 0, ZQOption11 = 0, IsUserEditTax = 0,"
                                                                   " %1 = ? WHERE Code = ?")
                                                        .arg(QString::fromLatin1(c.option)),
                                                    {int(right), clerk()}),
                      1);
            app().ReadUserSettings();
            app().UserOption.IsUserEditTax = QLatin1String(c.option) == QLatin1String("IsUserEditTax") && right ? 1 : 0;
            app().FillDialogOptions();
            for (const DocForm* d : forms) {
                // The dispatch order keeps no bill discount or VAT of its own: its number only.
                if (d == &kForms[1] && c.stored)
                    continue;
                SCOPED_TRACE(std::string(c.name) + " on the " + d->name + (right ? ", with the right" : ", without it"));
                ui().Clear();
                Form* f = nullptr;
                const QString drawn = startDocument(*d, f, QStringLiteral("2"));
                ASSERT_NE(f, nullptr);
                QWidget* field = f->GetDlgItem(c.field);
                ASSERT_NE(field, nullptr);
                EXPECT_EQ(field->isEnabled(), right);
                if (right && c.stored) {
                    typeInto(f, c.field, QString::fromLatin1(c.value)); // with the right the field is his to type
                } else {
                    // Set past the form, as code would set the control's own text.
                    auto* edit = qobject_cast<QLineEdit*>(field);
                    if (auto* merge = qobject_cast<CBMergeEdit*>(field))
                        edit = merge->lineEdit();
                    ASSERT_NE(edit, nullptr);
                    edit->setText(QString::fromLatin1(c.value));
                }
                const QString no = c.stored ? drawn : QString::fromLatin1(c.value);
                grid(f)->setFocus();
                settle();
                key(Qt::Key_S, Qt::ControlModifier);
                const QString refusal = ZQRes(QString::fromLatin1(c.refusal));
                const QStringList shown = ui().Messages();
                const bool refused =
                    std::any_of(shown.begin(), shown.end(), [&refusal](const QString& m) { return m.startsWith(refusal); });
                EXPECT_EQ(refused, !right) << told();
                EXPECT_EQ(stored(*d, no), right ? 1 : 0) << told();
                if (!c.stored) {
                    EXPECT_EQ(stored(*d, drawn), 0) << told();
                }
                if (!right)
                    ui().Answer(IDNO); // the refused document is dropped
                bar(ZQRecCmd::Close);
                EXPECT_EQ(windowCount(), 0) << told();
            }
        }
    }
    expectSound("documents whose header values took roads past their fields");
}

// The sales order as its clerk types it: a number longer than the 20
// characters kept is told and cut as the field is left; credit days count in
// whole days (2.9 days are 2, and so is the due date); the log book knows
// the order by its form.
TEST_P(SalesDocumentsWindows, TheOrderTellsALongNumberCountsWholeCreditDaysAndIsLoggedUnderItsForm)
{
    using SO = CBILLFrmSaleOrder;
    ASSERT_EQ(app().UsersDatabase().Execute(QStringLiteral("UPDATE ZQUSER SET ZQOption11 = 1 WHERE Code = ?"), {clerk()}), 1);
    app().ReadUserSettings();
    const DocForm& d = kForms[2];
    Form* f = openForm(d);
    ASSERT_NE(f, nullptr);
    const QString typed = QStringLiteral("SO-123456789012345678901"); // 24 characters
    // The form keeps Home for a command of its own: the clerk rubs the number proposed out.
    f->GotoDlgCtrl(kDocNo);
    settle();
    key(Qt::Key_End);
    for (int i = f->GetDlgItemText(kDocNo).size(); i > 0; --i)
        key(Qt::Key_Backspace);
    ui().Answer(IDOK);
    typeInto(f, kDocNo, typed);
    EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("DOCNO_MORE_LENG")))) << told();
    const QString no = typed.left(20);
    EXPECT_EQ(shownNo(f), no);
    typeDocument(d, f, QStringLiteral("1"));
    // The form keeps Home for a command of its own: the clerk rubs the days out.
    f->GotoDlgCtrl(SO::IDC_CREDITDAY);
    settle();
    key(Qt::Key_End);
    for (int i = f->GetDlgItemText(SO::IDC_CREDITDAY).size(); i > 0; --i)
        key(Qt::Key_Backspace);
    typeKeys(QStringLiteral("2.9"));
    key(Qt::Key_Tab);
    const QDate day = f->GetDlgItemT<CBMergeEdit>(SO::IDC_DOCDATE)->GetDate();
    EXPECT_EQ(f->GetDlgItemText(SO::IDC_CREDITDAY).trimmed(), "2");
    EXPECT_EQ(f->GetDlgItemT<CBMergeEdit>(SO::IDC_DUEDATE)->GetDate(), day.addDays(2));
    key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(stored(d, no), 1) << told();
    EXPECT_EQ(number(QStringLiteral("SELECT CreditDay FROM ZQSaleOrder WHERE DocNo = ?"), {no}), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DueDate FROM ZQSaleOrder WHERE DocNo = ?"), {no}),
              day.addDays(2).toString(QStringLiteral("yyyy/MM/dd")));
    EXPECT_EQ(count(QStringLiteral("ZQUserLogBook"), QStringLiteral("DocNo = ? AND MenuID = 208"), {no}), 1);
    EXPECT_EQ(count(QStringLiteral("ZQUserLogBook"), QStringLiteral("DocNo = ? AND MenuID <> 208"), {no}), 0);
    bar(ZQRecCmd::Close);
    expectSound("an order with whole credit days");
}

ZQ_INSTANTIATE_DB_TEST(SalesDocumentsWindows);

} // namespace ZQSalesDocsTest
