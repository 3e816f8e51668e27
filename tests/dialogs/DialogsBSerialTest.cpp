// The serial number dialog driven as the clerk types serials into its grid: new
// serials for goods coming in (one per unit of the line, none twice, none the
// master holds already), serials for goods going out taken only from the stock
// of the line's warehouse and shelf, and the grids handed back after OK.

#include "CBInputListWnd.h"
#include "CExQList.h"
#include "CLIBDlgSerialNumber.h"
#include "DialogsAFixture.h"
#include "DialogsBFixture.h"
#include "ZQRowRecords.h"

#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QTest>

// Drives the serial number dialog through scripted sessions against a small PHONE stock that SetUp
// puts into the database. A test queues its answers on a ZQScriptedUi first, sets the dialog's
// inputs and then calls DoModal. The queued callback runs inside that call, types into the grid,
// presses OK and hands back the dialog's result. Locals captured by reference carry what was seen
// inside the session out to the checks, so they are declared before the dialog and outlive it. The
// grids are read again once DoModal has returned.
class DialogsBSerial : public DialogsBDb {
protected:
    void SetUp() override
    {
        DialogsBDb::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here before any SQL runs on a database that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(QStringLiteral("INSERT INTO ZQItem (Code, Name1, StockType, ActiveStatus) VALUES ('PHONE', 'Phone', 0, 1)"));
        // X002 differs from X001 only in its warehouse and X003 only in its stock status (register
        // numbers aside), so a refusal of either has a single cause.
        exec(QStringLiteral("INSERT INTO ZQSerialMaster (CtrlNo, ItemCode, RegisterNo, CaseNo, WHCode, ShelfCode, ActiveStatus, "
                            "StockStatus) VALUES ('X001', 'PHONE', 'R-X001', 'C1', 'WH1', 'S1', 1, 0), "
                            "('X002', 'PHONE', 'R-X002', 'C1', 'WH2', 'S1', 1, 0), "
                            "('X003', 'PHONE', 'R-X003', 'C1', 'WH1', 'S1', 1, 2)"));
    }
    static QStringList column(CBInputListWnd* g, int col)
    {
        // Rows are filtered by column 0, whichever column is asked for. A row with a serial but an
        // empty cell in col still yields an entry, so the lists of two columns line up; a blank
        // row is dropped, so an index in the list need not be the grid row.
        QStringList out;
        for (int r = 0; r < g->GetRecordCount(); ++r)
            if (!g->GetData(0, r).trimmed().isEmpty())
                out << g->GetData(col, r);
        return out;
    }
};

TEST_P(DialogsBSerial, NewSerialsForTheLineQuantityRefuseDuplicatesAndExtras)
{
    ZQSerialList serials;
    ZQScriptedUi ui;
    // Four refusals are asserted below: the master's serial, the repeated one, the refused OK and
    // the extra serial. Five answers cover them, and this test does not ask for all of them to be
    // used.
    for (int i = 0; i < 5; ++i)
        ui.Answer(IDOK);
    // One cell entry and the reaction expected. The message is compared whole, except for the
    // marker "dup", which stands for one message that merely contains the DUPLICATE text.
    struct Step {
        int row;
        QString typed;
        QString message; // empty: accepted without a word
    };
    QStringList seen;
    QStringList columnAfterExtra;
    int refusedOk = 0;
    ui.AnswerModal([&](QDialog* d) {
        auto* dlg = static_cast<CLIBDlgSerialNumber*>(d);
        ShowForTyping(dlg);
        CBInputListWnd* g = dlg->m_SerialGrid;
        // The order matters: X001 is refused on row 1 and A002 then goes into that same row, while
        // the second A001 needs the first one already in row 0.
        const Step steps[] = {
            {0, "A001", QString()},
            {1, "X001", ZQRes("CONTROL_DUPLICATE1")}, // the master holds it already
            {1, "A002", QString()},
            {2, "A001", "dup"},                        // typed twice in the grid
        };
        for (const Step& s : steps) {
            SCOPED_TRACE(s.typed.toStdString());
            // Messages() grows over the whole session, so the count taken before an action lets
            // mid() cut out just what that action caused.
            const int before = int(ui.Messages().size());
            TypeCell(g, 0, s.row, s.typed);
            const QStringList now = ui.Messages().mid(before);
            if (s.message.isEmpty())
                EXPECT_TRUE(now.isEmpty()) << now.join('\n').toStdString();
            else if (s.message == "dup") {
                EXPECT_EQ(now.size(), 1);
                EXPECT_TRUE(now.value(0).contains(ZQRes("DUPLICATE"))) << now.join('\n').toStdString();
            } else
                EXPECT_EQ(now, QStringList{s.message});
        }
        // OK with the same serial on two lines is refused.
        const int before = int(ui.Messages().size());
        // Rows 0 to 2 now hold A001, A002, A001. The warning at the cell left the repeated serial
        // in place, so three units have three serials and only the repetition can stop this OK.
        dlg->OnOK();
        if (dlg->Result() != IDOK)
            ++refusedOk;
        seen << ui.Messages().mid(before);
        // Overwriting the repeated serial makes the three rows distinct, which the second OK
        // needs.
        TypeCell(g, 0, 2, "A003");
        // A fourth serial for a line of three is refused and emptied.
        const int beforeExtra = int(ui.Messages().size());
        TypeCell(g, 0, 3, "A004");
        seen << ui.Messages().mid(beforeExtra);
        // Read before OK, so that it shows the extra cell was emptied at the time of typing and
        // not tidied up by the closing dialog.
        columnAfterExtra = column(g, 0);
        dlg->OnOK();
        return dlg->Result();
    });
    CLIBDlgSerialNumber dlg(&serials);
    // Incoming goods are set up with a bare item code and m_SaveFrom 0, and X001 is refused. The
    // outgoing test passes shelf and warehouse too, with m_SaveFrom 4, and there the same X001 is
    // accepted.
    dlg.m_ItemCode = "PHONE";
    dlg.m_DocNo = "GR1";
    dlg.m_SaveFrom = 0;
    dlg.m_SerialQty = 3;
    dlg.m_ItemLineNumber = 0;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(refusedOk, 1);
    // Guards the two index accesses below, and also proves that the refused OK and the extra
    // serial gave exactly one message each.
    ASSERT_EQ(seen.size(), 2);
    EXPECT_TRUE(seen[0].contains(ZQRes("MSG_DATA_REPEATED"))) << seen[0].toStdString();
    EXPECT_EQ(seen[1], ZQRes("CANNOT_SET_SERIAL"));
    EXPECT_EQ(columnAfterExtra, (QStringList{"A001", "A002", "A003"}));
    // Handed back: the serials with the register number taken from the control number,
    // and the printed summary as one run.
    EXPECT_EQ(column(dlg.m_SerialGrid, 0), (QStringList{"A001", "A002", "A003"}));
    EXPECT_EQ(column(dlg.m_SerialGrid, 1), (QStringList{"A001", "A002", "A003"}));
    ASSERT_GE(dlg.m_PrintGrid->GetRecordCount(), 1);
    EXPECT_EQ(dlg.m_PrintGrid->GetData(0, 0), "A001-A003");
    EXPECT_TRUE(serials.isEmpty()) << "the dialog leaves the document's list to the entry form";
    EXPECT_EQ(count("ZQSerialMaster"), 3) << "the dialog writes nothing";
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join('\n').toStdString();
}

// Two units with one serial are refused, two with two are accepted, and a line of zero units
// closes with OK although nothing was typed.
TEST_P(DialogsBSerial, OkNeedsOneSerialForEachUnit)
{
    struct Case {
        int qty;
        QStringList typed;
        bool accepted;
    };
    const Case cases[] = {
        {2, {"B1"}, false},
        {2, {"B1", "B2"}, true},
        {0, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.qty);
        ZQScriptedUi ui;
        // An answer is queued only where a message is expected; an accepted case must close
        // without one.
        if (!c.accepted)
            ui.Answer(IDOK);
        QStringList messages;
        ui.AnswerModal([&](QDialog* d) {
            auto* dlg = static_cast<CLIBDlgSerialNumber*>(d);
            ShowForTyping(dlg);
            for (int r = 0; r < c.typed.size(); ++r)
                TypeCell(dlg->m_SerialGrid, 0, r, c.typed.at(r));
            dlg->OnOK();
            // Copied before OnCancel, so that only what OK itself said is compared later.
            messages = ui.Messages();
            // A refused OK leaves the dialog without IDOK, so the session is ended by cancelling
            // and DoModal returns IDCANCEL.
            if (dlg->Result() != IDOK)
                dlg->OnCancel();
            return dlg->Result();
        });
        CLIBDlgSerialNumber dlg;
        dlg.m_ItemCode = "PHONE";
        dlg.m_SaveFrom = 1;
        dlg.m_SerialQty = c.qty;
        EXPECT_EQ(dlg.DoModal(), c.accepted ? IDOK : IDCANCEL);
        // The refusal is compared exactly: for a quantity of 2 it is the SET_CONTROL_NO text
        // followed by " [2] ", with the trailing space.
        if (c.accepted)
            EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        else
            EXPECT_EQ(messages, QStringList{QStringLiteral("%1 [%2] ").arg(ZQRes("SET_CONTROL_NO")).arg(c.qty)});
        EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join('\n').toStdString();
    }
}

TEST_P(DialogsBSerial, OutgoingSerialsComeFromTheShelfStock)
{
    // X001 is in stock on WH1/S1; X002 is on another warehouse; X003 was sold.
    ZQScriptedUi ui;
    // One answer for each of the two refusals, X002 and X003.
    ui.Answer(IDOK);
    ui.Answer(IDOK);
    QStringList afterRefusals;
    ui.AnswerModal([&](QDialog* d) {
        auto* dlg = static_cast<CLIBDlgSerialNumber*>(d);
        ShowForTyping(dlg);
        TypeCell(dlg->m_SerialGrid, 0, 0, "X002");
        // Goes into row 0 again, as does X001 after it: a refused serial is cleared from its cell,
        // so the row is free for the next try.
        TypeCell(dlg->m_SerialGrid, 0, 0, "X003");
        afterRefusals = column(dlg->m_SerialGrid, 0);
        TypeCell(dlg->m_SerialGrid, 0, 0, "X001");
        dlg->OnOK();
        return dlg->Result();
    });
    CLIBDlgSerialNumber dlg;
    // The parts are item, shelf and warehouse in that order. The dialog takes them apart and
    // leaves only "PHONE" in the member, which is checked after it closes.
    dlg.m_ItemCode = "PHONE,S1,WH1";
    dlg.m_DocNo = "IV1";
    dlg.m_SaveFrom = 4;
    dlg.m_SerialQty = 1;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(ui.Messages(), (QStringList{ZQRes("NOTHAS_SERIAL"), ZQRes("NOTHAS_SERIAL")}));
    EXPECT_TRUE(afterRefusals.isEmpty()) << "a serial not in stock is taken out of the row";
    EXPECT_EQ(dlg.m_ItemCode, "PHONE");
    EXPECT_EQ(column(dlg.m_SerialGrid, 0), QStringList{"X001"});
    EXPECT_EQ(column(dlg.m_SerialGrid, 1), QStringList{"R-X001"}) << "the register number comes from the master";
    // Column 4 shows the stock status as text; X001 is stored with StockStatus 0.
    EXPECT_EQ(column(dlg.m_SerialGrid, 4), QStringList{CLIBDlgSerialNumber::StatusText(0)});
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join('\n').toStdString();
}

// F3 offers the serials in stock on the line's shelf through the serial
// register's find list: its settings give the columns, the order and the
// window; a serial used anywhere in the document is never offered.
TEST_P(DialogsBSerial, PickedSerialsComeFromTheRegistersFindList)
{
    // Most rows are here to be left out for one reason each: X005 is inactive, X006 is used on
    // another line, Y001 is another item, and X008 is dropped only by the configured filter. W'07
    // carries a quote, so a serial pasted unescaped into SQL would break the statement.
    exec(QStringLiteral("INSERT INTO ZQSerialMaster (CtrlNo, ItemCode, RegisterNo, CaseNo, ItemRemark, WHCode, ShelfCode, "
                        "ActiveStatus, StockStatus, ReceiveDate) VALUES "
                        "('X004', 'PHONE', 'R-X004', 'C4', 'blue', 'WH1', 'S1', 1, 0, '2026/01/03'), "
                        "('X005', 'PHONE', 'R-X005', 'C5', 'inactive', 'WH1', 'S1', 0, 0, '2026/01/04'), "
                        "('X006', 'PHONE', 'R-X006', 'C6', 'on another line', 'WH1', 'S1', 1, 0, '2026/01/05'), "
                        "('W''07', 'PHONE', 'R-X007', 'C7', 'red', 'WH1', 'S1', 1, 0, '2026/01/01'), "
                        "('X008', 'PHONE', 'R-HIDE', 'C8', 'left out by the settings', 'WH1', 'S1', 1, 0, '2026/01/02'), "
                        "('Y001', 'RADIO', 'R-Y001', 'C9', 'other item', 'WH1', 'S1', 1, 0, '2026/01/02')"));
    // The latest receive date puts X001 behind X004 in the list without settings, where plain
    // serial order would put it first. That tells the two orders apart.
    exec(QStringLiteral("UPDATE ZQSerialMaster SET ReceiveDate = '2026/01/06', ItemRemark = 'green' WHERE CtrlNo = 'X001'"));
    struct Case {
        const char* name;
        bool configured; // the key names its table, columns, filter and order
        QStringList headers;
        QStringList offered; // first column, as listed
        QRect window;
    };
    // With settings the order is CtrlNo descending: X004, X001, W'07. Without them the expected
    // order follows the receive date: W'07 on 01/01, X008 on 01/02, X004 on 01/03, X001 on 01/06.
    const Case cases[] = {
        {"configured", true, {"Serial", "Note"}, {"X004", "X001", "W'07"}, QRect(30, 40, 600, 400)},
        {"settings without a table", false,
         {ZQRes("CTRL_NO"), ZQRes("REGISTERNO"), ZQRes("SERIAL_NO"), ZQRes("REMARK")},
         {"W'07", "X008", "X004", "X001"}, QRect(20, 20, 730, 530)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString key = QStringLiteral("ICItemSerialNum");
        // Both tables are cleared for the key, or the second case would still find the columns and
        // filter stored by the first.
        exec(QStringLiteral("DELETE FROM ZQSysTRFormat WHERE TransKey = ?"), {key});
        exec(QStringLiteral("DELETE FROM ZQSysTRFind WHERE TransKey = ?"), {key});
        if (c.configured) {
            // FindRect holds left, top, right and bottom, each ended by a tab. 30, 40, 630, 440
            // becomes a window at (30, 40) of 630-30=600 by 440-40=400.
            exec(QStringLiteral("INSERT INTO ZQSysTRFormat (TransKey, MainTable, JoinTable, FilterBy, SortBy, TransTitle, "
                                "FindRect) VALUES (?, 'ZQSerialMaster', 'ZQSerialMaster', ?, 'ZQSerialMaster.CtrlNo DESC', "
                                "'Serials', ?)"),
                 {key, QStringLiteral("ZQSerialMaster.RegisterNo <> 'R-HIDE'"), QStringLiteral("30\t40\t630\t440\t")});
            int line = 0;
            for (const auto& [field, caption] : {std::pair<const char*, const char*>{"ZQSerialMaster.CtrlNo", "Serial"},
                                                 {"ZQSerialMaster.ItemRemark", "Note"}})
                exec(QStringLiteral("INSERT INTO ZQSysTRFind (TransKey, FieldName, ColText, ColWidth, LineNumber) "
                                    "VALUES (?, ?, ?, 90, ?)"),
                     {key, QString::fromLatin1(field), QString::fromLatin1(caption), line++});
        } else {
            // Only the window is stored here, so the list must fall back on its own columns and
            // order and still honour the rectangle: 750-20=730 by 550-20=530.
            exec(QStringLiteral("INSERT INTO ZQSysTRFormat (TransKey, FindRect) VALUES (?, ?)"),
                 {key, QStringLiteral("20\t20\t750\t550\t")});
        }
        // X006 is already on another line of the document.
        ZQSerialList serials;
        _SERIAL_NUMBER_LIST other;
        other.ItemCode = QStringLiteral("PHONE");
        other.CtrlNo = QStringLiteral("X006");
        // Any line other than the dialog's own, which is 1 below.
        other.ItemLineNumber = 7;
        serials.append(other);

        ZQScriptedUi ui;
        QStringList headers, offered, picked;
        QString title;
        QRect window;
        // This answer is for the serial dialog and the next one for the find list. F3 opens the
        // list while this callback is still running, so both must be queued before DoModal.
        ui.AnswerModal([&](QDialog* d) {
            auto* dlg = static_cast<CLIBDlgSerialNumber*>(d);
            ShowForTyping(dlg);
            dlg->m_SerialGrid->setFocus();
            QTest::keyClick(dlg->m_SerialGrid, Qt::Key_F3);
            picked = column(dlg->m_SerialGrid, 0);
            return int(IDCANCEL);
        });
        ui.AnswerModal([&](QDialog* d) {
            // The checked cast yields null for any other dialog; the title then stays empty and
            // the comparison below fails instead of the test crashing.
            auto* list = qobject_cast<CExQListDlg*>(d);
            if (!list)
                return int(IDCANCEL);
            title = d->windowTitle();
            window = d->geometry();
            QTableWidget* t = list->Table();
            for (int col = 0; col < t->columnCount(); ++col)
                headers << (t->horizontalHeaderItem(col) ? t->horizontalHeaderItem(col)->text() : QString());
            for (int r = 0; r < t->rowCount(); ++r) {
                const QString ctrl = t->item(r, 0)->text();
                offered << ctrl;
                // Picked by value, because the same two serials stand on different rows in the two
                // cases.
                if (ctrl == QStringLiteral("X004") || ctrl == QStringLiteral("W'07"))
                    t->item(r, 0)->setCheckState(Qt::Checked);
            }
            list->OkButton()->click();
            return int(IDOK);
        });
        CLIBDlgSerialNumber dlg(&serials);
        dlg.m_ItemCode = "PHONE,S1,WH1";
        dlg.m_SaveFrom = 4;
        dlg.m_SerialQty = 2;
        dlg.m_ItemLineNumber = 1;
        dlg.DoModal();
        EXPECT_EQ(title, ZQRes("LIST_SERIAL_GOODS") + " " + ZQRes("ITEMCODE") + " PHONE");
        EXPECT_EQ(headers, c.headers);
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(window, c.window);
        // Compared as a set, since the order in which picks land is left open. The status column
        // below has exactly two entries, which rules out a serial entered twice.
        EXPECT_EQ(QSet<QString>(picked.begin(), picked.end()), (QSet<QString>{"X004", "W'07"}));
        EXPECT_EQ(column(dlg.m_SerialGrid, 4),
                  (QStringList{CLIBDlgSerialNumber::StatusText(0), CLIBDlgSerialNumber::StatusText(0)}));
        EXPECT_EQ(dlg.m_SerialGrid->GetShadowData(CLIBDlgSerialNumber::H_WH, 0), QStringLiteral("WH1"));
        // Shows that the find list really opened: its answer would otherwise be left in the queue.
        EXPECT_TRUE(ui.AllAnswersUsed());
        EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join('\n').toStdString();
        EXPECT_TRUE(ui.Messages().isEmpty()) << ui.Messages().join('\n').toStdString();
    }
}

ZQ_INSTANTIATE_DB_TEST(DialogsBSerial);
