/*
 * Turns the fields of the formula dialogs into cell texts and reads such texts back into fields. A
 * ledger term is a chain of KEYWORD(argument) parts joined by "~"; reading one goes through
 * ZQLedgerSheetEngine::ReadArgument, so the dialogs split a term just as the calculation does. The
 * functions keep no state. What they write is parsed again here or by the sheet engine, so a
 * keyword or separator has to change on both sides at once.
 */
#include "ZQFormulaBuilder.h"

#include "ZQLedgerSheetEngine.h"

#include <QStringList>

namespace {
// Ties a keyword to the member holding its argument, so that BuildAccountTerm and ReadAccountTerm
// walk the same table and cannot disagree about a qualifier.
struct Part {
    const char* keyword;
    QString ZQAccountTermFields::*field;
};
// The dimension and year qualifiers in the order a term is written.
const Part kParts[] = {{"DEP", &ZQAccountTermFields::departments}, {"PROJ", &ZQAccountTermFields::projects},
                       {"ALLOCATE", &ZQAccountTermFields::allocations}, {"BRANCH", &ZQAccountTermFields::branches},
                       {"JOB", &ZQAccountTermFields::jobs},          {"PART", &ZQAccountTermFields::parts},
                       {"SIDE", &ZQAccountTermFields::sides},        {"YEAR", &ZQAccountTermFields::year}};
} // namespace

QString ZQFormulaBuilder::BuildAccountTerm(const ZQAccountTermFields& f)
{
    // A budget term stands alone: the other fields are ignored, because the budget's own rows
    // supply the accounts and dimensions when the sum is built.
    if (f.budget)
        return QStringLiteral("BUDGET(%1)").arg(f.budgetCode.trimmed());
    QStringList parts;
    if (f.byGroup && !f.groups.trimmed().isEmpty())
        parts << QStringLiteral("ACCGRP(%1)").arg(f.groups.trimmed());
    else if (!f.byGroup && !f.accounts.trimmed().isEmpty())
        parts << QStringLiteral("ACC(%1)").arg(f.accounts.trimmed());
    for (const Part& p : kParts)
        if (const QString v = (f.*p.field).trimmed(); !v.isEmpty())
            parts << QStringLiteral("%1(%2)").arg(QLatin1String(p.keyword), v);
    return parts.join(QLatin1Char('~'));
}

ZQAccountTermFields ZQFormulaBuilder::ReadAccountTerm(const QString& term)
{
    ZQAccountTermFields f;
    auto read = [&term](const char* k) { return ZQLedgerSheetEngine::ReadArgument(term, QLatin1String(k)); };
    f.budgetCode = read("BUDGET");
    // This does not hit "ACCGRP(...)", since ReadArgument looks for the keyword together with its
    // opening bracket.
    f.accounts = read("ACC");
    f.groups = read("ACCGRP");
    for (const Part& p : kParts)
        if (QLatin1String(p.keyword) != QLatin1String("YEAR"))
            f.*p.field = read(p.keyword);
    f.byGroup = !f.groups.isEmpty();
    return f;
}

QString ZQFormulaBuilder::AddPickedAccount(const QString& field, const QString& code)
{
    if (code.isEmpty())
        return field;
    if (field.isEmpty())
        return code;
    // "1000" plus "1999" gives "1000:1999"; adding "3000" to that finds the ":" and gives
    // "1000:1999,3000".
    const bool one = !field.contains(QLatin1Char(',')) && !field.contains(QLatin1Char(':'));
    return field + (one ? QLatin1Char(':') : QLatin1Char(',')) + code;
}

QString ZQFormulaBuilder::PeriodOperand(const ZQPeriodFields& f)
{
    switch (f.choice) {
    case ZQPeriodByNumber:
        return f.fromPeriod == f.toPeriod ? QStringLiteral("PERIOD(NO,%1)").arg(f.fromPeriod)
                                          : QStringLiteral("PERIOD(NO,%1:%2)").arg(f.fromPeriod).arg(f.toPeriod);
    case ZQPeriodByDates:
        return DateOperand(f.fromDate.trimmed(), f.toDate.trimmed());
    case ZQPeriodPlusMinus:
        // The sign has to be part of plusMinus: ReadPeriodOperand tells this choice from a plain
        // period number only by a leading "+" or "-".
        return QStringLiteral("PERIOD(NO,%1)").arg(f.plusMinus.trimmed());
    case ZQPeriodBalanceFirst:
        return QStringLiteral("BALANCEFIRST");
    case ZQPeriodSumPrevious:
        return QStringLiteral("SUMPREV");
    case ZQPeriodBalancePrevious:
        return QStringLiteral("BALABCEPREV");
    default:
        return {};
    }
}

ZQPeriodFields ZQFormulaBuilder::ReadPeriodOperand(const QString& operand)
{
    ZQPeriodFields f;
    if (operand == QLatin1String("BALANCEFIRST"))
        f.choice = ZQPeriodBalanceFirst;
    else if (operand == QLatin1String("SUMPREV"))
        f.choice = ZQPeriodSumPrevious;
    else if (operand == QLatin1String("BALABCEPREV"))
        f.choice = ZQPeriodBalancePrevious;
    // A matched keyword shows as a choice other than ZQPeriodOfSheet; an empty operand keeps that
    // default.
    if (operand.isEmpty() || f.choice != ZQPeriodOfSheet)
        return f;
    // "PERIOD(NO,3:5)" loses its ")", leaves "3:5" after the first comma, and is split at the
    // colon into 3 and 5. Without a colon both ends get the same number.
    QString t = operand;
    t.remove(QLatin1Char(')'));
    const int comma = int(t.indexOf(QLatin1Char(',')));
    const QString rest = comma < 0 ? QString() : t.mid(comma + 1).trimmed();
    const int colon = int(rest.indexOf(QLatin1Char(':')));
    if (t.contains(QLatin1String("NO"))) {
        if (rest.startsWith(QLatin1Char('+')) || rest.startsWith(QLatin1Char('-'))) {
            f.choice = ZQPeriodPlusMinus;
            f.plusMinus = rest;
            return f;
        }
        f.choice = ZQPeriodByNumber;
        f.fromPeriod = (colon < 0 ? rest : rest.left(colon)).toInt();
        f.toPeriod = (colon < 0 ? rest : rest.mid(colon + 1)).toInt();
    } else if (colon >= 0) {
        f.choice = ZQPeriodByDates;
        f.fromDate = rest.left(colon).trimmed();
        f.toDate = rest.mid(colon + 1).trimmed();
    }
    return f;
}

QString ZQFormulaBuilder::DateOperand(const QString& fromDate, const QString& toDate)
{
    return QStringLiteral("PERIOD(DATE,%1:%2)").arg(fromDate, toDate);
}

QString ZQFormulaBuilder::RemoveSetMarker(const QString& formula)
{
    const int at = int(formula.indexOf(QLatin1String("SETFS(")));
    if (at < 0)
        return formula;
    QString head = formula.left(at).trimmed();
    while (head.endsWith(QLatin1Char('~')))
        head.chop(1);
    // The marker runs to the next "~" (or the end).
    QString rest = formula.mid(at) + QLatin1Char('~');
    // In "ACC(10)~SETFS(2)~DEP(01)" the head is "ACC(10)" and this leaves "DEP(01)~". The "~"
    // added above guarantees a match even when the marker comes last, and is chopped off again
    // below.
    rest = rest.mid(rest.indexOf(QLatin1Char('~')) + 1);
    if (!rest.isEmpty())
        rest.chop(1);
    rest = rest.trimmed();
    if (head.isEmpty() || rest.isEmpty())
        return head + rest;
    return head + QLatin1Char('~') + rest;
}

QString ZQFormulaBuilder::ApplySavedSum(const QString& formula, int slot, bool reading)
{
    if (slot <= 0)
        return RemoveSetMarker(formula);
    if (reading)
        return QStringLiteral("=GETFS(%1)").arg(slot);
    // Any earlier marker goes first, so choosing another slot replaces the number instead of
    // adding a second marker.
    return RemoveSetMarker(formula) + QStringLiteral("~SETFS(%1)").arg(slot);
}
