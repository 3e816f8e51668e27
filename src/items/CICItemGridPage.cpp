#include "CICItemGridPage.h"

#include "CBInputListWnd.h"
#include "ZQDataAccess.h"
#include "ZQMasterGrid.h"
#include "ZQPartnerFormView.h"

#include <QGridLayout>

bool ZQItemExportMark() { return ZQDataTransferOn(); }

CICItemGridPage::CICItemGridPage(int dialogId, QWidget* parent, int gridId) : CZQMasterPage(dialogId, {}, parent)
{
    m_grid = RegisterControlT(gridId, new CBInputListWnd(this, gridId));
    m_grid->SetDataSource(&DataSource());
    m_grid->SetLineColor(16772332);
    m_grid->InsertShadowColumn(0, QStringLiteral("RowOrder"));
    CZQMasterPage::Grid()->addWidget(m_grid, 0, 0);
}

void CICItemGridPage::ClearPage() { m_grid->DeleteContents(); }

bool CICItemGridPage::SaveRowOrderLines(const QString& table, const QString& code, const QString& oldCode, bool isNew,
                                        const std::function<bool(int r)>& keyEmpty,
                                        const std::function<void(int r)>& addFields)
{
    CQDataSource& ds = DataSource();
    const QString key = isNew || oldCode.isEmpty() ? QString() : oldCode;
    if (!key.isEmpty()) {
        // Stored lines no longer on the grid go first, before new lines get
        // row numbers of their own.
        QStringList kept;
        for (int r = 0; r < m_grid->GetRecordCount(); ++r)
            if (const qint64 ro = ZQGridRowOrder(m_grid, r); ro != 0 && !keyEmpty(r))
                kept << QString::number(ro);
        QString sql = QStringLiteral("DELETE FROM %1 WHERE ItemCode = ?").arg(table);
        if (!kept.isEmpty())
            sql += QStringLiteral(" AND RowOrder NOT IN (%1)").arg(kept.join(QLatin1Char(',')));
        if (ds.Execute(sql, {key}) < 0)
            return false;
    }
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        const qint64 rowOrder = key.isEmpty() ? 0 : ZQGridRowOrder(m_grid, r);
        if (keyEmpty(r))
            continue; // a stored one went above; a new one is not written
        ClearFieldDataTemp();
        AddFieldForSave(QStringLiteral("ItemCode"), code);
        addFields(r);
        if (ZQItemExportMark())
            AddFieldForSave(QStringLiteral("isexport"), 0);
        const long w = rowOrder == 0 ? InsertDB(table)
                                     : UpdateDB(table, QStringLiteral("ItemCode = ? AND RowOrder = ?"), {key, rowOrder});
        if (w < 0 || (rowOrder == 0 && w != 1))
            return false;
    }
    return true;
}

bool CICItemGridPage::SaveReplaceAll(const QString& table, const QString& code, const QString& oldCode,
                                     const std::function<bool(int r)>& keyEmpty,
                                     const std::function<void(int r)>& addFields)
{
    CQDataSource& ds = DataSource();
    if (!oldCode.isEmpty() && ds.Execute(QStringLiteral("DELETE FROM %1 WHERE ItemCode = ?").arg(table), {oldCode}) < 0)
        return false;
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        if (keyEmpty(r))
            continue;
        ClearFieldDataTemp();
        AddFieldForSave(QStringLiteral("ItemCode"), code);
        addFields(r);
        if (ZQItemExportMark())
            AddFieldForSave(QStringLiteral("isexport"), 0);
        if (InsertDB(table) != 1)
            return false;
    }
    return true;
}
