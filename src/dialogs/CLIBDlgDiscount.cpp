/*
 * Turns a typed discount text into a discount and a net amount and hands all three back on IDOK.
 * RecalcDiscount is the one place that works the figures out: it runs when the dialog opens, when
 * the text field loses the focus and again on accepting. The button, F11 and OnOK all end in
 * AcceptDiscount. The other three fields are read-only, so the text is the user's sole input.
 */
#include "CLIBDlgDiscount.h"

#include "CBMergeEdit.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQItemDialogHelpers.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

CLIBDlgDiscount::CLIBDlgDiscount(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    SetCaptionText(ZQRes("DISCOUNT_PER"));
    auto* top = new QVBoxLayout(this);
    auto* box = RegisterControlT(1271, new QGroupBox(this));
    auto* form = new QFormLayout(box);
    top->addWidget(box);
    m_AmountEdit = RegisterControlT(1139, new CBMergeEdit(box, 1139));
    m_DiscountTextEdit = RegisterControlT(1289, new CBMergeEdit(box, 1289));
    m_DiscountAmountEdit = RegisterControlT(1288, new CBMergeEdit(box, 1288));
    m_NetAmountEdit = RegisterControlT(1290, new CBMergeEdit(box, 1290));
    form->addRow(ZQRes(QStringLiteral("AMOUNT")), m_AmountEdit);
    form->addRow(ZQRes(QStringLiteral("DISCOUNT_PER")), m_DiscountTextEdit);
    form->addRow(ZQRes(QStringLiteral("DISCOUNT_AT")), m_DiscountAmountEdit);
    form->addRow(ZQRes(QStringLiteral("DISCOUNT_BEFORE")), m_NetAmountEdit);
    for (CBMergeEdit* e : {m_AmountEdit, m_DiscountAmountEdit, m_NetAmountEdit})
        e->SetReadOnly(true);
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    connect(ZQAddButton(this, this, buttons, 1008, QStringLiteral("F11_OK")), &QPushButton::clicked, this,
            [this] { AcceptDiscount(); });
    connect(ZQAddButton(this, this, buttons, 2, QStringLiteral("ESC_CANCEL")), &QPushButton::clicked, this,
            [this] { OnCancel(); });
    // The figures follow the text when the field is left, not at each key, so half-typed pieces
    // such as "1" on the way to "10%" are not worked out.
    m_DiscountTextEdit->SetNotifyHandler([this](CBMergeEdit*, int code) {
        if (code == FN_KILLFOCUS)
            RecalcDiscount();
        return false;
    });
}

double CLIBDlgDiscount::DiscountOf(double amount, const QString& word)
{
    // With amount 1000 and "10%,50" the pieces give 100 and 50, so the result is 150 and the net
    // amount 850.
    return XDiscount(amount, word, ZQApp().AmountPoint);
}

bool CLIBDlgDiscount::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    const int ad = ZQApp().AmountPoint;
    for (CBMergeEdit* e : {m_AmountEdit, m_DiscountAmountEdit, m_NetAmountEdit})
        e->InitialNumber(0, ad, 1);
    m_AmountEdit->SetData(m_Amount);
    m_DiscountTextEdit->SetData(m_DiscountWord);
    m_DiscountAmountEdit->SetData(m_DiscountAmount);
    m_NetAmountEdit->SetData(m_NetAmount);
    // Replaces the discount and net amount just shown by ones derived from m_Amount and the text,
    // so figures handed in by the caller never disagree with the text on screen.
    RecalcDiscount();
    return true;
}

void CLIBDlgDiscount::RecalcDiscount()
{
    const QString word = m_DiscountTextEdit->GetData();
    const double discount = DiscountOf(m_Amount, word);
    m_DiscountAmountEdit->SetData(discount);
    m_NetAmountEdit->SetData(m_Amount - discount);
    // A part of the word that holds more than a number and its "%" (as
    // "5%+3%") counts by the number it begins with: the clerk is told what
    // it reads as and how the parts are written.
    static const QRegularExpression plain(QStringLiteral("^\\s*[-+]?[0-9]*\\.?[0-9]*\\s*%?\\s*$"));
    // An empty text splits into one empty piece, which the pattern accepts because its parts are
    // all optional, so no message appears.
    for (const QString& piece : word.split(QLatin1Char(','))) {
        if (plain.match(piece).hasMatch())
            continue;
        const bool percent = piece.contains(QLatin1Char('%'));
        // Shows the number the piece really counted for: a percentage is tried on 100, where
        // "5%+3%" gives 5 and reads "5%"; a plain amount is tried on 0, as it does not depend on
        // the base.
        const double value = percent ? XDiscount(100.0, piece) : XDiscount(0.0, piece);
        ZQApp().SetStatusBarText(ZQRes(QStringLiteral("DISCOUNT_PIECE_READ_AS"))
                                     .arg(piece.trimmed(), QString::number(value, 'g', 12) + (percent ? QStringLiteral("%") : QString())));
        // One message is enough: a later odd piece would overwrite the status bar text of the
        // first.
        break;
    }
}

void CLIBDlgDiscount::AcceptDiscount()
{
    // The text may have been changed without leaving the field.
    RecalcDiscount();
    m_DiscountWord = m_DiscountTextEdit->GetData();
    // Read from the fields that RecalcDiscount has just filled, so the caller gets the figures
    // belonging to m_DiscountWord.
    m_DiscountAmount = m_DiscountAmountEdit->GetDouble();
    m_NetAmount = m_NetAmountEdit->GetDouble();
    EndDialog(IDOK);
}

void CLIBDlgDiscount::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F11) {
        AcceptDiscount();
        return;
    }
    CMyBaseDialog::keyPressEvent(e);
}

ZQ_REGISTER_VIEW(CLIBDlgDiscount);
