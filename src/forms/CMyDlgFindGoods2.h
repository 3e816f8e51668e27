#pragma once
// Find Goods over the item list of a transaction key: the columns come from
// its ZQSysTRFind rows, the statement from its ZQSysTRFormat row. A text
// filter refreshes the list when left after typing (with Auto on).

#include "CMyDlgFindGoods.h"
#include "zq_forms_export.h"

class ZQ_FORMS_EXPORT CMyDlgFindGoods2 : public CMyDlgFindGoods {
    Q_OBJECT
public:
    enum { IDD = 32063 };
    explicit CMyDlgFindGoods2(QWidget* parent = nullptr);

    bool LoadTransFindConfig(CQRowset& rs, const QString& transKey);

    QString ConfigFilter;

protected:
    QString WhereStart(QVariantList& params) override;
    QString ComposeStatement(const QString& where) const override;
    void OnFilterKillFocus(int id, bool changed) override;
};
