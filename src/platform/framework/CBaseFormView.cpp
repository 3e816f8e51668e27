#include "CBaseFormView.h"

#include "CZQSWinApp.h"
#include "ZQUi.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QMdiSubWindow>

CBaseFormView::CBaseFormView(int templateId, QWidget* parent) : QWidget(parent), m_templateId(templateId)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
}

CBaseFormView::~CBaseFormView() = default;

void CBaseFormView::InitialUpdate()
{
    if (m_initialUpdated)
        return;
    m_initialUpdated = true;
    OnInitialUpdate();
}

void CBaseFormView::showEvent(QShowEvent* e)
{
    InitialUpdate();
    QWidget::showEvent(e);
}

void CBaseFormView::SetFormTitle(const QString& caption) { setWindowTitle(ZQCaption(caption)); }

int CBaseFormView::StartTransaction(int isolation)
{
    if (m_trans.IsActive())
        m_trans.Abort();
    m_trans.SetDataSource(&DataSource());
    return m_trans.StartTransaction(isolation);
}

long CBaseFormView::Transaction_Execute(const QString& sql)
{
    if (!m_trans.IsActive())
        return DataSource().Execute(sql);
    return m_trans.Execute(sql);
}

long CBaseFormView::Transaction_Execute(const QString& sql, const QVariantList& params)
{
    if (!m_trans.IsActive())
        return DataSource().Execute(sql, params);
    return m_trans.Execute(sql, params);
}

int CBaseFormView::Commit() { return m_trans.IsActive() ? m_trans.Commit() : 0; }

void CBaseFormView::Abort()
{
    if (m_trans.IsActive())
        m_trans.Abort();
}

bool CBaseFormView::HasRight(const QString& right) const
{
    return m_command != 0 && ZQApp().IsMenuEnable(m_command, right) != 0;
}

bool CBaseFormView::RequireRights(bool inserts, bool edits, bool deletes) const
{
    if ((inserts && !HasRight(QStringLiteral("IsInsert"))) || (edits && !HasRight(QStringLiteral("IsEdit")))
        || (deletes && !HasRight(QStringLiteral("IsDelete")))) {
        ShowNoRight();
        return false;
    }
    return true;
}

void CBaseFormView::ShowNoRight() const
{
    ZQUi().MessageBox(const_cast<CBaseFormView*>(this), ZQApp().GetMyRes(QStringLiteral("NOT_HAVE_RIGHT")),
                      ZQUiCaption(), MB_OK | MB_ICONSTOP);
}

void CBaseFormView::CloseForm()
{
    // The child window holds the view directly or through the scroll area of a
    // view larger than the work area: the window closes, not the view alone.
    for (QWidget* up = parentWidget(); up; up = up->parentWidget())
        if (auto* frame = qobject_cast<QMdiSubWindow*>(up)) {
            frame->close();
            return;
        }
    close();
}

QString CBaseFormView::UnsavedChangesQuestion() const { return ZQApp().GetMyRes(QStringLiteral("SAVE_CHANGES_QUESTION")); }

bool CBaseFormView::ConfirmDropChanges()
{
    if (!HasUnsavedChanges())
        return true;
    const int answer = ZQUi().MessageBox(this, UnsavedChangesQuestion(), ZQUiCaption(), MB_YESNOCANCEL | MB_ICONQUESTION);
    return answer == IDNO || (answer == IDYES && SaveUnsavedChanges());
}

void CBaseFormView::closeEvent(QCloseEvent* e)
{
    if (!ConfirmDropChanges()) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

void CBaseFormView::WatchUserEdits(QWidget* root)
{
    if (!root)
        return;
    const auto edited = [this] { m_edited = true; };
    for (QLineEdit* e : root->findChildren<QLineEdit*>())
        connect(e, &QLineEdit::textEdited, this, edited);
    for (QComboBox* c : root->findChildren<QComboBox*>())
        connect(c, QOverload<int>::of(&QComboBox::activated), this, edited);
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>())
        if (b->isCheckable())
            connect(b, &QAbstractButton::clicked, this, edited);
    for (QPlainTextEdit* t : root->findChildren<QPlainTextEdit*>())
        connect(t, &QPlainTextEdit::textChanged, this, edited);
    for (QTextEdit* t : root->findChildren<QTextEdit*>())
        if (!t->isReadOnly())
            connect(t, &QTextEdit::textChanged, this, edited);
    for (QAbstractItemView* v : root->findChildren<QAbstractItemView*>())
        if (v->model())
            connect(v->model(), &QAbstractItemModel::dataChanged, this, edited);
}
