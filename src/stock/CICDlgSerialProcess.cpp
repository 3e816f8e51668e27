/*
 * Repairs ZQSerialTrans and ZQSerialMaster for one control number, a range of them or all.
 * OnInitDialog prepares the two range fields, and OnProcess runs Rebuild inside a unit of work
 * that it commits or rolls back as a whole. Rebuild works in a fixed order: the order index first,
 * then for each chosen serial the movements without a line, then its place. The place comes last
 * because it is taken from the latest movement, which must be one that survived the deletion and
 * whose order within its day is filled in.
 */
#include "CICDlgSerialProcess.h"

#include "CBMergeEdit.h"
#include "CExQList.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQRecalcSupport.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <vector>

ZQ_REGISTER_VIEW(CICDlgSerialProcess);

namespace {

// The document line table behind a serial movement (SaveFrom): where its
// order index comes from, where its line is looked up, and its document.
struct SerialSource {
    int saveFrom;
    const char* indexTable;
    const char* lineTable;
    const char* header;
};
// Kind 10 is the only one that reads its order index from one table (ZQStkTransfSub3) and checks
// its line in another (ZQStkTransfSub). saveFrom is the value stored in ZQSerialTrans.SaveFrom, so
// the numbers must stay as they are.
constexpr SerialSource kSources[] = {
    {0, "ZQStkBalanceSub", "ZQStkBalanceSub", "ZQStkBalance"}, {1, "ZQFinishGoodsSub", "ZQFinishGoodsSub", "ZQFinishGoods"},
    {2, "ZQAPInvoiceSub", "ZQAPInvoiceSub", "ZQAPInvoice"},     {3, "ZQDebitNoteSub2", "ZQDebitNoteSub2", "ZQDebitNote2"},
    {4, "ZQArInvoiceSub", "ZQArInvoiceSub", "ZQArInvoice"},     {5, "ZQCreditNoteSub", "ZQCreditNoteSub", "ZQCreditNote"},
    {6, "ZQDebitNoteSub1", "ZQDebitNoteSub1", "ZQDebitNote1"},  {7, "ZQStkRefundSub", "ZQStkRefundSub", "ZQStkRefund"},
    {8, "ZQStkIssueSub", "ZQStkIssueSub", "ZQStkIssue"},        {9, "ZQStkIssRetSub", "ZQStkIssRetSub", "ZQStkIssRet"},
    {10, "ZQStkTransfSub3", "ZQStkTransfSub", "ZQStkTransfer"},
};

} // namespace

CICDlgSerialProcess::CICDlgSerialProcess(QWidget* parent) : CICStockToolDialog(IDD, parent)
{
    SetCaptionText(QStringLiteral("SHOW_BALANCE$แสดงยอดคงเหลือ"));
    auto* lay = new QGridLayout(this);
    lay->addWidget(RegisterControlT(IDC_STATUS, new QLabel(ZQRes("PROCESS_SERIAL_LABEL"), this)), 0, 0, 1, 4);
    lay->addWidget(new QLabel(ZQRes(QStringLiteral("CONTROL_NO")), this), 1, 0);
    m_from = RegisterControlT(IDC_FROM, new CBMergeEdit(this, IDC_FROM));
    lay->addWidget(m_from, 1, 1);
    lay->addWidget(RegisterControlT(IDC_TO_LABEL, new QLabel(QStringLiteral("TO$ถึง"), this)), 1, 2);
    m_to = RegisterControlT(IDC_TO, new CBMergeEdit(this, IDC_TO));
    lay->addWidget(m_to, 1, 3);
    m_progress = RegisterControlT(IDC_PROGRESS, new QProgressBar(this));
    lay->addWidget(m_progress, 2, 0, 1, 4);
    auto* process = RegisterControlT(IDC_PROCESS, new QPushButton(QStringLiteral("PROCESS$ประมวลผล"), this));
    auto* cancel = RegisterControlT(IDC_CANCEL, new QPushButton(QStringLiteral("CANCEL$ยกเลิก"), this));
    lay->addWidget(process, 3, 2);
    lay->addWidget(cancel, 3, 3);
    connect(process, &QPushButton::clicked, this, [this] { OnProcess(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

bool CICDlgSerialProcess::OnInitDialog()
{
    m_ds = ZQRecalcDataSource();
    for (CBMergeEdit* f : {m_from, m_to}) {
        f->InitialLink(0, m_ds, QString(), QStringLiteral("CtrlNo"), QString());
        // Only the lookup request is handled here; false leaves other notifications to the field.
        // When a row is picked, the rowset supplies its control number, and the text is selected
        // so that typing replaces it.
        f->SetNotifyHandler([this](CBMergeEdit* field, int code) {
            if (code != FN_LOOKUP || !m_ds)
                return false;
            CExQList list(this);
            list.SetDataFolder(ZQApp().GetDataFolder());
            CQRowset rs(m_ds);
            if (list.Browse2(rs, QStringLiteral("ICItemSerialNum"))) {
                field->SetData(rs.GetFieldValue(QStringLiteral("CtrlNo")));
                field->setFocus();
                if (field->lineEdit())
                    field->lineEdit()->selectAll();
            }
            return true;
        });
    }
    // A form that opens the dialog by its class name hands the number as a property.
    if (m_StartCtrlNo.isEmpty())
        m_StartCtrlNo = property("StartCtrlNo").toString();
    // Only the from field is filled; with the to field left empty, a run then covers just this
    // serial.
    if (!m_StartCtrlNo.isEmpty())
        m_from->SetData(m_StartCtrlNo);
    return true;
}

bool CICDlgSerialProcess::OnProcess()
{
    if (!(m_ds = ZQRecalcDataSource()))
        return false;
    bool ok = false;
    {
        // The inner block ends the unit of work before the message box opens, so the wait for the
        // user is not part of it. A failed commit is reported in the same way as a failed
        // statement.
        CQUnitOfWork unit(*m_ds);
        ok = Rebuild(*m_ds);
        if (!ok)
            unit.Rollback();
        else
            ok = unit.Commit();
    }
    if (!ok)
        AfxMessageBox(ZQRes(QStringLiteral("RECALC_NOT_COMPLETE")), MB_ICONSTOP);
    return ok;
}

bool CICDlgSerialProcess::Rebuild(CQDataSource& ds)
{
    const ZQDialect& d = ds.Dialect();
    // 1. The missing order index, over every serial.
    for (const SerialSource& s : kSources) {
        const QString t = QLatin1String(s.indexTable);
        // Installations may lack some of these tables or the column; such a kind is passed over,
        // not treated as an error.
        if (!d.TableExists(ds, t) || !d.ColumnExists(ds, t, QStringLiteral("BehindIndex")))
            continue;
        // Only empty indexes are filled, so existing ones keep their value. If several lines
        // match, the one with the lowest RowOrder counts; if none matches, the index stays NULL
        // and the next run tries again. Zero changed rows is a success, only a negative result is
        // a failure.
        if (ds.Execute(QStringLiteral("UPDATE ZQSerialTrans SET BehindIndex = (SELECT l.BehindIndex FROM %1 l WHERE l.DocNo = ZQSerialTrans.DocNo "
                                      "AND l.ItemCode = ZQSerialTrans.ItemCode AND l.LineNumber = ZQSerialTrans.ItemLineNumber "
                                      "ORDER BY l.RowOrder LIMIT 1) WHERE SaveFrom = ? AND BehindIndex IS NULL")
                           .arg(t),
                       {s.saveFrom})
            < 0)
            return false;
    }
    SetDlgItemText(IDC_STATUS, ZQRes("STATUS_STARTING"));
    // 2. The serials chosen.
    const QString from = m_from->GetData().trimmed(), to = m_to->GetData().trimmed();
    QString where;
    QVariantList params;
    // From "A1" with an empty to field selects A1 alone, from "A1" to "A5" includes both ends, and
    // an empty from field sets no condition, so that all serials are treated.
    if (!from.isEmpty() && to.isEmpty()) {
        where = QStringLiteral(" AND CtrlNo = ?");
        params << from;
    } else if (!from.isEmpty()) {
        where = QStringLiteral(" AND CtrlNo BETWEEN ? AND ?");
        params << from << to;
    }
    struct Serial { QString ctrl, item, wh, shelf; };
    // The serials are read into memory and the rowset is closed before the loop below, which
    // updates the same table.
    std::vector<Serial> serials;
    {
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT CtrlNo, ItemCode, WHCode, ShelfCode FROM ZQSerialMaster WHERE CtrlNo IS NOT NULL%1 ORDER BY CtrlNo")
                         .arg(where),
                     params))
            return false;
        for (; !rs.IsEOF(); rs.FetchRow())
            serials.push_back({rs.GetFieldValue(1), rs.GetFieldValue(2), rs.GetFieldValue(3), rs.GetFieldValue(4)});
    }
    m_progress->setRange(0, int(serials.size()));
    m_progress->setValue(0);
    // The current, uncancelled line of a movement, per source that exists.
    QHash<int, QString> lineSql;
    // The statement for each kind is built once and reused for the movements of all serials. A
    // line counts as gone when it is not current (TransState other than 0), or when it or its
    // document is cancelled, so movements of cancelled documents are deleted too. NULL flags count
    // as 0, and a line without a header row still counts as present.
    for (const SerialSource& s : kSources) {
        const QString t = QLatin1String(s.lineTable);
        if (!d.TableExists(ds, t))
            continue;
        QString sql = QStringLiteral("SELECT l.ItemCode FROM %1 l WHERE COALESCE(l.TransState, 0) = 0 AND l.ItemCode = ? AND l.LineNumber = ? "
                                     "AND l.DocNo = ?")
                          .arg(t);
        if (d.ColumnExists(ds, t, QStringLiteral("IsCancel")))
            sql += QStringLiteral(" AND COALESCE(l.IsCancel, 0) = 0");
        if (d.TableExists(ds, QLatin1String(s.header)))
            sql += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1 h WHERE h.DocNo = l.DocNo AND h.IsCancel = 1)").arg(QLatin1String(s.header));
        lineSql.insert(s.saveFrom, sql);
    }
    for (const Serial& s : serials) {
        SetDlgItemText(IDC_STATUS, s.item + QLatin1Char('-') + s.ctrl);
        struct Move { qint64 row; int saveFrom, line; QString doc; };
        // Collected first, because the loop that follows deletes from the table this query reads.
        std::vector<Move> moves;
        {
            CQRowset rs(ds);
            if (!rs.Open(QStringLiteral("SELECT RowOrder, SaveFrom, ItemLineNumber, DocNo FROM ZQSerialTrans WHERE CtrlNo = ? AND ItemCode = ? "
                                        "ORDER BY CtrlNo, DocDate, DocNo"),
                         {s.ctrl, s.item}))
                return false;
            for (; !rs.IsEOF(); rs.FetchRow())
                moves.push_back({rs.GetFieldValueEx(1).toLongLong(), rs.GetFieldValueInt(2), rs.GetFieldValueInt(3), rs.GetFieldValue(4)});
        }
        for (const Move& m : moves) {
            // A movement of a kind whose table is not there stays.
            if (!lineSql.contains(m.saveFrom))
                continue;
            CQRowset rs(ds);
            if (!rs.Open(lineSql.value(m.saveFrom), {s.item, m.line, m.doc}))
                return false;
            const bool exists = !rs.IsEOF();
            rs.Close();
            // Only the movement whose line is gone.
            if (!exists && ds.Execute(QStringLiteral("DELETE FROM ZQSerialTrans WHERE RowOrder = ?"), {m.row}) < 0)
                return false;
        }
        // Warehouse and shelf are replaced as a pair, so that they come from one movement: a
        // serial with W1 and no shelf whose latest movement is at W2/S5 gets W2/S5. Without any
        // movement left, the old values are written back unchanged.
        if (s.wh.isEmpty() || s.shelf.isEmpty()) {
            QString wh = s.wh, shelf = s.shelf;
            CQRowset rs(ds);
            // Several movements on the latest day are told apart by BehindIndex: of 1 and 3, the
            // one with 3 gives the place.
            if (!rs.Open(QStringLiteral("SELECT RowOrder, WHCode, ShelfCode FROM ZQSerialTrans WHERE CtrlNo = ? AND ItemCode = ? "
                                        "ORDER BY DocDate DESC, BehindIndex DESC LIMIT 1"),
                         {s.ctrl, s.item}))
                return false;
            if (!rs.IsEOF()) {
                wh = rs.GetFieldValue(2);
                shelf = rs.GetFieldValue(3);
            }
            rs.Close();
            if (ds.Execute(QStringLiteral("UPDATE ZQSerialMaster SET WHCode = ?, ShelfCode = ? WHERE CtrlNo = ? AND ItemCode = ?"),
                           {wh, shelf, s.ctrl, s.item})
                < 0)
                return false;
        }
        m_progress->setValue(m_progress->value() + 1);
        // Lets the status and the bar repaint during the run. User input is held back, because a
        // click on the process button would otherwise start a second run inside the open unit of
        // work.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return true;
}
