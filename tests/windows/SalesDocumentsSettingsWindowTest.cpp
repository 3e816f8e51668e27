// What the company's settings and the customer's card make of the sales documents,
// typed through the main window: zero-rated and tax types, delivery dates, the
// reservation's deposit and the stock check, printing without prices, expired
// quotations, item sets, recurring invoices and the log-on reminder.

#include "SalesDocumentsWindows.h"

namespace ZQSalesDocsTest {

// A credit sale at zero rate keeps its goods as zero-rated in its output-tax
// line, as a clerk saves it through the window.
TEST_P(SalesDocumentsWindows, AZeroRatedCreditSaleKeepsItsGoodsAsZeroRatedInTheOutputTax)
{
    using IV = CBILLFrmBilling;
    const DocForm& d = kForms[0];
    Form* f = openForm(d);
    ASSERT_NE(f, nullptr);
    const QString no = beginNew(d, f);
    typeInto(f, kCustomer, QStringLiteral("C1"));
    typeInto(f, IV::IDC_TAXTYPE, ZQRes(QStringLiteral("TAX_ZERO")));
    typeLine(grid(f), 0, 0, QStringLiteral("PEN"));
    typeLine(grid(f), d.qtyCol, 0, QStringLiteral("2"));
    if (f->GetDlgItemText(IV::IDC_TAXNO).trimmed().isEmpty())
        typeInto(f, IV::IDC_TAXNO, QStringLiteral("TX-0"));
    key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(stored(d, no), 1) << told();
    EXPECT_EQ(scalar(QStringLiteral("SELECT TaxType FROM ZQArInvoice WHERE DocNo = ?"), {no}).trimmed(), "2");
    ASSERT_EQ(count(QStringLiteral("ZQOutputTax"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
    EXPECT_EQ(number(QStringLiteral("SELECT ZeroTaxAmount FROM ZQOutputTax WHERE DocNo = ?"), {no}), 20);
    EXPECT_EQ(number(QStringLiteral("SELECT TaxAmount FROM ZQOutputTax WHERE DocNo = ?"), {no}), 0);
    bar(ZQRecCmd::Close);
    expectSound("a zero-rated credit sale");
}

// The transport charge of the sales order and the reservation is not the
// clerk's to type, as on the invoice: keys typed into it change nothing.
TEST_P(SalesDocumentsWindows, TheOrdersTransportChargeIsNotTyped)
{
    for (const DocForm* d : {&kForms[2], &kForms[3]}) {
        SCOPED_TRACE(d->name);
        Form* f = nullptr;
        const QString no = startDocument(*d, f, QStringLiteral("2"));
        ASSERT_NE(f, nullptr);
        typeInto(f, CBILLFrmSaleOrder::IDC_TRANSPORT, QStringLiteral("50"));
        EXPECT_EQ(MoneyValue(f->GetDlgItemText(CBILLFrmSaleOrder::IDC_TRANSPORT), 2), 0) << told();
        key(Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(stored(*d, no), 1) << told();
        EXPECT_EQ(number(QStringLiteral("SELECT COALESCE(TotalTransport, 0) FROM ZQSaleOrder WHERE DocNo = ?"), {no}), 0);
        ui().Clear();
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0) << told();
    }
}

// The tax type follows the customer's card when the customer is chosen, on
// every form that takes it: a clerk who set prices to include VAT first sees
// it go back to the card's "VAT added", and the status line says why and what
// it was. A customer whose card agrees changes nothing and says nothing. On
// the invoice the clerk sets it again after the customer and the sale is kept
// as set.
TEST_P(SalesDocumentsWindows, TheCustomersTaxTypeReplacingTheClerksIsToldOnTheStatusLine)
{
    exec(QStringLiteral("UPDATE ZQAR SET TaxType = 0 WHERE Code = 'C1'"));
    exec(QStringLiteral("INSERT INTO ZQAR (Code, Name1, Name2, ActiveStatus, IsMakeTrans, BillCredit, DebtLimit1, DebtLimitBal,"
                        " DebtAmount, TaxType) VALUES ('C2', 'Second customer', 'Second customer', 1, 0, 30, 100000, 100000, 0, 1)"));
    const QString included = ZQRes(QStringLiteral("CB_TAXTYPE_2")), added = ZQRes(QStringLiteral("CB_TAXTYPE_1"));
    // Prices including VAT, the list's second entry, chosen with the arrow keys.
    const auto includeVat = [&](Form* f, int id) {
        f->GotoDlgCtrl(id);
        settle();
        key(Qt::Key_Home);
        key(Qt::Key_Down);
        key(Qt::Key_Tab);
    };
    const struct {
        const char* name;
        quint32 menu;
        int taxType;
    } forms[] = {
        {"sales invoice", CBILLFrmBilling::kCommand, CBILLFrmBilling::IDC_TAXTYPE},
        {"sales order", CBILLFrmSaleOrder::kCommand, CBILLFrmSaleOrder::IDC_TAXTYPE},
        {"goods reservation", CBILLFrmSaleReserve::kMenuCommand, CBILLFrmSaleOrder::IDC_TAXTYPE},
        {"quotation", CBILLFrmSubmitPrice::kCommand, CBILLFrmSubmitPrice::IDC_TAXTYPE},
        {"credit note", CBILLFrmInvCreditNote::kCommand, ZQNoteForm::IDC_TAXTYPE},
        {"debit note", CBILLFrmArDeposit::kCommand, ZQNoteForm::IDC_TAXTYPE},
        {"deposit", CBILLFrmReceiveEarnest::kCommand, ZQDepositForm::IDC_TAXTYPE},
    };
    for (const auto& c : forms) {
        SCOPED_TRACE(c.name);
        auto* f = qobject_cast<Form*>(open(c.menu));
        ASSERT_NE(f, nullptr);
        const auto type = [&] { return f->GetDlgItemT<CBMergeEdit>(c.taxType)->GetComboIndex(); };
        includeVat(f, c.taxType);
        ASSERT_EQ(type(), 1);
        app().SetStatusBarText(QString());
        typeInto(f, kCustomer, QStringLiteral("C1"));
        EXPECT_EQ(type(), 0) << "the customer's card gives the tax type";
        const QString status = frame()->StatusBarText();
        EXPECT_EQ(status, ZQRes(QStringLiteral("TAX_TYPE_OF_CUSTOMER")).arg(QStringLiteral("C1"), added, included)) << status.toStdString();
        // A customer whose card gives the type already set: nothing to tell.
        includeVat(f, c.taxType);
        ASSERT_EQ(type(), 1);
        app().SetStatusBarText(QString());
        typeInto(f, kCustomer, QStringLiteral("C2"));
        EXPECT_EQ(type(), 1);
        EXPECT_EQ(frame()->StatusBarText(), QString());
        ui().Answer(IDNO);
        bar(ZQRecCmd::Close);
        ui().Clear();
    }

    // The invoice's type set again after the customer stays.
    using IV = CBILLFrmBilling;
    const DocForm& d = kForms[0];
    Form* f = openForm(d);
    ASSERT_NE(f, nullptr);
    const QString no = beginNew(d, f);
    const auto type = [&] { return f->GetDlgItemT<CBMergeEdit>(IV::IDC_TAXTYPE)->GetComboIndex(); };
    typeInto(f, kCustomer, QStringLiteral("C1"));
    ASSERT_EQ(type(), 0);
    includeVat(f, IV::IDC_TAXTYPE);
    ASSERT_EQ(type(), 1);
    typeLine(grid(f), 0, 0, QStringLiteral("PEN"));
    typeLine(grid(f), d.qtyCol, 0, QStringLiteral("2"));
    if (f->GetDlgItemText(IV::IDC_TAXNO).trimmed().isEmpty())
        typeInto(f, IV::IDC_TAXNO, QStringLiteral("TX-1"));
    key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(stored(d, no), 1) << told();
    EXPECT_EQ(scalar(QStringLiteral("SELECT TaxType FROM ZQArInvoice WHERE DocNo = ?"), {no}).trimmed(), "1");
    EXPECT_EQ(number(QStringLiteral("SELECT TaxAmount FROM ZQArInvoice WHERE DocNo = ?"), {no}), 1.31) << "VAT included in 2 x 10";
    ui().Clear();
    bar(ZQRecCmd::Close);
    expectSound("a sale whose tax type the clerk set again");
}

// The sales order and the reservation switched to zero-rated lose their VAT
// rate; switched back they take the customer's rate again, not 0.
TEST_P(SalesDocumentsWindows, ZeroRatedAndBackGivesTheCustomersRateAgain)
{
    exec(QStringLiteral("UPDATE ZQAR SET DefaultTaxRate = 10 WHERE Code = 'C1'"));
    for (const DocForm* d : {&kForms[2], &kForms[3]}) {
        SCOPED_TRACE(d->name);
        Form* f = openForm(*d);
        ASSERT_NE(f, nullptr);
        beginNew(*d, f);
        typeInto(f, kCustomer, QStringLiteral("C1"));
        const auto rate = [&] { return MoneyValue(f->GetDlgItemText(CBILLFrmSaleOrder::IDC_TAXRATE), 2); };
        EXPECT_EQ(rate(), 10) << told();
        typeInto(f, CBILLFrmSaleOrder::IDC_TAXTYPE, ZQRes(QStringLiteral("TAX_ZERO")));
        EXPECT_EQ(rate(), 0) << told();
        // Back up the list to "Tax excluded" with the arrow keys.
        f->GotoDlgCtrl(CBILLFrmSaleOrder::IDC_TAXTYPE);
        settle();
        key(Qt::Key_Up);
        key(Qt::Key_Up);
        key(Qt::Key_Tab);
        ASSERT_EQ(f->GetDlgItemT<CBMergeEdit>(CBILLFrmSaleOrder::IDC_TAXTYPE)->GetComboIndex(), 0);
        EXPECT_EQ(rate(), 10) << told();
        ui().Answer(IDNO);
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0) << told();
    }
}

// The delivery dates of a customer's invoices, updated from the menu: an
// invoice already posted, or dated in a closed period, keeps its dates, and
// the clerk is told which; the others take their new due dates.
TEST_P(SalesDocumentsWindows, TheDeliveryDateUpdateLeavesPostedAndClosedPeriodInvoicesAlone)
{
    using U = CBILLDlgUpdateDeliveryDate;
    const int year = QDate::currentDate().year();
    const QString openDay = QDate::currentDate().toString(QStringLiteral("yyyy/MM/01")),
                  closed = QStringLiteral("%1/01/15").arg(year - 1);
    exec(QStringLiteral("UPDATE ZQPeriod SET Status = 0 WHERE StartDate = ?"), {QStringLiteral("%1/01/01").arg(year - 1)});
    exec(QStringLiteral("UPDATE ZQAR SET TransportCredit = 10 WHERE Code = 'C1'"));
    for (const auto& [no, date, posted] : {std::tuple{"IV-OPEN", openDay, 0}, std::tuple{"IV-POSTED", openDay, 1}, std::tuple{"IV-SHUT", closed, 0}})
        exec(QStringLiteral("INSERT INTO ZQArInvoice (DocNo, DocDate, ArCode, BillType, BillBalance, IsCancel, IsCompleteSave,"
                            " CreditDay, DeliveryDate, DueDate, IsPostGL) VALUES (?, ?, 'C1', 1, 100, 0, 1, 30, ?, ?, ?)"),
             {QString::fromLatin1(no), date, date, QStringLiteral("2099/12/31"), posted});
    const QString due = QDate::fromString(openDay, QStringLiteral("yyyy/MM/dd")).addDays(10).toString(QStringLiteral("yyyy/MM/dd"));
    const struct {
        QStringList ticked;
        const char* refusedNo; // the invoice named in the refusal; none: written
        const char* reason;
    } cases[] = {{{"IV-OPEN", "IV-POSTED"}, "IV-POSTED", "DOC_POSTED_GL"},
                 {{"IV-SHUT"}, "IV-SHUT", "DATE_CLOSE_PERIOD"},
                 {{"IV-OPEN"}, nullptr, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ticked.join(QLatin1Char(',')).toStdString());
        ui().Clear();
        int result = 0;
        QStringList shown; // the first invoice's date and due date, as the grid shows them
        ui().AnswerModal([&](QDialog* d) {
            auto* u = qobject_cast<U*>(d);
            if (!u)
                return int(IDCANCEL);
            u->show();
            settle();
            typeInto(u, U::IDC_PARTY, QStringLiteral("C1"));
            AnswerPicker(ui(), c.ticked);
            QTest::mouseClick(u->GetDlgItemT<QPushButton>(U::IDC_SELECTBILL), Qt::LeftButton);
            const QAbstractItemModel* m = u->Grid()->model();
            shown = {m->data(m->index(0, U::COL_DOCDATE)).toString(), m->data(m->index(0, U::COL_OLDDUE)).toString()};
            QTest::mouseClick(u->GetDlgItemT<QPushButton>(U::IDC_UPDATECREDIT), Qt::LeftButton);
            if (c.refusedNo)
                ui().Answer(IDOK);
            QTest::mouseClick(u->GetDlgItemT<QPushButton>(U::IDC_OK), Qt::LeftButton);
            result = u->result();
            u->hide();
            return result == 0 ? int(IDCANCEL) : result;
        });
        open(U::SALES_COMMAND);
        const QString dated = c.ticked.first() == QLatin1String("IV-SHUT") ? closed : openDay;
        EXPECT_EQ(shown, (QStringList{XDateToShow(dated), XDateToShow(QStringLiteral("2099/12/31"))}));
        if (c.refusedNo) {
            EXPECT_TRUE(ui().LastMessage().contains(QStringLiteral("%1 : %2").arg(QLatin1String(c.refusedNo),
                                                                                  ZQRes(QString::fromLatin1(c.reason)))))
                << told();
            EXPECT_EQ(result, 0) << "the dialog stays open";
            EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DueDate <> '2099/12/31'")), 0) << "nothing written";
        } else {
            EXPECT_EQ(scalar(QStringLiteral("SELECT DueDate FROM ZQArInvoice WHERE DocNo = 'IV-OPEN'")), due) << told();
        }
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT DueDate FROM ZQArInvoice WHERE DocNo = 'IV-POSTED'")), "2099/12/31");
    EXPECT_EQ(scalar(QStringLiteral("SELECT DueDate FROM ZQArInvoice WHERE DocNo = 'IV-SHUT'")), "2099/12/31");
}

// Where the company takes deposits with reservations, the reservation's
// function list offers its deposit and opens the deposit receipt; the sales
// order's list, whose sale takes no deposit, does not offer it.
TEST_P(SalesDocumentsWindows, OnlyTheReservationsFunctionListOffersTheDeposit)
{
    exec(QStringLiteral("UPDATE ZQConfigurations SET IsDepositCheck = 1"));
    exec(QStringLiteral("UPDATE ZQItem SET DepositCondit = '10%' WHERE Code = 'PEN'"));
    const QString deposit = ZQRes(QStringLiteral("SHIFT_F7_DEPOSIT"));
    for (const DocForm* d : {&kForms[2], &kForms[3]}) {
        SCOPED_TRACE(d->name);
        const bool reservation = d == &kForms[3];
        ui().Clear();
        Form* f = nullptr;
        startDocument(*d, f, QStringLiteral("2"));
        ASSERT_NE(f, nullptr);
        typeLine(grid(f), CBILLFrmSaleOrder::ColPrice, 0, QStringLiteral("10"));
        QStringList offered;
        QString opened;
        ui().AnswerModal([&](QDialog* dlg) {
            auto* popup = qobject_cast<CBComboPopup*>(dlg);
            if (!popup)
                return int(IDCANCEL);
            for (int i = 0; i < popup->list()->topLevelItemCount(); ++i)
                offered << popup->list()->topLevelItem(i)->text(0);
            const int at = int(offered.indexOf(deposit));
            if (at < 0)
                return int(IDCANCEL);
            // The deposit's items' conditions are told, then its receipt opens.
            ui().Answer(IDOK);
            ui().AnswerModal([&opened](QDialog* receipt) {
                opened = QString::fromLatin1(receipt->metaObject()->className());
                return int(IDCANCEL);
            });
            popup->Choose(at);
            return int(IDOK);
        });
        frame()->OnCommand(519);
        settle();
        ASSERT_FALSE(offered.isEmpty()) << told();
        EXPECT_EQ(offered.contains(deposit), reservation) << offered.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(opened, reservation ? QStringLiteral("CBILLDlgDepositReceipt") : QString()) << told();
        ui().Answer(IDNO);
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0) << told();
    }
}

// Opening the quotation form offers the quotations expired by the work date
// (not by the computer's clock) that the customer has not accepted; those
// the clerk picks are cancelled with their lines. The report that shares the
// sweep's old command number opens as a report: the form does not take it.
// The company keeps two stock settings on the general page of its settings:
// how goods lines are checked against the warehouse (StockStatus) and what
// of the stock is spoken for by orders and reservations (StockRemain). Each
// is chosen with the keys, saved, read again at once, and weighs a typed
// quantity as it says: 100 pens in the warehouse, 10 to deliver on an order,
// 5 reserved.
TEST_P(SalesDocumentsWindows, TheStockCheckAndTheReservationAreTwoSettingsEachWeighingTheTypedQuantity)
{
    exec(QStringLiteral("INSERT INTO ZQSaleOrder (DocNo, DocDate, ArCode, TaxType, BillType, TaxRate, HoldingStatus, BillStatus,"
                        " DeliveryStatus, SOStatus, IsCancel, IsConfirm, IsCompleteSave, SumOfItemAmount, NetAmount)"
                        " VALUES ('SR-901', ?, 'C1', 0, 1, 7, 0, 0, 0, 1, 0, 0, 1, 50, 53.5)"),
         {lastMonth()});
    exec(QStringLiteral("INSERT INTO ZQSaleOrderSub (DocNo, DocDate, ArCode, ItemCode, ItemName, WHCode, ShelfCode, UnitCode, Qty,"
                        " RemainQty, DeliveryQty, Price, Amount, NetAmount, HomeAmount, LineNumber, TransState, IsCancel, SOStatus)"
                        " VALUES ('SR-901', ?, 'C1', 'PEN', 'Pen', 'WH1', 'S1', 'PCS', 5, 5, 5, 10, 50, 50, 50, 0, 0, 0, 1)"),
         {lastMonth()});
    ASSERT_TRUE(ZQRecalcStockItem(db(), QStringLiteral("PEN")));
    const struct {
        int check, reserve; // the positions chosen in the two lists
        const char* qty;
        bool kept;
    } cases[] = {
        {0, 4, "150", true},  // no line check: the reservation alone weighs only lines of orders
        {1, 0, "150", true},  // the item is held in the warehouse, whatever the quantity
        {2, 0, "100", true},  {2, 0, "101", false}, // the warehouse's stock
        {2, 2, "90", true},   {2, 2, "91", false},  // less what is still to deliver
        {2, 4, "85", true},   {2, 4, "86", false},  // less what is reserved too
    };
    using S = CMyFrmSysConfig;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stock check " << c.check << ", reservation " << c.reserve << ", " << c.qty << " pens");
        ui().Clear();
        auto* s = open<S>(S::kCommand);
        ASSERT_NE(s, nullptr);
        for (const auto& [id, position] : {std::pair{1063, c.check}, std::pair{1058, c.reserve}}) {
            s->General()->GotoDlgCtrl(id);
            settle();
            QWidget* list = QApplication::focusWidget();
            ASSERT_NE(list, nullptr);
            QTest::keyClick(list, Qt::Key_Home);
            for (int i = 0; i < position; ++i)
                QTest::keyClick(list, Qt::Key_Down);
            settle();
        }
        bar(ZQRecCmd::Save);
        EXPECT_EQ(ui().LastMessage(), "Complete") << told();
        EXPECT_EQ(number(QStringLiteral("SELECT StockStatus FROM ZQConfigurations")), c.check);
        EXPECT_EQ(number(QStringLiteral("SELECT StockRemain FROM ZQConfigurations")), c.reserve);
        EXPECT_EQ(app().ItemWarehouseRestriction, c.check);
        EXPECT_EQ(app().StockCheckMode, c.reserve);
        bar(ZQRecCmd::Close);
        ASSERT_EQ(windowCount(), 0) << told();

        ui().Clear();
        Form* f = openForm(kForms[0]);
        ASSERT_NE(f, nullptr);
        beginNew(kForms[0], f);
        typeInto(f, kCustomer, QStringLiteral("C1"));
        typeLine(grid(f), 0, 0, QStringLiteral("PEN"));
        ui().Answer(IDNO); // the stock not shown: the quantity goes
        typeLine(grid(f), CBILLFrmBilling::ColQty, 0, QString::fromLatin1(c.qty));
        EXPECT_EQ(ui().Messages().contains(ZQRes(QStringLiteral("STOCK_NOT_ENOUGH"))), !c.kept) << told();
        EXPECT_EQ(grid(f)->GetData(CBILLFrmBilling::ColQty, 0).trimmed(), c.kept ? QStringLiteral("%1.00").arg(c.qty) : QString());
        ui().Answer(IDNO);
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0) << told();
    }
}

// A company may print its documents without the unit prices of the goods:
// a switch of the general page of its settings. The invoice and the sales
// order of three pens at 10 print the line's 30.00 either way, and its price
// only while the switch is off.
TEST_P(SalesDocumentsWindows, ACompanyPrintingWithoutPricesLeavesTheUnitPriceOfItsGoodsLinesEmpty)
{
    using S = CMyFrmSysConfig;
    for (const bool without : {false, true}) {
        SCOPED_TRACE(without ? "printed without prices" : "printed with prices");
        ui().Clear();
        auto* s = open<S>(S::kCommand);
        ASSERT_NE(s, nullptr);
        auto* box = qobject_cast<QCheckBox*>(s->General()->GetDlgItem(CMyDlgSysConfigGeneral::IDC_PRICE_PRINT));
        ASSERT_NE(box, nullptr);
        if (box->isChecked() != without)
            QTest::mouseClick(box, Qt::LeftButton);
        bar(ZQRecCmd::Save);
        EXPECT_EQ(ui().LastMessage(), "Complete") << told();
        EXPECT_EQ(number(QStringLiteral("SELECT PricePrintMode FROM ZQConfigurations")), without ? 2 : 0);
        EXPECT_EQ(app().PricePrintMode, without ? 2 : 0);
        bar(ZQRecCmd::Close);
        ASSERT_EQ(windowCount(), 0) << told();
        for (const auto& [d, priceCol] : {std::pair{&kForms[0], int(CBILLFrmBilling::ColPrice)},
                                          std::pair{&kForms[2], int(CBILLFrmSaleOrder::ColPrice)}}) {
            SCOPED_TRACE(d->name);
            Form* f = nullptr;
            const QString no = startDocument(*d, f, QStringLiteral("3"));
            ASSERT_NE(f, nullptr);
            typeLine(grid(f), priceCol, 0, QStringLiteral("10"));
            key(Qt::Key_S, Qt::ControlModifier);
            ASSERT_EQ(stored(*d, no), 1) << told();
            find(no);
            const QString pdf = tempDir() + QStringLiteral("/%1-%2.pdf").arg(no).arg(int(without));
            printToPdf(*d, pdf);
            const QStringList pages = ZQPdfPages(pdf);
            ASSERT_EQ(pages.size(), 1) << told();
            const QString line = pages[0].split(QLatin1Char('\n')).filter(QStringLiteral("PEN")).value(0);
            EXPECT_TRUE(line.contains(QStringLiteral("30.00"))) << pages[0].toStdString();
            EXPECT_EQ(line.contains(QRegularExpression(QStringLiteral("(^|\\s)10\\.00(\\s|$)"))), !without) << line.toStdString();
            bar(ZQRecCmd::Close);
            EXPECT_EQ(windowCount(), 0) << told();
        }
    }
    expectSound("documents printed with and without prices");
}

TEST_P(SalesDocumentsWindows, TheQuotationsExpiredByTheWorkDateAreOfferedWhenTheFormOpens)
{
    const QDate today = QDate::currentDate();
    auto day = [&](int n) { return today.addDays(n).toString(QStringLiteral("yyyy/MM/dd")); };
    const struct {
        const char* no;
        QString expires;
        int accepted;
    } quotations[] = {{"Q-PAST", day(-1), 0}, {"Q-SOON", day(5), 0}, {"Q-TAKEN", day(-1), 1}, {"Q-OPEN", QString(), 0},
                      {"Q-LATER", day(20), 0}};
    for (const auto& q : quotations) {
        exec(QStringLiteral("INSERT INTO ZQQuotation (DocNo, DocDate, ArCode, ExpireDate, IsCancel, AssertStatus, IsConfirm,"
                            " IsCompleteSave, BillStatus) VALUES (?, ?, 'C1', ?, 0, ?, 1, 1, 0)"),
             {QString::fromLatin1(q.no), day(-30), q.expires.isEmpty() ? QVariant() : QVariant(q.expires), q.accepted});
        exec(QStringLiteral("INSERT INTO ZQQuotationSub (DocNo, DocDate, ArCode, ItemCode, UnitCode, Qty, RemainQty, Price,"
                            " Amount, IsCancel, LineNumber) VALUES (?, ?, 'C1', 'PEN', 'PCS', 1, 1, 10, 10, 0, 0)"),
             {QString::fromLatin1(q.no), day(-30)});
    }
    // The clerk works ten days ahead.
    app().WorkDate = XDateToShow(day(10));
    app().FillDialogOptions();
    QStringList offered;
    ui().Answer(IDYES);
    AnswerPicker(ui(), {QStringLiteral("Q-PAST"), QStringLiteral("Q-SOON")}, &offered);
    auto* f = open<CBILLFrmSubmitPrice>(CBILLFrmSubmitPrice::kCommand);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("LIST_QUOTATION_EXPIRE")))) << told();
    offered.sort();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Q-PAST"), QStringLiteral("Q-SOON")})) << told();
    for (const auto& q : quotations) {
        SCOPED_TRACE(q.no);
        const bool cancelled = offered.contains(QString::fromLatin1(q.no));
        EXPECT_EQ(number(QStringLiteral("SELECT IsCancel FROM ZQQuotation WHERE DocNo = ?"), {QString::fromLatin1(q.no)}), cancelled);
        EXPECT_EQ(number(QStringLiteral("SELECT IsCancel FROM ZQQuotationSub WHERE DocNo = ?"), {QString::fromLatin1(q.no)}), cancelled);
    }
    // Another expired quotation, and the report's command with the form open: no sweep.
    exec(QStringLiteral("UPDATE ZQQuotation SET ExpireDate = ? WHERE DocNo = 'Q-LATER'"), {day(-1)});
    ui().Clear();
    frame()->OnCommand(33575);
    settle();
    EXPECT_FALSE(ui().Messages().contains(ZQRes(QStringLiteral("LIST_QUOTATION_EXPIRE")))) << told();
}

// An item set typed on a line as the clerk types any item: its components
// follow on lines of their own, their quantities follow the set's (but on
// the quotation), and the document keeps them as the set's.
TEST_P(SalesDocumentsWindows, AnItemSetTypedOnALineBringsItsComponents)
{
    exec(QStringLiteral("INSERT INTO ZQItem (Code, Name1, Name2, StockType, CostType, UnitType, DefStkUnitCode, DefSaleUnitCode,"
                        " DefSaleWHCode, DefSaleShelf, SalePrice1, ExceptTax, StockProcess, ActiveStatus)"
                        " VALUES ('KIT', 'Gift set', 'Gift set', 7, 0, 0, 'PCS', 'PCS', 'WH1', 'S1', 0, 0, 0, 1)"));
    exec(QStringLiteral("INSERT INTO ZQITEMComponents (ParentCode, ItemCode, UnitCode, Qty, Price1) VALUES ('KIT', 'PEN', 'PCS', 2, 9)"));
    exec(QStringLiteral("INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES ('KIT', 'WH1', 'S1')"));
    for (const DocForm& d : kForms) {
        if (d.fromOrders)
            continue;
        SCOPED_TRACE(d.name);
        Form* f = openForm(d);
        ASSERT_NE(f, nullptr);
        const QString no = beginNew(d, f);
        typeInto(f, kCustomer, QStringLiteral("C1"));
        typeLine(grid(f), 0, 0, QStringLiteral("KIT"));
        ASSERT_EQ(grid(f)->GetRecordCount(), 2) << told();
        EXPECT_EQ(grid(f)->GetData(0, 1).trimmed(), "PEN");
        typeLine(grid(f), d.qtyCol, 0, QStringLiteral("3"));
        // The quotation's component lines keep the quantities they came with.
        const double pens = std::string(d.name) == "quotation" ? 2 : 6;
        EXPECT_DOUBLE_EQ(MoneyValue(grid(f)->GetData(d.qtyCol, 1), 2), pens);
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(stored(d, no), 1) << told();
        EXPECT_EQ(number(QStringLiteral("SELECT Qty FROM %1 WHERE DocNo = ? AND ItemCode = 'PEN' AND ItemSetCode = 'KIT'").arg(d.lines),
                         {no}),
                  pens)
            << told();
        ui().Clear();
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0) << told();
    }
    expectSound("after the item sets");
}

// The window commands' recurring command: on a stored invoice it asks for
// the name the invoice is kept under as a pattern; on a new one it offers the
// patterns and makes a new invoice of the one chosen, which takes its own
// number and is kept as a document of its own.
TEST_P(SalesDocumentsWindows, AnInvoiceIsKeptAsAPatternAndRecalledAsANewOneThroughTheRecurringCommand)
{
    const DocForm& d = kForms[0];
    Form* f = nullptr;
    const QString first = keepDocument(d, f, QStringLiteral("2"));
    ASSERT_FALSE(first.isEmpty());
    QAction* recur = frame()->RecordAction(520);
    ASSERT_NE(recur, nullptr);

    // Named as a pattern.
    find(first);
    ASSERT_EQ(shownNo(f), first) << told();
    ui().AnswerText(QStringLiteral("Monthly pens"));
    ASSERT_TRUE(recur->isEnabled());
    recur->trigger();
    settle();
    EXPECT_EQ(scalar(QStringLiteral("SELECT RecurName FROM ZQArInvoice WHERE DocNo = ?"), {first}), "Monthly pens") << told();
    ui().Clear();

    // Recalled on a new invoice: its lines come back, the number is a new one.
    bar(ZQRecCmd::New);
    ui().AnswerModal([first](QDialog* dlg) { return ZQFormDriver::PickListRow(dlg, first); });
    recur->trigger();
    settle();
    ASSERT_EQ(grid(f)->GetRecordCount(), 1) << told();
    EXPECT_EQ(f->GetDlgItemText(kCustomer).trimmed(), "C1");
    EXPECT_EQ(f->IsNewRecord(), 1);
    EXPECT_TRUE(f->HasUnsavedChanges()) << "a document made from a pattern is not yet stored";
    ui().Clear();
    const QString second = d.group ? beginNew(d, f) : shownNo(f);
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(second, first);
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(stored(d, second), 1) << told();
    EXPECT_EQ(storedQty(d, second), 2);
    EXPECT_EQ(storedQty(d, first), 2) << "the pattern is left as it was";
    ui().Clear();
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0) << told();
    expectSound("after the recalled invoice");
}

// The log-on reminder of the invoices due on the work date: a double click
// on one opens the invoice form on that invoice, through the main window.
TEST_P(SalesDocumentsWindows, ADueInvoiceDoubleClickedInTheLogOnReminderOpensOnItsRecord)
{
    const DocForm& d = kForms[0];
    Form* f = nullptr;
    const QString no = keepDocument(d, f, QStringLiteral("2"));
    ASSERT_FALSE(no.isEmpty());
    bar(ZQRecCmd::Close);
    ASSERT_EQ(windowCount(), 0) << told();
    ui().Clear();
    exec(QStringLiteral("UPDATE ZQArInvoice SET DueDate = ?, BillType = 1, BillBalance = 21.4 WHERE DocNo = ?"),
         {XDateToStore(app().WorkDate), no});

    std::unique_ptr<QWidget> w(ZQViewFactory::Create(QStringLiteral("CLIBDlgDocRemind")));
    auto* remind = qobject_cast<CBaseDialog*>(w.get());
    ASSERT_NE(remind, nullptr);
    remind->setProperty("Kind", 2);
    remind->setProperty("WorkDate", app().WorkDate);
    QStringList offered;
    ui().AnswerModal([&offered](QDialog* dlg) {
        auto* list = dlg->findChild<QTreeWidget*>();
        if (!list || list->topLevelItemCount() == 0)
            return int(IDCANCEL);
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            offered << list->topLevelItem(i)->text(1);
        // On the screen, as the log-on shows it.
        dlg->show();
        settle();
        QTreeWidgetItem* item = list->topLevelItem(0);
        list->setCurrentItem(item);
        // A double click: the first click, then the second.
        const QPoint at = list->visualItemRect(item).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        settle();
        dlg->hide();
        return int(IDOK);
    });
    remind->DoModal();
    settle();
    EXPECT_EQ(offered, QStringList{no});
    auto* invoice = qobject_cast<CBILLFrmBilling*>(activeView());
    ASSERT_NE(invoice, nullptr) << told();
    EXPECT_EQ(shownNo(invoice), no) << told();
    EXPECT_EQ(invoice->IsNewRecord(), 0);
    EXPECT_EQ(app().ParamString, "") << "the record handed on is taken once";
}

} // namespace ZQSalesDocsTest
