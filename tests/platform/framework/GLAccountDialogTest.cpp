// The GL-lines dialog as a form opens it, by class name with its members set
// by name: lines typed into the grid come back after OK with their codes and
// amounts, a stored line keeps its RowOrder, and OK is refused while the lines
// do not balance or name an account the chart does not hold. Account texts
// with quotes and percent signs are matched as typed, never as SQL.
#include "CBInputListWnd.h"
#include "CLIBDlgAccount.h"
#include "CZQSMainFrame.h"
#include "ZQDataAccess.h"
#include "ZQTestDb.h"
#include "ZQUi.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <memory>

namespace {

// Types into a grid cell key by key and presses Enter, as a user does.
void typeCell(CBInputListWnd* g, int col, int row, const QString& text)
{
    g->setFocus();
    g->Select(col, row);
    auto send = [g](int key, const QString& t) {
        QWidget* target = g->ActiveEditor() ? g->ActiveEditor() : static_cast<QWidget*>(g);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, t);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, t);
        QApplication::sendEvent(target, &release);
    };
    for (const QChar& c : text)
        send(c.isLetterOrNumber() ? int(c.toUpper().unicode()) : int(Qt::Key_unknown), QString(c));
    send(Qt::Key_Return, QStringLiteral("\r"));
}

struct TypedLine {
    QString account, debit, credit, description;
};

class GLAccountDialog : public ZQDbTest {
protected:
    void SetUp() override
    {
        ZQDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQSetCompanyDataSource(&db());
        const QList<QVariantList> accounts = {
            {"1101", "Cash", 0}, {"4101", "Sales", 0}, {"11'%01", "Quoted 'petty' cash", 0},
            {"11'501", "Looks like a wildcard match", 0}, {"1100", "Current assets", 1},
        };
        for (const QVariantList& a : accounts)
            ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQChartOfAccount (Code, Name1, IsHeader) VALUES (?, ?, ?)"),
                                   a),
                      1);
    }
    void TearDown() override
    {
        ZQSetCompanyDataSource(nullptr);
        ZQDbTest::TearDown();
    }

    // Opens the dialog by name over `stored`, types the lines from the first
    // free row and presses OK. Further modal answers (the account list) are
    // queued by the caller before. Returns the dialog's result.
    int run(ZQScriptedUi& ui, const QList<_ACCOUNT_LIST>& stored, const QList<TypedLine>& typed,
            std::unique_ptr<QWidget>& dlgOut, QStringList* names = nullptr,
            ZQScriptedUi::ModalHandler listAnswer = nullptr)
    {
        dlgOut.reset(ZQViewFactory::Create(QStringLiteral("CLIBDlgAccount")));
        auto* dlg = qobject_cast<CLIBDlgAccount*>(dlgOut.get());
        EXPECT_NE(dlg, nullptr) << "registered under its class name";
        if (!dlg)
            return 0;
        dlg->setProperty("ManualKey", 1);
        dlg->setProperty("GLFormat", QStringLiteral("GL-SALE"));
        dlg->setProperty("GLAmount1", 12.5);
        dlg->setProperty("GLList", QVariant::fromValue(quintptr(&stored)));
        ui.AnswerModal([&, dlg](QDialog*) {
            dlg->show();
            QApplication::processEvents();
            CBInputListWnd* g = dlg->m_Grid;
            int row = g->GetRecordCount();
            for (const TypedLine& l : typed) {
                typeCell(g, CLIBDlgAccount::ColAccount, row, l.account);
                if (!l.description.isEmpty())
                    typeCell(g, CLIBDlgAccount::ColDesc, row, l.description);
                if (!l.debit.isEmpty())
                    typeCell(g, CLIBDlgAccount::ColDebit, row, l.debit);
                if (!l.credit.isEmpty())
                    typeCell(g, CLIBDlgAccount::ColCredit, row, l.credit);
                ++row;
            }
            if (names)
                for (int r = 0; r < g->GetRecordCount(); ++r)
                    *names << g->GetData(CLIBDlgAccount::ColName, r);
            dlg->GetDlgItemT<QPushButton>(IDOK)->click();
            return dlg->Result() != 0 ? dlg->Result() : int(IDCANCEL);
        });
        if (listAnswer)
            ui.AnswerModal(std::move(listAnswer)); // the account list opens inside the dialog
        return dlg->DoModal();
    }
    int run(ZQScriptedUi& ui, const QList<_ACCOUNT_LIST>& stored, const QList<TypedLine>& typed,
            std::unique_ptr<QWidget>& dlgOut, QStringList* names, int listAnswer)
    {
        ZQScriptedUi::ModalHandler h;
        if (listAnswer)
            h = [listAnswer](QDialog*) { return listAnswer; };
        return run(ui, stored, typed, dlgOut, names, std::move(h));
    }
};

TEST_P(GLAccountDialog, BalancedLinesComeBackAfterOK)
{
    ZQScriptedUi ui;
    std::unique_ptr<QWidget> dlg;
    const QList<_ACCOUNT_LIST> stored = {
        _ACCOUNT_LIST("1101", "Stored", "", "", "", 100.0, 0.0, 7, "J1")};
    QStringList names;
    const int r = run(ui, stored, {{"4101", "", "1,170.00", "Sale"}, {"1101", "1070", "", ""}}, dlg, &names);
    ASSERT_EQ(r, int(IDOK)) << ui.Messages().join('\n').toStdString();
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join('\n').toStdString();
    EXPECT_EQ(names, (QStringList{"Cash", "Sales", "Cash"}));
    const auto lines = dlg->property("GLLines").value<QList<_ACCOUNT_LIST>>();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].AccountCode, "1101");
    EXPECT_EQ(lines[0].RowOrder, 7) << "a stored line keeps its RowOrder";
    EXPECT_EQ(lines[0].JobCode, "J1");
    EXPECT_EQ(lines[1].AccountCode, "4101");
    EXPECT_EQ(lines[1].ExtDescription, "Sale");
    EXPECT_DOUBLE_EQ(lines[1].Credit, 1170.0);
    EXPECT_EQ(lines[1].RowOrder, -1) << "a typed line is new";
    EXPECT_EQ(lines[2].AccountCode, "1101");
    EXPECT_DOUBLE_EQ(lines[2].Debit, 1070.0);
    EXPECT_EQ(dlg->property("ManualKey").toInt(), 1);
    EXPECT_EQ(dlg->property("GLFormat").toString(), "GL-SALE");
    EXPECT_DOUBLE_EQ(dlg->property("GLAmount1").toDouble(), 12.5);
}

TEST_P(GLAccountDialog, OKChecksBalanceAndAccounts)
{
    struct Case {
        const char* name;
        QList<TypedLine> typed;
        int listAnswer;       // answer to the account list opened for an unknown text (0: it must not open)
        const char* message;  // part of the refusal, or "" when OK is taken
    };
    const QList<Case> cases = {
        {"off by one satang", {{"1101", "100.00", ""}, {"4101", "", "99.99"}}, 0, "99.99"},
        {"equal at two decimals", {{"1101", "100.004", ""}, {"4101", "", "100"}}, 0, ""},
        {"unknown account, list cancelled", {{"9999", "50", ""}, {"4101", "", "50"}}, IDCANCEL, "\"9999\""},
        {"quote and percent sign matched as typed", {{"11'%01", "50", ""}, {"4101", "", "50"}}, 0, ""},
        {"SQL text is only an unknown account", {{"x' OR '1'='1", "50", ""}, {"4101", "", "50"}}, IDCANCEL,
         "\"x' OR '1'='1\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        std::unique_ptr<QWidget> dlg;
        const bool refused = *c.message != 0;
        if (refused)
            ui.Answer(IDOK);
        const int r = run(ui, {}, c.typed, dlg, nullptr, c.listAnswer);
        EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join('\n').toStdString();
        EXPECT_TRUE(ui.AllAnswersUsed());
        if (refused) {
            EXPECT_EQ(r, int(IDCANCEL)) << "OK refused";
            EXPECT_TRUE(ui.LastMessage().contains(QString::fromUtf8(c.message))) << ui.LastMessage().toStdString();
        } else {
            EXPECT_EQ(r, int(IDOK)) << ui.Messages().join('\n').toStdString();
            EXPECT_EQ(dlg->property("GLLines").value<QList<_ACCOUNT_LIST>>().value(0).AccountCode,
                      c.typed[0].account);
        }
    }
    // The texts were bound: the chart is as it was.
    EXPECT_EQ(count(QStringLiteral("ZQChartOfAccount")), 5);
}

TEST_P(GLAccountDialog, TypedPrefixSearchesTheListLiterally)
{
    // "11'%" is no account: the list opens searched by that prefix, where the
    // percent sign is no wildcard, so only 11'%01 is shown, and is picked.
    ZQScriptedUi ui;
    std::unique_ptr<QWidget> dlg;
    QStringList shown;
    const int r = run(ui, {}, {{"11'%", "50", ""}, {"4101", "", "50"}}, dlg, nullptr, [&](QDialog* d) {
        auto* table = d->findChild<QTableWidget*>(QStringLiteral("list"));
        for (int row = 0; row < table->rowCount(); ++row)
            if (!table->isRowHidden(row))
                shown << table->item(row, 0)->text();
        table->setCurrentCell(0, 0);
        return int(IDOK);
    });
    EXPECT_EQ(shown, QStringList{"11'%01"});
    ASSERT_EQ(r, int(IDOK)) << ui.Messages().join('\n').toStdString();
    EXPECT_TRUE(ui.Unexpected().isEmpty());
    const auto lines = dlg->property("GLLines").value<QList<_ACCOUNT_LIST>>();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].AccountCode, "11'%01");
}

ZQ_INSTANTIATE_DB_TEST(GLAccountDialog);

} // namespace
