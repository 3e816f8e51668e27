/*
 * Asks for one date and hands it back as text. OnInitDialog prepares the field, and OnOK copies
 * its content into m_date before the base class closes the dialog, so WorkDate() is ready for the
 * caller afterwards. Cancelling leaves m_date untouched.
 */
#include "CMyDlgSetWorkDate.h"

#include "CBMergeEdit.h"
#include "CZQSMainFrame.h"
#include "ZQTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ZQ_REGISTER_VIEW(CMyDlgSetWorkDate);

CMyDlgSetWorkDate::CMyDlgSetWorkDate(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    SetCaptionText(QStringLiteral("SET_DATE_WORK"));
    auto* top = new QVBoxLayout(this);
    auto* note = new QLabel(ZQRes(QStringLiteral("DEF_SAVE_OTHER")), this);
    note->setWordWrap(true);
    top->addWidget(note);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(ZQRes(QStringLiteral("DEF_DATE_WORK")), this));
    m_edit = RegisterControlT(IDC_DATE, new CBMergeEdit(this, IDC_DATE));
    // Enter in the date confirms it.
    m_edit->setProperty("zqEnterPressesDefault", true);
    row->addWidget(m_edit, 1);
    top->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = RegisterControlT(IDC_OK, new QPushButton(ZQRes(QStringLiteral("OK")), this));
    auto* cancel = RegisterControlT(IDC_CANCEL, new QPushButton(ZQRes(QStringLiteral("CANCEL")), this));
    // Enter in the date field goes to the default button, so this has to remain OK and not Cancel.
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    top->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

bool CMyDlgSetWorkDate::OnInitDialog()
{
    m_edit->InitialDate(0, 8); // starts on today
    // Focus goes to the date so that the user can type at once or accept today with Enter.
    m_edit->setFocus();
    return true;
}

void CMyDlgSetWorkDate::OnOK()
{
    // The text is kept as typed apart from outer blanks; it isn't converted to a date here, so the
    // reader must parse it.
    m_date = m_edit->GetData().trimmed();
    CMyBaseDialog::OnOK();
}
