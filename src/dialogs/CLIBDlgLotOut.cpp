/*
 * Chooses the lot that goods going out are taken from. OnInitDialog unpacks m_LotText and loadLot
 * shows that lot's description, expiry and stock; afterwards the lot is changed either by typing,
 * checked by CheckLotNumber, or from the list in PickLot. Both write the stock field once a lot is
 * accepted, which matters because OnOK reads that field back as the quantity for a saved document.
 */
#include "CLIBDlgLotOut.h"

#include "CBMergeEdit.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQItemDialogHelpers.h"
#include "ZQLotLookup.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CLIBDlgLotOut::CLIBDlgLotOut(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    SetCaptionText(ZQRes("LOT_OUT_CAPTION"));
    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    top->addLayout(form);
    m_LotNumberEdit = RegisterControlT(1002, new CBMergeEdit(this, 1002));
    auto* description = RegisterControlT(1004, new QLineEdit(this));
    auto* expiry = RegisterControlT(1003, new QLineEdit(this));
    auto* stock = RegisterControlT(1078, new QLineEdit(this));
    for (QLineEdit* e : {description, expiry, stock})
        e->setReadOnly(true);
    stock->setAlignment(Qt::AlignRight);
    form->addRow(ZQRes(QStringLiteral("LOTNUM")), m_LotNumberEdit);
    form->addRow(ZQRes(QStringLiteral("COMMENT&DESCRIPT")), description);
    form->addRow(ZQRes(QStringLiteral("EXPIREDATE")), expiry);
    form->addRow(ZQRes(QStringLiteral("BALANCE")), stock);
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    connect(ZQAddButton(this, this, buttons, 1020, QStringLiteral("F11_OK")), &QPushButton::clicked, this,
            [this] { OnOK(); });
    connect(ZQAddButton(this, this, buttons, 2, QStringLiteral("ESC_CANCEL")), &QPushButton::clicked, this,
            [this] { OnCancel(); });
    m_LotNumberEdit->SetNotifyHandler([this](CBMergeEdit* f, int code) {
        if (code == FN_LOOKUP) {
            PickLot();
            return true;
        }
        if (code == FN_KILLFOCUS && f->IsChanged())
            CheckLotNumber();
        return false;
    });
}

bool CLIBDlgLotOut::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(ZQRes("LOT_INPUT_TITLE") + m_ItemCode);
    // The caller's m_RowOrder is not kept: it comes from the lot text or is -1. A text of lot A7,
    // quantity 40, cost 2.5 and row order 3 gives A7 and 3; with fewer than four parts the lot is
    // empty too.
    m_RowOrder = -1;
    QString lot;
    const QStringList parts = ZQSplitLotText(m_LotText);
    if (parts.size() >= 4) {
        lot = parts.at(0);
        m_RowOrder = ZQIntText(parts.at(3));
    }
    // A link field with no table of its own: its lookup comes to the dialog.
    m_LotNumberEdit->InitialLink(0, &ZQApp().CompanyDataSource(), QString(), QStringLiteral("Code"), QString());
    m_LotNumberEdit->SetData(lot);
    m_checkedLot = lot;
    if (!lot.isEmpty())
        loadLot(lot);
    return true;
}

// Fills the displayed fields for the lot the dialog opens with. m_UnitCost is set only when
// hasOut, using m_LineQty as the caller gave it, and is what OnOK writes for a saved document.
void CLIBDlgLotOut::loadLot(const QString& lot)
{
    const ZQIssueLot l = ZQLoadIssueLot(m_ItemCode, lot, m_WHCode, m_ShelfCode, m_DocNo, m_DocDate);
    if (l.hasPeriod) {
        SetDlgItemText(1004, l.description);
        SetDlgItemText(1003, XDateToShow(l.expireDate));
    }
    if (l.hasOut) {
        SetDlgItemText(1078, XMoneyFormat(l.StockWithOwnTake(), QStringLiteral("-"), QString(), ZQApp().QtyPoint));
        m_UnitCost = l.UnitCostTaken(m_LineQty);
    }
}

// True is also returned for an empty field, which OnOK turns down itself. On false the displayed
// description, expiry and stock are not updated here.
bool CLIBDlgLotOut::CheckLotNumber()
{
    // What this document already took from the lot is still its own.
    ZQIssueLot l;
    double available = 0.0;
    const ZQIssueLotCheck r = ZQCheckIssueLotNumber(m_LotNumberEdit, m_checkedLot, m_ItemCode, m_WHCode, m_ShelfCode,
                                                    m_IsNewDocument, m_DocNo, m_DocDate, m_LineQty, l, available);
    if (r != ZQIssueLotCheck::Ok)
        return r == ZQIssueLotCheck::Empty;
    if (l.hasPeriod) {
        SetDlgItemText(1004, l.description);
        SetDlgItemText(1003, XDateToShow(l.expireDate));
    }
    SetDlgItemText(1078, XMoneyFormat(available, QStringLiteral("-"), QString(), ZQApp().QtyPoint));
    return true;
}

bool CLIBDlgLotOut::PickLot()
{
    ZQPickedLot p;
    if (!ZQPickIssueLot(this, m_ItemCode, m_WHCode, m_ShelfCode, m_DocDate, p, m_ReceivedFrom))
        return false;
    m_LotNumberEdit->SetData(p.lotNumber);
    m_checkedLot = m_LotNumberEdit->GetData();
    SetDlgItemText(1004, p.description);
    SetDlgItemText(1003, XDateToShow(p.expireDate));
    SetDlgItemText(1078, XMoneyFormat(p.balance, QStringLiteral("-"), QString(), ZQApp().QtyPoint));
    return true;
}

void CLIBDlgLotOut::OnOK()
{
    // The typed text is trimmed and put in upper case first, so " a7 " matches a checked A7 and
    // needs no second check.
    if (m_LotNumberEdit->GetData().trimmed().toUpper() != m_checkedLot && !CheckLotNumber())
        return;
    const QString lot = m_LotNumberEdit->GetData().trimmed();
    // An empty lot is refused whatever the company switches say; none is consulted here.
    if (lot.isEmpty()) {
        AfxMessageBox(ZQRes(QStringLiteral("SET_LOTNO")), MB_ICONWARNING);
        m_LotNumberEdit->setFocus();
        return;
    }
    double qty = 0.0, cost = 0.0;
    // For a new document the text carries the lot's whole balance and its cost, not m_LineQty: a
    // lot holding 40 gives 40 for a line of 5.
    if (m_IsNewDocument) {
        const ZQIssueLot l = ZQLoadIssueLot(m_ItemCode, lot, m_WHCode, m_ShelfCode, QString(), m_DocDate);
        qty = l.balance;
        cost = l.cost;
    } else {
        // The quantity is the stock last shown in field 1078, and it also replaces the caller's
        // m_LineQty. Changing what 1078 displays therefore changes what is handed back.
        qty = ZQNumberText(GetDlgItemText(1078));
        m_LineQty = qty;
        cost = m_UnitCost;
    }
    m_LotText = ZQLotOutText(lot, qty, cost, m_RowOrder);
    // Goods going back to a supplier may take any lot with stock at the
    // place; one never bought from that supplier is kept, and the status
    // line says so, for the supplier may not take it back.
    if (!m_ReceivedFrom.trimmed().isEmpty() && !ZQLotBoughtFrom(m_ItemCode, lot, m_ReceivedFrom))
        SetStatusBarText(ZQRes(QStringLiteral("LOT_NOT_BOUGHT_FROM_SUPPLIER")).arg(lot, m_ReceivedFrom.trimmed()));
    EndDialog(IDOK);
}

void CLIBDlgLotOut::keyPressEvent(QKeyEvent* e)
{
    // F11 may come before the lot field has been left, so OnOK makes up the missed check.
    if (e->key() == Qt::Key_F11) {
        OnOK();
        return;
    }
    CMyBaseDialog::keyPressEvent(e);
}

ZQ_REGISTER_VIEW(CLIBDlgLotOut);
