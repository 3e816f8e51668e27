#include "ZQGoodsReceiptPosting.h"

#include "CGLTLSProcess.h"
#include "ZQDataAccess.h"

namespace {

constexpr int kReceiptSubKind = 1;

double column(CQRowset& doc, const char* name)
{
    const QString c = QLatin1String(name);
    return doc.FieldIndex(c) > 0 ? doc.GetFieldValueDouble(c) : 0.0;
}

double receiptAmount(CQDataSource&, CQRowset& doc, int condition, QString&)
{
    switch (condition) {
    case 1: return column(doc, "BeforeTaxAmount") + column(doc, "ExceptTaxAmount");
    case 2: return column(doc, "TaxAmount");
    case 3: return column(doc, "NetDebtAmount");
    default: return 0.0;
    }
}

int routine1(CGLTLSProcess& p)
{
    // A run over dates posts the kind it was asked for; named documents post as what they are.
    const bool named = p.m_RangeMode == 0 || !p.m_DocList.isEmpty();
    if (!named && p.m_SubKind != kReceiptSubKind)
        return p.RoutineResult(0);
    return p.RoutineResult(ZQBuildVouchers(p, ZQGoodsReceiptVoucherAdapter()));
}

const bool registered = [] {
    CGLTLSProcess::RegisterRoutine(1, routine1);
    return true;
}();

} // namespace

ZQVoucherAdapter ZQGoodsReceiptVoucherAdapter()
{
    ZQVoucherAdapter a;
    a.table = QStringLiteral("ZQAPInvoice");
    a.source = 2;
    a.kindCondition = QStringLiteral("GRIRBillStatus = 1");
    a.partnerColumn = QStringLiteral("ApCode");
    a.amount = receiptAmount;
    return a;
}

void ZQRegisterGoodsReceiptPosting()
{
    (void)registered;
    if (!CGLTLSProcess::HasRoutine(1))
        CGLTLSProcess::RegisterRoutine(1, routine1);
}
