#include "ZQGoodsReceiptPosting.h"

#include "CGLTLSProcess.h"
#include "ZQDataAccess.h"
#include "ZQPurchaseInvoicePosting.h"
#include "ZQStandardGoodsPosting.h"

namespace {

constexpr int kReceiptSubKind = 1;

double column(CQRowset& doc, const char* name)
{
    const QString c = QLatin1String(name);
    return doc.FieldIndex(c) > 0 ? doc.GetFieldValueDouble(c) : 0.0;
}

double receiptAmount(CQDataSource& db, CQRowset& doc, int condition, QString&)
{
    const double goods = column(doc, "BeforeTaxAmount") + column(doc, "ExceptTaxAmount");
    if (condition >= 14 && condition <= 17)
        return ZQStandardGoodsAmount(db, doc, QStringLiteral("ZQAPInvoiceSub"), goods, condition - 14, false, false, true);
    switch (condition) {
    case 1: return goods;
    case 2: return column(doc, "TaxAmount");
    case 3: return column(doc, "NetDebtAmount");
    default: return 0.0;
    }
}

int routine1(CGLTLSProcess& p)
{
    // A run over dates posts the kind it was asked for: receipts, goods purchases or debt set-ups.
    const bool named = p.m_RangeMode == 0 || !p.m_DocList.isEmpty();
    if (!named)
        return p.RoutineResult(ZQBuildVouchers(p, p.m_SubKind == kReceiptSubKind ? ZQGoodsReceiptVoucherAdapter()
                                                                                 : ZQPurchaseVoucherAdapter(1, p.m_SubKind == 2 ? 2 : 0)));
    // Named documents post as what they are. What each run wrote out of
    // balance, or left out for a number taken, is kept for the save that
    // refuses it: the next run starts its own lists afresh.
    int built = 0;
    QStringList posted, problems, unbalanced, taken;
    for (const ZQVoucherAdapter& a : {ZQGoodsReceiptVoucherAdapter(), ZQPurchaseVoucherAdapter(1, -1)}) {
        const int rc = ZQBuildVouchers(p, a);
        if (rc < 0)
            return p.RoutineResult(rc);
        built = qMax(built, rc);
        posted << p.m_PostedDocs;
        problems << p.m_Problems;
        unbalanced << p.m_Unbalanced;
        taken << p.m_NumberTaken;
    }
    p.m_PostedDocs = posted;
    p.m_Problems = problems;
    p.m_Unbalanced = unbalanced;
    p.m_NumberTaken = taken;
    return p.RoutineResult(built);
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
    // The goods at what the stock engine gave them, and the services beside
    // them, are in home money.
    a.homeCondition = [](int condition) { return condition >= 14 && condition <= 17; };
    // Only what converting its lines to home money leaves is rounding.
    a.roundsRateOnly = true;
    return a;
}

void ZQRegisterGoodsReceiptPosting()
{
    (void)registered;
    if (!CGLTLSProcess::HasRoutine(1))
        CGLTLSProcess::RegisterRoutine(1, routine1);
}
