/*
 * Builds the card entry form and its list, works out the charge on each card and carries the rows
 * to and from the PaymentType 1 lines of MoneyList. MoneyList must be set before OnInitDialog,
 * which fills the list from it. One entry is edited at a time in the fields, with EditRow as its
 * row or -1 for a new one. Update and Delete change the list and push the card and charge sums to
 * m_dlg. WriteLines puts the rows back, and WithdrawDeleteMarks takes back the marks Delete has
 * set in MoneyList.
 */
#include "CLIBDlgReceiveCredit.h"

#include "CBMergeEdit.h"
#include "CLIBDlgReceiveMoney.h"
#include "ZQDialogOptions.h"
#include "ZQGridDialogShared.h"
#include "ZQMoney.h"
#include "ZQRowRecords.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

CLIBDlgReceiveCredit::CLIBDlgReceiveCredit(CLIBDlgReceiveMoney* dlg, QWidget* parent)
    : CMyBaseDialog(1723, parent), m_dlg(dlg)
{
    setWindowFlags(Qt::Widget);
}

CBMergeEdit* CLIBDlgReceiveCredit::Field(int id) const { return GetDlgItemT<CBMergeEdit>(id); }

bool CLIBDlgReceiveCredit::OnInitDialog()
{
    auto* grid = new QGridLayout(this);
    CQDataSource* ds = &DataSource();
    int n = 0;
    // Fields fill the grid two to a row in the order of the calls: the fifth, with n = 4, lands in
    // row 2 on the left. Each label gets the field's id plus 20000, so field ids must not meet
    // that range.
    auto field = [&](int id, const QString& caption) {
        auto* f = new CBMergeEdit(this, id);
        RegisterControl(id, f);
        grid->addWidget(RegisterControlT(id + 20000, new QLabel(caption, this)), n / 2, (n % 2) * 2);
        grid->addWidget(f, n / 2, (n % 2) * 2 + 1);
        ++n;
        return f;
    };
    field(IdNumber, QStringLiteral("CREDITCARD_NO$เลขที่บัตรเครดิต:"));
    field(IdConfirm, QStringLiteral("DOCNO_APPROVEMENT$เลขที่อนุมัติ:"));
    field(IdBank, QStringLiteral("BANK_CODE$รหัสธนาคาร:"))
        ->InitialLink(0, ds, QStringLiteral("ZQBank"), QStringLiteral("Code"), QStringLiteral("Name"));
    field(IdBranch, QStringLiteral("BRANCE_BNK$สาขาธนาคาร:"))
        ->InitialLink(0, ds, QStringLiteral("ZQBankBranch"), QStringLiteral("Code"), QStringLiteral("Name"));
    field(IdAmount, QStringLiteral("SUMCREDITAMOUNT$ยอดบัตรเครดิต:"))->InitialNumber(0, 2);
    field(IdDate, QStringLiteral("DATE_SHCS$วันที่ถึงกำหนด:"))->InitialDate();
    field(IdType, QStringLiteral("TYPE_CARD$ประเภทบัตร:"))
        ->InitialLink(0, ds, QStringLiteral("ZQCreditType"), QStringLiteral("Code"), QStringLiteral("Name"));
    field(IdChargeWord, QStringLiteral("% Charge:"));
    field(IdCharge, QStringLiteral("TOTAL_CHARGE$ยอด Charge:"))->InitialNumber(0, 2);
    field(IdTotal, QStringLiteral("TOTALAMOUNT$รวมเป็นเงิน:"))->InitialNumber(0, 2);
    field(IdNote, QStringLiteral("NOTE_RECIVE_DAIRY$หมายเหตุในรายงานรับเงินประจำวัน:"));
    auto* buttons = new QHBoxLayout;
    for (auto [id, text] : {std::pair{1987, "MONEY_F9_UPDATE$F9=บันทึกรายการ"}, std::pair{1924, "MONEY_F6_DELETE$F6=ลบรายการ"},
                            std::pair{1764, "MONEY_F5_CLEAR$F5=ล้างข้อมูล"}})
        buttons->addWidget(RegisterControlT(id, new QPushButton(QString::fromUtf8(text), this)));
    grid->addLayout(buttons, n / 2 + 1, 0, 1, 4);
    m_list = RegisterControlT(IdList, new QTreeWidget(this));
    grid->addWidget(m_list, n / 2 + 2, 0, 1, 4);
    connect(GetDlgItemT<QPushButton>(1987), &QPushButton::clicked, this, [this]() { Update(); });
    connect(GetDlgItemT<QPushButton>(1924), &QPushButton::clicked, this, [this]() { Delete(); });
    connect(GetDlgItemT<QPushButton>(1764), &QPushButton::clicked, this, [this]() { Clear(); });
    ZQAddPageKey(this, Qt::Key_F9, [this]() { Update(); });
    ZQAddPageKey(this, Qt::Key_F6, [this]() { Delete(); });
    ZQAddPageKey(this, Qt::Key_F5, [this]() { Clear(); });
    // Needed for eventFilter, which proposes the amount when the field is entered; the handler
    // below covers leaving it.
    Field(IdAmount)->lineEdit()->installEventFilter(this);
    // Recalculated only after a change, so that passing through the amount does not overwrite a
    // charge typed by hand.
    Field(IdAmount)->SetNotifyHandler([this](CBMergeEdit* f, int code) {
        if (code == FN_KILLFOCUS && f->IsChanged())
            CalcCharge();
        return false;
    });
    // Recalculates even when the text is unchanged. This also picks up an amount that was filled
    // in by OnAmountEntered rather than typed.
    Field(IdChargeWord)->SetNotifyHandler([this](CBMergeEdit*, int code) {
        if (code == FN_KILLFOCUS)
            CalcCharge();
        return false;
    });
    // A charge typed by hand is kept and only the total follows it: 1000.00 with a charge of 25.00
    // gives 1025.00.
    Field(IdCharge)->SetNotifyHandler([this](CBMergeEdit* f, int code) {
        if (code == FN_KILLFOCUS && f->IsChanged())
            Field(IdTotal)->SetData(Field(IdAmount)->GetDouble() + Field(IdCharge)->GetDouble());
        return false;
    });
    connect(m_list, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item, int) { OnRowChosen(m_list->indexOfTopLevelItem(item)); });
    QStringList headers;
    // The null entry stands for the charge column, whose caption is a fixed text and not a
    // resource key.
    const char* keys[] = {"CREDITCARD_NO", "DOCNO_APPROVEMENT", "BANK_CODE", "BRANCE_BNK", "SUMCREDITAMOUNT",
                          "DATE_SHCS", "TYPE_CARD", nullptr, "TOTAL_CHARGE", "TOTALAMOUNT"};
    for (const char* k : keys)
        headers << (k ? ZQRes(QString::fromLatin1(k)) : QStringLiteral("% Charge"));
    headers << QStringLiteral("Description") << QStringLiteral("RowOrder");
    m_list->setHeaderLabels(headers);
    m_list->setRootIsDecorated(false);
    // One width for each of the 12 columns, in header order. The last two, note and RowOrder, have
    // width 0 and are hidden but still carry their values.
    const int widths[] = {100, 90, 90, 120, 80, 80, 70, 60, 60, 80, 0, 0};
    for (int i = 0; i < 12; ++i) {
        m_list->setColumnWidth(i, widths[i]);
        m_list->setColumnHidden(i, widths[i] == 0);
    }
    if (MoneyList)
        for (const ZQMoneyLine& l : *MoneyList) {
            if (l.PaymentType != 1 || l.IsDeleted)
                continue;
            auto* it = new QTreeWidgetItem(m_list);
            it->setText(ColNumber, l.RefNo);
            it->setText(ColConfirm, l.ConfirmNo);
            it->setText(ColBank, l.BankCode);
            it->setText(ColBranch, l.BankBranchCode);
            it->setText(ColAmount, MoneyType(l.PayAmount, 2));
            it->setText(ColDate, XDateToShow(l.RefDate));
            it->setText(ColType, l.CreditType);
            it->setText(ColChargeWord, l.ChargeWord);
            it->setText(ColCharge, MoneyType(l.ChargeAmount, 2));
            it->setText(ColTotal, MoneyType(l.ChqTotalAmount, 2));
            it->setText(ColNote, l.MyDescription);
            it->setText(ColRowOrder, QString::number(l.RowOrder));
        }
    Clear();
    return true;
}

// Proposes the remaining amount only when the field holds nothing above zero, so an amount already
// entered is left alone. The total gets the same figure, without a charge, until CalcCharge runs.
void CLIBDlgReceiveCredit::OnAmountEntered()
{
    if (Field(IdAmount)->GetDouble() <= 0.0 && m_dlg->AmountRemaining > 0.0) {
        Field(IdAmount)->SetData(m_dlg->AmountRemaining);
        Field(IdTotal)->SetData(m_dlg->AmountRemaining);
    }
}

// The charge comes from the amount and the charge text, is rounded to two decimals and is then
// added on top. On 1000.00 a charge of 30.00 gives a total of 1030.00.
void CLIBDlgReceiveCredit::CalcCharge()
{
    const double amount = Field(IdAmount)->GetDouble();
    double charge = XDiscount(amount, Field(IdChargeWord)->GetData());
    XRound(charge, 2);
    Field(IdCharge)->SetData(charge);
    Field(IdTotal)->SetData(amount + charge);
}

void CLIBDlgReceiveCredit::OnRowChosen(int row)
{
    EditRow = row;
    QTreeWidgetItem* it = m_list->topLevelItem(row);
    if (!it)
        return;
    // The ids stand in column order, so index c serves as both field and column. Column 11, the
    // RowOrder, has no field and is read from the row itself.
    const int ids[] = {IdNumber, IdConfirm, IdBank, IdBranch, IdAmount, IdDate, IdType, IdChargeWord, IdCharge, IdTotal,
                       IdNote};
    for (int c = 0; c < 11; ++c)
        Field(ids[c])->SetData(it->text(c));
}

// Amount and charge are summed apart, because only the amount is counted against what is due.
// Needs m_dlg to be set.
void CLIBDlgReceiveCredit::pushTotals()
{
    double card = 0.0, charge = 0.0;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = m_list->topLevelItem(i);
        if (it->text(ColNumber).isEmpty())
            continue;
        card += MoneyValue(it->text(ColAmount), 2);
        charge += MoneyValue(it->text(ColCharge), 2);
    }
    m_dlg->SetCardAmounts(ZQRound(card, 2), ZQRound(charge, 2));
}

// Stores the fields in the edited row or a new one. Without a number or a total above zero it
// returns silently, so WriteLines may call it on an empty form.
void CLIBDlgReceiveCredit::Update()
{
    const QString number = Field(IdNumber)->GetData().trimmed();
    if (Field(IdTotal)->GetDouble() <= 0.0 || number.isEmpty())
        return;
    double s = Field(IdAmount)->GetDouble();
    // The edited row is skipped because its new amount is already in s; with EditRow -1 every row
    // is added. For 1000.00 due, 300.00 in cash, 200.00 in cheques and 100.00 on other cards, this
    // card may take up to 400.00.
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (i != EditRow)
            s += MoneyValue(m_list->topLevelItem(i)->text(ColAmount), 2);
    if (ZQRound(m_dlg->AmountDue, 2) < ZQRound(m_dlg->ChequeAmount + m_dlg->CashAmount + s, 2)) {
        AfxMessageBox(ZQRes("MONEY_OVER"));
        return;
    }
    QTreeWidgetItem* it = EditRow >= 0 ? m_list->topLevelItem(EditRow) : nullptr;
    if (!it) {
        const QString bank = Field(IdBank)->GetData().trimmed();
        // Number and bank must both match to count as a repeat. Only a new row is tested, since an
        // edited one would meet itself.
        for (int i = 0; i < m_list->topLevelItemCount(); ++i)
            if (m_list->topLevelItem(i)->text(ColNumber) == number && m_list->topLevelItem(i)->text(ColBank) == bank) {
                AfxMessageBox(ZQRes(QStringLiteral("MONEY_CARD_DUPLICATE")));
                return;
            }
        it = new QTreeWidgetItem(m_list);
        // RowOrder -1 tells Delete that MoneyList has no line to mark for this row.
        it->setText(ColRowOrder, QStringLiteral("-1"));
    }
    it->setText(ColNumber, number);
    it->setText(ColConfirm, Field(IdConfirm)->GetData());
    it->setText(ColBank, Field(IdBank)->GetData().trimmed());
    it->setText(ColBranch, Field(IdBranch)->GetData().trimmed());
    it->setText(ColAmount, MoneyType(Field(IdAmount)->GetDouble(), 2));
    it->setText(ColDate, Field(IdDate)->GetData());
    it->setText(ColType, Field(IdType)->GetData().trimmed());
    it->setText(ColChargeWord, Field(IdChargeWord)->GetData());
    it->setText(ColCharge, MoneyType(Field(IdCharge)->GetDouble(), 2));
    it->setText(ColTotal, MoneyType(Field(IdTotal)->GetDouble(), 2));
    it->setText(ColNote, Field(IdNote)->GetData());
    pushTotals();
    Clear();
}

// Acts on the row loaded in the fields, if any. A stored line is marked deleted and remembered for
// WithdrawDeleteMarks, and then the row goes. EditRow must be reset afterwards, as the later rows
// move up.
void CLIBDlgReceiveCredit::Delete()
{
    QTreeWidgetItem* it = EditRow >= 0 ? m_list->topLevelItem(EditRow) : nullptr;
    if (!it)
        return;
    const int rowOrder = it->text(ColRowOrder).toInt();
    if (rowOrder >= 0 && MoneyList)
        for (ZQMoneyLine& l : *MoneyList)
            if (l.RowOrder == rowOrder && l.PaymentType == 1 && !l.IsDeleted) {
                l.IsDeleted = 1;
                m_marked << rowOrder;
            }
    delete it;
    Clear();
    pushTotals();
}

void CLIBDlgReceiveCredit::Clear()
{
    for (int id : {int(IdNumber), int(IdConfirm), int(IdBank), int(IdBranch), int(IdAmount), int(IdDate), int(IdType),
                   int(IdChargeWord), int(IdCharge), int(IdTotal), int(IdNote)})
        Field(id)->SetData(QString());
    EditRow = -1;
}

// An empty number counts as complete, because there is then no card to take in. With a number, an
// amount above zero, a bank, a card type and a date are required; Update itself asks only for the
// number and the total.
bool CLIBDlgReceiveCredit::IsInputComplete() const
{
    if (Field(IdNumber)->GetData().trimmed().isEmpty())
        return true;
    return Field(IdAmount)->GetDouble() > 0.0 && !Field(IdBank)->GetData().trimmed().isEmpty() &&
           !Field(IdType)->GetData().trimmed().isEmpty() && !Field(IdDate)->GetData().trimmed().isEmpty();
}

// Takes in the entry still in the fields, then swaps the live card lines for the rows of the list.
// Lines marked deleted are kept.
void CLIBDlgReceiveCredit::WriteLines()
{
    Update();
    if (!MoneyList)
        return;
    for (int i = MoneyList->size() - 1; i >= 0; --i)
        if (MoneyList->at(i).PaymentType == 1 && !MoneyList->at(i).IsDeleted)
            MoneyList->removeAt(i);
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = m_list->topLevelItem(i);
        if (it->text(ColNumber).isEmpty())
            continue;
        // PayAmount takes the card amount and ChqTotalAmount the total with the charge, matching
        // how OnInitDialog reads them back. The cheque state is 0 and the book number empty for a
        // card.
        MoneyList->append(ZQMoneyLine(1, it->text(ColNumber), XDateToStore(it->text(ColDate)), QString(),
                                      MoneyValue(it->text(ColAmount), 2), it->text(ColNote),
                                      MoneyValue(it->text(ColTotal), 2), 0, it->text(ColBank), it->text(ColBranch),
                                      QString(), it->text(ColType), it->text(ColChargeWord),
                                      MoneyValue(it->text(ColCharge), 2), it->text(ColConfirm),
                                      it->text(ColRowOrder).toInt()));
    }
}

// Touches only lines this page marked itself; the removed rows do not come back into the list.
void CLIBDlgReceiveCredit::WithdrawDeleteMarks()
{
    if (MoneyList)
        for (ZQMoneyLine& l : *MoneyList)
            if (l.PaymentType == 1 && m_marked.contains(l.RowOrder))
                l.IsDeleted = 0;
    m_marked.clear();
}

bool CLIBDlgReceiveCredit::eventFilter(QObject* watched, QEvent* e)
{
    // Entering an empty card amount proposes what is still due; entered with
    // the keys or the mouse, the amount is selected whole, so that what the
    // clerk types replaces it, as in the other amount fields.
    if (e->type() == QEvent::FocusIn && Field(IdAmount) && watched == Field(IdAmount)->lineEdit()) {
        OnAmountEntered();
        QPointer<QLineEdit> amount = Field(IdAmount)->lineEdit();
        // The selection waits for the event loop because the line edit handles the focus and any
        // mouse press after this filter, which would undo it. By then the field may be gone or
        // have lost the focus, hence both tests.
        QTimer::singleShot(0, amount, [amount] {
            if (amount && amount->hasFocus())
                amount->selectAll();
        });
    }
    // The event is passed on, so the line edit still takes the focus in its normal way.
    return CMyBaseDialog::eventFilter(watched, e);
}
