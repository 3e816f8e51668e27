#pragma once
// The base of the forms that edit rows of a main table: the main table and its key,
// the transaction configuration, the user's rights on the form's command and the
// find list.

#include <functional>

#include "CBaseFormView.h"
#include "zq_framework_export.h"

// A document group of a configuration key (ZQSysTRDocG).
struct ZQ_FRAMEWORK_EXPORT ZQDocGroup {
    QString code, desc;
};

// The transaction configuration of a key (ZQSysTRFormat and its side tables).
struct ZQ_FRAMEWORK_EXPORT ZQTransConfig {
    QString transKey;
    QString mainTable, joinTable, filterBy, sortBy, transTitle;
    QString docFormat, taxFormat, slipFomName, wTaxFomName;
    int printLimit = 1, printFrmInText = 0, searchStyle = -1, isSearchFirst = 0, displayStyle = -1;
    // The groups of the document numbers (IsTaxGoup 0 or none), and those of
    // the tax-invoice numbers (IsTaxGoup 1), numbered with TaxFormat.
    QList<ZQDocGroup> docGroups, taxGroups;
    // The codes of the groups, as the number fields take them.
    static QStringList Codes(const QList<ZQDocGroup>& groups)
    {
        QStringList out;
        for (const ZQDocGroup& g : groups)
            out << g.code;
        return out;
    }
    QStringList formFiles;
    bool found = false;
};

class CBaseDBFormView;
// The find list: shows the rows of a configuration key (with an extra filter) and
// leaves the rowset on the chosen row; non-zero when one was chosen. The lookup
// lists of the controls install it; a test may install its own.
using ZQFindListHandler =
    std::function<int(CBaseDBFormView& form, CQRowset& rs, const QString& configKey, const QString& filter)>;

class ZQ_FRAMEWORK_EXPORT CBaseDBFormView : public CBaseFormView {
    Q_OBJECT
public:
    explicit CBaseDBFormView(int templateId = 0, QWidget* parent = nullptr);

    // --- what the form edits ---
    void SetConfigKey(const QString& key) { m_configKey = key; }
    QString ConfigKey() const { return m_configKey; }
    void SetMainTable(const QString& table) { m_mainTable = table; }
    QString MainTable() const;                    // the form's, else the configuration's
    void SetKeyField(const QString& field) { m_keyField = field; }
    QString KeyField() const { return m_keyField; }
    void SetLineTable(const QString& table) { m_lineTable = table; }
    QString LineTable() const { return m_lineTable; }
    // A condition every navigation and find adds (e.g. "ZQAPInvoice.GRIRBillStatus = 2").
    void SetBaseFilter(const QString& filter) { m_baseFilter = filter; }
    QString BaseFilter() const { return m_baseFilter; }
    void SetHelpKey(const QString& key) { m_helpKey = key; }
    QString HelpKey() const { return m_helpKey; }

    const ZQTransConfig& TransConfig() const { return m_config; }
    // Reads ZQSysTRFormat, ZQSysTRDocG and ZQSysTRFom of the key; 1 when the key has a row.
    virtual int LoadTransactionConfig(const QString& key);

    // --- rights on the form's command (IsEdit, IsInsert, IsDelete) ---
    bool CanInsert() const { return HasRight(QStringLiteral("IsInsert")); }
    bool CanEdit() const { return HasRight(QStringLiteral("IsEdit")); }
    bool CanDelete() const { return HasRight(QStringLiteral("IsDelete")); }

    // --- find list ---
    // Non-zero when the user chose a row (the rowset then on it).
    virtual int OnRecFind2(CQRowset& rs, const QString& extraFilter = QString());
    static void SetFindListHandler(ZQFindListHandler handler);

private:
    QString m_configKey, m_mainTable, m_keyField = QStringLiteral("DocNo"), m_lineTable, m_baseFilter, m_helpKey;
    ZQTransConfig m_config;
};
