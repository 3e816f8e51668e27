#include "CBaseFormView.h"

#include "CZQSWinApp.h"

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

bool CMyBaseFormView::HasRight(const QString& right) const
{
    return m_command == 0 || ZQApp().IsMenuEnable(m_command, right) != 0;
}
