#pragma once
// The test document of the entry-form base: a small sales-invoice-like
// document over test tables (a header with a version and a unique number,
// lines that take from a test order, and a customer balance of its own),
// declared once and run on the base's document road. It carries every side
// record: output tax, withholding tax, money with a cheque, a deposit used,
// serial numbers, lots and hand-keyed GL lines.
//
// The same document is written by a form driven as a clerk drives it
// (BaseFormTestForm) and, for the tests of several clerks at once, by a worker
// on a connection and thread of its own (RoadTestWorker).

#include "CBRunningEdit.h"
#include "CGLAutoProcess.h"
#include "CGLTLSProcess.h"
#include "CZQProcess.h"
#include "CZQSWinApp.h"
#include "SideRecordsTest.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQDocQueues.h"
#include "ZQDocumentRoad.h"
#include "ZQEntryFormView.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQTestRights.h"
#include "ZQUi.h"

#include <QLineEdit>

enum { IDC_BF_DOCNO = 1101, IDC_BF_DOCDATE = 1102, IDC_BF_CUSTOMER = 1103, IDC_BF_AMOUNT = 1104 };

inline const char* const kRoadTestDdl[] = {
    "CREATE TABLE TestEntryDoc (DocNo TEXT, DocDate TEXT, ArCode TEXT, Amount DOUBLE PRECISION,"
    " IsCancel INTEGER DEFAULT 0, IsConfirm INTEGER DEFAULT 0, IsPostGL INTEGER DEFAULT 0,"
    " CancelCode TEXT, CancelDateTime TEXT, ConfirmCode TEXT, ConfirmDateTime TEXT,"
    " PrintCount INTEGER DEFAULT 0, GLFormat TEXT, RecurName TEXT, RowVersion INTEGER DEFAULT 0,"
    " IsCompleteSave INTEGER DEFAULT 0, CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT,"
    " NoteNo TEXT, NoteUsed DOUBLE PRECISION DEFAULT 0)",
    "CREATE UNIQUE INDEX UX_TestEntryDoc_DocNo ON TestEntryDoc (DocNo)",
    "CREATE TABLE TestEntryDocSub (DocNo TEXT, LineNumber INTEGER, ItemCode TEXT, Qty DOUBLE PRECISION,"
    " Amount DOUBLE PRECISION, OrderNo TEXT, OrderLine INTEGER, IsCancel INTEGER DEFAULT 0, TransState INTEGER DEFAULT 0)",
    "CREATE TABLE TestOrder (DocNo TEXT, BillStatus INTEGER DEFAULT 0)",
    "CREATE TABLE TestOrderSub (DocNo TEXT, LineNumber INTEGER, ItemCode TEXT, Qty DOUBLE PRECISION,"
    " RemainQty DOUBLE PRECISION, IsCancel INTEGER DEFAULT 0, TransState INTEGER DEFAULT 0)",
    "CREATE TABLE TestEntryBalance (Code TEXT, Balance DOUBLE PRECISION DEFAULT 0)",
    "CREATE TABLE TestNote (DocNo TEXT, OpenAmount DOUBLE PRECISION DEFAULT 0)",
};

// What a test order's lines have left: their quantity less every current line
// of the test document that takes them.
inline const ZQRemainRule kTestOrderRule{
    "TestOrder", "TestOrderSub", "Qty", "RemainQty", "IsCancel = 0 AND TransState = 0",
    {{"TestEntryDocSub", "OrderNo", "OrderLine", "Qty", "IsCancel = 0 AND TransState = 0", false}},
    nullptr, false, false, "@IsCancel = 0 AND @TransState = 0", "BillStatus = CASE WHEN %1 <= 0 THEN 1 ELSE 0 END"};

// Kinds the test document uses: a sales invoice's tax, withholding tax and
// money (kind 1, source 6), a receipt of goods for serials and lots (kind 2).
inline constexpr int kBFTaxKind = 1, kBFSource = 6, kBFStockKind = 2;

inline ZQDocumentDecl RoadTestDecl()
{
    return ZQDocumentDecl(QStringLiteral("TestEntryDoc"))
        .Number(IDC_BF_DOCNO)
        .Lines({QStringLiteral("TestEntryDocSub")})
        .OutputTax(kBFTaxKind, kBFSource)
        .ReceivableWTax(kBFTaxKind)
        .ReceivedMoney(kBFTaxKind)
        .CustomerDeposits()
        .Serials(kBFStockKind)
        .Lots(kBFStockKind)
        .GLLines()
        .TakesFrom(kTestOrderRule, QStringLiteral("TestEntryDocSub"))
        .Balance(QStringLiteral("TestEntryDoc"))
        .Stock(kQueueSalesInvoice, QStringLiteral("TestEntryDocSub"))
        .Voucher(6, kBFSource)
        .Log(9101, QStringLiteral("SAVE_ITEM"), QStringLiteral("SUBTRACT_BILL"), QStringLiteral("CANCEL_BILL"));
}

// The test document's balance effect: its amount on its customer's balance,
// and what it takes from a credit note's open amount.
inline void RegisterRoadTestEffect()
{
    ZQDocumentEffect e;
    e.moves = [](CQDataSource& ds, const QString& no, QList<ZQBalanceMove>& moves) {
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT ArCode, Amount, NoteNo, NoteUsed FROM TestEntryDoc WHERE DocNo = ?"), {no}))
            return false;
        if (rs.IsEOF())
            return true;
        moves.append({QStringLiteral("TestEntryBalance"), QStringLiteral("Code"), QStringLiteral("Balance"),
                      rs.GetFieldValue(1), rs.GetFieldValueDouble(2)});
        if (!rs.GetFieldValue(3).isEmpty())
            moves.append({QStringLiteral("TestNote"), QStringLiteral("DocNo"), QStringLiteral("OpenAmount"),
                          rs.GetFieldValue(3), -rs.GetFieldValueDouble(4), true});
        return true;
    };
    CZQProcess::RegisterDocumentEffect(QStringLiteral("TestEntryDoc"), e);
}

struct RoadTestLine {
    RoadTestLine(const QString& i, double q, double a, const QString& order = QString(), int line = 0)
        : item(i), qty(q), amount(a), orderNo(order), orderLine(line)
    {
    }
    QString item;
    double qty = 0, amount = 0;
    QString orderNo;
    int orderLine = 0;
};

// The document as it stands on screen.
struct RoadTestData {
    QString no, date, customer, amount;
    QList<RoadTestLine> lines;
    QStringList lineLocations; // "item\twarehouse\tshelf" per goods line
    QString glFormat;
    QString noteNo; // a credit note the document takes noteUsed of
    double noteUsed = 0;
};

inline void RoadTestValues(const RoadTestData& d, ZQDocValues& v)
{
    v.docNo = d.no;
    v.docDate = d.date;
    v.partyCode = d.customer;
    v.currencyCode = QStringLiteral("THB");
    v.exchangeRate = 1.0;
    v.description = QStringLiteral("test");
    v.lineLocations = d.lineLocations;
    // The orders the lines take from, locked first as every taking form names them.
    QStringList orders;
    for (const RoadTestLine& l : d.lines)
        if (!l.orderNo.isEmpty() && !orders.contains(l.orderNo))
            orders << l.orderNo;
    v.sourceNumbers = {orders};
}

inline void RoadTestHeader(const RoadTestData& d, CMakeSQLScript& f)
{
    f.AddFieldForSave(QStringLiteral("DocDate"), d.date, ZQFIELD_DATE);
    f.AddFieldForSave(QStringLiteral("ArCode"), d.customer);
    f.AddFieldForSave(QStringLiteral("Amount"), d.amount, ZQFIELD_NUMBERTEXT);
    f.AddFieldForSave(QStringLiteral("GLFormat"), d.glFormat);
    f.AddFieldForSave(QStringLiteral("NoteNo"), d.noteNo);
    f.AddFieldForSave(QStringLiteral("NoteUsed"), QString::number(d.noteUsed), ZQFIELD_NUMBERTEXT);
}

inline bool RoadTestLines(ZQDocRoad& road, const RoadTestData& d)
{
    int n = 0;
    for (const RoadTestLine& l : d.lines)
        if (road.DataSource().Execute(QStringLiteral("INSERT INTO TestEntryDocSub (DocNo, LineNumber, ItemCode, Qty, Amount,"
                                                     " OrderNo, OrderLine) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                      {road.DocNo(), n++, l.item, l.qty, l.amount,
                                       l.orderNo.isEmpty() ? QVariant() : QVariant(l.orderNo), l.orderLine})
            != 1)
            return false;
    return true;
}

// A cheque line: received now (state 0) or a part of one registered before (state 1).
inline _MONEYREC_LIST RoadTestCheque(const QString& no, double amount, int state = 0)
{
    _MONEYREC_LIST c;
    c.PaymentType = 2;
    c.RefNo = no;
    c.BankCode = QStringLiteral("BBL");
    c.RefDate = QStringLiteral("2026/06/30");
    c.PayAmount = amount;
    c.PayChqState = state;
    return c;
}

// The test document on the entry-form base, driven through its fields.
class BaseFormTestForm : public CMyEspeciallyFormView {
public:
    enum { kCommand = 9101 };
    BaseFormTestForm() : CMyEspeciallyFormView(9101)
    {
        SetUserAuthorization(kCommand);
        SetMainTable(QStringLiteral("TestEntryDoc"));
        SetKeyField(QStringLiteral("DocNo"));
        number = new CBRunningEdit(this);
        RegisterControl(IDC_BF_DOCNO, number->Edit());
        for (int id : {IDC_BF_DOCDATE, IDC_BF_CUSTOMER, IDC_BF_AMOUNT})
            RegisterControl(id, new QLineEdit(this));
        SetDocument(RoadTestDecl());
        CreateGLTransOption = 0;
        GLConfirmOption = 1;
    }

    void Set(int id, const QString& text) { SetDlgItemText(id, text); }
    QString Get(int id) const { return GetDlgItemText(id); }

    ZQTestFormRights rights{kCommand};
    CBRunningEdit* number = nullptr;
    QList<RoadTestLine> lines;
    QStringList lineLocations;
    QString noteNo; // the credit note taken from, and how much
    double noteUsed = 0;
    // A statement that fails after every side record was written, or in the cancel's undo.
    bool failLastStep = false;
    bool failCancel = false;
    // Steps of the test's own at the road's side-record and commit points.
    std::function<void(ZQDocRoad&)> onWriteHeader, onWriteSide, onCommitted;

    RoadTestData data() const
    {
        return {Get(IDC_BF_DOCNO), Get(IDC_BF_DOCDATE), Get(IDC_BF_CUSTOMER), Get(IDC_BF_AMOUNT), lines, lineLocations,
                GLFormat, noteNo, noteUsed};
    }

    void OnClearData() override
    {
        for (int id : {IDC_BF_DOCNO, IDC_BF_DOCDATE, IDC_BF_CUSTOMER, IDC_BF_AMOUNT})
            SetDlgItemText(id, QString());
        lines.clear();
        noteNo.clear();
        noteUsed = 0;
        IsManualKey = 0;
        CMyEspeciallyFormView::OnClearData();
    }

    void OnLoadData(CQRowset& rs) override
    {
        const QString no = rs.GetFieldValue("DocNo");
        Set(IDC_BF_DOCNO, no);
        Set(IDC_BF_DOCDATE, rs.GetFieldValue("DocDate"));
        Set(IDC_BF_CUSTOMER, rs.GetFieldValue("ArCode"));
        Set(IDC_BF_AMOUNT, rs.GetFieldValue("Amount"));
        GLFormat = rs.GetFieldValue("GLFormat");
        noteNo = rs.GetFieldValue("NoteNo");
        noteUsed = rs.GetFieldValueDouble(QStringLiteral("NoteUsed"));
        {
            CQRowset l(DataSource());
            l.Open(QStringLiteral("SELECT ItemCode, Qty, Amount, OrderNo, OrderLine FROM TestEntryDocSub WHERE DocNo = ?"
                                  " ORDER BY LineNumber"),
                   {no});
            for (; !l.IsEOF(); l.FetchRow())
                lines.append({l.GetFieldValue(1), l.GetFieldValueDouble(2), l.GetFieldValueDouble(3), l.GetFieldValue(4),
                              l.GetFieldValueInt(5)});
        }
        LoadOutputTaxLines(kBFTaxKind, no, kBFSource);
        LoadARWTaxList(kBFTaxKind, no);
        LoadARDepositUse(no);
        LoadRecMoneyList(kBFTaxKind, no);
        LoadSerialTrans(kBFStockKind, no);
        LoadLotLines(kBFStockKind, no);
        LoadGLTrans(no, kBFSource);
        ShowDocStatus(rs.GetFieldValueInt(QStringLiteral("IsConfirm")), rs.GetFieldValueInt(QStringLiteral("IsCancel")),
                      1.0);
    }

    void DocumentValues(ZQDocValues& v) override
    {
        CMyEspeciallyFormView::DocumentValues(v);
        RoadTestValues(data(), v);
    }
    bool OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& f) override
    {
        if (onWriteHeader)
            onWriteHeader(road);
        RoadTestHeader(data(), f);
        return true;
    }
    bool OnWriteLines(ZQDocRoad& road) override { return RoadTestLines(road, data()); }
    bool OnWriteSide(ZQDocRoad& road) override
    {
        if (onWriteSide)
            onWriteSide(road);
        if (failLastStep)
            road.DataSource().Execute(QStringLiteral("INSERT INTO NoSuchTable (X) VALUES (1)"));
        return true;
    }
    bool OnTakeBack(ZQDocRoad& road) override
    {
        if (failCancel && road.Work() == ZQRoadWork::Cancel)
            road.DataSource().Execute(QStringLiteral("INSERT INTO NoSuchTable (X) VALUES (1)"));
        return true;
    }
    void OnCommitted(ZQDocRoad& road) override
    {
        if (onCommitted)
            onCommitted(road);
    }
};

// The test document counting its prints as the document forms do.
class PrintingTestForm : public BaseFormTestForm {
public:
    void UpdatePrintLog(const QString& from, const QString& to) override
    {
        IncPrintCount(from, to, QStringLiteral("TestEntryDoc"), QString());
    }
};

// The same document written by a clerk of the concurrency tests: its own
// connection, its own side-record services, no window.
class RoadTestWorker : public ZQDocumentHooks {
public:
    explicit RoadTestWorker(CQDataSource& ds)
        : tax(ctx), wtax(ctx), money(ctx), deposits(ctx), serials(ctx), lots(ctx), gl(ctx, tax.GLFormat), posting(&ds)
    {
        ctx.ds = &ds;
        ctx.UserID = QStringLiteral("CLERK");
        ctx.SerialOption = ctx.LotOption = false;
        gl.ConfirmOption = 1;
    }

    ZQRoadResult Save(const QString& storedNo = QString(), int version = -1)
    {
        ZQDocValues v;
        RoadTestValues(data, v);
        ZQDocumentRoad road(decl, sides(), *this);
        return road.Save(storedNo, version, v);
    }
    ZQRoadResult Delete(const QString& no, int version = -1)
    {
        ZQDocumentRoad road(decl, sides(), *this);
        return road.Delete(no, version, ZQDocValues());
    }
    ZQRoadResult Cancel(const QString& no, int version = -1)
    {
        ZQDocumentRoad road(decl, sides(), *this);
        return road.Cancel(no, version, ZQDocValues());
    }

    bool OnWriteHeader(ZQDocRoad&, CMakeSQLScript& f) override
    {
        RoadTestHeader(data, f);
        return true;
    }
    bool OnWriteLines(ZQDocRoad& road) override { return RoadTestLines(road, data); }
    bool OnWriteSide(ZQDocRoad& road) override { return !onWriteSide || onWriteSide(road); }
    bool OnDeclareWrites(ZQDocRoad& road, QList<ZQRowLock>& rows) override { return !declareWrites || declareWrites(road, rows); }

    // Steps of the test's own: a row written beside the declared records, and its declaration.
    std::function<bool(ZQDocRoad&)> onWriteSide;
    std::function<bool(ZQDocRoad&, QList<ZQRowLock>&)> declareWrites;
    ZQDocumentDecl decl = RoadTestDecl();
    RoadTestData data;
    ZQSideContext ctx;
    ZQSideTaxLines tax;
    ZQSideWTaxLines wtax;
    ZQSideMoneyLines money;
    ZQSideDeposits deposits;
    ZQSideSerials serials;
    ZQSideLots lots;
    ZQSideGLLines gl;
    CGLTLSProcess posting;

private:
    ZQDocumentSides sides() { return {&ctx, &tax, &wtax, &money, &deposits, &serials, &lots, &gl, &posting}; }
};

// A fresh company with the test document's tables, a bank book of 10,000, a
// deposit of 1,000, a customer, a posting format and two open periods.
class RoadTestDb : public SideRecordsDb {
protected:
    void SetUp() override
    {
        SideRecordsDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char* ddl : kRoadTestDdl)
            exec(QString::fromLatin1(ddl));
        ensure(QStringLiteral("ZQItem"), {"Code TEXT", "DefStkUnitCode TEXT", "UnitType INTEGER DEFAULT 0"});
        exec("INSERT INTO ZQBankBook (BookNo, Name, Balance) VALUES ('BK1', 'main', 10000)");
        exec("INSERT INTO ZQARDeposit (DocNo, refno, BillBalance) VALUES ('DP1', 'R-1', 1000)");
        exec("INSERT INTO ZQAR (Code) VALUES ('C001')");
        exec("INSERT INTO TestEntryBalance (Code, Balance) VALUES ('C001', 0)");
        exec("INSERT INTO TestNote (DocNo, OpenAmount) VALUES ('CN1', 1000)");
        exec("INSERT INTO ZQGLFormat (Code, Name, GLBookCode, GLDescription) VALUES ('SI', 'sales', 'SB', 'Sale')");
        exec("INSERT INTO ZQPeriod (PeriodNo, StartDate, StopDate, Status) VALUES (1, '2026/01/01', '2026/06/30', 1),"
             " (2, '2026/07/01', '2026/12/31', 1)");
        RegisterRoadTestEffect();
    }

    double bank() { return num("SELECT Balance FROM ZQBankBook WHERE BookNo = 'BK1'"); }
    double deposit() { return num("SELECT BillBalance FROM ZQARDeposit WHERE DocNo = 'DP1'"); }
    double customerBalance() { return num("SELECT Balance FROM TestEntryBalance WHERE Code = 'C001'"); }
    double noteOpen() { return num("SELECT OpenAmount FROM TestNote WHERE DocNo = 'CN1'"); }

    // The balances as a rebuild from the stored rows finds them, by the same
    // rules the engine applies: the deposit less its uses, the bank book
    // plus its transfers, the customer's balance as the sum of the live
    // documents' moves; and the period balances of the ledger.
    void expectRebuilt(const char* when, double depositStart = 1000, double bankStart = 10000)
    {
        SCOPED_TRACE(when);
        EXPECT_DOUBLE_EQ(deposit(),
                         ZQRound(depositStart - num("SELECT COALESCE(SUM(Amount), 0) FROM ZQARDepositUse WHERE DepositNo = 'DP1'"), 2));
        EXPECT_DOUBLE_EQ(bank(), ZQRound(bankStart + num("SELECT COALESCE(SUM(PayAmount), 0) FROM ZQRecMoney"
                                                          " WHERE PaymentType = 3 AND RefNo = 'BK1'"),
                                         2));
        CZQProcess p(&db());
        double owed = 0;
        CQRowset rs(db());
        ASSERT_TRUE(rs.Open(QStringLiteral("SELECT DocNo FROM TestEntryDoc WHERE COALESCE(IsCancel, 0) = 0")));
        QStringList live;
        for (; !rs.IsEOF(); rs.FetchRow())
            live << rs.GetFieldValue(1);
        rs.Close();
        for (const QString& no : live) {
            QList<ZQBalanceMove> moves;
            ASSERT_TRUE(p.DocumentMoves(QStringLiteral("TestEntryDoc"), no, moves));
            for (const ZQBalanceMove& m : moves)
                if (m.table == QLatin1String("TestEntryBalance"))
                    owed += m.amount;
        }
        EXPECT_DOUBLE_EQ(customerBalance(), ZQRound(owed, 2));
        EXPECT_DOUBLE_EQ(noteOpen(), ZQRound(1000 - num("SELECT COALESCE(SUM(NoteUsed), 0) FROM TestEntryDoc"
                                                       " WHERE NoteNo = 'CN1' AND COALESCE(IsCancel, 0) = 0"),
                                             2));
        CGLAutoProcess checker(&db());
        QStringList diffs;
        EXPECT_TRUE(checker.CheckBalances(&diffs)) << diffs.join("; ").toStdString();
    }
};
