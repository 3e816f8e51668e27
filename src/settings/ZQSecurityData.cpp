/*
 * Reads and copies what users may do, lists the main menu as levelled lines, and checks approval
 * codes. The menu is read once from a resource into a shared list, from which children and walk
 * pick nodes by their parent's key. User lookups ask hasUserTable first, so a closed connection or
 * a database without ZQUSER gives the same answer as an unknown user. ZQCopyUserSecurity replaces
 * the target's options and menu rights in one unit of work.
 */
#include "ZQSecurityData.h"

#include "ZQDataAccess.h"
#include "ZQPassword.h"
#include "ZQUnitOfWorkRunner.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

// The lines do not follow the column numbers: ZQOption15 stands before ZQOption13. Look a line up
// by its column name, not by its position.
const QList<ZQUserOptionLine>& ZQUserOptionLines()
{
    static const QList<ZQUserOptionLine> lines = {
        {"ZQOption1", "CAN_PRINT_REPORT"},     {"ZQOption2", "EDIT_PRICE_ITEM"},
        {"ZQOption3", "EDIT_DECREASE_ITEM"},   {"ZQOption4", "EDIT_END_BILL"},
        {"ZQOption5", "SEE_FUNDS_ITEM"},       {"ZQOption6", "EDIT_REPORT"},
        {"ZQOption7", "PRINT_DOCUMENT"},       {"ZQOption8", "CHECK_CONFIRM_DOCUMENT"},
        {"ZQOption9", "EDIT_DOCUMENT_CONFIRM"}, {"ZQOption10", "CAN_APPROVE_CREDIT"},
        {"ZQOption11", "EDIT_DOCUMENT_ID"},    {"ZQOption15", "EDIT_BILLNUMBER"},
        {"ZQOption16", "GR_EDIT_PRICE"},       {"ZQOption13", "EXTRA_DATA_REPORT"},
        {"ZQOption14", "CANCEL_DOCUMENT"},     {"ChqInRemind", "CHQIN_REMIND"},
        {"ChqOutRemind", "CHQOUT_REMIND"},     {"ARBillRemind", "ARINVOICE_REMIND"},
        {"APBillRemind", "APINVOICE_REMIND"},  {"IsReceiveCash", "RECEIVE_CASH"},
        {"IsBillCash", "BILL_CASH"},           {"IsBillCredit", "BILL_CREDIT"},
        {"ZQOption12", "POITEM_REMIND"},       {"IsUserEditTax", "ISUSEREDIT_TAXRATE"},
    };
    return lines;
}

// These 30 names go straight into the SELECT and UPDATE of ZQCopyUserSecurity, so each must be a
// column of ZQUSER; a single unknown one makes the whole copy fail.
QStringList ZQCopiedUserColumns()
{
    QStringList cols;
    for (int i = 1; i <= 21; ++i)
        cols << QStringLiteral("ZQOption%1").arg(i);
    cols << QStringLiteral("ChqInRemind") << QStringLiteral("ChqOutRemind") << QStringLiteral("ARBillRemind")
         << QStringLiteral("APBillRemind") << QStringLiteral("UseRobotSale") << QStringLiteral("EditRobotSale")
         << QStringLiteral("IsReceiveCash") << QStringLiteral("IsBillCash") << QStringLiteral("IsBillCredit");
    return cols;
}

namespace {

// A command of 0 marks a popup, whose key is the parent of the nodes below it.
struct MenuNode {
    QString parent;
    int position = 0;
    QString key;
    unsigned command = 0;
};

const QList<MenuNode>& menuNodes()
{
    static QList<MenuNode> nodes;
    static bool loaded = false;
    if (loaded)
        return nodes;
    // Set before the file is opened: if that fails, the menu stays empty and later calls do not
    // try again.
    loaded = true;
    QFile f(QStringLiteral(":/commands/menu.tsv"));
    if (!f.open(QIODevice::ReadOnly))
        return nodes;
    bool header = true;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).remove(QLatin1Char('\r'));
        if (header) {
            header = false;
            continue;
        }
        const QStringList p = line.split(QLatin1Char('\t'));
        if (p.size() < 5 || p[0].trimmed() != QLatin1String("128"))
            continue;
        // toUInt gives 0 for a text that is not a number, so such a line is treated as a popup.
        nodes.append({p[1].trimmed(), p[2].trimmed().toInt(), p[3].trimmed(), p[4].trimmed().toUInt()});
    }
    // Sorting the whole list by position is enough, since children keeps this order within each
    // parent. Nodes with equal positions stay in file order.
    std::stable_sort(nodes.begin(), nodes.end(),
                     [](const MenuNode& a, const MenuNode& b) { return a.position < b.position; });
    return nodes;
}

// The pointers lead into the static list, which does not change once loaded, so they stay valid
// after the call.
QList<const MenuNode*> children(const QString& parent)
{
    QList<const MenuNode*> out;
    for (const MenuNode& n : menuNodes())
        if (n.parent == parent)
            out << &n;
    return out;
}

// Goes depth first, so a popup's line comes directly before the lines of its children. Popups open
// at levels 1 and 2, while at level 3 only commands are listed and a popup is dropped with all
// below it. This limit also ends the recursion if the menu data ever formed a loop.
void walk(const QString& parent, int level, QList<ZQMenuLine>& out)
{
    for (const MenuNode* n : children(parent)) {
        const bool popup = n->command == 0;
        if (popup && level < 3) {
            if (children(n->key).isEmpty())
                continue;
            out.append({n->key, 0, level});
            walk(n->key, level + 1, out);
        } else if (n->command != 0) {
            out.append({n->key, n->command, level});
        }
    }
}

bool hasUserTable(CQDataSource& users)
{
    return users.IsConnect() && users.Dialect().TableExists(users, QStringLiteral("ZQUSER"));
}

// An empty result can mean no such user or a user without a code; found tells the two apart.
QString storedApprovalCode(CQDataSource& users, const QString& userCode, bool* found = nullptr)
{
    if (found)
        *found = false;
    if (!hasUserTable(users))
        return QString();
    CQRowset rs(users);
    if (!rs.Open(QStringLiteral("SELECT DEBTPASSWORD FROM ZQUSER WHERE Code = ?"), {userCode}) || rs.IsEOF())
        return QString();
    if (found)
        *found = true;
    return rs.GetFieldValue(1);
}

} // namespace

QStringList ZQMainMenuTops()
{
    QStringList out;
    for (const MenuNode* n : children(QString()))
        if (!n->key.isEmpty())
            out << n->key;
    return out;
}

QList<ZQMenuLine> ZQMainMenuLines(const QString& topKey)
{
    QList<ZQMenuLine> out;
    walk(topKey, 1, out);
    return out;
}

bool ZQIsUserAdmin(CQDataSource& users, const QString& userCode)
{
    const QString code = userCode.trimmed();
    if (code.isEmpty() || !hasUserTable(users))
        return false;
    TRACEERR_OFF;
    CQRowset rs(users);
    // Only the value 1 makes an administrator. A failed query or an unknown code gives false.
    const bool admin = rs.Open(QStringLiteral("SELECT IsAdmin FROM ZQUSER WHERE Code = ?"), {code}) && !rs.IsEOF()
                       && rs.GetFieldValueInt(1) == 1;
    TRACEERR_ON;
    return admin;
}

bool ZQUserExists(CQDataSource& users, const QString& userCode)
{
    if (userCode.trimmed().isEmpty() || !hasUserTable(users))
        return false;
    CQRowset rs(users);
    return rs.Open(QStringLiteral("SELECT Code FROM ZQUSER WHERE Code = ?"), {userCode.trimmed()}) && !rs.IsEOF();
}

bool ZQHasApprovalCode(CQDataSource& users, const QString& userCode)
{
    return !storedApprovalCode(users, userCode).trimmed().isEmpty();
}

// A blank code is stored as empty text, not as the hash of an empty text, so that
// ZQHasApprovalCode reports none.
QString ZQApprovalCodeToStore(const QString& code)
{
    return code.trimmed().isEmpty() ? QString() : ZQPasswordHash(code.trimmed());
}

bool ZQCheckApprovalCode(CQDataSource& users, const QString& userCode, const QString& typed)
{
    bool found = false;
    const QString stored = storedApprovalCode(users, userCode, &found).trimmed();
    // An empty stored code matches nothing, not even an empty input.
    if (!found || stored.isEmpty() || typed.trimmed().isEmpty())
        return false;
    if (ZQIsPasswordHash(stored))
        return ZQPasswordVerify(typed.trimmed(), stored);
    // A code an older installation kept in clear: accepted this once, then kept as a hash.
    if (typed.trimmed() != stored)
        return false;
    // stored was trimmed and equals the trimmed input, so its hash will match the same code at the
    // next check, which then takes the hash branch above.
    users.Execute(QStringLiteral("UPDATE ZQUSER SET DEBTPASSWORD = ? WHERE Code = ?"),
                  {ZQPasswordHash(stored), userCode.trimmed()});
    return true;
}

ZQCopyResult ZQCopyUserSecurity(CQDataSource& users, const QString& source, const QString& target)
{
    const QString from = source.trimmed(), to = target.trimmed();
    // Copying a user onto itself must stop here: the DELETE below would remove the very rights the
    // INSERT is to read.
    if (from.compare(to, Qt::CaseInsensitive) == 0)
        return ZQCopyResult::SameUser;
    if (!ZQUserExists(users, from))
        return ZQCopyResult::UnknownSource;
    if (!ZQUserExists(users, to))
        return ZQCopyResult::UnknownTarget;
    const QStringList cols = ZQCopiedUserColumns();
    const bool ok = ZQRunUnitOfWork(users, [&] {
        CQRowset rs(users);
        if (!rs.Open(QStringLiteral("SELECT %1 FROM ZQUSER WHERE Code = ?").arg(cols.join(QStringLiteral(", "))), {from})
            || rs.IsEOF())
            return false;
        QStringList sets;
        QVariantList params;
        // Fields count from 1 and the list from 0, hence i + 1. Names and values grow in step, so
        // the 30 values fill the first 30 marks and the target's code, added last, fills the 31st
        // in the WHERE.
        for (int i = 0; i < cols.size(); ++i) {
            sets << cols[i] + QStringLiteral(" = ?");
            params << rs.GetFieldValueInt(i + 1);
        }
        params << to;
        if (users.Execute(QStringLiteral("UPDATE ZQUSER SET %1 WHERE Code = ?").arg(sets.join(QStringLiteral(", "))),
                          params)
            != 1)
            return false;
        // A target without any rights deletes 0 rows, which is no error. Rights are replaced, not
        // merged, so a source without rights leaves the target with none.
        if (users.Execute(QStringLiteral("DELETE FROM UserAuthorization WHERE CODE = ?"), {to}) < 0)
            return false;
        return users.Execute(QStringLiteral("INSERT INTO UserAuthorization (CODE, MenuID, IsMake, IsDelete, IsInsert, IsEdit) "
                                            "SELECT ?, MenuID, IsMake, IsDelete, IsInsert, IsEdit FROM UserAuthorization "
                                            "WHERE CODE = ?"),
                             {to, from})
               >= 0;
    });
    return ok ? ZQCopyResult::Copied : ZQCopyResult::Failed;
}

// Reduces a path to its last part: "forms\old\a.txt" gives "a.txt". Backslashes are turned first,
// because QFileInfo splits at them only on Windows. A name that ends in a separator gives an empty
// text, as do "." and "..", so callers have to expect an empty result.
QString ZQBaseFileName(const QString& name)
{
    QString n = name.trimmed();
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    n = QFileInfo(n).fileName();
    if (n == QLatin1String(".") || n == QLatin1String(".."))
        return QString();
    return n;
}
