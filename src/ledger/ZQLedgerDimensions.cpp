/*
 * Reads which of the seven ledger dimensions are switched on and which codes an account takes, and
 * from these rules decides whether a code may be used and which codes a pick list offers. The
 * position of a dimension in ZQLedgerDimensions is the shared index: the switches, the account
 * rules and the dim arguments all follow it. Account rules are read once by ZQReadAccountRules and
 * then passed to the filter and the check. Two helpers fill the book combo and pick a profit
 * account.
 */
#include "ZQLedgerDimensions.h"

#include "CQAccountList.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQSql.h"

#include <QComboBox>

const std::array<ZQLedgerDimension, 7>& ZQLedgerDimensions()
{
    // Reordering these rows changes the meaning of every stored index, including those in
    // ZQLedgerPageDimensionOrder. The last number is the SeparateType in ZQAccSeparate, which
    // differs from the position: JobCode stands at 3 but has type 6.
    static const std::array<ZQLedgerDimension, 7> dims{{
        {"DepartCode", "DepartSeparate", "ZQDepartment", "DEPART", "Depart Name", 0},
        {"ProjectCode", "ProjectSeparate", "ZQProject", "PROJECT", "Projet Name", 1},
        {"AllocateCode", "AllocateSeparate", "ZQAllocate", "ALLOCATE", "Allocate Name", 2},
        {"JobCode", "JobSeparate", "ZQJob", "JOB", "Job Name", 6},
        {"BranchCode", "BranchSeparate", "ZQBranch", "BRANCH", "Branch Name", 5},
        {"PartCode", "PartSeparate", "ZQPart", "PART", "Part Name", 4},
        {"SideCode", "SideSeparate", "ZQSide", "SIDE", "Side Name", 3},
    }};
    return dims;
}

const std::array<int, 7>& ZQLedgerPageDimensionOrder()
{
    // Positions in ZQLedgerDimensions, not separate types: the leading 2 is AllocateCode, the 4
    // after it BranchCode.
    static const std::array<int, 7> order{{2, 4, 0, 3, 5, 1, 6}};
    return order;
}

ZQLedgerSwitches ZQReadLedgerSwitches(CQDataSource& ds)
{
    ZQLedgerSwitches s;
    CQRowset rs(ds);
    TRACEERR_OFF;
    // The outcome is held in ok so that TRACEERR_ON runs before the early return too.
    const bool ok = rs.Open(QStringLiteral("SELECT * FROM ZQConfigurations LIMIT 1")) && !rs.IsEOF();
    TRACEERR_ON;
    if (!ok)
        return s;
    const auto& dims = ZQLedgerDimensions();
    for (size_t i = 0; i < dims.size(); ++i) {
        const QString col = QString::fromLatin1(dims[i].separate);
        // Field numbers start at 1, so a column the table lacks reads as switched off.
        s.on[i] = rs.FieldIndex(col) > 0 && rs.GetFieldValueInt(col) == 1 ? 1 : 0;
    }
    s.exDescription = rs.FieldIndex(QStringLiteral("IsExDescription")) > 0
                              && rs.GetFieldValueInt(QStringLiteral("IsExDescription")) == 1
                          ? 1
                          : 0;
    return s;
}

bool ZQAccountDimension::Admits(const QString& code) const
{
    // The listed codes are stored in upper case, so the code is folded before the lookup.
    const QString c = code.trimmed().toUpper();
    if (c.isEmpty())
        return true;
    // A dimension the account does not use restricts nothing here; ZQDimensionCodeAllowed leaves
    // that case to its caller.
    return !uses || all || codes.contains(c);
}

ZQAccountRules ZQReadAccountRules(CQDataSource& ds, const QString& code)
{
    ZQAccountRules r;
    const QString c = code.trimmed();
    // A blank code, a failed query and an unknown account all return rules with found unset.
    if (c.isEmpty())
        return r;
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQChartOfAccount WHERE Code = ?"), {c}) || rs.IsEOF())
        return r;
    r.found = true;
    r.code = rs.GetFieldValue(QStringLiteral("Code")).trimmed();
    r.name1 = rs.GetFieldValue(QStringLiteral("Name1"));
    r.name2 = rs.GetFieldValue(QStringLiteral("Name2"));
    r.isHeader = rs.GetFieldValueInt(QStringLiteral("IsHeader"));
    // NULL counts as 1, where a plain integer read could not tell it from a stored value.
    r.isGLAccess = rs.IsNull(QStringLiteral("IsGLAccess")) ? 1 : rs.GetFieldValueInt(QStringLiteral("IsGLAccess"));
    const auto& dims = ZQLedgerDimensions();
    for (size_t i = 0; i < dims.size(); ++i)
        r.dims[i].uses = rs.GetFieldValueInt(QString::fromLatin1(dims[i].separate)) == 1;
    CQRowset sep(ds);
    if (sep.Open(QStringLiteral("SELECT SeparateType, SeparateCode FROM ZQAccSeparate WHERE AccountCode = ?"), {r.code}))
        for (; !sep.IsEOF(); sep.FetchRow()) {
            const int type = sep.GetFieldValueInt(1);
            for (size_t i = 0; i < dims.size(); ++i) {
                // Rows are matched by type, not position, and several rows of one type add up: a
                // row of type 6 fills dims[3].
                if (dims[i].separateType != type)
                    continue;
                const QString text = sep.GetFieldValue(2).trimmed().toUpper();
                // Only the whole text _ALL opens the dimension; otherwise "a1, b2" yields the
                // codes A1 and B2.
                if (text == QLatin1String("_ALL"))
                    r.dims[i].all = true;
                else
                    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
                        if (!part.trimmed().isEmpty())
                            r.dims[i].codes << part.trimmed();
            }
        }
    return r;
}

QString ZQDimensionListFilter(const ZQAccountRules& account, int dim)
{
    // Refusal needs a condition of its own, because an empty string means no restriction.
    static const QString none = QStringLiteral(" Code = 'X9X9X9X9X9'");
    const ZQAccountDimension& d = account.dims[size_t(dim)];
    if (!account.found || !d.uses)
        return none;
    if (d.all)
        return QString();
    QStringList quoted;
    for (const QString& c : d.codes)
        quoted << ZQQuote(c);
    return quoted.isEmpty() ? none : QStringLiteral(" UPPER(TRIM(Code)) in (%1)").arg(quoted.join(QLatin1Char(',')));
}

// dim must be 0 to 6, as it is not checked. An empty code passes before the account is looked at.
bool ZQDimensionCodeAllowed(CQDataSource& ds, const ZQAccountRules& account, int dim, const QString& code,
                            bool keepUnused)
{
    const QString c = code.trimmed().toUpper();
    if (c.isEmpty())
        return true;
    const ZQAccountDimension& d = account.dims[size_t(dim)];
    // For an unknown account or an unused dimension keepUnused alone decides.
    if (!account.found || !d.uses)
        return keepUnused;
    if (!d.Admits(c))
        return false;
    if (d.all)
        return true;
    // A listed code must also be in the dimension's code table.
    CQRowset rs(ds);
    // The table name comes from the fixed dimension list and is put into the text, as SQL cannot
    // bind it; the code is bound. A failed query refuses the code.
    return rs.Open(QStringLiteral("SELECT Code FROM %1 WHERE UPPER(TRIM(Code)) = ?")
                       .arg(QString::fromLatin1(ZQLedgerDimensions()[size_t(dim)].table)),
                   {c})
        && !rs.IsEOF();
}

void ZQFillGLBookCombo(QComboBox* combo, CQDataSource& ds)
{
    combo->clear();
    CQRowset rs(ds);
    // The item shows code and name but carries the trimmed code as its data. If the query fails,
    // the combo stays empty.
    if (rs.Open(QStringLiteral("SELECT Code, Name FROM ZQGLBook ORDER BY Code")))
        for (; !rs.IsEOF(); rs.FetchRow())
            combo->addItem(rs.GetFieldValue(1).trimmed() + QStringLiteral(" ") + rs.GetFieldValue(2).trimmed(),
                           rs.GetFieldValue(1).trimmed());
}

QString ZQPickProfitAccount(QWidget* parent)
{
    CQAccountList list(parent, 1);
    list.SetDataFolder(ZQApp().GetDataFolder());
    list.SetExFilter(QStringLiteral(" AccountGroup = 3 "));
    // An empty string means that nothing was picked.
    return list.Browse(QStringLiteral("GLChartOfAccountConfig")) ? list.PickedCode() : QString();
}
