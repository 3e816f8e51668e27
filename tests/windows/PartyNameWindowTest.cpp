// The customer's name beside the code on the sales invoice and the receipt,
// as the clerk picks a customer with a long name on the Thai screen: the name
// shows whole in the room its row has.

#include "CARFrmZQReceipt1View.h"
#include "CBILLFrmBilling.h"
#include "CBMergeEdit.h"
#include "ZQTexts.h"
#include "ZQWindowTest.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString kLongName = QStringLiteral("บริษัท สยามค้าส่ง จำกัด (สำนักงานใหญ่)");

class PartyNameWindows : public ZQWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        ASSERT_GE(db.Execute(QStringLiteral("INSERT INTO ZQAR (Code, Name1, Name2, ActiveStatus, BillCredit, DebtLimit1,"
                                            " DebtLimitBal, DebtAmount, EarnestAmount) VALUES ('C1', ?, ?, 1, 30, 0, 0, 0, 0)"),
                             {kLongName, kLongName}),
                  0)
            << db.GetLastError().toStdString();
    }
};

TEST_P(PartyNameWindows, ALongCustomerNameShowsWholeBesideItsCode)
{
    ZQTexts::Instance().SetResMode(0);
    app().ResMode = 0;
    settle();
    struct Case {
        quint32 command;
        const char* form;
        int code, name;
    };
    using B = CBILLFrmBilling;
    using R = CARFrmZQReceipt1View;
    for (const Case& c : {Case{B::kCommand, "sales invoice", B::IDC_ARCODE, B::IDC_ARNAME},
                          Case{33148, "receipt", R::IDC_ARCODE, R::IDC_ARNAME}}) {
        SCOPED_TRACE(c.form);
        auto* f = qobject_cast<CBaseFormView*>(open(c.command));
        ASSERT_NE(f, nullptr);
        typeInto(f, c.code, QStringLiteral("C1"));
        settle();
        QWidget* shown = f->GetDlgItem(c.name);
        ASSERT_NE(shown, nullptr);
        QString text;
        int room = 0;
        if (auto* label = qobject_cast<QLabel*>(shown)) {
            text = label->text();
            room = label->contentsRect().width();
        } else if (auto* edit = qobject_cast<CBMergeEdit*>(shown)) {
            text = edit->lineEdit()->text();
            room = edit->lineEdit()->width() - 8; // the frame and the text margins of a line edit
        } else if (auto* line = qobject_cast<QLineEdit*>(shown)) {
            text = line->text();
            room = line->width() - 8;
        }
        EXPECT_EQ(text, kLongName) << told();
        EXPECT_LE(QFontMetrics(shown->font()).horizontalAdvance(text), room)
            << text.toStdString() << " in " << room << " px";
        closeWindows();
    }
    ZQTexts::Instance().SetResMode(1);
    app().ResMode = 1;
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(PartyNameWindows);
