// A withholding-tax certificate names the payee beside its tax id with its
// office: head office or branch, typed on the supplier card. Both the
// payment's own certificate and the certificates of the ledger's withholding
// list carry it; a supplier without a tax id names no office.

#include "CAPFrmApMasterView.h"
#include "CAPPageMasterDetail.h"
#include "CTaxPrintView.h"
#include "ZQFormDriver.h"
#include "ZQSampleDocuments.h"
#include "ZQTestPdf.h"
#include "ZQWindowTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QTreeWidget>

namespace {

class SupplierBranchWindows : public ZQWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override { importSample(db); }

    // The supplier's card found through its find list, the tax id and the
    // branch typed on its details page and kept with Ctrl+S.
    void typeOnSupplierCard(const QString& code, const QString& taxNo, const QString& branch)
    {
        auto* card = open<CAPFrmApMasterView>(CAPFrmApMasterView::kCommand);
        ASSERT_NE(card, nullptr);
        ui().AnswerModal([code](QDialog* d) { return ZQFormDriver::PickListRow(d, code); });
        key(Qt::Key_F, Qt::ControlModifier);
        ui().Clear();
        using P = CAPPageMasterDetail;
        typeInto(card->DetailPage(), P::IDC_TAXNO, taxNo);
        typeInto(card->DetailPage(), P::IDC_TAXBRANCH, branch);
        key(Qt::Key_S, Qt::ControlModifier);
        closeWindows();
    }
    // The ledger's withholding list of companies (PND 53) opened from the
    // menu, every line ticked and printed on the shipped 50 bis form to a PDF.
    static int times(const QString& text, const char* what) { return text.count(ZQThaiComparable(QString::fromUtf8(what))); }
};

} // namespace

// The branch typed on the supplier card (letters refused, digits kept) prints
// beside the payee's tax id on both certificates; 00000 is its head office,
// no number names no office, nor does a supplier whose tax id is taken off.
// The company's own head office prints once on each certificate throughout.
TEST_P(SupplierBranchWindows, ThePayeesOfficePrintsBesideItsTaxIdOnTheCertificates)
{
    QString error;
    ASSERT_TRUE(ZQSaveSampleDocuments(frame(), db(), &error)) << error.toStdString();
    ui().Clear();
    exec(QStringLiteral("UPDATE ZQSysTRFormat SET PrintLimit = 0"));
    // The payment withheld 3 % of a carriage of 1,000.00 from a company.
    const QString no = withholdingPayment();
    const QString supplier = scalar(QStringLiteral("SELECT ApCode FROM ZQPayment WHERE DocNo = ?"), {no});
    ASSERT_FALSE(supplier.isEmpty());
    exec(QStringLiteral("UPDATE ZQAP SET PersonType = 1 WHERE Code = ?"), {supplier});

    const struct {
        const char* taxNo;
        const char* typed;
        const char* kept;
        const char* office;   // the payee's office printed (nullptr: none)
        int headOffices;      // how often "Head office" prints (the company's once)
        int branchPrinted;    // how often "Branch 00003" prints
    } cases[] = {
        {"0105551234567", "0a0b003", "00003", "สาขาที่ 00003 / Branch 00003", 1, 1},
        {"0105551234567", "00000", "00000", "สำนักงานใหญ่ / Head office", 2, 0},
        {"0105551234567", "", "", nullptr, 1, 0},
        {"", "00003", "00003", nullptr, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.taxNo) + " / " + c.typed);
        typeOnSupplierCard(supplier, QString::fromLatin1(c.taxNo), QString::fromLatin1(c.typed));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(TaxBranchNo, '') FROM ZQAP WHERE Code = ?"), {supplier}), c.kept) << told();
        EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(TaxNo, '') FROM ZQAP WHERE Code = ?"), {supplier}), c.taxNo) << told();
        const QString name = QStringLiteral("%1-%2").arg(QLatin1String(c.taxNo), QLatin1String(c.kept));
        const QString texts[] = {printedDocument(33092, no, QStringLiteral("payment-") + name, true), printedFromWithholdingView(true, QStringLiteral("wtaxcert50.wfm"), QStringLiteral("list-") + name)};
        for (const QString& text : texts) {
            if (c.office)
                EXPECT_GE(times(text, c.office), 1) << "the payee's office:\n" << text.toStdString();
            EXPECT_EQ(times(text, "Branch 00003"), c.branchPrinted) << text.toStdString();
            EXPECT_EQ(times(text, "Head office"), c.headOffices) << text.toStdString();
            if (*c.taxNo)
                EXPECT_TRUE(text.contains(QLatin1String(c.taxNo))) << text.toStdString();
        }
    }
}

// The attachments of the withholding returns (PND 53 for companies, PND 3
// for persons) name each payee by its tax id and its branch, as the Revenue
// Department's form boxes them, and the company by its own: the ledger's
// withholding list shows the branch typed on the supplier card beside the
// tax id, and the shipped attachments print it in their branch column
// (00000 the head office; nothing where the card gives none, or the payee
// has no id the return names it by) and the company's branch from its
// settings where they printed 00000 whatever the settings said.
TEST_P(SupplierBranchWindows, TheReturnsAttachmentsNameThePayeesBranchBesideItsTaxId)
{
    QString error;
    ASSERT_TRUE(ZQSaveSampleDocuments(frame(), db(), &error)) << error.toStdString();
    ui().Clear();
    const QString no = withholdingPayment();
    const QString supplier = scalar(QStringLiteral("SELECT ApCode FROM ZQPayment WHERE DocNo = ?"), {no});
    ASSERT_FALSE(supplier.isEmpty());
    exec(QStringLiteral("UPDATE ZQConfigurations SET TaxBranchNo = '00002'"));

    const struct {
        const char* name;
        int personType;
        const char* taxNo;
        const char* idCard;
        const char* typed;
        const char* listedId;
        const char* branch; // listed and printed ("": none)
        const char* form;
    } cases[] = {
        {"a company's branch", 1, "0105551234567", "", "3", "0105551234567", "00003", "wtaxpnd53.wfm"},
        {"a company's head office", 1, "0105551234567", "", "00000", "0105551234567", "00000", "wtaxpnd53.wfm"},
        {"a company that gives none", 1, "0105551234567", "", "", "0105551234567", "", "wtaxpnd53.wfm"},
        {"a person's branch", 0, "", "3100100123456", "7", "3100100123456", "00007", "wtaxpnd3.wfm"},
        {"a person without an id", 0, "", "", "7", "", "", "wtaxpnd3.wfm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("UPDATE ZQAP SET PersonType = ?, IDCardNo = ? WHERE Code = ?"), {c.personType, QString::fromLatin1(c.idCard), supplier});
        typeOnSupplierCard(supplier, QString::fromLatin1(c.taxNo), QString::fromLatin1(c.typed));

        auto* v = open<CTaxPrintView>(32993);
        ASSERT_NE(v, nullptr);
        click(v, c.personType == 1 ? CTaxPrintView::IDC_PND53 : CTaxPrintView::IDC_PND3);
        typeInto(v, CTaxPrintView::IDC_AP_FROM, supplier);
        click(v, CTaxPrintView::IDC_SHOW);
        ASSERT_EQ(v->List()->topLevelItemCount(), 1) << told();
        const QTreeWidgetItem* row = v->List()->topLevelItem(0);
        EXPECT_EQ(row->text(CTaxPrintView::ColTaxId), c.listedId);
        EXPECT_EQ(row->text(CTaxPrintView::ColBranch), c.branch);
        const QHeaderView* header = v->List()->header();
        EXPECT_EQ(header->visualIndex(CTaxPrintView::ColBranch), header->visualIndex(CTaxPrintView::ColTaxId) + 1)
            << "the branch beside the tax id";
        EXPECT_FALSE(header->isSectionHidden(CTaxPrintView::ColBranch));

        v->GetDlgItemT<QCheckBox>(CTaxPrintView::IDC_SELECT_ALL)->click();
        v->GetDlgItemT<QComboBox>(CTaxPrintView::IDC_FORM_FILE)->setCurrentText(QString::fromLatin1(c.form));
        const QString pdf = tempDir() + QStringLiteral("/attachment-%1-%2.pdf").arg(c.personType).arg(QLatin1String(c.typed));
        ui().AnswerFile(pdf);
        EXPECT_GT(v->PrintTicked(ZQPrintTarget::Pdf), 0) << told();
        ui().Clear();
        closeWindows();
        const QString text = ZQThaiComparable(ZQPdfPages(pdf).join(QLatin1Char('\n')));
        // The company's branch after its caption; the payee's in the column
        // after its tax id (the company's own tax id holds zeros: nothing is
        // read from it).
        EXPECT_TRUE(text.contains(ZQThaiComparable(QStringLiteral("สาขาที่ 00002")))) << "the company's branch:\n" << text.toStdString();
        EXPECT_FALSE(text.contains(ZQThaiComparable(QStringLiteral("สาขาที่ 00000")))) << text.toStdString();
        const QString id = QString::fromLatin1(c.listedId);
        if (*c.branch)
            EXPECT_TRUE(text.contains(id + QLatin1String(c.branch))) << "the payee's branch:\n" << text.toStdString();
        for (const char* other : {"00000", "00003", "00007"})
            if (QLatin1String(other) != QLatin1String(c.branch))
                EXPECT_FALSE(text.contains(QStringLiteral("1") + id + QLatin1String(other))) << text.toStdString();
    }
}

ZQ_INSTANTIATE_DB_TEST(SupplierBranchWindows);
