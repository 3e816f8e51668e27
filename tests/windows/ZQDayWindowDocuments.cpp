// The day fixture's documents: sales, notes, quotations, promotions, bills of receipts, finding and printing.

#include "ZQDayWindowTest.h"

// Replaces a field's text by keystrokes alone. The keys go to whatever widget holds the focus
// after GotoDlgCtrl, so the focus must have settled first. A field that is not a QLineEdit ends
// this helper at the assertion, but the caller still runs on.
void ZQDayWindowTest::typeOver(CBaseFormView* f, int id, const QString& text)
{
    f->GotoDlgCtrl(id);
    settle();
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(edit, nullptr) << "the field " << id << " takes no focus";
    QTest::keyClick(edit, Qt::Key_End);
    // The length is read once, before the first Backspace, so "33.50" gets exactly five. End comes
    // first because Backspace removes what stands to the left of the cursor.
    for (int n = int(edit->text().size()); n > 0; --n)
        QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
    settle();
}

// Returns what the program said while the document was cancelled. An empty list can mean that
// nothing was said or that the form did not open; only the second adds a failure. Whether the
// document really is cancelled is left for the caller to check.
QStringList ZQDayWindowTest::cancelFound(quint32 command, const QString& no, int fieldId)
{
    auto* f = qobject_cast<CBaseFormView*>(open(command));
    if (!f) {
        ADD_FAILURE() << "no form of command " << command;
        return {};
    }
    find(no);
    ui().Clear();
    // Both answers must be waiting before Ctrl+F5 is sent, because the key does not return while a
    // question is open.
    ui().AnswerText(QStringLiteral("YES"));
    ui().Answer(IDOK);
    // With a fieldId of 0 the focus stays where find left it.
    if (fieldId != 0)
        f->GotoDlgCtrl(fieldId);
    key(Qt::Key_F5, Qt::ControlModifier);
    const QStringList said = ui().Messages();
    ui().Clear();
    closeWindows();
    return said;
}

// Tries to delete the document and does not judge the outcome, so it serves for allowed and
// refused deletions alike. Up to three questions get a yes, and how many were asked is not
// checked.
void ZQDayWindowTest::deleteFound(quint32 command, const QString& no, QString* said)
{
    ASSERT_NE(open(command), nullptr);
    find(no);
    ui().Clear();
    for (int i = 0; i < 3; ++i)
        ui().Answer(IDYES);
    if (enabled(ZQRecCmd::Delete))
        bar(ZQRecCmd::Delete);
    // The status bar text is always the last line. When no message was shown the string starts
    // with a line break, so callers should search it rather than compare the whole.
    if (said)
        *said = ui().Messages().join(QLatin1Char('\n')) + QLatin1Char('\n') + frame()->StatusBarText();
    ui().Clear();
    closeWindows();
}

// The number and every one of the texts must be on the page, while the partner list holds
// alternatives of which one is enough. These are EXPECT checks, so a single run reports all the
// texts that are lacking.
void ZQDayWindowTest::expectPrinted(const QString& no, const QStringList& texts, const QStringList& partner)
{
    find(no);
    const QString page = printedText(no);
    for (const QString& t : QStringList{no} + texts)
        EXPECT_TRUE(page.contains(ZQThaiComparable(t))) << no.toStdString() << " lacks " << t.toStdString() << "\n"
                                                        << page.toStdString();
    // std::any_of over an empty list is false, so without this guard a call that names no partner
    // would fail.
    if (!partner.isEmpty()) {
        EXPECT_TRUE(std::any_of(partner.begin(), partner.end(), [&](const QString& p) { return page.contains(ZQThaiComparable(p)); }))
            << no.toStdString() << " names not " << partner.join(QStringLiteral(" or ")).toStdString() << "\n" << page.toStdString();
    }
}

// Approves lines of one purchase request and returns the approval's number, or an empty string if
// the form or an item is not there. The offered count is read before anything is ticked, so it
// covers all the rows brought in, not just the approved ones.
QString ZQDayWindowTest::approveRequest(const QString& request, const std::vector<std::pair<QString, QString>>& approved, int* offered)
{
    using A = CPOFrmApprovePurchase;
    auto* f = open<A>(A::kCommand);
    if (!f)
        return QString();
    ui().AnswerModal([request](QDialog* d) { return ZQFormDriver::TickListRows(d, {request}); });
    key(Qt::Key_F3, Qt::ControlModifier);
    if (offered)
        *offered = f->Grid()->GetRecordCount();
    const QString no = drawNumber(f, A::IDC_DOCNO);
    for (const auto& [item, qty] : approved) {
        int row = -1;
        // The search stops at the first row that holds the item. An item named twice in approved
        // would therefore hit the same row twice, and the row count checked at the end would not
        // match.
        for (int r = 0; r < f->Grid()->GetRecordCount() && row < 0; ++r)
            if (f->Grid()->GetData(A::ColItem, r).trimmed() == item)
                row = r;
        EXPECT_GE(row, 0) << item.toStdString() << " offered; " << told();
        // EXPECT_GE does not end the function, so this return keeps row -1 away from tick and
        // typeCell.
        if (row < 0)
            return QString();
        tick(f->Grid(), A::ColTick, row);
        typeCell(f->Grid(), A::ColApproved, row, qty);
    }
    f->GotoDlgCtrl(A::IDC_APPROVER);
    key(Qt::Key_Down);
    key(Qt::Key_F11);
    // One ZQReqConfirmSub row is expected for each approved pair: two pairs must leave exactly two
    // rows under this number.
    EXPECT_EQ(count(QStringLiteral("ZQReqConfirmSub"), QStringLiteral("DocNo = ?"), {no}), long(approved.size())) << told();
    close();
    return no;
}

// Leaves the sale open and unsaved for the caller to add lines, save and close. The tax type is
// chosen after the customer is typed, so the type asked for stands whatever the customer's code
// fills in.
CBILLFrmBilling* ZQDayWindowTest::beginSale(int saleType, const char* customer, int taxType, QString& no)
{
    using B = CBILLFrmBilling;
    auto* f = open<B>(B::kCommand);
    if (!f)
        return nullptr;
    ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(B::IDC_SALETYPE), saleType);
    no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
    typeInto(f, B::IDC_ARCODE, QString::fromLatin1(customer));
    ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(B::IDC_TAXTYPE), taxType);
    settle();
    return f;
}

// Writes a bill with a single line of quantity 1 for either side. Both branches only prepare the
// heading and hand over their grid; the line, the save and the close are shared. The taxType
// argument reaches the supplier's bill alone, as a sale here always gets tax type 0.
QString ZQDayWindowTest::creditBillOfOne(bool supplier, const char* party, const char* item, const QString& price, const QString& deposit,
                                         double use, int taxType)
{
    QString no;
    CBInputListWnd* g = nullptr;
    if (supplier) {
        auto* p = open<ZQBuyingFormView>(CPOFrmPurchase::kCommand);
        if (!p)
            return QString();
        no = drawNumber(p, ZQBuyingFormView::IDC_DOCNO);
        typeInto(p, ZQBuyingFormView::IDC_SUPPLIER, QString::fromLatin1(party));
        typeSupplierTaxInvoice(p);
        ZQFormDriver::Choose(p->GetDlgItemT<CBMergeEdit>(CPOFrmPurchase::IDC_BILLTYPE), 1);
        // Zero means that the purchase form keeps the tax type it already has.
        if (taxType != 0)
            ZQFormDriver::Choose(p->GetDlgItemT<CBMergeEdit>(ZQBuyingFormView::IDC_TAXTYPE), taxType);
        g = p->Grid();
    } else {
        auto* s = beginSale(1, party, 0, no);
        if (!s)
            return QString();
        g = s->Grid();
    }
    typeBillLine(g, QString::fromLatin1(item), QStringLiteral("1"), price, deposit, use, true);
    save(supplier ? "ZQAPInvoice" : "ZQArInvoice", no);
    close();
    return no;
}

// Stops before payment and saving, which paySaleSaveAndClose can do on the returned form. No price
// is typed, so the line carries the one the form gives it.
CBILLFrmBilling* ZQDayWindowTest::typeCashSale(const char* customer, const char* item, const QString& qty, QString& no, const QString& group)
{
    using B = CBILLFrmBilling;
    auto* f = open<B>(B::kCommand);
    if (!f)
        return nullptr;
    no = drawNumber(f, B::IDC_DOCNO, group);
    ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(B::IDC_SALETYPE), 0);
    typeInto(f, B::IDC_ARCODE, QString::fromLatin1(customer));
    typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(item));
    typeCell(grid(f), B::ColQty, 0, qty);
    return f;
}

// No sale type is chosen here, so the sale relies on the one the form opens with. The status bar
// is read between save and close, while it still tells of this sale.
QString ZQDayWindowTest::creditSale(const char* customer, const QDate& date, const char* item, const char* qty, QString* saidAtSave)
{
    using B = CBILLFrmBilling;
    auto* f = open<B>(B::kCommand);
    if (!f)
        return QString();
    const QString no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
    typeInto(f, B::IDC_ARCODE, QString::fromLatin1(customer));
    typeDate(f, B::IDC_DOCDATE, date);
    typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(item));
    typeCell(grid(f), B::ColQty, 0, QString::fromLatin1(qty));
    save("ZQArInvoice", no);
    if (saidAtSave)
        *saidAtSave = frame()->StatusBarText();
    close();
    return no;
}

// The bill goes into the invoice grid of a credit note only; for a debit note it is ignored here,
// and supplierNote writes it on the lines instead. The tax number is the document number with a
// prefix, so it differs from note to note.
ZQNoteForm* ZQDayWindowTest::beginSupplierNote(bool debit, const QString& supplier, QString& no, const QString& bill)
{
    using N = ZQNoteForm;
    auto* f = qobject_cast<N*>(open(debit ? CPOFrmInvCreditNote::kCommand : CPOFrmStkRefund::kCommand));
    if (!f)
        return nullptr;
    no = drawNumber(f, N::IDC_DOCNO);
    typeInto(f, N::IDC_ARCODE, supplier);
    typeInto(f, N::IDC_TAXNO, QLatin1String(debit ? "DN-" : "CN-") + no);
    if (!debit && !bill.isEmpty())
        typeCell(f->InvoiceGrid(), N::InvNo, 0, bill);
    return f;
}

QString ZQDayWindowTest::supplierNote(bool debit, const QString& supplier, const QString& bill, const std::vector<std::pair<QString, QString>>& lines)
{
    using N = ZQNoteForm;
    QString no;
    auto* f = beginSupplierNote(debit, supplier, no, bill);
    if (!f)
        return QString();
    for (int row = 0; row < int(lines.size()); ++row) {
        typeCell(f->Grid(), N::ColItem, row, lines[size_t(row)].first);
        typeCell(f->Grid(), N::ColInvoice, row, bill);
        typeCell(f->Grid(), N::ColQty, row, lines[size_t(row)].second);
    }
    save(debit ? "ZQDebitNote2" : "ZQStkRefund", no);
    close();
    return no;
}

// Walks a combo to an entry with the arrow keys, as a user would, instead of setting the index
// from code. The entry is the first whose text starts with the code, so a code that begins another
// one depends on the order of the list.
void ZQDayWindowTest::chooseCode(CBaseFormView* f, int id, const QString& code)
{
    auto* field = f->GetDlgItemT<CBMergeEdit>(id);
    ASSERT_TRUE(field && field->comboBox()) << "no combo " << id;
    QComboBox* box = field->comboBox();
    const int at = box->findText(code, Qt::MatchStartsWith);
    ASSERT_GE(at, 0) << code.toStdString() << " not offered";
    f->GotoDlgCtrl(id);
    box->setFocus();
    settle();
    // One key moves one entry: from index 0 to 3 takes three Downs. The limit of 20 keys ends the
    // loop if the box does not respond, and the assertion below then fails; an entry more than 20
    // steps away fails too.
    for (int n = 0; box->currentIndex() != at && n < 20; ++n)
        key(box->currentIndex() < at ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(box->currentIndex(), at);
    key(Qt::Key_Tab);
    settle();
}

CBillFrmPromotion* ZQDayWindowTest::beginPromotion(const char* code, const char* description, int type)
{
    using M = CBillFrmPromotion;
    auto* f = open<M>(M::kCommand);
    if (!f)
        return nullptr;
    typeInto(f, M::IDC_CODE, QLatin1String(code));
    typeInto(f, M::IDC_REMARK, QLatin1String(description));
    ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(M::IDC_TYPE), type);
    settle();
    return f;
}

// Confirms through the window and then reads IsConfirm from the database, so a form that only
// looks confirmed does not pass. ZQOption[8] is set before the key is sent and is not set back
// here, so later steps run with it.
void ZQDayWindowTest::confirmQuotation(const QString& quotation)
{
    using Q = CBILLFrmSubmitPrice;
    ASSERT_NE(open<Q>(Q::kCommand), nullptr);
    app().ZQOption[8] = 1;
    find(quotation);
    ui().AnswerText(QStringLiteral("YES"));
    ui().Answer(IDOK);
    key(Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_EQ(scalar(QStringLiteral("SELECT IsConfirm FROM ZQQuotation WHERE DocNo = ?"), {quotation}).toInt(), 1) << told();
    ui().Clear();
    close();
}

// The picker's answer is queued before the cancel for the dialog that follows it, in the order the
// two appear. Whether both were used is not checked here.
void ZQDayWindowTest::takeWithKey(const QStringList& sources, int k, Qt::KeyboardModifiers m, bool asksAfter)
{
    AnswerPicker(ui(), sources);
    if (asksAfter)
        ui().AnswerModal([](QDialog*) { return int(IDCANCEL); });
    key(k, m);
    ui().Clear();
}

CPOFrmInvoiceReceive* ZQDayWindowTest::billOfReceipts(const char* supplier, const QStringList& receipts, QString& no)
{
    using IR = CPOFrmInvoiceReceive;
    auto* f = open<IR>(IR::kCommand);
    if (!f)
        return nullptr;
    no = drawNumber(f, 1023);
    typeInto(f, IR::IDC_SUPPLIER, QString::fromLatin1(supplier));
    typeSupplierTaxInvoice(f);
    takeWithKey(receipts, Qt::Key_F3, Qt::ControlModifier, false);
    return f;
}

// Saves a stored bill a second time. The first item is checked before the save, so that what is
// saved is the bill that was found and not an empty form.
void ZQDayWindowTest::billSavedAgain(const QString& bill, const char* firstItem)
{
    using IR = CPOFrmInvoiceReceive;
    auto* again = open<IR>(IR::kCommand);
    ASSERT_NE(again, nullptr);
    find(bill);
    ASSERT_EQ(again->Grid()->GetData(IR::ColItem, 0).trimmed(), QString::fromLatin1(firstItem)) << told();
    save("ZQAPInvoice", bill);
    close();
}
