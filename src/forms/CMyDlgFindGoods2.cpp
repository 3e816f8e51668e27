/*
 * Runs the item picker on a statement and columns configured in the database for a transaction
 * key. LoadTransFindConfig reads and checks the configuration, fills the column lists and the base
 * query of the base class, and opens the dialog. From then on the base class drives the work and
 * calls back the overrides here to compose the statement and to decide when leaving a filter
 * refreshes the list.
 */
#include "CMyDlgFindGoods2.h"

#include "CExQList.h"
#include "CZQSMainFrame.h"
#include "ZQDataAccess.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include "CBMergeEdit.h"

ZQ_REGISTER_VIEW(CMyDlgFindGoods2);

// The supplier field is hidden but still exists, as the base class goes on to initialise it in
// OnInitDialog.
CMyDlgFindGoods2::CMyDlgFindGoods2(QWidget* parent) : CMyDlgFindGoods(IDD, parent)
{
    // Items of the configured statement, whatever their supplier.
    ShowControl(1114, false);
}

bool CMyDlgFindGoods2::LoadTransFindConfig(CQRowset& rs, const QString& transKey)
{
    if (rs.IsOpen())
        rs.Close();
    QString key = transKey;
    while (!key.isEmpty() && key.back().isSpace())
        key.chop(1);
    if (key.isEmpty()) {
        AfxMessageBox(ZQRes(QStringLiteral("CANNOT_LOAD_TRANS_CONFIG")));
        return false;
    }
    ResultRowset = &rs;
    // The column lists are appended to below, so columns from an earlier load have to go first.
    ColumnCaptions.clear();
    ColumnFields.clear();
    ColumnWidths.clear();
    ColumnAligns.clear();

    CQRowset format(DataSource());
    if (!format.Open(QStringLiteral("SELECT MainTable, JoinTable, FilterBy FROM ZQSysTRFormat WHERE TransKey = ?"),
                     QVariantList{key})
        || format.IsEOF()) {
        AfxMessageBox(ZQRes(QStringLiteral("FINDGOODS_NO_CONFIG")));
        return false;
    }
    ConfigFilter = format.GetFieldValue(QStringLiteral("FilterBy")).trimmed();
    const QString mainTable = format.GetFieldValue(QStringLiteral("MainTable")).trimmed();
    const QString joinTable = format.GetFieldValue(QStringLiteral("JoinTable")).trimmed();
    // The configured texts are statement fragments kept in the database: every
    // table and column they name must exist, and nothing but an expression may
    // stand in them.
    ZQFindSqlCheck check(DataSource());
    QString error;
    const QString from = joinTable.isEmpty() ? mainTable : joinTable;
    // The tests stop at the first failure, and its text is shown under the general message. A main
    // table that is no identifier fails before error is filled, so the general message then stands
    // alone.
    if (!ZQIsIdentifier(mainTable) || !check.CheckTable(mainTable, &error) || !check.CheckFromList(from, &error)
        || (!ConfigFilter.isEmpty() && !check.CheckExpression(ConfigFilter, &error))) {
        AfxMessageBox(ZQRes(QStringLiteral("FINDGOODS_NO_CONFIG")) + (error.isEmpty() ? QString() : QLatin1Char('\n') + error));
        return false;
    }

    QString extra;
    CQRowset find(DataSource());
    // Having no column rows is not an error: the list then shows just the tick column, with
    // RowOrder at zero width.
    if (find.Open(QStringLiteral("SELECT FieldName, ColText, ColWidth, ColAlign FROM ZQSysTRFind WHERE TransKey = ? "
                                 "ORDER BY LineNumber"),
                  QVariantList{key})
        && !find.IsEOF()) {
        do {
            const QString fieldName = find.GetFieldValue(QStringLiteral("FieldName")).trimmed();
            const QString upper = fieldName.toUpper();
            if (!check.CheckExpression(fieldName, &error)) {
                AfxMessageBox(ZQRes(QStringLiteral("FINDGOODS_NO_CONFIG_NL")) + error);
                return false;
            }
            ColumnCaptions << ZQTexts::Instance().FindListText(find.GetFieldValue(QStringLiteral("ColText")));
            // Held at zero or above before the cast, since a negative width would wrap round to a
            // huge unsigned number.
            ColumnWidths << unsigned(qMax(0, find.GetFieldValueInt(QStringLiteral("ColWidth"))));
            // Stored as 0 left, 1 centre, 2 right.
            const int align = find.GetFieldValueInt(QStringLiteral("ColAlign"));
            ColumnAligns << (align == 1 ? 2 : align == 2 ? 1 : 0);
            const int as = upper.indexOf(QStringLiteral("AS"));
            // For "Price * 2 AS Dbl" the match is at 10 with a blank before it: the whole text
            // joins the select list, and "Dbl" is the name the value is read by.
            if (as > 0 && upper.at(as - 1) == QLatin1Char(' ')) {
                extra += QLatin1Char(',') + fieldName;
                ColumnFields << fieldName.mid(as + 2).trimmed();
            } else {
                ColumnFields << fieldName;
            }
        } while (find.FetchRow());
    }
    // The main table's columns have to include RowOrder, and it must be that of ZQItem, because
    // OnOK looks the ticked values up there.
    BaseQuery = QStringLiteral("SELECT %1.*%2 FROM %3").arg(mainTable, extra, from);
    return RunPicker();
}

// Binds nothing, so the parameters start with the first filter. The condition names ZQItem, as do
// the filters, so the configured tables have to include it.
QString CMyDlgFindGoods2::WhereStart(QVariantList&) { return QStringLiteral("ZQItem.ActiveStatus = 1"); }

QString CMyDlgFindGoods2::ComposeStatement(const QString& where) const
{
    if (ConfigFilter.isEmpty())
        return BaseQuery + QStringLiteral(" WHERE ") + where;
    // The brackets keep an OR inside the configured filter from escaping the other conditions:
    // without them, "A = 1 OR B = 2" would let rows with A = 1 past every filter.
    return BaseQuery + QStringLiteral(" WHERE (") + ConfigFilter + QStringLiteral(") AND ") + where;
}

void CMyDlgFindGoods2::OnFilterKillFocus(int id, bool changed)
{
    AutoRefresh = IsDlgButtonChecked(1059) ? 1 : 0;
    const bool combo = id == 1013 || id == 1014 || id == 1015 || id == 1016 || id == 1017;
    if (combo) {
        // Combo boxes report their own change, so KeyTyped is neither read nor reset for them.
        if (changed && AutoRefresh == 1)
            FillItemList();
        return;
    }
    // A text filter refreshes once per spell of typing; the reset below keeps merely tabbing
    // through the fields from running the query again.
    if (AutoRefresh == 1 && KeyTyped == 1)
        FillItemList();
    KeyTyped = 0;
}
