// The shipped command table, templates, menus, start-page links and shortcut
// bar: counts, cross references and the cases that are easy to get wrong.

#include "ZQCommandTable.h"
#include "ZQTexts.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The shared table, read by the tests of the shipped data. A test that calls Load does so on a
// table of its own, so its rows are not mixed with these.
const ZQCommandTable& T() { return ZQCommandTable::Instance(); }

// Builds the expected drill-downs from pairs of column index and command id, in the order given.
// The lists are compared with ==, so order and repeats count: {1, 33320}, {0, 20207} differs from
// the same two pairs turned round.
QList<ZQDrillDown> drills(std::initializer_list<std::pair<int, quint32>> l)
{
    QList<ZQDrillDown> out;
    for (const auto& p : l)
        out.append({p.first, p.second});
    return out;
}

} // namespace

TEST(CommandTable, ShippedTablesLoadWithoutErrors)
{
    ZQCommandTable t;
    EXPECT_TRUE(t.Load()) << t.Errors().join(QLatin1Char('\n')).toStdString();
    // The shared table is loaded apart from the local one, and the other tests use it without
    // looking at its errors, so a failed load has to show here.
    EXPECT_TRUE(T().Errors().isEmpty());
}

TEST(CommandTable, BindingCounts)
{
    // 754 bindings of 751 ids: 130 own views, 558 report bindings, 66 special commands.
    EXPECT_EQ(T().Commands().size(), 754);
    // The set keeps an id once while Commands() has one entry per binding, so 754 entries and 751
    // ids mean three surplus bindings.
    QSet<quint32> ids;
    int views = 0, reports = 0, special = 0;
    for (const ZQCommandInfo& c : T().Commands()) {
        ids.insert(c.id);
        // A comparison adds 1 or 0, so each sum is the number of bindings of that kind.
        views += c.kind == ZQCommandInfo::View;
        reports += c.kind == ZQCommandInfo::Report;
        special += c.kind == ZQCommandInfo::Special;
        EXPECT_GE(c.id, 44u);
        EXPECT_LE(c.id, 33800u);
    }
    EXPECT_EQ(ids.size(), 751);
    EXPECT_EQ(views, 130);
    EXPECT_EQ(reports, 558);
    EXPECT_EQ(views + reports, 688);
    // 130 + 558 + 66 is 754, the size of the whole table, so a binding of some further kind would
    // upset one of these counts.
    EXPECT_EQ(special, 66);

    // Report commands per library (distinct ids; 32962 has two bindings).
    const QList<std::pair<QString, int>> perLibrary = {
        {"ZQRepAR", 89},   {"ZQRepBilling", 168}, {"ZQREPPO", 131}, {"ZQRepCashChq", 46},
        {"ZQRepGLFS", 47}, {"ZQRepIC", 58},       {"ZQ5REP_IC2", 18},
    };
    // A fresh set per library drops the second binding of 32962 but still counts an id in each
    // library that binds it. The seven numbers add up to 557, one less than the 558 report
    // bindings.
    for (const auto& [lib, n] : perLibrary) {
        QSet<quint32> libIds;
        for (const ZQCommandInfo& c : T().Commands())
            if (c.kind == ZQCommandInfo::Report && c.library == lib)
                libIds.insert(c.id);
        EXPECT_EQ(libIds.size(), n) << lib.toStdString();
    }
}

TEST(CommandTable, OnlyThreeIdsAreBoundTwiceAndTheFirstBindingReceivesThem)
{
    // Collects an id each time it turns up again in table order. An id bound three times would be
    // listed twice here and fail the comparison, so the list also proves that there is no third
    // binding.
    QList<quint32> twice;
    QSet<quint32> seen;
    for (const ZQCommandInfo& c : T().Commands())
        if (seen.contains(c.id))
            twice.append(c.id);
        else
            seen.insert(c.id);
    // The ids come in table order; the expected list is ascending.
    std::sort(twice.begin(), twice.end());
    EXPECT_EQ(twice, (QList<quint32>{32962, 33081, 33126}));

    struct Case {
        quint32 id;
        const char* first;
        const char* second;
    };
    // 32962 has the same view class in both bindings, so there only the binding numbers tell the
    // two apart. The other two ids change to another view if the order of their bindings changes.
    const Case cases[] = {
        {32962, "CRepSaleItemHistoryView", "CRepSaleItemHistoryView"},
        {33081, "CPORepInvoiceRecieveByDocNoView", "CBLRepProfitProjectCodeView"},
        {33126, "CICFrmStockHandHeld", "CAP_Rep_InvoiceArrearBYDeptView"},
    };
    for (const Case& k : cases) {
        const auto b = T().Bindings(k.id);
        // The size is asserted, not just expected, because both elements are indexed below.
        ASSERT_EQ(b.size(), 2) << k.id;
        EXPECT_EQ(b[0]->binding, 1);
        EXPECT_EQ(b[1]->binding, 2);
        EXPECT_EQ(b[0]->viewClass, QLatin1String(k.first)) << k.id;
        EXPECT_EQ(b[1]->viewClass, QLatin1String(k.second)) << k.id;
        // Pointers are compared: Command must give the very entry that Bindings lists first. The
        // second binding is therefore not found through Command, only by asking for the bindings
        // or walking the table.
        EXPECT_EQ(T().Command(k.id), b[0]);
    }
}

// A registration puts a template into a member, and a later registration into the same member
// replaces the earlier one; "held" marks those that stay. Three are replaced, so 703 registrations
// leave 700 held.
TEST(CommandTable, TemplateCounts)
{
    // 703 templates kept in 700 members, for 698 distinct view classes.
    EXPECT_EQ(T().Templates().size(), 703);
    QSet<QString> members, classes;
    int held = 0;
    QHash<QString, int> perLibrary;
    for (const ZQTemplateInfo& t : T().Templates()) {
        members.insert(t.member);
        classes.insert(t.viewClass);
        held += t.held;
        ++perLibrary[t.library];
        // Two conditions are compared with each other, so this fails both for a report template in
        // "own" and for a template of another library that is not a report.
        EXPECT_EQ(t.kind == QLatin1String("report"), t.library != QLatin1String("own")) << t.viewClass.toStdString();
        EXPECT_EQ(t.childFrame, t.viewClass == QLatin1String("CZQCreateAutoReportView") ? QLatin1String("CBMRChildFrame")
                                                                                        : QLatin1String("CZQSChildFrame"));
    }
    EXPECT_EQ(members.size(), 700);
    EXPECT_EQ(held, 700);
    // Five classes are registered twice, as listed in TemplatesRegisteredTwiceOrSharingAMember:
    // 703 - 5 = 698.
    EXPECT_EQ(classes.size(), 698);

    const QList<std::pair<QString, int>> expected = {
        {"own", 132},     {"ZQRepBilling", 170}, {"ZQREPPO", 134},     {"ZQRepAR", 90},
        {"ZQRepIC", 60},  {"ZQRepGLFS", 49},     {"ZQRepCashChq", 46}, {"ZQ5REP_IC2", 22},
    };
    int reports = 0;
    for (const auto& [lib, n] : expected) {
        // value() gives 0 for a library without templates, so a missing or renamed library fails
        // on its count.
        EXPECT_EQ(perLibrary.value(lib), n) << lib.toStdString();
        if (lib != QLatin1String("own"))
            reports += perLibrary.value(lib);
    }
    // 571 report templates and 132 own ones make the 703 in all, which leaves no room for a
    // library that the list does not name.
    EXPECT_EQ(reports, 571);
    QSet<QString> ownClasses;
    for (const ZQTemplateInfo& t : T().Templates())
        if (t.library == QLatin1String("own"))
            ownClasses.insert(t.viewClass);
    // One less than the 132 own registrations, so exactly one of the system's own classes is
    // registered twice.
    EXPECT_EQ(ownClasses.size(), 131);
}

// Follows each command through its member to the template and checks that both name the same view
// class. A member that was overwritten by another class would open the wrong window, and it is the
// comparison of the classes that shows it.
TEST(CommandTable, EveryViewCommandOpensTheTemplateOfItsOwnViewClass)
{
    for (const ZQCommandInfo& c : T().Commands()) {
        // Commands that open no view must leave the member empty, so that none of them seems to
        // lead to a template.
        if (!c.IsOpenView()) {
            EXPECT_TRUE(c.member.isEmpty()) << c.id;
            continue;
        }
        const ZQTemplateInfo* t = T().TemplateOf(c);
        // Asserted because the template is dereferenced in the following checks.
        ASSERT_NE(t, nullptr) << c.id << " " << c.member.toStdString();
        EXPECT_TRUE(t->held);
        EXPECT_EQ(t->viewClass, c.viewClass) << c.id;
        EXPECT_TRUE(c.checkConnection && c.checkRight) << c.id;
        // Holds in both directions: a command of the library "own" is a view command, and a view
        // command is of the library "own".
        EXPECT_EQ(c.library == QLatin1String("own"), c.kind == ZQCommandInfo::View) << c.id;
        EXPECT_EQ(c.library, t->library) << c.id;
    }
}

TEST(CommandTable, TemplatesRegisteredTwiceOrSharingAMember)
{
    // What TemplatesOfView must return for one class. Members and held run parallel, with one
    // entry per registration, since the loop below indexes both with the same counter.
    struct Case {
        const char* viewClass;
        int registrations;
        QStringList members;   // member of each registration, in order
        QList<bool> held;
    };
    const Case cases[] = {
        // registered twice into one member: the second wins
        {"CPORepGoodRecieveByItemGroupSumView", 2,
         {"CPORepGoodRecieveByItemGroupSumView", "CPORepGoodRecieveByItemGroupSumView"}, {false, true}},
        {"CPORepPurchaseOrderSubDepartmentView", 2,
         {"CPORepPurchaseOrderSubDepartmentView", "CPORepPurchaseOrderSubDepartmentView"}, {false, true}},
        // registered twice into two members
        {"CICRepItemBalanceByWarehouseItemView", 2,
         {"CICRepItemBalanceByWarehouseItemView", "CICRepItemBalanceByWarehouseItemView2"}, {true, true}},
        {"CICRepItemBalanceByWarehouseView", 2,
         {"CICRepItemBalanceByWarehouseView", "CICRepItemBalanceByWarehouseView2"}, {true, true}},
        {"CPOFrmCancelPoSoView", 2, {"CPOFrmCancelPoSoView", "CPOFrmCancelPoSoView2"}, {true, true}},
        // two classes in one member: the later library's view is kept
        {"CICRepItemMasterView", 1, {"CICRepItemMasterView"}, {false}},
        {"CIC2RepItemMasterView", 1, {"CICRepItemMasterView"}, {true}},
    };
    for (const Case& k : cases) {
        const auto regs = T().TemplatesOfView(QLatin1String(k.viewClass));
        // Guards the indexing below: with more registrations than expected the loop would run past
        // the end of the two expected lists.
        ASSERT_EQ(regs.size(), k.registrations) << k.viewClass;
        for (int i = 0; i < regs.size(); ++i) {
            EXPECT_EQ(regs[i]->member, k.members[i]) << k.viewClass;
            EXPECT_EQ(regs[i]->held, k.held[i]) << k.viewClass << " #" << i;
        }
    }
    // The member bears the name of the first class but holds the view of the second. Command 33327
    // names this member and so opens CIC2RepItemMasterView; a lookup by member must not be taken
    // for a lookup by class.
    EXPECT_EQ(T().Template("CICRepItemMasterView")->viewClass, QLatin1String("CIC2RepItemMasterView"));
    EXPECT_EQ(T().Template("CICRepItemMasterView")->library, QLatin1String("ZQ5REP_IC2"));
    EXPECT_EQ(T().Command(33327)->member, QLatin1String("CICRepItemMasterView"));

    // The purchase and the sales order cancellation share a view, not a template.
    EXPECT_EQ(T().Command(33669)->viewClass, T().Command(20206)->viewClass);
    // Compares the addresses of the templates. The view class is equal, so only the member tells
    // the two commands apart.
    EXPECT_NE(T().TemplateOf(*T().Command(33669)), T().TemplateOf(*T().Command(20206)));
    EXPECT_EQ(T().Command(33669)->member, QLatin1String("CPOFrmCancelPoSoView"));
    EXPECT_EQ(T().Command(20206)->member, QLatin1String("CPOFrmCancelPoSoView2"));

    // Each template of the two stock-balance views is reached by exactly one command.
    const QList<std::pair<quint32, const char*>> balance = {
        {33502, "CICRepItemBalanceByWarehouseItemView"},
        {32959, "CICRepItemBalanceByWarehouseItemView2"},
        {32958, "CICRepItemBalanceByWarehouseView"},
        {33389, "CICRepItemBalanceByWarehouseView2"},
    };
    for (const auto& [id, member] : balance) {
        EXPECT_EQ(T().Command(id)->member, QLatin1String(member)) << id;
        EXPECT_EQ(T().CommandsOfMember(QLatin1String(member)).size(), 1) << member;
        // Two commands may show the same view class and still be granted separately, as each asks
        // for the right under its own id.
        EXPECT_EQ(T().Command(id)->rightsCommand, id);
    }
}

// Finds the held templates that cannot be opened by a view command, as the difference between the
// held members and those that commands name. A new template without a command, or a command that
// loses its member, changes the list.
TEST(CommandTable, TemplatesThatNoCommandOpens)
{
    // Held templates whose member no receiving binding names.
    QSet<QString> reached;
    // The address test keeps only the binding that receives the id. Without it the second binding
    // of 33081 would count CBLRepProfitProjectCodeView as reached although its command opens the
    // other view.
    for (const ZQCommandInfo& c : T().Commands())
        if (c.IsOpenView() && T().Command(c.id) == &c)
            reached.insert(c.member);
    QStringList unreached;
    for (const ZQTemplateInfo& t : T().Templates())
        if (t.held && !reached.contains(t.member))
            unreached.append(t.viewClass);
    unreached.sort();
    QStringList expected = {
        // the thirteen held ones of the templates that no command opens
        "CICFrmItemMasterEx", "CICFrmFormula", "CAPRepAPPeriodStateByDateView",
        "CPORepPurchaseOrderRewordView", "CBLRepArInvoiceCreditNoteView", "CBILLRepSaleOrderRewordView",
        "CICRepStkTransferSubView", "CGLRepOutputTaxCHMView", "CGLRepTrialBalance3View", "CBillRepItemSetProfitView",
        "CIC2RepSpecAccGroupView", "CARRepAgingOverdueView", "CARRepAgingBalanceView",
        // opened by the parameter command, not by a view command
        "CBHtmlView",
        // second bindings of an id bound twice
        "CBLRepProfitProjectCodeView", "CAP_Rep_InvoiceArrearBYDeptView",
    };
    // Both lists are sorted before the comparison, so the entries above can stay grouped by
    // reason.
    expected.sort();
    EXPECT_EQ(unreached, expected);
    // No command carries this class, because its member is held by CIC2RepItemMasterView.
    EXPECT_EQ(T().CommandsOfView("CICRepItemMasterView").size(), 0);
}

TEST(CommandTable, RightsAndCheckOrder)
{
    // The complete set of ids with rightsFirst. It is compared as a set, so both a lost flag and
    // an additional one fail, while the order of the table does not matter.
    const QSet<quint32> rightsFirst = {56,    20081, 20084, 20089, 20093, 20147, 20153, 32930, 32947,
                                       32948, 32949, 33007, 33008, 33009, 33010, 33027, 33633};
    QSet<quint32> found;
    for (const ZQCommandInfo& c : T().Commands()) {
        if (c.rightsFirst)
            found.insert(c.id);
        // A view command asks for the right of its own id. 20151 is the single exception and
        // borrows the right of 33076, so granting or refusing 33076 decides over 20151 too.
        if (c.IsOpenView() && c.id != 20151)
            EXPECT_EQ(c.rightsCommand, c.id) << c.id;
    }
    EXPECT_EQ(found, rightsFirst);
    EXPECT_EQ(T().Command(20151)->rightsCommand, 33076u);
    EXPECT_EQ(T().Command(20151)->viewClass, QLatin1String("CBILL2RepProfitBasicView"));
}

TEST(CommandTable, DrillDowns)
{
    struct Case {
        quint32 id;
        ZQCommandInfo::DrillOp op;
        QList<ZQDrillDown> list;
    };
    const auto IRC = ZQCommandInfo::InsertRepColCommand;
    const auto REP = ZQCommandInfo::REPCommInsertCommand;
    // The index need not be unique or ascending: 3392 has index 1 twice and 33371 starts with
    // index 1. Sorting the drill-downs or keeping them in a map by index would lose what these
    // rows check.
    const Case cases[] = {
        {230, IRC, drills({{0, 33148}})},
        {3392, REP, drills({{0, 20203}, {1, 20207}, {1, 33141}})},      // index 1 twice
        {33371, REP, drills({{1, 33320}, {0, 20207}})},                 // index 1 before 0
        {44, IRC, drills({{0, 20207}})},                                 // purchasing 44 to 53
        {53, IRC, drills({{0, 20207}})},
        {33688, REP, drills({{0, 20207}})},                              // other purchasing reports
        {32947, REP, drills({{0, 20207}, {1, 20207}})},                  // both columns: item master
        {56, REP, drills({{0, 33141}, {1, 20207}, {2, 3301}, {3, 20207}, {4, 3301}, {5, 20207}, {6, 3301}, {7, 33141}})},
        {33126, REP, {}},  // the receiving binding is the hand-held count form
        {33270, IRC, drills({{0, 33222}})},
        {33271, IRC, drills({{0, 33223}})},   // paid-cheque cancellations lead to that form
        {33273, IRC, drills({{0, 33225}})},
        {33274, IRC, drills({{0, 33221}})},   // cheque discounting leads to that form
        {661, ZQCommandInfo::NoDrillOp, {}},
    };
    for (const Case& k : cases) {
        const ZQCommandInfo* c = T().Command(k.id);
        ASSERT_NE(c, nullptr) << k.id;
        EXPECT_EQ(c->drillDowns, k.list) << k.id;
        // Without drill-downs the expected operation is NoDrillOp whatever the row says, so the
        // REP beside 33126 has no effect.
        EXPECT_EQ(c->drillOp, k.list.isEmpty() ? ZQCommandInfo::NoDrillOp : k.op) << k.id;
    }
    // Command(33126) gives the first binding, which has no drill-downs; the six of the report are
    // found only on the second.
    const auto second = T().Bindings(33126);
    EXPECT_EQ(second[1]->drillDowns, drills({{0, 20076}, {1, 33088}, {2, 20083}, {3, 20199}, {4, 33089}, {5, 3015}}));

    // Every drill-down leads to one of the system's own views, or to the journal books.
    for (const ZQCommandInfo& c : T().Commands()) {
        if (!c.drillDowns.isEmpty())
            EXPECT_EQ(c.kind, ZQCommandInfo::Report) << c.id;
        for (const ZQDrillDown& d : c.drillDowns) {
            const ZQCommandInfo* target = T().Command(d.command);
            ASSERT_NE(target, nullptr) << c.id << " -> " << d.command;
            // 33445 is let through by its id, as the one target that need not be a view command.
            EXPECT_TRUE(target->kind == ZQCommandInfo::View || d.command == 33445) << c.id << " -> " << d.command;
        }
        if (c.kind == ZQCommandInfo::Report && !c.drillDowns.isEmpty()) {
            // The rule behind the operation: three libraries use InsertRepColCommand throughout,
            // ZQREPPO only for 44 to 53, and the rest use REPCommInsertCommand. So 44 gets the
            // first, while 33688 gets the second.
            const bool onApp = c.library == QLatin1String("ZQRepAR") || c.library == QLatin1String("ZQRepCashChq") ||
                               c.library == QLatin1String("ZQRepGLFS") ||
                               (c.library == QLatin1String("ZQREPPO") && c.id >= 44 && c.id <= 53);
            EXPECT_EQ(c.drillOp, onApp ? IRC : REP) << c.id;
        }
    }
}

TEST(CommandTable, SpecialCommands)
{
    // The expected row of a special command. The dialog is compared with viewClass, which these
    // commands use for the dialog's class name and leave empty when there is none.
    struct Case {
        quint32 id;
        const char* handler;
        const char* dialog;
        QMap<QString, QString> args;
        bool connection, right;
    };
    const Case cases[] = {
        {102, "ShortcutRefresh", "", {}, false, false},
        {20008, "Dialog", "CMyDlgRecalcDebtBalance", {{"mode", "0"}}, false, true},
        {20015, "Dialog", "CMyDlgRecalcDebtBalance", {{"mode", "1"}}, true, true},
        {32991, "Dialog", "CMyDlgRecalcDebtBalance", {{"mode", "2"}}, true, true},
        {20009, "BillRecalc", "", {{"payables", "0"}, {"kind", "0"}}, false, true},
        {32996, "BillRecalc", "", {{"payables", "0"}, {"kind", "7"}}, true, true},
        {20017, "BillRecalc", "", {{"payables", "1"}, {"kind", "1"}}, false, true},
        {33018, "BillRecalc", "", {{"payables", "1"}, {"kind", "9"}}, false, true},
        {20011, "CloseAllWindows", "", {}, false, false},
        {20029, "ChangePassword", "", {}, false, false},
        {20033, "ChangePassword", "", {}, false, false},
        {20050, "ChooseCompany", "", {}, false, false},
        {20055, "Dialog", "CLIBDlgAdjInputTax", {}, true, true},
        {33093, "Dialog", "CBILLDlgUpdateDeliveryDate", {{"mode", "1"}}, true, true},
        {33607, "Dialog", "CBILLDlgUpdateDeliveryDate", {{"mode", "0"}}, true, true},
        {33487, "Currencies", "CMasterTableGridDlg", {{"table", "ZQCurrency"}}, true, true},
        {33601, "Font", "", {{"font", "0"}, {"halve", "0"}}, false, false},
        {33606, "Font", "", {{"font", "5"}, {"halve", "1"}}, false, false},
        {33615, "ParamCommand", "", {}, false, false},
        {33643, "Dialog", "CMyDlgCodeGroupList", {{"mode", "1"}, {"table", "ZQCNMaster"}}, true, true},
        {33647, "Dialog", "CMyDlgCodeGroupList", {{"mode", "0"}, {"table", "ZQArDebtGroup"}}, true, true},
        {33645, "ReprocessGL", "", {}, true, true},
        {33662, "ToggleToolTips", "", {}, false, false},
        {32956, "StartPage", "", {}, false, false},
    };
    for (const Case& k : cases) {
        const ZQCommandInfo* c = T().Command(k.id);
        ASSERT_NE(c, nullptr) << k.id;
        EXPECT_EQ(c->kind, ZQCommandInfo::Special) << k.id;
        EXPECT_EQ(c->handler, QLatin1String(k.handler)) << k.id;
        EXPECT_EQ(c->viewClass, QLatin1String(k.dialog)) << k.id;
        // The whole map is compared, so an argument too many fails just as a wrong value does.
        // This matters where several commands share a dialog and differ only in "mode", as 20008,
        // 20015 and 32991 do.
        EXPECT_EQ(c->args, k.args) << k.id;
        EXPECT_EQ(c->checkConnection, k.connection) << k.id;
        EXPECT_EQ(c->checkRight, k.right) << k.id;
        // A command that checks no right must have 0 here and not its own id.
        EXPECT_EQ(c->rightsCommand, k.right ? k.id : 0u) << k.id;
        EXPECT_FALSE(c->rightsFirst) << k.id;
    }
    EXPECT_EQ(T().Command(20017)->IntArg("payables"), 1);
    // The argument exists, so its value 1 must win over the default -1; in the next line "mode" is
    // missing and the default comes back.
    EXPECT_EQ(T().Command(20017)->IntArg("kind", -1), 1);
    EXPECT_EQ(T().Command(102)->IntArg("mode", -1), -1);
    int fonts = 0;
    for (const ZQCommandInfo& c : T().Commands())
        fonts += c.handler == QLatin1String("Font");
    EXPECT_EQ(fonts, 6);
}

TEST(CommandTable, MenuTree)
{
    // The order is part of the check. It follows the numbers, not the text: sorted as strings,
    // "100000" would come before "20000".
    const QStringList tops = {"10000", "20000", "30000", "40000", "50000", "60000", "70000",
                              "80000", "90000", "100000", "110000", "120000", "130000"};
    QStringList got;
    for (const ZQMenuNode* n : T().Children(128))
        got.append(n->key);
    EXPECT_EQ(got, tops);

    QSet<QString> nodeKeys;
    // Keys are unique only within a layout, so layout and key are kept as a pair; "110026" occurs
    // in both 140 and 145.
    QSet<std::pair<int, QString>> seen;
    for (const ZQMenuNode& n : T().MenuNodes()) {
        EXPECT_FALSE(seen.contains({n.layout, n.key})) << n.layout << " " << n.key.toStdString();
        seen.insert({n.layout, n.key});
    }
    // A second pass, because a node's parent may stand after it in the list; the set of keys has
    // to be complete before parents are looked up.
    for (const ZQMenuNode& n : T().MenuNodes()) {
        EXPECT_TRUE(QList<int>({128, 135, 136, 140, 145}).contains(n.layout));
        if (!n.parent.isEmpty()) {
            EXPECT_TRUE(seen.contains({n.layout, n.parent})) << n.key.toStdString() << " under " << n.parent.toStdString();
        }
        if (n.IsPopup())
            EXPECT_FALSE(T().Children(n.layout, n.key).isEmpty()) << n.key.toStdString();
        else if (!QList<quint32>({57664, 57665, 57920, 57921}).contains(n.command)) {
            const ZQCommandInfo* c = T().Command(n.command);
            ASSERT_NE(c, nullptr) << n.key.toStdString();
            EXPECT_TRUE(c->layouts.contains(n.layout)) << n.command;
            EXPECT_EQ(c->MenuKey(), n.key) << n.command;
        }
    }

    // Paths through submenus, and items of the other layouts only.
    struct Case {
        quint32 command;
        int layout;
        QStringList path;
    };
    const Case cases[] = {
        {33326, 128, {"80000", "80017", "80002"}},
        {33601, 128, {"120000", "121000", "121001"}},
        {20009, 128, {"50000", "59000", "59002"}},
        {33126, 128, {"40000", "45000", "45105", "45007"}},
        {33104, 135, {"20000", "110033"}},
        {33492, 136, {"110000", "110012"}},
        {20043, 140, {"110000", "110026"}},
        {20043, 145, {"110000", "110026"}},
    };
    for (const Case& k : cases) {
        const ZQMenuNode* n = T().MenuItemOf(k.command, k.layout);
        ASSERT_NE(n, nullptr) << k.command;
        QStringList path = {n->key};
        // Climbs from the item to the top by the parent keys and puts each in front. For 33326 the
        // path grows from "80002" to "80017", "80002" and ends with "80000" in front, whose parent
        // is empty.
        for (QString p = n->parent; !p.isEmpty();) {
            path.prepend(p);
            const ZQMenuNode* up = nullptr;
            for (const ZQMenuNode& m : T().MenuNodes())
                if (m.layout == k.layout && m.key == p)
                    up = &m;
            // Stops the test at a parent that is not in the same layout, before it is
            // dereferenced.
            ASSERT_NE(up, nullptr);
            p = up->parent;
        }
        EXPECT_EQ(path, k.path) << k.command;
    }
    // 33104 has an item in layout 135, as the case above shows, but none in 128: the lookup must
    // not fall back to another layout.
    EXPECT_EQ(T().MenuItemOf(33104, 128), nullptr);
    EXPECT_EQ(T().MenuItemOf(20036, 128), nullptr);
}

TEST(CommandTable, EveryMenuTextKeyHasBothTexts)
{
    QFile f(QStringLiteral(":/texts/menu.tsv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QSet<QString> shipped;
    // Reads the shipped text file directly, so that missing, empty or repeated entries show even
    // where the loaded texts would hide them.
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> parts = line.split('\t');
        // A line is the key and two texts. A tab inside a text would give a fourth part and fail
        // here.
        ASSERT_EQ(parts.size(), 3) << line.toStdString();
        EXPECT_FALSE(parts[1].trimmed().isEmpty()) << line.toStdString();
        EXPECT_FALSE(parts[2].trimmed().isEmpty()) << line.toStdString();
        EXPECT_FALSE(shipped.contains(QString::fromUtf8(parts[0]))) << "twice: " << parts[0].toStdString();
        shipped.insert(QString::fromUtf8(parts[0]));
    }
    QSet<QString> used;
    for (const ZQMenuNode& n : T().MenuNodes())
        used.insert(n.key);
    // The paths of the commands are added to the keys of the nodes, so a key that stands only in a
    // menu path needs its texts too.
    for (const ZQCommandInfo& c : T().Commands())
        for (const QString& k : c.menuPath)
            used.insert(k);
    for (const QString& k : used) {
        EXPECT_TRUE(shipped.contains(k)) << k.toStdString();
        // The key must be in the file and also known to the loaded texts.
        EXPECT_TRUE(ZQTexts::Instance().Has(k)) << k.toStdString();
    }
    // One key read in both languages shows that the two columns are not exchanged.
    EXPECT_EQ(ZQTexts::Instance().Get("80001", ZQTexts::Thai), QStringLiteral("กำหนดรายละเอียดสินค้า"));
    EXPECT_EQ(ZQTexts::Instance().Get("80001", ZQTexts::English), QStringLiteral("Item Master"));
}

TEST(CommandTable, StartPageLinks)
{
    int commands = 0, homes = 0, pages = 0;
    for (const ZQStartPageLink& l : T().StartPageLinks()) {
        switch (l.action) {
        case ZQStartPageLink::Command:
            ++commands;
            EXPECT_TRUE(T().IsBound(l.command)) << l.page.toStdString() << " -> " << l.command;
            break;
        case ZQStartPageLink::Home: ++homes; break;
        case ZQStartPageLink::Page:
            ++pages;
            EXPECT_FALSE(l.target.isEmpty());
            break;
        case ZQStartPageLink::Exit: break;
        }
        // Compares addresses, so looking up a page must lead back to this very entry. Two entries
        // for one page name would fail for at least one of them.
        EXPECT_EQ(T().FindStartPageLink(l.page), &l);
    }
    EXPECT_EQ(commands, 104);
    EXPECT_EQ(homes, 17);
    EXPECT_EQ(pages, 10);

    struct Case {
        const char* target;
        ZQStartPageLink::Action action;
        quint32 command;
        const char* page;
    };
    // Targets come as bare names, Windows paths and file URLs, and PageName reduces them to the
    // last part. An unknown name still yields a link, namely the page "default.html", so callers
    // always get something to show.
    const Case cases[] = {
        {"C:\\ZQS\\zqadvancemenu\\query_data.html", ZQStartPageLink::Command, 33470, ""},
        {"customer.html", ZQStartPageLink::Command, 33141, ""},
        {"file:///opt/zq/zqadvancemenu/account_receivable.html", ZQStartPageLink::Command, 33141, ""},
        {"so_reserve.html", ZQStartPageLink::Command, 20201, ""},
        {"account_receive_group.html", ZQStartPageLink::Command, 33647, ""},
        {"chq_reports.html", ZQStartPageLink::Home, 0, ""},
        {"exit.html", ZQStartPageLink::Exit, 0, ""},
        {"zq_master.html", ZQStartPageLink::Page, 0, "zqmaster.html"},
        {"howto_web.html", ZQStartPageLink::Page, 0, "web:/howto"},
        {"Customer.html", ZQStartPageLink::Page, 0, "default.html"},   // letter case counts
        {"nothing.html", ZQStartPageLink::Page, 0, "default.html"},
    };
    for (const Case& k : cases) {
        const ZQStartPageLink& l = T().StartPageLink(ZQCommandTable::PageName(QLatin1String(k.target)));
        EXPECT_EQ(l.action, k.action) << k.target;
        EXPECT_EQ(l.command, k.command) << k.target;
        // An empty page in the case means that the link's target is not checked.
        if (*k.page)
            EXPECT_EQ(l.target, QLatin1String(k.page)) << k.target;
    }
    // Page names are cut to 50 characters, and both kinds of slash end a folder: "a\b/c.html"
    // gives "c.html".
    EXPECT_EQ(ZQCommandTable::PageName(QString(60, QLatin1Char('a'))).size(), 50);
    EXPECT_EQ(ZQCommandTable::PageName("a\\b/c.html"), QLatin1String("c.html"));
}

TEST(CommandTable, ShortcutBar)
{
    const auto folders = T().ShortcutFolders();
    // Asserted because both folders are indexed next.
    ASSERT_EQ(folders.size(), 2);
    EXPECT_EQ(folders[0].Text(true), QLatin1String("ZQ Shortcut"));
    EXPECT_EQ(folders[1].Text(false), QStringLiteral("ทางลัดของฉัน"));

    const auto items = T().ShortcutItems(0);
    const QList<quint32> commands = {33462, 33467, 33469, 20207, 33141, 3015, 33443};
    ASSERT_EQ(items.size(), commands.size());
    // Position and image both equal the index, so the items must come back in bar order, and the
    // images 0 to 6 belong to these seven.
    for (int i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].position, i);
        EXPECT_EQ(items[i].image, i);
        EXPECT_EQ(items[i].command, commands[i]);
        EXPECT_TRUE(T().IsBound(items[i].command));
        EXPECT_FALSE(items[i].thai.isEmpty());
        EXPECT_FALSE(items[i].english.isEmpty());
    }
    EXPECT_EQ(items[3].Text(true), QLatin1String("Goods Details"));
    EXPECT_EQ(items[3].Text(false), QStringLiteral("สินค้า"));

    const auto mine = T().ShortcutItems(1);
    ASSERT_EQ(mine.size(), 1);
    EXPECT_EQ(mine[0].command, 1525u);   // handled by the left bar, not by the frame
    EXPECT_EQ(mine[0].image, 7);
    // The id is deliberately absent from the command table, so a check that all shortcut commands
    // are bound may cover folder 0 only.
    EXPECT_FALSE(T().IsBound(1525));
}

TEST(CommandTable, MalformedFilesAreReportedWithFileAndLine)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList names = {"templates.tsv", "commands.tsv", "menu.tsv", "startpage.tsv", "shortcuts.tsv"};
    // Puts fresh copies of all five files in place before each case, so that the damage of one
    // case does not reach the next and an error belongs to the row just added.
    auto copyAll = [&] {
        for (const QString& n : names) {
            // QFile::copy does not overwrite, so an old copy has to go first.
            QFile::remove(dir.filePath(n));
            ASSERT_TRUE(QFile::copy(":/commands/" + n, dir.filePath(n)));
            // A copy from the resources comes out read-only; without the write permission the
            // append below could not open it.
            QFile::setPermissions(dir.filePath(n), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
    };
    auto append = [&](const QString& name, const QByteArray& row) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(row);
    };
    struct Case {
        const char* file;
        QByteArray row;
        const char* error;
    };
    // Each row damages one file, and the last column is a word its message must contain. The first
    // row stops after eight fields, the second has letters in a number, and the 20207 row repeats
    // binding 1 of an id that the shipped file already binds.
    const Case cases[] = {
        {"commands.tsv", "40000\t1\tview\tCX\tCX\t40000\tCR\town\n", "fields"},
        {"commands.tsv", "40000\t1\tview\tCX\tCX\t4oooo\tCR\town\t\t\t\t\t\t\t\t\n", "no number"},
        {"commands.tsv", "70000\t1\tview\tCX\tCX\t70000\tCR\town\t\t\t\t\t\t\t\t\n", "out of range"},
        {"commands.tsv", "20207\t1\tview\tCX\tCX\t20207\tCR\town\t\t\t\t\t\t\t\t\n", "two bindings"},
        {"commands.tsv", "40001\t1\treport\tCX\tCX\t40001\tCR\tZQRepAR\t\t0:20207\t\t\t\t\t\t\n", "registration"},
        {"commands.tsv", "40002\t1\tspecial\t\t\t40002\tCR\t\t\t\t\t\t\t\t\t\n", "handler"},
        {"templates.tsv", "704\tCDBInfoView\tCDBInfoView\town\tCZQSChildFrame\tother\t1\n", "two templates"},
        {"startpage.tsv", "customer.html\tcommand\t33141\t\n", "twice"},
    };
    for (const Case& k : cases) {
        copyAll();
        append(QLatin1String(k.file), k.row);
        // A new table per case, so errors of an earlier load cannot satisfy the checks.
        ZQCommandTable t;
        EXPECT_FALSE(t.Load(dir.path())) << k.error;
        const QString all = t.Errors().join(QLatin1Char('\n'));
        EXPECT_TRUE(all.contains(QLatin1String(k.file))) << all.toStdString();
        EXPECT_TRUE(all.contains(QLatin1String(k.error))) << all.toStdString();
    }
    // Restores the files after the last case, so the removed menu.tsv is the only thing wrong.
    copyAll();
    QFile::remove(dir.filePath("menu.tsv"));
    ZQCommandTable t;
    EXPECT_FALSE(t.Load(dir.path()));
    EXPECT_TRUE(t.Errors().join(' ').contains("menu.tsv")) << t.Errors().join(' ').toStdString();
    EXPECT_FALSE(t.Commands().isEmpty());   // the other files are still read
}
