// A full tax invoice names, beside each tax id, the office of the party: the
// seller's head office or branch from the company settings, the buyer's from
// its customer card, both typed by the clerk and printed on the shipped
// forms of the sales tax documents.

#include "CAPFrmApMasterView.h"
#include "CAPPageMasterDetail.h"
#include "CARFrmZqArView.h"
#include "CARPageMasterDetail.h"
#include "CBMergeEdit.h"
#include "ZQFormDriver.h"
#include "ZQSampleDocuments.h"
#include "ZQTestPdf.h"
#include "ZQWindowTest.h"

#include <QApplication>
#include <QLineEdit>

namespace {

class TaxInvoiceBranchWindows : public ZQWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override { importSample(db); }

    // The customer's card found through its find list, the branch and the
    // tax id typed on its details page and kept with Ctrl+S.
    void typeOnCustomerCard(const QString& code, const QString& branch, const QString* taxNo = nullptr)
    {
        auto* card = open<CARFrmZqArView>(CARFrmZqArView::kCommand);
        ASSERT_NE(card, nullptr);
        ui().AnswerModal([code](QDialog* d) { return ZQFormDriver::PickListRow(d, code); });
        key(Qt::Key_F, Qt::ControlModifier);
        ui().Clear();
        using P = CARPageMasterDetail;
        typeInto(card->DetailPage(), P::IDC_TAXBRANCH, branch);
        if (taxNo)
            typeInto(card->DetailPage(), P::IDC_TAXNO, *taxNo);
        key(Qt::Key_S, Qt::ControlModifier);
        closeWindows();
    }
    // A document found from its form's menu and printed to a PDF on its shipped form.
    QString printed(quint32 command, const QString& no, const QString& name) { return printedDocument(command, no, name); }
    static bool holds(const QString& text, const char* what) { return text.contains(ZQThaiComparable(QString::fromUtf8(what))); }
};

} // namespace

// The buyer's branch typed on its card and the seller's in the company
// settings print beside their tax ids on the tax invoice and the credit note:
// a company that gives no branch is the head office; "2"
// typed is branch 00002, and the field takes no letters. A buyer without a
// tax id gets no office line at all.
TEST_P(TaxInvoiceBranchWindows, TheSellersAndTheBuyersOfficesPrintBesideTheirTaxIds)
{
    QString error;
    ASSERT_TRUE(ZQSaveSampleDocuments(frame(), db(), &error)) << error.toStdString();
    ui().Clear();
    exec(QStringLiteral("UPDATE ZQSysTRFormat SET PrintLimit = 0"));
    const struct {
        const char* name;
        quint32 command;
        const char* table;
    } docs[] = {{"sales-invoice", 20203, "ZQArInvoice"}, {"credit-note", 20204, "ZQCreditNote"}};

    // The buyers: each document's customer, given a tax id where it has none.
    for (const auto& d : docs) {
        const QString no = scalar(QStringLiteral("SELECT MIN(DocNo) FROM %1").arg(QLatin1String(d.table)));
        ASSERT_FALSE(no.isEmpty()) << d.name;
        const QString customer = scalar(QStringLiteral("SELECT ArCode FROM %1 WHERE DocNo = ?").arg(QLatin1String(d.table)), {no});
        const QString taxNo = QStringLiteral("0105551234567");
        SCOPED_TRACE(d.name);
        // Letters are not taken; the digits are kept as typed.
        typeOnCustomerCard(customer, QStringLiteral("0a0b002"), &taxNo);
        EXPECT_EQ(scalar(QStringLiteral("SELECT TaxBranchNo FROM ZQAR WHERE Code = ?"), {customer}), "00002") << told();
    }

    const struct {
        const char* companyTyped; // nullptr: the company settings as the sample leaves them
        const char* seller;       // the office printed for the company
        const char* notSeller;
    } stages[] = {{nullptr, "สำนักงานใหญ่ / Head office", "Branch 00001"},
                  {"00001", "สาขาที่ 00001 / Branch 00001", "Head office"},
                  {"00000", "สำนักงานใหญ่ / Head office", "Branch 00001"},
                  {"7", "สาขาที่ 00007 / Branch 00007", "Head office"}};
    for (const auto& s : stages) {
        SCOPED_TRACE(s.companyTyped ? s.companyTyped : "as the sample");
        if (s.companyTyped)
            typeCompanyBranch(QString::fromLatin1(s.companyTyped));
        for (const auto& d : docs) {
            SCOPED_TRACE(d.name);
            const QString no = scalar(QStringLiteral("SELECT MIN(DocNo) FROM %1").arg(QLatin1String(d.table)));
            const QString text = printed(d.command, no, QString::fromLatin1(d.name));
            EXPECT_TRUE(holds(text, "0105551234567")) << text.toStdString();
            EXPECT_TRUE(holds(text, "สาขาที่ 00002 / Branch 00002")) << "the buyer's branch:\n" << text.toStdString();
            EXPECT_TRUE(holds(text, s.seller)) << "the seller's office:\n" << text.toStdString();
            EXPECT_FALSE(holds(text, s.notSeller)) << text.toStdString();
        }
    }

    // A buyer whose tax id is taken off its card: its branch is no longer printed.
    const QString no = scalar(QStringLiteral("SELECT MIN(DocNo) FROM ZQArInvoice"));
    const QString customer = scalar(QStringLiteral("SELECT ArCode FROM ZQArInvoice WHERE DocNo = ?"), {no});
    const QString none;
    typeOnCustomerCard(customer, QStringLiteral("00002"), &none);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(TaxNo, '') FROM ZQAR WHERE Code = ?"), {customer}), "") << told();
    const QString text = printed(20203, no, QStringLiteral("no-tax-id"));
    EXPECT_FALSE(holds(text, "Branch 00002")) << text.toStdString();
    EXPECT_TRUE(holds(text, "สาขาที่ 00007 / Branch 00007")) << text.toStdString();
}

// A customer who gives no branch names no office; 00000 is its head office.
TEST_P(TaxInvoiceBranchWindows, ABuyerWithoutABranchNamesNoneAndZerosAreItsHeadOffice)
{
    QString error;
    ASSERT_TRUE(ZQSaveSampleDocuments(frame(), db(), &error)) << error.toStdString();
    ui().Clear();
    exec(QStringLiteral("UPDATE ZQSysTRFormat SET PrintLimit = 0"));
    const QString no = scalar(QStringLiteral("SELECT MIN(DocNo) FROM ZQArInvoice"));
    const QString customer = scalar(QStringLiteral("SELECT ArCode FROM ZQArInvoice WHERE DocNo = ?"), {no});
    const QString taxNo = QStringLiteral("0105551234567");
    typeCompanyBranch(QStringLiteral("00001"));
    const struct {
        const char* typed;
        int offices; // how many times the head office prints
    } cases[] = {{"", 0}, {"00000", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        typeOnCustomerCard(customer, QString::fromLatin1(c.typed), &taxNo);
        const QString text = printed(20203, no, QStringLiteral("buyer-%1").arg(QLatin1String(c.typed)));
        EXPECT_EQ(text.count(ZQThaiComparable(QStringLiteral("สำนักงานใหญ่ / Head office"))), c.offices) << text.toStdString();
        EXPECT_TRUE(holds(text, "Branch 00001")) << text.toStdString();
    }
}

// On both cards the branch sits under the tax id it goes with, and the
// clerk who has typed the tax id reaches it with Enter before the
// telephone: on the customer card it sat on the page's last row, after the
// credit amount, where Enter goes on to the next page; and Enter in a
// card's field left the focus where it was.
TEST_P(TaxInvoiceBranchWindows, TheBranchIsTypedUnderTheTaxIdOnBothCards)
{
    struct Card {
        const char* name;
        quint32 command;
        const char* code;
        const char* table;
        int taxNo, branch, tel;
    };
    const Card cards[] = {
        {"customer", CARFrmZqArView::kCommand, "C0001", "ZQAR", CARPageMasterDetail::IDC_TAXNO, CARPageMasterDetail::IDC_TAXBRANCH,
         CARPageMasterDetail::IDC_TEL},
        {"supplier", CAPFrmApMasterView::kCommand, "V0001", "ZQAP", CAPPageMasterDetail::IDC_TAXNO, CAPPageMasterDetail::IDC_TAXBRANCH,
         CAPPageMasterDetail::IDC_TEL},
    };
    for (const Card& c : cards) {
        SCOPED_TRACE(c.name);
        QWidget* card = open(c.command);
        ASSERT_NE(card, nullptr);
        const QString code = QString::fromLatin1(c.code);
        ui().AnswerModal([code](QDialog* d) { return ZQFormDriver::PickListRow(d, code); });
        key(Qt::Key_F, Qt::ControlModifier);
        ui().Clear();
        ZQControlHost* page = nullptr;
        if (auto* ar = qobject_cast<CARFrmZqArView*>(card))
            page = ar->DetailPage();
        else if (auto* ap = qobject_cast<CAPFrmApMasterView*>(card))
            page = ap->DetailPage();
        ASSERT_NE(page, nullptr);
        typeInto(page, c.taxNo, QStringLiteral("0105551234567"), false);
        const auto holdsFocus = [page](int id) {
            QWidget* w = page->GetDlgItem(id);
            QWidget* f = QApplication::focusWidget();
            return w && f && (w == f || w->isAncestorOf(f));
        };
        // Enter from the tax id, field by field, until the branch or the telephone.
        for (int keys = 0; keys < 4 && !holdsFocus(c.branch) && !holdsFocus(c.tel); ++keys)
            key(Qt::Key_Return);
        ASSERT_TRUE(holdsFocus(c.branch)) << "Enter from the tax id does not come to the branch before the telephone";
        typeKeys(QStringLiteral("00004"));
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(scalar(QStringLiteral("SELECT TaxBranchNo FROM %1 WHERE Code = ?").arg(QLatin1String(c.table)), {code}), "00004") << told();
        EXPECT_EQ(scalar(QStringLiteral("SELECT TaxNo FROM %1 WHERE Code = ?").arg(QLatin1String(c.table)), {code}), "0105551234567");
        // Under the tax id: its left edge, the row under it, above the telephone.
        QWidget* tax = page->GetDlgItem(c.taxNo);
        QWidget* branch = page->GetDlgItem(c.branch);
        QWidget* tel = page->GetDlgItem(c.tel);
        ASSERT_TRUE(tax && branch && tel);
        const QRect taxAt(tax->mapTo(tax->window(), QPoint()), tax->size());
        const QRect branchAt(branch->mapTo(branch->window(), QPoint()), branch->size());
        const QRect telAt(tel->mapTo(tel->window(), QPoint()), tel->size());
        EXPECT_EQ(branchAt.left(), taxAt.left());
        EXPECT_GT(branchAt.top(), taxAt.bottom());
        EXPECT_LT(branchAt.bottom(), telAt.top()) << "the branch under the telephone";
        closeWindows();
    }
}

ZQ_INSTANTIATE_DB_TEST(TaxInvoiceBranchWindows);
