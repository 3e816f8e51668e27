// The notes' tools, prints and smaller keys as a clerk uses them through the
// main window: the totals tool, each note's printed form, the stock reminder,
// the invoices headed by kind, the supplier's price of the day and barcodes.

#include "NotesWindows.h"

namespace ZQNotesTest {

// The tool that rewrites the totals of stored notes left without their net
// amount (Ctrl+Shift+F7) runs only for a clerk who may change notes, once
// asked, tells how many it mended and writes that in the log book.
TEST_P(NotesWindows, TheNoteTotalsToolAsksForTheRightAndTheClerkAndLogsWhatItMended)
{
    const QString invoice = sell({{"PEN", "", "10", "10"}}, false);
    N* f = nullptr;
    const QString no = beginNote(kCustomerCredit, f);
    ASSERT_NE(f, nullptr);
    takeLine(f, 0, "PEN", invoice);
    typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("2"));
    bar(ZQRecCmd::Save);
    ASSERT_EQ(count(QStringLiteral("ZQCreditNote"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
    ui().Clear();
    bar(ZQRecCmd::Close);
    const QString net = QStringLiteral("SELECT NetDebtAmount FROM ZQCreditNote WHERE DocNo = ?");
    ASSERT_EQ(money(net, {no}), "21.40");
    // A note stored by an older release without its totals, and so without its effect on the customer.
    exec(QStringLiteral("UPDATE ZQCreditNote SET NetDebtAmount = 0, SumOfTotalTax = 0, SumOfBeforeTax = 0, SumOfTaxAmount = 0"
                        " WHERE DocNo = ?"),
         {no});
    exec(QStringLiteral("UPDATE ZQAR SET DebtAmount = DebtAmount + 21.40 WHERE Code = 'C1'"));
    const auto runTool = [&] {
        f = open<N>(kCustomerCredit.command);
        ASSERT_NE(f, nullptr);
        formKey(f, Qt::Key_F7, Qt::ShiftModifier | Qt::ControlModifier);
    };
    const QString logged = QStringLiteral("MenuText = ? AND LineCount = 1");
    // A clerk who may not change notes.
    setRights(kCustomerCredit.command, true, true, false, true);
    ui().Clear();
    runTool();
    EXPECT_EQ(ui().Messages(), QStringList{ZQRes("NOT_HAVE_RIGHT")}) << told();
    EXPECT_EQ(money(net, {no}), "0.00");
    bar(ZQRecCmd::Close);
    // Asked, and answered No.
    setRights(kCustomerCredit.command, true, true, true, true);
    ui().Clear();
    ui().Answer(IDNO);
    runTool();
    EXPECT_EQ(ui().Messages(), QStringList{ZQRes("NOTE_TOTALS_ASK")}) << told();
    EXPECT_EQ(money(net, {no}), "0.00");
    EXPECT_EQ(count(QStringLiteral("ZQUserLogBook"), logged, {ZQRes("NOTE_TOTALS_LOG")}), 0);
    // Answered Yes: the one note mended, told and logged.
    ui().Clear();
    ui().Answer(IDYES);
    runTool();
    EXPECT_EQ(ui().Messages(), (QStringList{ZQRes("NOTE_TOTALS_ASK"), ZQRes("NOTE_TOTALS_DONE").arg(1)})) << told();
    EXPECT_EQ(money(net, {no}), "21.40");
    EXPECT_EQ(count(QStringLiteral("ZQUserLogBook"), logged, {ZQRes("NOTE_TOTALS_LOG")}), 1);
    bar(ZQRecCmd::Close);
    expectRebuilt("after the totals tool", {invoice}, {});
}

// --- printing ------------------------------------------------------------------------------------

// Each note prints what its own form names: the reason in the tax invoice
// rules' words, the invoice it corrects and that invoice's tax invoice as its
// kind gives them, and on the goods lines the running number, the party's
// own code and name of the item (kept with the suppliers' codes, a customer's
// under the customer's code) and the item's group.
TEST_P(NotesWindows, EachNotePrintsItsInvoicesReasonAndTheSuppliersNamesOfItsGoods)
{
    exec(QStringLiteral("INSERT INTO ZQItemGroup (Code, Name) VALUES ('G1', 'Writing')"));
    exec(QStringLiteral("UPDATE ZQItem SET GroupCode = 'G1' WHERE Code = 'PEN'"));
    exec(QStringLiteral("UPDATE ZQItemSupplier SET ItemCodeSupplier = 'S-PEN', ItemNameSupplier = 'Their pen' WHERE ItemCode = 'PEN'"));
    // The customer's own code and name of the pen, kept in the same table under the customer's code.
    exec(QStringLiteral("INSERT INTO ZQItemSupplier (ItemCode, ApCode, ItemCodeSupplier, ItemNameSupplier) VALUES ('PEN', 'C1', 'C-PEN', 'Our pen')"));
    const QString invoice = sell({{"PEN", "", "10", "10"}}, false, {}, {}, QStringLiteral("TXS-1"));
    // The purchase carries the supplier's tax invoice.
    const QString purchase = buyPensWithTaxInvoice(QStringLiteral("TXP-1"));
    ASSERT_EQ(count(QStringLiteral("ZQAPInvoice"), QStringLiteral("DocNo = ? AND TaxNo = 'TXP-1'"), {purchase}), 1) << told();
    const QString saleTax = scalar(QStringLiteral("SELECT TaxNo FROM ZQOutputTax WHERE DocNo = ? AND SaveFrom = 1"), {invoice});
    // The tax dates as the paper shows dates.
    const QString saleTaxDate = XDateToShow(scalar(QStringLiteral("SELECT TaxDate FROM ZQOutputTax WHERE DocNo = ? AND SaveFrom = 1"), {invoice}));
    ASSERT_FALSE(saleTaxDate.isEmpty());
    const QString purchaseTaxDate = XDateToShow(scalar(QStringLiteral("SELECT TaxDate FROM ZQInputTax WHERE DocNo = ? AND SaveFrom = 1"), {purchase}));
    ASSERT_EQ(saleTax, QStringLiteral("TXS-1")) << "the sale's tax invoice";

    const struct {
        const NoteForm* note;
        const char* form;
        QStringList header; // the variables printed, each followed by its value
        QStringList values;
        const char* line; // the first goods line: running number, the party's code and name, group
    } cases[] = {
        {&kCustomerCredit, "creditnote.wfm", {"CAUSETYPE", "INVTAXNO", "INVOICENO"},
         {QString::fromUtf8("ได้รับสินค้าที่ขายกลับคืนมาเนื่องจากสินค้าชำรุดบกพร่อง/ไม่ตรงตามคำพรรณนา"), saleTax, invoice},
         "1C-PENOur penWriting"},
        {&kCustomerDebit, "debitnote.wfm", {"CAUSETYPE", "INVTAX_NO", "INVOICENO", "INVTAXDATE"},
         {QString::fromUtf8("มีการเพิ่มราคาเนื่องจากคำนวณราคาสินค้าผิดพลาดต่ำกว่าเป็นจริง"),
          scalar(QStringLiteral("SELECT TaxNo FROM ZQArInvoice WHERE DocNo = ?"), {invoice}), invoice, saleTaxDate},
         "1C-PENOur penWriting"},
        // The supplier's return note prints its invoice's tax number in the invoice's place.
        {&kSupplierReturn, "supplierreturn.wfm", {"INVOICENO", "REF_TAXNO"}, {QStringLiteral("TXP-1"), QStringLiteral("TXP-1")},
         "1S-PENTheir penWriting"},
        {&kSupplierDebit, "supplierdebitnote.wfm", {"INVOICENO", "INVTAX_NO", "INVTAX_DATE"},
         {purchase, QStringLiteral("TXP-1"), purchaseTaxDate},
         "1S-PENTheir penWriting"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note->name);
        // The company's own form of the note: its header variables and its goods lines.
        QString text = QStringLiteral("ZQFORM 1\nPAGE A4 LANDSCAPE\nFONT f \"Garuda\" 8\n");
        for (int i = 0; i < c.header.size(); ++i)
            text += QStringLiteral("TEXT 0 %1 40 5 f L \"%2:\"\nFIELD 42 %1 200 5 f L %2\n").arg(i * 6).arg(c.header[i]);
        text += QStringLiteral("TABLE MAIN_DETAIL 0 40 6 4 f\n  COLUMN ORDER 0 10 L\n  COLUMN ITEMCODE_SUPPLIER 12 30 L\n"
                               "  COLUMN ITEMNAME_SUPPLIER 44 40 L\n  COLUMN ITEMGROUPNAME 86 40 L\nEND\n");
        QFile own(QDir(ZQApp().GetFomFolder()).filePath(QString::fromLatin1(c.form)));
        ASSERT_TRUE(QDir().mkpath(ZQApp().GetFomFolder()));
        ASSERT_TRUE(own.open(QIODevice::WriteOnly | QIODevice::Truncate));
        own.write(text.toUtf8());
        own.close();

        QString no;
        QStringList pages;
        ASSERT_NO_FATAL_FAILURE(printOnePenNote(*c.note, c.note->supplier ? purchase : invoice, QString::fromLatin1(c.form), no, pages));
        ASSERT_FALSE(pages.isEmpty()) << told();
        const QString page = ZQThaiComparable(pages[0]);
        for (int i = 0; i < c.header.size(); ++i) {
            const QString printed = ZQThaiComparable(c.header[i] + QLatin1Char(':') + c.values[i]);
            EXPECT_TRUE(page.contains(printed)) << s(c.header[i]) << "\n" << s(pages[0]);
        }
        EXPECT_TRUE(page.contains(ZQThaiComparable(QString::fromLatin1(c.line)))) << s(pages[0]);
        ui().Clear();
        bar(ZQRecCmd::Close);
    }
}

// Each note printed on the form the program ships: its kind ("ใบลดหนี้",
// "ใบเพิ่มหนี้"), the company with its tax id and office, the partner's tax
// id, the invoice it corrects with that invoice's tax invoice number, and the
// value as invoiced, the correct value, the difference and its VAT; no
// field's name in place of its value.
TEST_P(NotesWindows, EachNotePrintsBothPartiesAndTheTaxInvoiceItCorrectsOnItsShippedForm)
{
    exec(QStringLiteral("UPDATE ZQConfigurations SET CompanyName = 'บริษัท ทดสอบ จำกัด', Address = '99 ถนนสีลม กรุงเทพฯ', "
                        "TaxNumber = '0105551234567'"));
    exec(QStringLiteral("UPDATE ZQAR SET TaxNo = '0105533000011', BillAddress = '12 ถนนพระราม 4' WHERE Code = 'C1'"));
    exec(QStringLiteral("UPDATE ZQAP SET TaxNo = '0115544000033', Address = '88 ถนนบางนา' WHERE Code = 'S1'"));
    const QString invoice = sell({{"PEN", "", "10", "10"}}, false, {}, {}, QStringLiteral("TXS-1"));
    const QString purchase = buyPensWithTaxInvoice(QStringLiteral("TXP-2"));
    const struct {
        const NoteForm* note;
        const char* kind;
        const char* partnerTaxNo;
        const char* invoiceTax;
    } cases[] = {
        {&kCustomerCredit, "ใบลดหนี้", "0105533000011", "TXS-1"},
        {&kCustomerDebit, "ใบเพิ่มหนี้", "0105533000011", "TXS-1"},
        {&kSupplierReturn, "ใบลดหนี้", "0115544000033", "TXP-2"},
        {&kSupplierDebit, "ใบเพิ่มหนี้", "0115544000033", "TXP-2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note->name);
        const QString corrected = c.note->supplier ? purchase : invoice;
        QString no;
        QStringList pages;
        ASSERT_NO_FATAL_FAILURE(printOnePenNote(*c.note, corrected, QStringLiteral("shipped"), no, pages));
        ASSERT_FALSE(pages.isEmpty()) << told();
        const QString page = ZQThaiComparable(pages[0]);
        const QString header = QString::fromLatin1(c.note->header);
        for (const QString& must : {QString::fromUtf8(c.kind), QStringLiteral("บริษัท ทดสอบ จำกัด"), QStringLiteral("0105551234567"),
                                    QStringLiteral("สำนักงานใหญ่"), QString::fromLatin1(c.partnerTaxNo), corrected,
                                    QString::fromLatin1(c.invoiceTax), QStringLiteral("มูลค่าเดิม"), QStringLiteral("มูลค่าที่ถูกต้อง"),
                                    QStringLiteral("ผลต่าง"), QStringLiteral("ภาษีมูลค่าเพิ่ม"), no})
            EXPECT_TRUE(page.contains(ZQThaiComparable(must))) << s(must) << "\n" << s(pages[0]);
        EXPECT_FALSE(page.contains(QLatin1Char('_'))) << "a field's name printed:\n" << s(pages[0]);
        ui().Clear();
        bar(ZQRecCmd::Close);
    }
}

// --- what the windows show beyond their lines ---------------------------------------------------

// A stored note whose goods leave stock reminds the clerk, once brought back,
// of the key that checks the stock at the note's date: the customer's debit
// note when it is dated today, the supplier's return note when dated another
// day. The notes that bring goods in never remind.
TEST_P(NotesWindows, AStoredNoteWhoseGoodsLeaveStockRemindsOfTheStockKeyByItsDate)
{
    app().ItemWarehouseRestriction = 2;
    const QString purchase = buy({{"PEN", "", "10", "6"}}, false);
    const QString invoice = sell({{"PEN", "", "3", "10"}}, false);
    const struct {
        const NoteForm* note;
        bool today, yesterday; // reminded when dated so
    } cases[] = {{&kCustomerDebit, true, false},
                 {&kSupplierReturn, false, true},
                 {&kCustomerCredit, false, false},
                 {&kSupplierDebit, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note->name);
        N* f = nullptr;
        const QString no = beginNote(*c.note, f);
        ASSERT_NE(f, nullptr);
        takeLine(f, 0, "PEN", c.note->supplier ? purchase : invoice);
        typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("1"));
        ui().Clear();
        bar(ZQRecCmd::Save);
        ASSERT_EQ(count(QString::fromLatin1(c.note->header), QStringLiteral("DocNo = ?"), {no}), 1) << told();
        ui().Clear();
        bar(ZQRecCmd::Close);
        for (const bool today : {true, false}) {
            SCOPED_TRACE(today ? "dated today" : "dated yesterday");
            if (!today)
                exec(QStringLiteral("UPDATE %1 SET DocDate = ? WHERE DocNo = ?").arg(QString::fromLatin1(c.note->header)),
                     {ZQDbDate(QDate::currentDate().addDays(-1)), no});
            f = open<N>(c.note->command);
            ASSERT_NE(f, nullptr);
            ui().Clear();
            find(no);
            ASSERT_EQ(shownNo(f), no) << told();
            const bool reminded = today ? c.today : c.yesterday;
            EXPECT_EQ(ui().Messages(), reminded ? QStringList{ZQRes("BUTTON_HOME")} : QStringList{}) << told();
            ui().Clear();
            bar(ZQRecCmd::Close);
        }
    }
    // Without the stock check, none.
    app().ItemWarehouseRestriction = 0;
    N* f = open<N>(kSupplierReturn.command);
    ASSERT_NE(f, nullptr);
    ui().Clear();
    find(scalar(QStringLiteral("SELECT DocNo FROM ZQStkRefund")));
    EXPECT_TRUE(ui().Messages().isEmpty()) << told();
    bar(ZQRecCmd::Close);
}

// The debit notes head their invoice grids for what they name; the customer's
// notes lock the goods cells their type leaves alone, the supplier's do not;
// the customer's credit note offers the entry advice from its button; the
// supplier's debit note tells of a shelf that does not keep the item, and keeps
// the shelf typed.
TEST_P(NotesWindows, TheNotesHeadTheirInvoicesByKindAndTellOfAShelfThatDoesNotKeepTheItem)
{
    const struct {
        const NoteForm* note;
        const char* number;
        const char* amount; // the heading of the amount the note changes
        bool advice;
    } cases[] = {{&kCustomerCredit, "DOCNO", nullptr, true},
                 {&kCustomerDebit, "INVOICE_NO", "UPDATE_AMOUNT", false},
                 {&kSupplierReturn, "DOCNO", nullptr, false},
                 {&kSupplierDebit, "PO_DOCNO", nullptr, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note->name);
        N* f = open<N>(c.note->command);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->InvoiceGrid()->GetColumnCaption(N::InvNo), ZQRes(c.number));
        if (c.amount)
            EXPECT_EQ(f->InvoiceGrid()->GetColumnCaption(N::InvDiff), ZQRes(c.amount));
        // A note of a price corrected: the customer's lock the quantity, the supplier's leave it to the clerk.
        auto* type = f->GetDlgItemT<CBMergeEdit>(f->Kind().noteTypeId);
        ASSERT_NE(type, nullptr);
        ZQFormDriver::Choose(type, 1);
        settle();
        EXPECT_EQ(f->Grid()->IsColumnEditable(N::ColQty), c.note->supplier);
        EXPECT_TRUE(f->Grid()->IsColumnEditable(N::ColPrice));
        EXPECT_TRUE(f->Grid()->IsColumnEditable(N::ColDiscount));
        ZQFormDriver::Choose(type, 0);
        settle();
        EXPECT_TRUE(f->Grid()->IsColumnEditable(N::ColQty));
        EXPECT_EQ(f->Grid()->IsColumnEditable(N::ColDiscount), c.note->supplier);
        auto* advice = f->GetDlgItemT<QPushButton>(ZQSalesNoteForm::IDC_ENTRYADVICE);
        ASSERT_EQ(advice != nullptr, c.advice);
        if (advice) {
            ui().Clear();
            ui().AnswerModal(IDCANCEL);
            QTest::mouseClick(advice, Qt::LeftButton);
            settle();
            EXPECT_EQ(modalsShown(), QStringList{"CBILLDlgEntryAdvice"}) << told();
        }
        ui().Clear();
        ui().Answer(IDNO);
        bar(ZQRecCmd::Close);
    }
    exec(QStringLiteral("INSERT INTO ZQShelf (Code, Name, WHCode) VALUES ('S2', 'Shelf 2', 'WH1')"));
    const QString purchase = buy({{"PEN", "", "10", "6"}}, false);
    N* f = nullptr;
    beginNote(kSupplierDebit, f);
    ASSERT_NE(f, nullptr);
    takeLine(f, 0, "PEN", purchase);
    ui().Clear();
    typeCell(f->Grid(), N::ColShelf, 0, QStringLiteral("S2"));
    EXPECT_EQ(ui().Messages(), QStringList{ZQRes("NOT_GOODSMASTER")}) << told();
    EXPECT_TRUE(cellText(f, N::ColShelf).startsWith(QStringLiteral("S2"))) << told();
    // The shelf that keeps it is taken without a word.
    ui().Clear();
    typeCell(f->Grid(), N::ColShelf, 0, QStringLiteral("S1"));
    EXPECT_TRUE(ui().Messages().isEmpty()) << told();
    ui().Clear();
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
}

// Goods a supplier's note names without an invoice are priced as the supplier
// sells them on the note's date: its promotion price while one runs, without
// one its latest invoice's price in that unit; not the item card's last buying
// price.
TEST_P(NotesWindows, GoodsOfNoInvoiceOnASuppliersNoteTakeTheSuppliersPriceOfTheDay)
{
    buy({{"PEN", "", "10", "7"}}, false);
    exec(QStringLiteral("UPDATE ZQItem SET LastBuyPrice = 99 WHERE Code = 'PEN'"));
    const struct {
        const char* name;
        const char* promotion; // from, to: days from today; empty for none
        int from, to;
        const char* price;
    } cases[] = {{"no promotion", "", 0, 0, "7.00"},
                 {"a promotion running", "5", -1, 1, "5.00"}};
    for (const NoteForm* note : {&kSupplierReturn, &kSupplierDebit})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(note->name) + ", " + c.name);
            if (*c.promotion)
                exec(QStringLiteral("UPDATE ZQItemSupplier SET ProBuyPrice = ?, ProStartDate = ?, ProStopDate = ?"
                                    " WHERE ItemCode = 'PEN' AND ApCode = 'S1'"),
                     {QString::fromLatin1(c.promotion), ZQDbDate(QDate::currentDate().addDays(c.from)),
                      ZQDbDate(QDate::currentDate().addDays(c.to))});
            else
                exec(QStringLiteral("UPDATE ZQItemSupplier SET ProBuyPrice = 0, ProStartDate = NULL, ProStopDate = NULL"
                                    " WHERE ItemCode = 'PEN' AND ApCode = 'S1'"));
            N* f = nullptr;
            beginNote(*note, f);
            ASSERT_NE(f, nullptr);
            typeCell(f->Grid(), N::ColItem, 0, QStringLiteral("PEN"));
            EXPECT_EQ(cellText(f, N::ColPrice), c.price) << told();
            ui().Clear();
            ui().Answer(IDNO);
            bar(ZQRecCmd::Close);
            ui().Clear();
        }
}

// The supplier's credit note prints the reason its cause code keeps, and shows
// its movement under the name of a return to the supplier.
TEST_P(NotesWindows, TheSuppliersCreditNotePrintsItsReasonAndNamesItsMovement)
{
    using C = CPOFrmRefund;
    exec(QStringLiteral("INSERT INTO ZQCNMaster (Code, Name, Remark) VALUES ('R1', 'Damage', 'Broken on the way')"));
    const QString purchase = buy({{"PEN", "", "10", "6"}}, false);
    auto* f = open<Form>(C::kCommand);
    ASSERT_NE(f, nullptr);
    const QString no = newNumber(f);
    typeInto(f, C::IDC_APCODE, QStringLiteral("S1"));
    typeInto(f, C::IDC_TAXNO, QStringLiteral("T-") + no);
    typeInto(f, C::IDC_SOURCE, purchase);
    typeInto(f, C::IDC_NET, QStringLiteral("10.70"));
    typeInto(f, C::IDC_CAUSE, QStringLiteral("R1"));
    bar(ZQRecCmd::Save);
    ASSERT_EQ(count(QStringLiteral("ZQStkRefund"), QStringLiteral("DocNo = ? AND BillType = 1 AND CauseCode = 'R1'"), {no}), 1) << told();
    expectRebuilt("after the credit note", {}, {purchase});

    QFile own(QDir(ZQApp().GetFomFolder()).filePath(QStringLiteral("suppliercreditnote.wfm")));
    ASSERT_TRUE(QDir().mkpath(ZQApp().GetFomFolder()));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly | QIODevice::Truncate));
    own.write("ZQFORM 1\nPAGE A4 LANDSCAPE\nFONT f \"Garuda\" 8\nTEXT 0 0 40 5 f L \"CAUSENAME:\"\nFIELD 42 0 200 5 f L CAUSENAME\n");
    own.close();
    find(no);
    ASSERT_EQ(shownNo(f), no) << told();
    const QString pdf = QDir(tempDir()).filePath(QStringLiteral("credit.pdf"));
    ZQAnswerPrintToPdfFile(ui(), pdf, ZQChooseDocumentFormOnly);
    bar(ZQRecCmd::Print);
    const QStringList pages = ZQPdfPages(pdf);
    ASSERT_FALSE(pages.isEmpty()) << told();
    EXPECT_TRUE(ZQThaiComparable(pages[0]).contains(ZQThaiComparable(QStringLiteral("CAUSENAME:Broken on the way")))) << s(pages[0]);

    QString title, header;
    ui().AnswerModal([&](QDialog* d) {
        title = d->windowTitle();
        if (auto* m = qobject_cast<CMyDlgDocMovement*>(d))
            header = m->GetDlgItemText(1072);
        return int(IDCANCEL);
    });
    formKey(f, Qt::Key_F12);
    EXPECT_TRUE(title.endsWith(ZQRes("PORETURN_NO") + QLatin1Char(' ') + no)) << s(title);
    EXPECT_EQ(header, ZQRes("DAILY_REF_PORETURN_NO") + QLatin1Char(' ') + no);
    ui().Clear();
    bar(ZQRecCmd::Close);
}

// A quantity and a barcode joined by "*" in the item cell give the barcode's
// item in the barcode's unit with that quantity, on every note; a barcode no
// item carries is told and leaves the line empty.
TEST_P(NotesWindows, AQuantityTimesABarcodeGivesTheBarcodesItemUnitAndQuantity)
{
    exec(QStringLiteral("INSERT INTO ZQBarCodeMaster (BarCode, ItemCode, UnitCode, ActiveStatus) VALUES ('885001', 'BOXPEN', 'BOX', 1)"));
    for (const NoteForm* note : {&kCustomerCredit, &kCustomerDebit, &kSupplierReturn, &kSupplierDebit}) {
        SCOPED_TRACE(note->name);
        N* f = nullptr;
        beginNote(*note, f);
        ASSERT_NE(f, nullptr);
        ui().Clear();
        typeCell(f->Grid(), N::ColItem, 0, QStringLiteral("3*885001"));
        EXPECT_EQ(cellText(f, N::ColItem), "BOXPEN") << told();
        EXPECT_TRUE(cellText(f, N::ColUnit).startsWith(QStringLiteral("BOX"))) << s(cellText(f, N::ColUnit));
        EXPECT_EQ(cellText(f, N::ColQty), "3.00");
        EXPECT_EQ(f->Grid()->GetShadowData(N::ShBarCode, 0).trimmed(), "885001");
        // A line that has its quantity keeps it.
        typeCell(f->Grid(), N::ColItem, 0, QStringLiteral("5*885001"));
        EXPECT_EQ(cellText(f, N::ColQty), "3.00");
        ui().Clear();
        typeCell(f->Grid(), N::ColItem, 1, QStringLiteral("2*999999"));
        EXPECT_EQ(ui().Messages(), QStringList{ZQRes("ITEMCODE") + QStringLiteral(" 999999 ") + ZQRes("NOT_FOUND_ITEM")}) << told();
        EXPECT_EQ(cellText(f, N::ColItem, 1), "");
        ui().Clear();
        ui().Answer(IDNO);
        bar(ZQRecCmd::Close);
        ui().Clear();
    }
}

} // namespace ZQNotesTest
