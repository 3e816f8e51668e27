/*
 * Builds a text-only dialog in its constructor: a heading, three steps and a close button, with no
 * data read or returned.
 */
#include "CBILLDlgEntryAdvice.h"

#include "ZQTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CBILLDlgEntryAdvice::CBILLDlgEntryAdvice(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes(QStringLiteral("ENTRY_ADVICE")));
    auto* top = new QVBoxLayout(this);
    // The order of this array is the order on screen, and each pair ties a control id to its text
    // key.
    const std::pair<int, const char*> texts[] = {{IDC_HEADING, "ENTRY_ADVICE_HEADING"},
                                                 {IDC_STEP1, "ENTRY_ADVICE_STEP1"},
                                                 {IDC_STEP2, "ENTRY_ADVICE_STEP2"},
                                                 {IDC_STEP3, "ENTRY_ADVICE_STEP3"}};
    for (const auto& [id, key] : texts) {
        auto* l = RegisterControlT(id, new QLabel(ZQRes(QString::fromLatin1(key)), this));
        l->setWordWrap(true);
        top->addWidget(l);
        // The dashed line belongs directly under the heading, so it is added inside the loop,
        // before the first step; it is not registered as a control.
        if (id == IDC_HEADING)
            top->addWidget(new QLabel(QString(60, QLatin1Char('-')), this));
    }
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* close = RegisterControlT(IDC_CLOSE, new QPushButton(ZQRes(QStringLiteral("ESC_CLOSE")), this));
    row->addWidget(close);
    top->addLayout(row);
    // Closing goes through OnCancel, so the dialog never reports OK from this button.
    connect(close, &QPushButton::clicked, this, [this] { OnCancel(); });
}
