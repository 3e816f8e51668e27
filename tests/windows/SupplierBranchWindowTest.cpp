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
    QString listedCertificate(const QString& name)
    {
        auto* v = open<CTaxPrintView>(32993);
        EXPECT_NE(v, nullptr);
        if (!v)
            return QString();
        click(v, CTaxPrintView::IDC_PND53);
        click(v, CTaxPrintView::IDC_SHOW);
        EXPECT_GT(v->List()->topLevelItemCount(), 0) << told();
        v->GetDlgItemT<QCheckBox>(CTaxPrintView::IDC_SELECT_ALL)->click();
        v->GetDlgItemT<QComboBox>(CTaxPrintView::IDC_FORM_FILE)->setCurrentText(QStringLiteral("wtaxcert50.wfm"));
        const QString pdf = tempDir() + QLatin1Char('/') + name + QStringLiteral("-50bis.pdf");
        ui().AnswerFile(pdf);
        EXPECT_GT(v->PrintTicked(ZQPrintTarget::Pdf), 0) << told();
        ui().Clear();
        closeWindows();
        return ZQThaiComparable(ZQPdfPages(pdf).join(QLatin1Char('\n')));
    }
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
        const QString texts[] = {printedDocument(33092, no, QStringLiteral("payment-") + name, true), listedCertificate(QStringLiteral("list-") + name)};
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

ZQ_INSTANTIATE_DB_TEST(SupplierBranchWindows);
