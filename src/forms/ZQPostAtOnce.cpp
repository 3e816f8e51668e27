/*
 * Costs a document's items inside the open unit of work, and turns the outcome of a voucher
 * routine into the text the user is shown. The costing reports failure through its result and
 * whether it did anything through costed, so a caller has to read both.
 */
#include "ZQPostAtOnce.h"

#include "CGLTLSProcess.h"
#include "ZQDataAccess.h"
#include "ZQStockEngine.h"
#include "ZQStockService.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QSet>
#include <QStringList>

void ZQTellVoucherLeftOut(QWidget* parent, const QStringList& problems)
{
    QString text = ZQRes(QStringLiteral("POST_GL_NOT_COMPLETE"));
    const QString why = problems.join(QLatin1Char('\n')).trimmed();
    if (!why.isEmpty())
        text += QStringLiteral("\n") + why;
    ZQUi().MessageBox(parent, text, ZQUiCaption(), MB_OK | MB_ICONSTOP);
}

bool ZQCostInUnit(CQDataSource& ds, const QStringList& items, bool& costed)
{
    costed = false;
    // Leaving the costing to others is a success: the result is true and costed stays false.
    if (!ZQStockInProcess() || ZQProcessServiceRunning(ds))
        return true;
    QStringList take;
    QSet<QString> seen;
    // Blanks, "." and repeats are dropped in the order given: A, ".", B, A leaves A, B.
    for (const QString& i : items)
        if (!i.isEmpty() && i != QLatin1String(".") && !seen.contains(i)) {
            seen.insert(i);
            take << i;
        }
    if (take.isEmpty())
        return true;
    if (ZQConsumeStockQueue(ds, take) < 0 || ds.UnitFailed())
        return false;
    ZQStockCostedInUnit(ds, take);
    costed = true;
    return true;
}

QString ZQVoucherRefusal(const CGLTLSProcess& p, bool* numberTaken)
{
    const bool taken = !p.m_NumberTaken.isEmpty();
    if (numberTaken)
        *numberTaken = taken;
    // A taken number outranks a missing balance when both are set.
    if (!taken && p.m_Unbalanced.isEmpty())
        return QString();
    QString text = ZQRes(taken ? QStringLiteral("VOUCHER_NUMBER_TAKEN") : QStringLiteral("VOUCHER_NOT_BALANCED"));
    if (!p.m_Problems.isEmpty())
        text += QStringLiteral("\n") + p.m_Problems.join(QLatin1Char('\n'));
    return text;
}
