/*
 * Lets the clerk enter the lot number, expiry date and description for goods coming in, and packs
 * them into one lot text. OnInitDialog fills the fields from m_LotText or, failing that, from the
 * first of m_SourceLots, and notes the lot number and description as already checked. Leaving
 * either of those fields after a change runs its check, and OnOK runs it for a value that still
 * differs from the noted one. The results are in the public members once the dialog closes with
 * IDOK.
 */
#include "CLIBDlgLotDescription.h"

#include "CBMergeEdit.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDialogHelpers.h"
#include "ZQLotLookup.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQDataAccess.h"
#include "ZQXHelpers.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CLIBDlgLotDescription::CLIBDlgLotDescription(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    SetCaptionText(ZQRes("LOT_DESCRIPTION_CAPTION"));
    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    top->addLayout(form);
    m_LotNumberEdit = RegisterControlT(1002, new CBMergeEdit(this, 1002));
    m_ExpireDateEdit = RegisterControlT(1003, new CBMergeEdit(this, 1003));
    m_DescriptionEdit = RegisterControlT(1004, new CBMergeEdit(this, 1004));
    form->addRow(ZQRes(QStringLiteral("LOTNUM")), m_LotNumberEdit);
    form->addRow(ZQRes(QStringLiteral("EXPIREDATE")), m_ExpireDateEdit);
    form->addRow(ZQRes(QStringLiteral("COMMENT&DESCRIPT")), m_DescriptionEdit);
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    connect(ZQAddButton(this, this, buttons, 1020, QStringLiteral("F11_OK")), &QPushButton::clicked, this,
            [this] { OnOK(); });
    connect(ZQAddButton(this, this, buttons, 2, QStringLiteral("ESC_CANCEL")), &QPushButton::clicked, this,
            [this] { OnCancel(); });

    // The switches are read once here; m_IsLotTracking alone decides whether OnOK hands back a lot
    // at all.
    m_IsLotTracking = ZQApp().IsLotMode;
    m_IsLotDuplicate = ZQConfigSwitch(QStringLiteral("IsLotDuplicate"));
    m_IsLotNumberRequired = ZQConfigSwitch(QStringLiteral("IsLotNumberRequired"));

    m_LotNumberEdit->SetNotifyHandler([this](CBMergeEdit* f, int code) {
        if (code == FN_KILLFOCUS && f->IsChanged())
            CheckLotNumber();
        return false;
    });
    m_DescriptionEdit->SetNotifyHandler([this](CBMergeEdit* f, int code) {
        if (code == FN_KILLFOCUS && f->IsChanged())
            CheckDescription();
        return false;
    });
}

bool CLIBDlgLotDescription::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    m_ExpireDateEdit->InitialDate(0, 0);
    setWindowTitle(ZQRes("LOT_DESCRIPTION_TITLE")
                       .arg(ZQRes(QStringLiteral("ITEMCODE")), m_ItemCode, GetItemName(m_ItemCode)));
    // Only a text with exactly four parts is used, in the order lot, expiry, description, row
    // order: lot A7 with row order 3 puts A7 in field 1002 and sets m_RowOrder to 3. Otherwise
    // m_RowOrder keeps the caller's value, -1 by default.
    const QStringList parts = ZQSplitLotText(m_LotText);
    if (parts.size() == 4) {
        m_LotNumberEdit->SetData(parts.at(0));
        m_DescriptionEdit->SetData(parts.at(2));
        m_ExpireDateEdit->SetData(parts.at(1));
        m_RowOrder = ZQIntText(parts.at(3));
    } else if (!m_SourceLots.isEmpty()) {
        // Goods coming back: the lot they left, with its expiry and description.
        const QString lot = m_SourceLots.first();
        m_LotNumberEdit->SetData(lot);
        CQRowset rs(ZQApp().CompanyDataSource());
        if (rs.Open(QStringLiteral("SELECT ExpireDate, MyDescription FROM ZQLotMaster WHERE ItemCode = ? AND LotNumber = ? "
                                   "ORDER BY RowOrder LIMIT 1"),
                    {m_ItemCode, lot})
            && !rs.IsEOF()) {
            // Column numbers count from 1, so 1 is ExpireDate and 2 is MyDescription. With no
            // matching row the lot number is still offered and these two fields are not filled.
            m_ExpireDateEdit->SetData(XDateToShow(rs.GetFieldValue(1)));
            m_DescriptionEdit->SetData(rs.GetFieldValue(2));
        }
    }
    // A lot number handed in was accepted when it was given.
    m_checkedLot = m_LotNumberEdit->GetData();
    m_checkedDescription = m_DescriptionEdit->GetData();
    return true;
}

bool CLIBDlgLotDescription::CheckLotNumber()
{
    // The check gets the field itself, so its text is read back afterwards for m_checkedLot.
    // Clearing the changed mark keeps the handler from checking again when the field is left
    // without a new edit.
    const bool ok = ZQCheckNewLotNumber(m_LotNumberEdit, m_ItemCode, m_IsLotDuplicate, m_SourceLots);
    m_checkedLot = m_LotNumberEdit->GetData();
    m_LotNumberEdit->SetChanged(false);
    if (!ok)
        m_LotNumberEdit->setFocus();
    return ok;
}

bool CLIBDlgLotDescription::CheckDescription()
{
    const bool ok = ZQCheckLotDescription(m_DescriptionEdit);
    m_checkedDescription = m_DescriptionEdit->GetData();
    m_DescriptionEdit->SetChanged(false);
    return ok;
}

void CLIBDlgLotDescription::OnOK()
{
    // A field changed but not yet left is checked as leaving it would.
    if (m_LotNumberEdit->GetData() != m_checkedLot && !CheckLotNumber())
        return;
    if (m_DescriptionEdit->GetData() != m_checkedDescription && !CheckDescription())
        return;
    // Cleared first so that, with lot tracking off, the dialog still closes with IDOK but hands
    // back four empty texts.
    m_LotNumber.clear();
    m_ExpireDate.clear();
    m_Description.clear();
    m_LotText.clear();
    if (m_IsLotTracking == 1) {
        const QString lot = m_LotNumberEdit->GetData();
        if (m_IsLotNumberRequired == 1 && lot.isEmpty()) {
            AfxMessageBox(ZQRes(QStringLiteral("SET_LOTNO")), MB_ICONWARNING);
            m_LotNumberEdit->setFocus();
            return;
        }
        // Goods that come back into a lot they left are the same goods: they
        // keep its expiry (one lot number, one date).
        if (!lot.trimmed().isEmpty() && m_SourceLots.contains(lot.trimmed(), Qt::CaseInsensitive))
            ZQKeepLotExpiry(m_ExpireDateEdit, m_ItemCode, lot.trimmed());
        // Read only now, because ZQKeepLotExpiry above works on the expiry field and may have
        // replaced the date typed there.
        m_ExpireDate = m_ExpireDateEdit->GetData();
        m_LotNumber = lot;
        m_Description = m_DescriptionEdit->GetData();
        m_LotText = ZQLotInText(m_LotNumber, m_ExpireDate, m_Description, m_RowOrder);
    }
    EndDialog(IDOK);
}

void CLIBDlgLotDescription::keyPressEvent(QKeyEvent* e)
{
    // F11 can confirm with the focus still in an edited field, before its FN_KILLFOCUS; OnOK's
    // comparison with the noted values covers that.
    if (e->key() == Qt::Key_F11) {
        OnOK();
        return;
    }
    CMyBaseDialog::keyPressEvent(e);
}

ZQ_REGISTER_VIEW(CLIBDlgLotDescription);
