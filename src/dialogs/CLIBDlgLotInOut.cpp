/*
 * Edits both sides of a stock transfer line: the lot taken at the source and the lot it is
 * received as. OnInitDialog loads the two lot texts and notes what the fields held; the notify
 * handlers check a changed field when it is left, and a look-up on the lot out goes to PickLotOut.
 * OnOK checks whatever differs from the noted values, then builds m_LotInText and m_LotOutText,
 * both with the caller's m_RowOrder. The two sides are tied together: the lot-in check is given
 * the lot out, so the goods may keep their number.
 */
#include "CLIBDlgLotInOut.h"

#include "CBMergeEdit.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDialogHelpers.h"
#include "ZQLotLookup.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The kind of the lot rows a transfer writes.
constexpr int kTransferLotKind = 10;
} // namespace

CLIBDlgLotInOut::CLIBDlgLotInOut(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    SetCaptionText(ZQRes("LOT_DESCRIPTION_CAPTION"));
    auto* top = new QVBoxLayout(this);
    auto* outBox = RegisterControlT(1096, new QGroupBox(ZQRes("LOT_OUT_GROUP"), this));
    auto* outForm = new QFormLayout(outBox);
    m_LotOutEdit = RegisterControlT(1005, new CBMergeEdit(outBox, 1005));
    auto* outDesc = RegisterControlT(1006, new QLineEdit(outBox));
    auto* outExpiry = RegisterControlT(1007, new QLineEdit(outBox));
    auto* outStock = RegisterControlT(1100, new QLineEdit(outBox));
    // These three are display only and have no member pointer; they are registered so that
    // SetDlgItemText can fill them by number: 1006 description, 1007 expiry, 1100 stock.
    for (QLineEdit* e : {outDesc, outExpiry, outStock})
        e->setReadOnly(true);
    outForm->addRow(ZQRes(QStringLiteral("LOTNUM")), m_LotOutEdit);
    outForm->addRow(ZQRes(QStringLiteral("COMMENT&DESCRIPT")), outDesc);
    outForm->addRow(ZQRes(QStringLiteral("EXPIREDATE")), outExpiry);
    outForm->addRow(ZQRes(QStringLiteral("BALANCE")), outStock);
    top->addWidget(outBox);
    auto* inBox = RegisterControlT(1097, new QGroupBox(ZQRes("LOT_IN_GROUP"), this));
    auto* inForm = new QFormLayout(inBox);
    m_LotInEdit = RegisterControlT(1098, new CBMergeEdit(inBox, 1098));
    m_LotInDescriptionEdit = RegisterControlT(1099, new CBMergeEdit(inBox, 1099));
    m_LotInExpireEdit = RegisterControlT(1101, new CBMergeEdit(inBox, 1101));
    inForm->addRow(ZQRes(QStringLiteral("LOTNUM")), m_LotInEdit);
    inForm->addRow(ZQRes(QStringLiteral("COMMENT&DESCRIPT")), m_LotInDescriptionEdit);
    inForm->addRow(ZQRes(QStringLiteral("EXPIREDATE")), m_LotInExpireEdit);
    top->addWidget(inBox);
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    connect(ZQAddButton(this, this, buttons, 1020, QStringLiteral("F11_OK")), &QPushButton::clicked, this,
            [this] { OnOK(); });
    connect(ZQAddButton(this, this, buttons, 2, QStringLiteral("ESC_CANCEL")), &QPushButton::clicked, this,
            [this] { OnCancel(); });

    m_IsLotDuplicate = ZQConfigSwitch(QStringLiteral("IsLotDuplicate"));
    m_IsLotNumberRequired = ZQConfigSwitch(QStringLiteral("IsLotNumberRequired"));
    m_LotOutEdit->SetNotifyHandler([this](CBMergeEdit* f, int code) {
        if (code == FN_LOOKUP) {
            PickLotOut();
            return true;
        }
        if (code == FN_KILLFOCUS && f->IsChanged())
            CheckLotOut();
        return false;
    });
    m_LotInEdit->SetNotifyHandler([this](CBMergeEdit* f, int code) {
        if (code == FN_KILLFOCUS && f->IsChanged())
            CheckLotIn();
        return false;
    });
    m_LotInDescriptionEdit->SetNotifyHandler([this](CBMergeEdit* f, int code) {
        if (code == FN_KILLFOCUS && f->IsChanged()) {
            ZQCheckLotDescription(f);
            m_checkedDescription = f->GetData();
        }
        return false;
    });
}

bool CLIBDlgLotInOut::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(ZQRes("LOT_DESCRIPTION_TITLE")
                       .arg(ZQRes(QStringLiteral("ITEMCODE")), m_ItemCode, GetItemName(m_ItemCode)));
    m_LotOutEdit->InitialLink(1081, &ZQApp().CompanyDataSource(), QString(), QStringLiteral("Code"), QString());
    m_LotInExpireEdit->InitialDate(1082, 0);
    if (!m_LotOutText.isEmpty()) {
        // Only the lot number is taken from the stored text. Stock and unit cost are worked out
        // afresh for this warehouse, shelf, document and date.
        m_LotOutNumber = ZQSplitLotText(m_LotOutText).at(0);
        m_LotOutEdit->SetData(m_LotOutNumber);
        const ZQIssueLot l = ZQLoadIssueLot(m_ItemCode, m_LotOutNumber, m_WHCode, m_ShelfCode, m_DocNo, m_DocDate);
        if (l.hasPeriod) {
            SetDlgItemText(1006, l.description);
            SetDlgItemText(1007, XDateToShow(l.expireDate));
        }
        // Without hasOut the stock field stays blank and m_UnitCost keeps the caller's value. For
        // a saved document this cost goes into the lot-out text on OK.
        if (l.hasOut) {
            SetDlgItemText(1100, XMoneyFormat(l.StockWithOwnTake(), QStringLiteral("-"), QString(), ZQApp().QtyPoint));
            m_UnitCost = l.UnitCostTaken(m_LineQty);
        }
    }
    const QStringList in = ZQSplitLotText(m_LotInText);
    if (!m_LotInText.isEmpty() && in.size() == 4) {
        m_LotInEdit->SetData(in.at(0));
        m_LotInExpireEdit->SetData(in.at(1));
        m_LotInDescriptionEdit->SetData(in.at(2));
    }
    // The starting values count as checked, so OnOK does not check an untouched lot in or
    // description. They are read back from the fields because OnOK compares with what GetData
    // returns.
    m_checkedOut = m_LotOutEdit->GetData();
    m_checkedIn = m_LotInEdit->GetData();
    m_checkedDescription = m_LotInDescriptionEdit->GetData();
    m_openedExpiry = m_LotInExpireEdit->GetData();
    return true;
}

// Checks the number the goods get at the destination. The lot out is passed, trimmed and in upper
// case, as a number that may be used again, and m_DocNo is passed only for a stored document.
// False means refused, with the focus put back in the field.
bool CLIBDlgLotInOut::CheckLotIn()
{
    // The lot may keep its number at the destination, and a stored
    // transfer's own lot there is no other lot of that number.
    const bool ok = ZQCheckNewLotNumber(m_LotInEdit, m_ItemCode, m_IsLotDuplicate, {m_LotOutEdit->GetData().trimmed().toUpper()},
                                        m_IsNewDocument ? QString() : m_DocNo, kTransferLotKind);
    m_checkedIn = m_LotInEdit->GetData();
    m_LotInEdit->SetChanged(false);
    if (!ok) {
        m_LotInEdit->setFocus();
        return false;
    }
    // A lot the item has already shows its own expiry at once where the
    // field still holds the date it opened with (the line's former lot's),
    // not one the clerk typed.
    if (!m_checkedIn.trimmed().isEmpty() && m_LotInExpireEdit->GetData() == m_openedExpiry)
        ZQKeepLotExpiry(m_LotInExpireEdit, m_ItemCode, m_checkedIn.trimmed(), kTransferLotKind, m_DocNo, false);
    return true;
}

// Returns true for an accepted lot and also for an empty field: whether an empty lot out may stand
// is left to OnOK, which looks at m_IsLotNumberRequired. Any other result gives false, and the
// stock shown is then not updated here.
bool CLIBDlgLotInOut::CheckLotOut()
{
    ZQIssueLot l;
    double available = 0.0;
    const ZQIssueLotCheck r = ZQCheckIssueLotNumber(m_LotOutEdit, m_checkedOut, m_ItemCode, m_WHCode, m_ShelfCode,
                                                    m_IsNewDocument, m_DocNo, m_DocDate, m_LineQty, l, available);
    if (r != ZQIssueLotCheck::Ok)
        return r == ZQIssueLotCheck::Empty;
    SetDlgItemText(1100, XMoneyFormat(available, QStringLiteral("-"), QString(), ZQApp().QtyPoint));
    return true;
}

bool CLIBDlgLotInOut::PickLotOut()
{
    ZQPickedLot p;
    if (!ZQPickIssueLot(this, m_ItemCode, m_WHCode, m_ShelfCode, m_DocDate, p))
        return false;
    m_LotOutEdit->SetData(p.lotNumber);
    // A picked lot is noted as checked, in the form the field returns it.
    m_checkedOut = m_LotOutEdit->GetData();
    SetDlgItemText(1006, p.description);
    SetDlgItemText(1007, XDateToShow(p.expireDate));
    SetDlgItemText(1100, XMoneyFormat(p.balance, QStringLiteral("-"), QString(), ZQApp().QtyPoint));
    return true;
}

void CLIBDlgLotInOut::OnOK()
{
    if (m_LotInEdit->GetData() != m_checkedIn && !CheckLotIn())
        return;
    if (m_LotInDescriptionEdit->GetData() != m_checkedDescription) {
        const bool ok = ZQCheckLotDescription(m_LotInDescriptionEdit);
        m_checkedDescription = m_LotInDescriptionEdit->GetData();
        if (!ok)
            return;
    }
    // Compared trimmed and in upper case, so " a7 " against a checked A7 is not checked again.
    if (m_LotOutEdit->GetData().trimmed().toUpper() != m_checkedOut && !CheckLotOut())
        return;
    m_LotInNumber.clear();
    m_LotInDescription.clear();
    m_LotInExpireDate.clear();
    m_LotInText.clear();
    const QString lotIn = m_LotInEdit->GetData();
    // Only this switch makes a lot number compulsory. With it off, an empty lot in or lot out goes
    // on into the lot texts.
    if (m_IsLotNumberRequired == 1 && lotIn.isEmpty()) {
        AfxMessageBox(ZQRes(QStringLiteral("SET_LOTNO")), MB_ICONWARNING);
        m_LotInEdit->setFocus();
        return;
    }
    // Goods that keep their lot's number, or join another lot the item
    // already has, keep that lot's expiry: one lot, one date.
    if (!lotIn.trimmed().isEmpty())
        ZQKeepLotExpiry(m_LotInExpireEdit, m_ItemCode, lotIn.trimmed(), kTransferLotKind, m_DocNo);
    // Taken after ZQKeepLotExpiry, which, unlike the call in CheckLotIn, also runs when the clerk
    // typed a date; the expiry read below is therefore the final one.
    m_LotInNumber = lotIn;
    m_LotInDescription = m_LotInDescriptionEdit->GetData();
    m_LotInExpireDate = m_LotInExpireEdit->GetData();
    m_LotInText = ZQLotInText(m_LotInNumber, m_LotInExpireDate, m_LotInDescription, m_RowOrder);

    const QString lotOut = m_LotOutEdit->GetData().trimmed();
    if (m_IsLotNumberRequired == 1 && lotOut.isEmpty()) {
        AfxMessageBox(ZQRes(QStringLiteral("SET_LOTNO")), MB_ICONWARNING);
        m_LotOutEdit->setFocus();
        return;
    }
    // A stored document carries the line quantity and m_UnitCost; a new one carries the lot's
    // whole balance and cost instead. With a line of 5 and a lot holding 40 at 2.50, a new
    // document writes 40 and 2.50, whatever m_UnitCost is.
    double qty = m_LineQty, cost = m_UnitCost;
    if (m_IsNewDocument) {
        const ZQIssueLot l = ZQLoadIssueLot(m_ItemCode, lotOut, m_WHCode, m_ShelfCode, QString(), m_DocDate);
        qty = l.balance;
        cost = l.cost;
    }
    m_LotOutNumber = lotOut;
    m_LotOutText = ZQLotOutText(lotOut, qty, cost, m_RowOrder);
    EndDialog(IDOK);
}

void CLIBDlgLotInOut::keyPressEvent(QKeyEvent* e)
{
    // OnOK can run here without the edited field having been left, which is why it makes its own
    // comparisons with the checked values.
    if (e->key() == Qt::Key_F11) {
        OnOK();
        return;
    }
    CMyBaseDialog::keyPressEvent(e);
}

ZQ_REGISTER_VIEW(CLIBDlgLotInOut);
