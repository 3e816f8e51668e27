#include "CGLDlgExtraDescription.h"

#include "ZQTexts.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

CGLDlgExtraDescription::CGLDlgExtraDescription(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    auto* lay = new QGridLayout(this);
    m_edit = RegisterControlT(IDC_TEXT, new QPlainTextEdit(this));
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lay->addWidget(m_edit, 0, 0, 1, 2);
    auto* save = RegisterControlT(IDC_SAVE, new QPushButton(QStringLiteral("SAVE_F11$บันทึก (F11)"), this));
    auto* cancel = RegisterControlT(IDC_CANCEL, new QPushButton(QStringLiteral("CLOSE_ESC$ปิด (Esc)"), this));
    lay->addWidget(save, 1, 0);
    lay->addWidget(cancel, 1, 1);
    connect(save, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    // F11 saves wherever the focus is in the dialog, before the edit sees the key.
    m_edit->installEventFilter(this);
    resize(480, 260);
}

bool CGLDlgExtraDescription::OnInitDialog()
{
    setWindowTitle(ZQRes(QStringLiteral("SETEXDES")));
    m_edit->setPlainText(m_strText);
    return true;
}

void CGLDlgExtraDescription::OnSave()
{
    m_strText = m_edit->toPlainText();
    EndDialog(IDOK_CODE);
}

bool CGLDlgExtraDescription::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_F11) {
            OnSave();
            return true;
        }
        // Enter is a new line here, not a move to the next field.
        if (watched == m_edit && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            m_edit->insertPlainText(QStringLiteral("\n"));
            return true;
        }
    }
    return CMyBaseDialog::eventFilter(watched, event);
}

void CGLDlgExtraDescription::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F11) {
        OnSave();
        return;
    }
    CMyBaseDialog::keyPressEvent(event);
}
