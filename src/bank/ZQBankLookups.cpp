/*
 * Lets the clerk pick a record and returns its code. Most lists are described by a ZQFindConfig
 * and shown by CExQList, which leaves the rowset on the picked row for the caller to read; posting
 * accounts go through CQAccountList instead. Cancelling and picking nothing usable both end as
 * "not picked".
 */
#include "ZQBankLookups.h"

#include "CExQList.h"
#include "CQAccountList.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQTexts.h"


namespace {

// Builds a list description from code alone. Fields are qualified with the table, so ZQAp and Code
// give "ZQAp.Code", and the first column given is also the sort order.
ZQFindConfig listOf(const QString& key, const QString& table, const char* titleKey, const QList<ZQBankListColumn>& columns)
{
    ZQFindConfig cfg;
    cfg.key = key;
    cfg.mainTable = cfg.joinTable = table;
    cfg.title = ZQRes(titleKey);
    cfg.searchStyle = 1;
    for (const ZQBankListColumn& c : columns) {
        ZQFindColumn col;
        col.field = table + QLatin1Char('.') + QString::fromLatin1(c.column);
        col.caption = ZQRes(c.captionKey);
        col.width = c.width;
        cfg.columns.append(col);
    }
    if (!cfg.columns.isEmpty())
        cfg.sortBy = cfg.columns.first().field;
    return cfg;
}

} // namespace

bool ZQPickListed(QWidget* parent, CQRowset& rs, const QString& configKey, const QString& table, const char* titleKey,
                  const QList<ZQBankListColumn>& columns, const QString& filter)
{
    CQDataSource* ds = rs.DataSource();
    if (!ds)
        return false;
    ZQFindConfig cfg;
    // Settings that fail to load, name no table or have no columns are replaced as a whole, so
    // nothing half loaded mixes with the given columns.
    if (!ZQLoadFindConfig(*ds, configKey, cfg) || cfg.mainTable.trimmed().isEmpty() || cfg.columns.isEmpty())
        cfg = listOf(configKey, table, titleKey, columns);
    CExQList list(parent);
    list.SetDataFolder(ZQApp().GetDataFolder());
    list.SetExFilter(filter);
    // A confirmed list that stands on no row counts as no pick, so callers may read rs whenever
    // this is true.
    return list.BrowseConfig(rs, cfg) && !rs.IsEOF();
}

bool ZQPickBankBook(QWidget* parent, CQDataSource& ds, const QString& nameKey, QString& bookNo)
{
    // The book list always shows these four columns, whatever the settings hold.
    const QByteArray name = nameKey.toLatin1();
    // The column entry holds only a pointer into name, which therefore has to stay alive until
    // listOf has resolved the captions.
    ZQFindConfig cfg = listOf(QStringLiteral("ZQBankBook"), QStringLiteral("ZQBankBook"), "BANK_BOOK_CODE",
                                    {{"BookNo", "BANK_BOOK_CODE", 150},
                                     {"Name", name.constData(), 150},
                                     {"BankCode", "BANK_CODE", 150},
                                     {"Balance", "BALANCE", 100}});
    // This relies on Balance being the last column; one added after it would take the alignment
    // instead.
    cfg.columns.last().align = 2;
    CExQList list(parent);
    list.SetRoomColumn(1);
    CQRowset rs(ds);
    if (!list.BrowseConfig(rs, cfg) || rs.IsEOF())
        return false;
    bookNo = rs.GetFieldValue(QStringLiteral("BookNo")).trimmed();
    // A row with a blank number is no pick, though bookNo has been emptied by then. On cancel
    // bookNo keeps its old value.
    return !bookNo.isEmpty();
}

bool ZQPickPostingAccount(QWidget* parent, const QString& typed, QString& code, QString& name)
{
    CQAccountList list(parent, 1);
    list.SetDataFolder(ZQApp().GetDataFolder());
    list.SetCodePrefix(typed.trimmed());
    if (!list.Browse(QStringLiteral("GLChartOfAccountConfig")))
        return false;
    code = list.PickedCode().trimmed();
    name = ZQMasterName(ZQNameKind::Account, list.PickedName1(), list.PickedName2());
    // Cancelling leaves code and name untouched, but an account with a blank code returns false
    // after both were overwritten.
    return !code.isEmpty();
}

QString ZQPickPartner(QWidget* parent, CQDataSource& ds, bool supplier)
{
    CQRowset rs(ds);
    const QString table = supplier ? QStringLiteral("ZQAp") : QStringLiteral("ZQAr");
    if (!ZQPickListed(parent, rs, supplier ? QStringLiteral("ApTransConfig") : QStringLiteral("ArTransConfig"), table,
                      supplier ? "APCODE" : "ARCODE", {{"Code", "CODE", 100}, {"Name1", "NAME", 250}}))
        return QString();
    // The rowset still stands on the picked row. The code is read by name, so settings may order
    // or choose the shown columns freely as long as the row carries Code.
    return rs.GetFieldValue(QStringLiteral("Code")).trimmed();
}
