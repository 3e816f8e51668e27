#pragma once
// The invoice item lines a receipt pays (ZQRecBillItemSub), as the rows of a
// printed table: for each line and each variable of the table, its text.

#include "ZQSideCommon.h"

#include <QStringList>

#include "zq_forms_export.h"

class ZQ_FORMS_EXPORT ZQSideReceiptItems {
public:
    explicit ZQSideReceiptItems(const ZQSideContext& ctx) : m_ctx(&ctx) {}

    // recType: the receipt kind of the lines. Variables of the printed table:
    // a line column, "ZQITEM.column" or "ZQITEM.column*CodeTable", "#name" (the
    // form's own variables, through ownerVariable), or one of the computed
    // names (ITEMNAME, LOTNUMBER, TAXAMOUNT, VATITEM, BEFOREVAT, AMOUNTVAT, ...).
    ZQPrintRows FillPrintBillItemLines(const QStringList& variables, int recType, const QString& docNo,
                                       const std::function<QString(const QString&)>& ownerVariable = {}) const;

private:
    const ZQSideContext* m_ctx;
};
