// The day fixture's fixed assets: cards kept, depreciation run and posted, assets sold.

#include "ZQDayWindowTest.h"

// Books a purchase of equipment as an other payable: the cost goes on 1210, 7% tax on 1160 and
// their sum opposite on 2110. A cost of 10000 gives 700.00 and 10700.00.
QString ZQDayWindowTest::equipmentOnCredit(const char* supplier, const QString& taxNo, double cost)
{
    // Rounded before it is added to the cost, so the tax line and the total carry the same figure:
    // 99.99 gives 6.9993, kept as 7.00, and a total of 106.99.
    const double vat = ZQRound(cost * 0.07, 2);
    const auto money = [](double v) { return QString::number(v, 'f', 2); };
    return otherPayable(supplier, {{QStringLiteral("1210"), money(cost), QString()}, {QStringLiteral("1160"), money(vat), QString()},
                                   {QStringLiteral("2110"), QString(), money(cost + vat)}},
                        taxNo, money(cost));
}

// The dialog is modal, so its handler and the answers to message boxes are queued before open()
// brings it up. An empty code leaves the dialog's own from and to range as it stands.
void ZQDayWindowTest::runDepreciation(const QString& code, bool daily, QStringList* said)
{
    ui().AnswerModal([this, code, daily](QDialog* d) {
        auto* dlg = qobject_cast<CFADlgProcessAssets*>(d);
        if (!dlg)
            return int(IDCANCEL);
        dlg->show();
        settle();
        if (!code.isEmpty()) {
            dlg->SetDlgItemText(CFADlgProcessAssets::IDC_FROM, code);
            dlg->SetDlgItemText(CFADlgProcessAssets::IDC_TO, code);
        }
        dlg->CheckDlgButton(CFADlgProcessAssets::IDC_DAILY, daily);
        EXPECT_TRUE(dlg->RunDepreciation()) << told();
        dlg->hide();
        return int(IDOK);
    });
    ui().Answer(IDOK);
    ui().Answer(IDOK);
    open(33634);
    settle();
    // Copied out before the Clear below, which readies the queue for the caller's next step.
    if (said)
        *said = ui().Messages();
    ui().Clear();
}

// One date serves as purchase, document and calculation start date, and one cost as both price and
// depreciable amount. A failed ASSERT leaves only this function, so a caller that needs the card
// has to check for the failure itself.
void ZQDayWindowTest::keepAssetCard(const AssetCard& c, const QDate& first)
{
    using A = CFAFrmAssetsMaster;
    auto* f = open<A>(33402);
    ASSERT_NE(f, nullptr);
    typeInto(f, A::IDC_CODE, QString::fromLatin1(c.code));
    typeInto(f, A::IDC_NAME, QString::fromUtf8(c.name));
    typeInto(f, A::IDC_TYPE, QString::fromLatin1(c.type));
    typeInto(f, A::IDC_DEPART, QString::fromLatin1(c.depart));
    typeInto(f, A::IDC_BUYDATE, typedDate(first));
    typeInto(f, A::IDC_BUYPRICE, QString::fromLatin1(c.cost));
    typeInto(f, A::IDC_BUYDOCDATE, typedDate(first));
    typeInto(f, A::IDC_STARTCALC, typedDate(first));
    typeInto(f, A::IDC_AMOUNTCALC, QString::fromLatin1(c.cost));
    // The method is chosen and settled before the age and rate are typed, so the form's reaction
    // to the choice comes first.
    ZQFormDriver::Choose(f->Field(A::IDC_CALCTYPE), c.method);
    settle();
    typeInto(f, A::IDC_AGE, QString::fromLatin1(c.years));
    // A null rate leaves whatever rate the form shows.
    if (c.rate)
        typeInto(f, A::IDC_RATE, QString::fromLatin1(c.rate));
    typeInto(f, A::IDC_REMAIN, QString::fromLatin1(c.salvage));
    ZQFormDriver::Choose(f->Field(A::IDC_FIRSTSCRAP), c.salvageFirst);
    settle();
    bar(ZQRecCmd::Save);
    close();
    EXPECT_EQ(number(QStringLiteral("SELECT AmountCalc FROM ZQAssetsMaster WHERE Code = ?"), {QString::fromLatin1(c.code)}),
              QString::fromLatin1(c.cost).toDouble())
        << told();
    EXPECT_EQ(number(QStringLiteral("SELECT CalcType FROM ZQAssetsMaster WHERE Code = ?"), {QString::fromLatin1(c.code)}), c.method);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DepartCode FROM ZQAssetsMaster WHERE Code = ?"), {QString::fromLatin1(c.code)}).trimmed(),
              c.depart);
}

void ZQDayWindowTest::changeAssetCard(const char* code, const std::function<void(CFAFrmAssetsMaster*)>& set, bool calc)
{
    using A = CFAFrmAssetsMaster;
    auto* f = open<A>(33402);
    ASSERT_NE(f, nullptr);
    find(QString::fromLatin1(code));
    // Stops before any edit when the search landed on another card, which would otherwise be
    // changed and saved.
    ASSERT_EQ(f->CodeField()->GetData().trimmed(), code) << told();
    set(f);
    // After the edits, so the calculation sees the new values, and before Save, so its results are
    // stored with them.
    if (calc)
        click(f, A::IDC_CALC);
    bar(ZQRecCmd::Save);
    close();
}

// The sale is an edit of the card with the calculation asked for. An empty doc leaves both the
// document number and its date untouched.
void ZQDayWindowTest::sellAssetOnCard(const char* code, const QDate& date, const QString& price, const QString& doc)
{
    changeAssetCard(
        code,
        [&](CFAFrmAssetsMaster* f) {
            using A = CFAFrmAssetsMaster;
            typeInto(f, A::IDC_SALEDATE, typedDate(date));
            typeInto(f, A::IDC_SALEPRICE, price);
            if (!doc.isEmpty()) {
                typeInto(f, A::IDC_SALEDOCNO, doc);
                typeInto(f, A::IDC_SALEDOCDATE, typedDate(date));
            }
        },
        true);
}

// What steps returns becomes the dialog's result, so the caller decides between IDOK and IDCANCEL.
void ZQDayWindowTest::inTransferDialog(const std::function<int(CFADlgTransferGL*)>& steps)
{
    ui().AnswerModal([this, steps](QDialog* d) {
        auto* dlg = qobject_cast<CFADlgTransferGL*>(d);
        if (!dlg)
            return int(IDCANCEL);
        dlg->show();
        settle();
        const int result = steps(dlg);
        dlg->hide();
        return result;
    });
    open(30023);
    settle();
}

// Ends in one of two ways: with shown given, the processed rows are read and the dialog is
// cancelled, so the result is false; without it the transfer is saved and the result is that of
// OnSave.
bool ZQDayWindowTest::transferDepreciation(const DepreciationTransfer& t, QString* said, QStringList* shown)
{
    // The handler writes this by reference, which holds because the dialog is finished before
    // inTransferDialog returns.
    bool saved = false;
    ui().Clear();
    // Queued after the Clear, so this answer is the first one waiting.
    if (t.replace)
        ui().Answer(IDYES);
    inTransferDialog([&](CFADlgTransferGL* dlg) {
        using T = CFADlgTransferGL;
        dlg->Field(T::IDC_BOOK)->SetComboData(QStringLiteral("GL"));
        dlg->Field(T::IDC_DATE)->SetDate(t.date);
        dlg->Field(T::IDC_FROM_TYPE)->SetComboData(QString::fromLatin1(t.fromType));
        dlg->Field(T::IDC_TO_TYPE)->SetComboData(QString::fromLatin1(t.toType));
        // toDepart is read only when fromDepart is set, so the two are given together.
        if (t.fromDepart) {
            dlg->Field(T::IDC_FROM_DEPART)->SetComboData(QString::fromLatin1(t.fromDepart));
            dlg->Field(T::IDC_TO_DEPART)->SetComboData(QString::fromLatin1(t.toDepart));
            dlg->CheckDlgButton(T::IDC_SEPARATE, true);
        }
        // The field takes the Buddhist year: 2024 is typed as 2567.
        dlg->SetDlgItemText(T::IDC_YEAR, QString::number(t.year + 543));
        dlg->SetDlgItemText(T::IDC_FIRST_PERIOD, QString::number(t.first));
        dlg->SetDlgItemText(T::IDC_LAST_PERIOD, QString::number(t.last));
        dlg->NumberField()->SetData(t.no);
        EXPECT_TRUE(dlg->OnProcess()) << told();
        if (shown) {
            CBInputListWnd* g = dlg->Grid();
            for (int r = 0; r < g->GetRecordCount(); ++r)
                *shown << QStringLiteral("%1 %2 %3").arg(g->GetData(0, r).trimmed(), g->GetData(2, r).trimmed(), g->GetData(3, r).trimmed());
            return int(IDCANCEL);
        }
        // IDOK is returned even if the save is refused; only saved tells the caller.
        saved = dlg->OnSave();
        return int(IDOK);
    });
    if (said)
        *said = ui().Messages().join(QLatin1Char('\n'));
    ui().Clear();
    return saved;
}
