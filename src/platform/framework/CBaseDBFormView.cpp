#include "CBaseDBFormView.h"

#include "CZQSWinApp.h"
#include "ZQDialect.h"
#include "ZQSql.h"
#include "ZQUi.h"

static ZQFindListHandler& findHandler()
{
    static ZQFindListHandler h;
    return h;
}

void CBaseDBFormView::SetFindListHandler(ZQFindListHandler handler) { findHandler() = std::move(handler); }

CBaseDBFormView::CBaseDBFormView(int templateId, QWidget* parent) : CBaseFormView(templateId, parent) {}

QString CBaseDBFormView::MainTable() const
{
    if (!m_mainTable.isEmpty())
        return m_mainTable;
    return ZQIsIdentifier(m_config.mainTable) ? m_config.mainTable : QString();
}

int CBaseDBFormView::LoadTransactionConfig(const QString& key)
{
    m_config = ZQTransConfig();
    m_config.transKey = key;
    CQDataSource& ds = DataSource();
    if (key.isEmpty() || !ds.IsConnect())
        return 0;
    TRACEERR_OFF;
    const ZQDialect& d = ds.Dialect();
    if (d.TableExists(ds, QStringLiteral("ZQSysTRFormat"))) {
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT * FROM ZQSysTRFormat WHERE TransKey = ?"), {key}) && !rs.IsEOF()) {
            m_config.found = true;
            auto text = [&rs](const char* c) { return rs.GetFieldValue(QString::fromLatin1(c)).trimmed(); };
            auto num = [&rs](const char* c, int fallback) {
                const QString n = QString::fromLatin1(c);
                return rs.FieldIndex(n) > 0 && !rs.IsNull(n) ? rs.GetFieldValueInt(n) : fallback;
            };
            m_config.mainTable = text("MainTable");
            m_config.joinTable = text("JoinTable");
            m_config.filterBy = text("FilterBy");
            m_config.sortBy = text("SortBy");
            m_config.transTitle = text("TransTitle");
            m_config.docFormat = text("DocFormat");
            m_config.taxFormat = text("TaxFormat");
            m_config.slipFomName = text("SlipFomName");
            m_config.wTaxFomName = text("WTaxFomName");
            m_config.printLimit = num("PrintLimit", 1);
            m_config.printFrmInText = num("PrintFrmInText", 0);
            m_config.searchStyle = num("SearchStyle", -1);
            m_config.isSearchFirst = num("IsSearchFirst", 0);
            m_config.displayStyle = num("DisplayStyle", -1);
        }
    }
    if (d.TableExists(ds, QStringLiteral("ZQSysTRDocG"))) {
        CQRowset rs(ds);
        // In the order the administrator listed them; the tax-invoice groups apart.
        if (rs.Open(QStringLiteral("SELECT GoupCode, GoupDesc, IsTaxGoup FROM ZQSysTRDocG WHERE TransKey = ? "
                                   "ORDER BY COALESCE(LineNumber, 0), GoupCode"),
                    {key})) {
            for (bool row = !rs.IsEOF(); row; row = rs.FetchRow())
                (rs.GetFieldValueInt(3) == 1 ? m_config.taxGroups : m_config.docGroups)
                    .push_back({rs.GetFieldValue(1).trimmed(), rs.GetFieldValue(2).trimmed()});
        }
    }
    // The forms in the order the administrator listed them, the first offered first.
    if (d.TableExists(ds, QStringLiteral("ZQSysTRFom"))) {
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT FormFileName FROM ZQSysTRFom WHERE TransKey = ?"), {key})) {
            for (bool row = !rs.IsEOF(); row; row = rs.FetchRow())
                m_config.formFiles << rs.GetFieldValue(1).trimmed();
        }
    }
    TRACEERR_ON;
    return m_config.found ? 1 : 0;
}

int CBaseDBFormView::OnRecFind2(CQRowset& rs, const QString& extraFilter)
{
    QString filter = m_baseFilter.trimmed();
    if (!extraFilter.trimmed().isEmpty())
        filter = filter.isEmpty() ? extraFilter.trimmed() : QStringLiteral("(%1) AND (%2)").arg(filter, extraFilter.trimmed());
    if (!findHandler())
        return 0;
    rs.SetDataSource(&DataSource());
    return findHandler()(*this, rs, m_configKey, filter);
}
