/*
 * Builds the cheque entry form and its list, checks each entry and carries the rows to and from
 * MoneyList. OnInitDialog fills the list from the PaymentType 2 lines, so MoneyList must be set
 * before it runs. The fields hold one entry at a time: EditRow is the row being changed, or -1 for
 * a new one, and Update and Delete act on it. After a change the list is summed again and the
 * total goes to m_dlg. WriteLines replaces the lines in MoneyList, while Delete marks stored ones
 * there at once, which WithdrawDeleteMarks can undo.
 */
#include "CLIBDlgReceiveChq.h"

#include "CBMergeEdit.h"
#include "CExQList.h"
#include "CLIBDlgCodeMaster.h"
#include "CLIBDlgReceiveMoney.h"
#include "ZQDataAccess.h"
#include "ZQDialogOptions.h"
#include "ZQGridDialogShared.h"
#include "ZQMoney.h"
#include "ZQRowRecords.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

CLIBDlgReceiveChq::CLIBDlgReceiveChq(CLIBDlgReceiveMoney* dlg, QWidget* parent)
    : CLIBDlgReceiveChq(1724, false, dlg, parent)
{
}

CLIBDlgReceiveChq::CLIBDlgReceiveChq(int dialogId, bool payDialog, CLIBDlgReceiveMoney* dlg, QWidget* parent)
    : CMyBaseDialog(dialogId, parent), m_dlg(dlg), m_payDialog(payDialog)
{
    // A plain widget type lets the page sit inside its parent instead of opening as a window of
    // its own.
    setWindowFlags(Qt::Widget);
}

CBMergeEdit* CLIBDlgReceiveChq::Field(int id) const { return GetDlgItemT<CBMergeEdit>(id); }

// There are two ways to be on the pay side. Both use ZQChqOut and bank books, but m_payDialog
// alone selects ZQPayMoney2 and the Status = 3 filter, so the two tests are not interchangeable.
bool CLIBDlgReceiveChq::IsPaySide() const { return m_payDialog || (m_dlg && m_dlg->IsPayMode()); }
bool CLIBDlgReceiveChq::IsCut() const { return m_cut && m_cut->isChecked(); }

// Checking a button fires its toggled handler, which calls SetCut again with the same value. That
// inner call finds the button already checked, so no further signal follows and the recursion ends
// there. The controls are set here as well because no signal comes when the button was checked
// before.
void CLIBDlgReceiveChq::SetCut(bool cut)
{
    (cut ? m_cut : m_new)->setChecked(true);
    EnableControl(IdSeveral, !cut);
    EnableControl(IdChoose, cut);
}

bool CLIBDlgReceiveChq::OnInitDialog()
{
    const bool pay = IsPaySide();
    auto* grid = new QGridLayout(this);
    CQDataSource* ds = &DataSource();
    // Each logical column takes two grid columns, the label and then the field: col 1 puts the
    // label in grid column 2 and the field in 3.
    auto field = [&](int id, int labelId, const QString& caption, int row, int col) {
        auto* f = new CBMergeEdit(this, id);
        RegisterControl(id, f);
        grid->addWidget(RegisterControlT(labelId, new QLabel(caption, this)), row, col * 2);
        grid->addWidget(f, row, col * 2 + 1);
        return f;
    };
    m_new = RegisterControlT(IdNew, new QRadioButton(QStringLiteral("NEW_CHK$เช็คฉบับใหม่"), this));
    m_cut = RegisterControlT(IdCut, new QRadioButton(m_payDialog ? QStringLiteral("PREPAIR_PAYCHQ$เช็คเพื่อเตรียมจ่าย")
                                                                  : QStringLiteral("CUT_TOTAL$ตัดยอดจากฉบับเดิม"),
                                                     this));
    grid->addWidget(m_new, 0, 0, 1, 2);
    grid->addWidget(m_cut, 0, 2);
    grid->addWidget(RegisterControlT(IdChoose, new QPushButton(QStringLiteral("..."), this)), 0, 3);
    CBMergeEdit* bank = field(IdBank, 1992, QStringLiteral("BANK_CODE$รหัสธนาคาร:"), 1, 0);
    CBMergeEdit* branch = field(IdBranch, 1991, QStringLiteral("BRANCE_BNK$สาขาธนาคาร:"), 1, 1);
    field(IdNumber, 1993, QStringLiteral("CHEQ_NO$เลขที่เช็ค:"), 2, 0);
    CBMergeEdit* due = field(IdDueDate, 1994, QStringLiteral("DATE_SHCS$วันที่ถึงกำหนด:"), 2, 1);
    CBMergeEdit* amount = field(IdAmount, 1024, QStringLiteral("RECEIPTAMOUNT$ยอดรับ:"), 3, 0);
    CBMergeEdit* prev = field(IdPrevAmount, 1995, QString(), 3, 1);
    m_several = RegisterControlT(IdSeveral, new QCheckBox(QStringLiteral("CUT_BILL$ตัดจ่ายหลายใบเสร็จ"), this));
    grid->addWidget(m_several, 4, 0, 1, 2);
    CBMergeEdit* face = field(IdFaceValue, 1996, QStringLiteral("VALUE_CHK$มูลค่าเช็ค:"), 4, 1);
    field(IdRemark, 1997, QStringLiteral("REMARK$หมายเหตุ:"), 5, 0);
    auto* buttons = new QHBoxLayout;
    for (auto [id, text] : {std::pair{1987, "MONEY_F9_UPDATE$F9=บันทึกรายการ"}, std::pair{1924, "MONEY_F6_DELETE$F6=ลบรายการ"},
                            std::pair{1764, "MONEY_F5_CLEAR$F5=ล้างข้อมูล"}})
        buttons->addWidget(RegisterControlT(id, new QPushButton(QString::fromUtf8(text), this)));
    grid->addLayout(buttons, 6, 0, 1, 4);
    grid->addWidget(RegisterControlT(1379, new QLabel(QStringLiteral("!SET_BANK_BRANCH$F7=กำหนดรหัสธนาคาร, F8=กำหนดสาขาธนาคาร"), this)), 7, 0, 1, 4);
    m_list = RegisterControlT(IdList, new QTreeWidget(this));
    grid->addWidget(m_list, 8, 0, 1, 4);
    // The previous amount is never shown. It only carries the amount of the row being edited from
    // OnRowChosen to OnAmountLeft.
    prev->hide();
    ShowControl(1995, false);

    // Switching one radio button also toggles the other one off; only the button that goes on may
    // set the mode.
    connect(m_new, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            SetCut(false);
    });
    connect(m_cut, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            SetCut(true);
    });
    connect(m_several, &QCheckBox::toggled, this, [this](bool on) {
        EnableControl(IdFaceValue, on);
        if (on)
            GotoDlgCtrl(IdFaceValue);
    });
    connect(GetDlgItemT<QPushButton>(IdChoose), &QPushButton::clicked, this, [this]() { ChooseEarlierCheque(); });
    connect(GetDlgItemT<QPushButton>(1987), &QPushButton::clicked, this, [this]() { Update(); });
    connect(GetDlgItemT<QPushButton>(1924), &QPushButton::clicked, this, [this]() { Delete(); });
    connect(GetDlgItemT<QPushButton>(1764), &QPushButton::clicked, this, [this]() { Clear(); });
    ZQAddPageKey(this, Qt::Key_F9, [this]() { Update(); });
    ZQAddPageKey(this, Qt::Key_F6, [this]() { Delete(); });
    ZQAddPageKey(this, Qt::Key_F5, [this]() { Clear(); });
    // The register is asked only when the number was really changed, so passing through the field
    // costs no query and brings no message.
    Field(IdNumber)->SetNotifyHandler([this](CBMergeEdit* f, int code) {
        if (code == FN_KILLFOCUS && f->IsChanged())
            OnNumberLeft();
        return false;
    });
    amount->SetNotifyHandler([this](CBMergeEdit* f, int code) {
        if (code == FN_KILLFOCUS && f->IsChanged())
            OnAmountLeft();
        return false;
    });
    connect(m_list, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item, int) { OnRowChosen(m_list->indexOfTopLevelItem(item)); });

    // On the pay side the IdBank field holds a bank book number, not a bank code, and the branch
    // is hidden because Update looks it up from the book. Code that reads IdBank has to keep the
    // two meanings apart.
    if (pay) {
        SetCaption(1024, QStringLiteral("PAY_AMOUNT$ยอดจ่าย:"));
        SetCaption(1992, QStringLiteral("BOOK_CODE$สมุดบัญชี:"));
        ShowControl(1991, false);
        branch->hide();
        bank->InitialLink(0, ds, QStringLiteral("ZQBankBook"), QStringLiteral("BookNo"), QStringLiteral("Name"));
        bank->SetCodeRoom(kBankBookDigits);
        ShowControl(1379, false);
    } else {
        branch->InitialLink(0, ds, QStringLiteral("ZQBankBranch"), QStringLiteral("Code"), QStringLiteral("Name"));
        bank->InitialLink(0, ds, QStringLiteral("ZQBank"), QStringLiteral("Code"), QStringLiteral("Name"));
        // F7 and F8 keep the banks and their branches while cheques are typed.
        auto editCodes = [this](const char* table) {
            CLIBDlgCodeMaster codes(this);
            codes.m_TableName = QString::fromLatin1(table);
            codes.DoModal();
        };
        ZQAddPageKey(this, Qt::Key_F7, [editCodes]() { editCodes("ZQBank"); });
        ZQAddPageKey(this, Qt::Key_F8, [editCodes]() { editCodes("ZQBankBranch"); });
    }
    due->InitialDate();
    amount->InitialNumber(0, 2);
    prev->InitialNumber(0, 2);
    face->InitialNumber(0, 2);
    // The order must match the Col enum, since cells are written and read by those positions.
    // Width 0 marks a hidden column: type, book number and RowOrder travel with the row without
    // being shown, and their headers stay plain keys.
    struct Col {
        const char* key;
        int width;
    } cols[] = {{"CHEQ_NO", 100}, {pay ? "PAY_AMOUNT" : "RECEIPTAMOUNT", 100}, {"VALUE_CHK", 100}, {"DATE_SHCS", 100},
                {"BANK_CODE", 50}, {"BRANCH", 50}, {"REMARK", 200}, {"ChqType", 0}, {"BookNo", 0}, {"RowOrder", 0}};
    QStringList headers;
    for (const Col& c : cols)
        headers << (c.width ? ZQRes(QString::fromLatin1(c.key)) : QString::fromLatin1(c.key));
    m_list->setHeaderLabels(headers);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int i = 0; i < 10; ++i) {
        m_list->setColumnWidth(i, cols[i].width);
        m_list->setColumnHidden(i, cols[i].width == 0);
    }
    if (MoneyList)
        for (const ZQMoneyLine& l : *MoneyList) {
            // Lines already marked deleted stay in MoneyList but get no row, so they count neither
            // in the total nor in the check for a repeated number.
            if (l.PaymentType != 2 || l.IsDeleted)
                continue;
            auto* item = new QTreeWidgetItem(m_list);
            item->setText(ColNumber, l.RefNo);
            item->setText(ColAmount, MoneyType(l.PayAmount, 2));
            item->setText(ColFace, MoneyType(l.ChqTotalAmount, 2));
            item->setText(ColDueDate, XDateToShow(l.RefDate));
            item->setText(ColBank, l.BankCode);
            item->setText(ColBranch, l.BankBranchCode);
            item->setText(ColRemark, l.MyDescription);
            item->setText(ColType, QString::number(l.PayChqState));
            item->setText(ColBookNo, l.BookNo);
            item->setText(ColRowOrder, QString::number(l.RowOrder));
        }
    // Comes last because Clear touches the fields, the radio buttons and the check box, which must
    // all exist by then. It also sets which controls are enabled at the start.
    Clear();
    return true;
}

// Looks among the stored money lines of DocNo for the number in the fields. The table follows the
// side: ZQPayMoney2 for the pay dialog, ZQPayMoney in pay mode, ZQRecMoney when receiving, where
// the bank must match too. A query that fails gives false, and a register row then counts as
// belonging elsewhere.
bool CLIBDlgReceiveChq::ownCheque() const
{
    const QString number = Field(IdNumber)->GetData().trimmed();
    CQRowset rs(DataSource());
    if (IsPaySide()) {
        const QString table = m_payDialog ? QStringLiteral("ZQPayMoney2") : QStringLiteral("ZQPayMoney");
        return rs.Open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DocNo = ? AND RefNo = ? AND PaymentType = 2").arg(table),
                       {DocNo, number}) &&
               !rs.IsEOF() && rs.GetFieldValueInt(1) > 0;
    }
    return rs.Open(QStringLiteral("SELECT COUNT(*) FROM ZQRecMoney WHERE DocNo = ? AND RefNo = ? AND PaymentType = 2 "
                                  "AND BankCode = ?"),
                   {DocNo, number, Field(IdBank)->GetData().trimmed()}) &&
           !rs.IsEOF() && rs.GetFieldValueInt(1) > 0;
}

// A cheque is identified by number and book when paying, and by number, bank and branch when
// receiving. ownCheque is asked only after a register row was found, so a number new to the
// register takes a single query.
bool CLIBDlgReceiveChq::isDuplicate() const
{
    const QString number = Field(IdNumber)->GetData().trimmed();
    CQRowset rs(DataSource());
    bool found = false;
    if (IsPaySide())
        found = rs.Open(QStringLiteral("SELECT COUNT(*) FROM ZQChqOut WHERE ChqNumber = ? AND BookNo = ?"),
                        {number, Field(IdBank)->GetData().trimmed()}) &&
                !rs.IsEOF() && rs.GetFieldValueInt(1) > 0;
    else
        found = rs.Open(QStringLiteral("SELECT COUNT(*) FROM ZQChqIn WHERE ChqNumber = ? AND BankCode = ? AND "
                                       "BankBranchCode = ?"),
                        {number, Field(IdBank)->GetData().trimmed(), Field(IdBranch)->GetData().trimmed()}) &&
                !rs.IsEOF() && rs.GetFieldValueInt(1) > 0;
    return found && !ownCheque();
}

// Shared by the typed number and the browse list, so both fill the form alike. The whole balance
// is proposed as the amount, and it is kept in ChequeBalance as the ceiling for OnAmountLeft. On
// the pay side the branch is not taken over.
void CLIBDlgReceiveChq::takeRegisterRow(const QString& number, const QString& bankOrBook, const QString& branch,
                                        double balance, const QString& dueDate)
{
    ChequeBalance = balance;
    Field(IdAmount)->SetData(balance);
    Field(IdDueDate)->SetData(dueDate);
    Field(IdBank)->SetData(bankOrBook);
    if (!IsPaySide())
        Field(IdBranch)->SetData(branch);
    Field(IdNumber)->SetData(number);
}

// For a new cheque the register row must not exist, for a cut it must. The cut search therefore
// fills the form from the row it finds, while the search for a new cheque only refuses the number
// and empties the field.
void CLIBDlgReceiveChq::OnNumberLeft()
{
    const QString number = Field(IdNumber)->GetData().trimmed();
    if (number.isEmpty())
        return;
    if (!IsCut()) {
        if (isDuplicate()) {
            AfxMessageBox(ZQRes(QStringLiteral("Chq Duplicate")));
            Field(IdNumber)->SetData(QString());
        }
        return;
    }
    CQRowset rs(DataSource());
    const bool pay = IsPaySide();
    // The same conditions as the filter in ChooseEarlierCheque. Change them together, or a cheque
    // could be picked from the list but not typed, or the other way round.
    const QString cond = m_payDialog ? QStringLiteral(" AND Status = 3 AND Balance > 0.0")
                                     : QStringLiteral(" AND ChqUseStatus = 1 AND Balance > 0.0");
    bool ok;
    if (pay)
        ok = rs.Open(QStringLiteral("SELECT * FROM ZQChqOut WHERE ChqNumber = ? AND BookNo = ?") + cond,
                     {number, Field(IdBank)->GetData().trimmed()});
    else
        ok = rs.Open(QStringLiteral("SELECT * FROM ZQChqIn WHERE ChqNumber = ? AND BankCode = ? AND BankBranchCode = ?") + cond,
                     {number, Field(IdBank)->GetData().trimmed(), Field(IdBranch)->GetData().trimmed()});
    if (ok && !rs.IsEOF()) {
        takeRegisterRow(rs.GetFieldValue("ChqNumber"), rs.GetFieldValue(pay ? "BookNo" : "BankCode"),
                        rs.GetFieldValue("BankBranchCode"), rs.GetFieldValueDouble("Balance", 2), rs.GetFieldValue("DueDate"));
    } else if (m_payDialog) {
        AfxMessageBox(ZQRes(QStringLiteral("MONEY_CHQ_NOT_FOUND")));
        Field(IdNumber)->SetData(QString());
    }
}

// The ceiling is the balance plus the amount the edited row already had. Cutting from a cheque
// with a balance of 1000.00 and no previous amount, 1000.00 passes, while 1200.00 is refused and
// cleared.
void CLIBDlgReceiveChq::OnAmountLeft()
{
    const double a = Field(IdAmount)->GetDouble();
    const double p = Field(IdPrevAmount)->GetDouble();
    bool over = IsCut() && p + ChequeBalance < a;
    // For a new cheque the ceiling applies only if ZQPayMoney already holds this number for the
    // document. A cheque it does not hold may have any amount here, and Update then compares it
    // with what is due.
    if (!over && p + ChequeBalance < a) {
        CQRowset rs(DataSource());
        over = rs.Open(QStringLiteral("SELECT COUNT(*) FROM ZQPayMoney WHERE DocNo = ? AND RefNo = ? AND PaymentType = 2"),
                       {DocNo, Field(IdNumber)->GetData().trimmed()}) &&
               !rs.IsEOF() && rs.GetFieldValueInt(1) > 0;
    }
    if (over) {
        AfxMessageBox(ZQRes(QStringLiteral("MONEY_CHQ_OVER_BALANCE")));
        Field(IdAmount)->SetData(QString());
        GotoDlgCtrl(IdAmount);
    }
}

// Gives the register status of the cheque in a row, read by the row's own cells and not by the
// fields. A missing row, a cheque not in the register and a failed query all give 0, which
// OnRowChosen and Delete take as free to change.
int CLIBDlgReceiveChq::chequeStatus(int row) const
{
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    if (!item)
        return 0;
    CQRowset rs(DataSource());
    if (IsPaySide()) {
        if (rs.Open(QStringLiteral("SELECT Status FROM ZQChqOut WHERE BookNo = ? AND ChqNumber = ?"),
                    {item->text(ColBookNo), item->text(ColNumber)}) &&
            !rs.IsEOF())
            return rs.GetFieldValueInt("Status");
    } else if (rs.Open(QStringLiteral("SELECT Status FROM ZQChqIn WHERE BankCode = ? AND ChqNumber = ?"),
                       {item->text(ColBank), item->text(ColNumber)}) &&
               !rs.IsEOF()) {
        return rs.GetFieldValueInt("Status");
    }
    return 0;
}

// Loads a row into the fields for editing. A cheque whose register status is not 0 is refused, and
// EditRow goes back to -1 so that a following Update or Delete cannot reach that row.
void CLIBDlgReceiveChq::OnRowChosen(int row)
{
    EditRow = row;
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    if (!item)
        return;
    if (chequeStatus(row) != 0) {
        AfxMessageBox(ZQRes("CHQ_STATUS_WARNING"));
        EditRow = -1;
        return;
    }
    Field(IdNumber)->SetData(item->text(ColNumber));
    Field(IdAmount)->SetData(item->text(ColAmount));
    Field(IdPrevAmount)->SetData(item->text(ColAmount));
    Field(IdFaceValue)->SetData(item->text(ColFace));
    Field(IdDueDate)->SetData(item->text(ColDueDate));
    // The counterpart of what Update stores: on the pay side the field stands for the book column,
    // otherwise for the bank column.
    Field(IdBank)->SetData(IsPaySide() ? item->text(ColBookNo) : item->text(ColBank));
    Field(IdBranch)->SetData(item->text(ColBranch));
    Field(IdRemark)->SetData(item->text(ColRemark));
    const bool cut = item->text(ColType).toInt() == 1;
    SetCut(cut);
    // The row keeps no flag for the check box; a face value above zero stands for it. A row with
    // face value 5000.00 comes back ticked, one with 0.00 unticked.
    m_several->setChecked(MoneyValue(item->text(ColFace), 2) > 0.0);
    // Number, bank and branch identify the cheque, so they are locked while its row is edited.
    // This has to follow SetCut, which would enable IdChoose again for a cut row.
    EnableControl(IdNumber, false);
    EnableControl(IdBank, false);
    EnableControl(IdBranch, false);
    EnableControl(IdChoose, false);
    EnableControl(IdSeveral, !cut);
    EnableControl(IdFaceValue, m_several->isChecked());
}

void CLIBDlgReceiveChq::ChooseEarlierCheque()
{
    const bool pay = IsPaySide();
    CExQList list(this);
    list.SetExFilter(m_payDialog ? QStringLiteral(" Status = 3 AND Balance > 0.0")
                                 : QStringLiteral(" ChqUseStatus = 1 AND Balance > 0.0"));
    CQRowset rs(DataSource());
    // When nothing is picked the form stays as it was. Otherwise rs stands on the chosen register
    // row, which is read below.
    if (!list.Browse2(rs, pay ? QStringLiteral("CQFrmCheqOutConfig") : QStringLiteral("CQFrmCheqInConfig")))
        return;
    takeRegisterRow(rs.GetFieldValue("ChqNumber"), rs.GetFieldValue(pay ? "BookNo" : "BankCode"),
                    rs.GetFieldValue("BankBranchCode"), rs.GetFieldValueDouble("Balance", 2), rs.GetFieldValue("DueDate"));
    GotoDlgCtrl(IdNumber);
}

// Sums the whole list anew instead of adding differences, so new, changed and removed rows need no
// separate handling. Rows without a number are left out, as in WriteLines. Needs m_dlg to be set.
void CLIBDlgReceiveChq::pushTotal()
{
    double sum = 0.0;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (!m_list->topLevelItem(i)->text(ColNumber).isEmpty())
            sum += MoneyValue(m_list->topLevelItem(i)->text(ColAmount), 2);
    m_dlg->SetChequeAmount(ZQRound(sum, ZQDlgAmountDecimals()));
}

// Takes the fields into the edited row, or into a new row when EditRow is -1. An entry without a
// positive amount, a number or a due date is dropped without a message, which lets WriteLines call
// this on an empty form.
void CLIBDlgReceiveChq::Update()
{
    const bool pay = IsPaySide();
    const double amount = Field(IdAmount)->GetDouble();
    const QString number = Field(IdNumber)->GetData().trimmed();
    const QString due = Field(IdDueDate)->GetData().trimmed();
    if (amount <= 0.0 || number.isEmpty() || due.isEmpty())
        return;
    if (Field(IdBank)->GetData().trimmed().isEmpty()) {
        AfxMessageBox(ZQRes(pay ? "CHQ_STATUS_WARN" : "CANNOT_SAVE_NO_BANKID"));
        GotoDlgCtrl(IdBank);
        return;
    }
    if (!pay) {
        if (Field(IdBranch)->GetData().trimmed().isEmpty()) {
            AfxMessageBox(ZQRes("CANNOT_SAVE_NO_BRANCEID"));
            GotoDlgCtrl(IdBranch);
            return;
        }
        // Checked again here because F9 can arrive while the number field still has the focus,
        // before OnNumberLeft has run. An edited row is exempt, as its number is locked and may
        // stand in the register already.
        if (!IsCut() && EditRow < 0 && isDuplicate()) {
            AfxMessageBox(ZQRes(QStringLiteral("Chq Duplicate")));
            Field(IdNumber)->SetData(QString());
            return;
        }
    }
    QTreeWidgetItem* edited = EditRow >= 0 ? m_list->topLevelItem(EditRow) : nullptr;
    // The old amount of an edited row is added back to what remains. With 500.00 remaining, a row
    // of 300.00 may rise to 800.00, while a new row may take 500.00 at most.
    const double before = edited ? MoneyValue(edited->text(ColAmount), 2) : 0.0;
    const int ad = ZQDlgAmountDecimals();
    // The equality test comes first so that a tiny floating point difference does not refuse an
    // amount that matches the limit exactly.
    if (!ZQMoneyEqual(amount, m_dlg->AmountRemaining + before, ad) && amount > m_dlg->AmountRemaining + before) {
        AfxMessageBox(ZQRes("MONEY_OVER"));
        return;
    }
    if (!edited) {
        // Within the list the number alone decides, whatever the bank.
        for (int i = 0; i < m_list->topLevelItemCount(); ++i)
            if (m_list->topLevelItem(i)->text(ColNumber).trimmed() == number) {
                AfxMessageBox(ZQRes(QStringLiteral("Chq duplicate")));
                return;
            }
        edited = new QTreeWidgetItem(m_list);
        // RowOrder -1 marks a row that no stored line stands behind; Delete and WriteLines rely on
        // it.
        edited->setText(ColRowOrder, QStringLiteral("-1"));
    }
    edited->setText(ColNumber, number);
    edited->setText(ColAmount, MoneyType(amount, 2));
    edited->setText(ColFace, Field(IdFaceValue)->GetData());
    edited->setText(ColDueDate, due);
    edited->setText(ColRemark, Field(IdRemark)->GetData());
    edited->setText(ColType, QString::number(IsCut() ? 1 : 0));
    if (pay) {
        const QString book = Field(IdBank)->GetData().trimmed();
        edited->setText(ColBookNo, book);
        CQRowset rs(DataSource());
        // Bank and branch come from the book's record. If the book is not found, both cells keep
        // what they had, which is empty for a new row.
        if (rs.Open(QStringLiteral("SELECT BankCode, BranchCode FROM ZQBankBook WHERE BookNo = ?"), {book}) && !rs.IsEOF()) {
            edited->setText(ColBank, rs.GetFieldValue("BankCode"));
            edited->setText(ColBranch, rs.GetFieldValue("BranchCode"));
        }
    } else {
        edited->setText(ColBank, Field(IdBank)->GetData().trimmed());
        edited->setText(ColBranch, Field(IdBranch)->GetData().trimmed());
    }
    pushTotal();
    Clear();
}

// Removes the row loaded in the fields and does nothing when none is. A stored line (RowOrder 0 or
// above) is marked in MoneyList and remembered in m_marked, while a row with RowOrder -1 simply
// disappears.
void CLIBDlgReceiveChq::Delete()
{
    QTreeWidgetItem* item = EditRow >= 0 ? m_list->topLevelItem(EditRow) : nullptr;
    if (!item)
        return;
    const int rowOrder = item->text(ColRowOrder).toInt();
    if (rowOrder >= 0) {
        if (chequeStatus(EditRow) != 0) {
            AfxMessageBox(ZQRes("CHQ_STATUS_WARNING"));
            return;
        }
        if (MoneyList)
            for (ZQMoneyLine& l : *MoneyList)
                if (l.RowOrder == rowOrder && l.PaymentType == 2 && !l.IsDeleted) {
                    l.IsDeleted = 1;
                    m_marked << rowOrder;
                }
    }
    // Deleting the item also takes it out of the tree and moves the later rows up, so EditRow
    // would point at another cheque; Clear resets it.
    delete item;
    Clear();
    pushTotal();
}

void CLIBDlgReceiveChq::Clear()
{
    SetCut(false);
    ChequeBalance = 0.0;
    for (int id : {int(IdNumber), int(IdAmount), int(IdPrevAmount), int(IdDueDate), int(IdFaceValue), int(IdBank),
                   int(IdBranch)})
        Field(id)->SetData(QString());
    EditRow = -1;
    m_several->setChecked(false);
    // The fields are unlocked before the focus is set below, because a disabled field cannot take
    // it.
    EnableControl(IdNumber, true);
    EnableControl(IdBank, true);
    EnableControl(IdBranch, true);
    EnableControl(IdFaceValue, false);
    EnableControl(IdChoose, false);
    GotoDlgCtrl(m_payDialog ? IdNumber : IdBank);
    // The remark is not emptied like the other fields but returns to the dialog's default.
    Field(IdRemark)->SetData(m_dlg ? m_dlg->DefaultRemark : QString());
}

// Update first takes in an entry still standing in the fields. The live cheque lines are then
// replaced by the rows of the list, while lines with IsDeleted set are passed over and stay for
// whoever stores the document.
void CLIBDlgReceiveChq::WriteLines()
{
    Update();
    if (!MoneyList)
        return;
    // Runs backwards because removeAt shifts the lines behind the removed one.
    for (int i = MoneyList->size() - 1; i >= 0; --i)
        if (MoneyList->at(i).PaymentType == 2 && !MoneyList->at(i).IsDeleted)
            MoneyList->removeAt(i);
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = m_list->topLevelItem(i);
        if (it->text(ColNumber).isEmpty())
            continue;
        MoneyList->append(ZQMoneyLine(2, it->text(ColNumber), XDateToStore(it->text(ColDueDate)), QString(),
                                      MoneyValue(it->text(ColAmount), 2), it->text(ColRemark),
                                      MoneyValue(it->text(ColFace), 2), it->text(ColType).toInt(), it->text(ColBank),
                                      it->text(ColBranch), it->text(ColBookNo), QString(), QString(), 0.0, QString(),
                                      it->text(ColRowOrder).toInt()));
    }
}

// Clears the marks set by Delete and no others: a line that was already deleted when the page
// opened is not in m_marked and stays deleted. The rows themselves do not return to the list.
void CLIBDlgReceiveChq::WithdrawDeleteMarks()
{
    if (MoneyList)
        for (ZQMoneyLine& l : *MoneyList)
            if (l.PaymentType == 2 && m_marked.contains(l.RowOrder))
                l.IsDeleted = 0;
    m_marked.clear();
}
