// The withholding-tax register as a clerk runs it: a selection typed and
// processed, the lines listed by the return group of each supplier's person
// type and summed; then the register printed to PDF and its pages read back.

#include "CGLFrmPrintForm.h"
#include "CZQObForm.h"
#include "CZQSMainFrame.h"
#include "LedgerFixture.h"
#include "ZQRegistry.h"
#include "ZQTestPdf.h"
#include "ZQUi.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTreeWidget>
#include <memory>

class WTaxRegisterTest : public LedgerFormFixture {
protected:
    void SetUp() override
    {
        LedgerFormFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQRegSetValue(QStringLiteral("DataFolder"), tempDir());
        // A company (juristic person, 1), a natural person (0) and a supplier of another kind (2).
        exec("INSERT INTO ZQAP (Code, Name1, PersonType) VALUES ('S1', 'Company Ltd', 1), ('S2', 'Mr Person', 0), "
             "('S3', 'Foundation', 2)");
        const char* lines[][5] = {
            {"PV1", "2026/02/01", "S1", "T1", "30"}, {"PV2", "2026/02/01", "S2", "T1", "15"},
            {"PV3", "2026/02/05", "S1", "T2", "10"}, {"PV4", "2026/02/06", "S3", "T1", "99"},
        };
        for (const auto& l : lines)
            exec("INSERT INTO ZQAPWTaxList (DocNo, DocDate, ApCode, TaxGroup, WTaxAmount, ShortDesc) VALUES (?, ?, ?, ?, ?, 'fee')",
                 {l[0], l[1], l[2], l[3], QString(l[4]).toDouble()});
        form.reset(static_cast<CGLFrmPrintForm*>(ZQViewFactory::Create("CGLFrmPrintForm")));
        ASSERT_TRUE(form);
        form->InitialUpdate();
    }
    void TearDown() override
    {
        form.reset();
        ZQRegSetValue(QStringLiteral("DataFolder"), QString());
        LedgerFormFixture::TearDown();
    }
    // The listed lines as "docno supplier group amount".
    QStringList listed() const
    {
        QStringList out;
        for (int i = 0; i < form->List()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* r = form->List()->topLevelItem(i);
            out << QStringLiteral("%1 %2 %3 %4").arg(r->text(1), r->text(3), r->text(6), r->text(5));
        }
        return out;
    }
    std::unique_ptr<CGLFrmPrintForm> form;
};

TEST_P(WTaxRegisterTest, SelectionListsByReturnGroup)
{
    const QString pnd3 = QString::fromUtf8("ภ.ง.ด.3"), pnd53 = QString::fromUtf8("ภ.ง.ด.53");
    const struct {
        const char *apFrom, *apTo, *dateFrom, *dateTo, *groupFrom, *groupTo;
        QStringList rows;
        double sum3, sum53;
    } cases[] = {
        // Every line but the supplier of another kind, by date, supplier and number.
        {"", "", "", "", "", "", {"PV1 S1 " + pnd53 + " 30.00", "PV2 S2 " + pnd3 + " 15.00", "PV3 S1 " + pnd53 + " 10.00"}, 15, 40},
        // A first date alone is that day only; a last supplier alone narrows nothing.
        {"", "S1", "01/02/2569", "", "", "", {"PV1 S1 " + pnd53 + " 30.00", "PV2 S2 " + pnd3 + " 15.00"}, 15, 30},
        {"S1", "S1", "", "", "T2", "", {"PV3 S1 " + pnd53 + " 10.00"}, 0, 10},
        {"S1'--", "", "", "", "", "", {}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.apFrom);
        form->SetDlgItemText(CGLFrmPrintForm::IDC_AP_FROM, c.apFrom);
        form->SetDlgItemText(CGLFrmPrintForm::IDC_AP_TO, c.apTo);
        form->SetDlgItemText(CGLFrmPrintForm::IDC_DATE_FROM, c.dateFrom);
        form->SetDlgItemText(CGLFrmPrintForm::IDC_DATE_TO, c.dateTo);
        form->SetDlgItemText(CGLFrmPrintForm::IDC_GROUP_FROM, c.groupFrom);
        form->SetDlgItemText(CGLFrmPrintForm::IDC_GROUP_TO, c.groupTo);
        EXPECT_EQ(form->RunSelection(), c.rows.size());
        EXPECT_EQ(listed(), c.rows);
        EXPECT_DOUBLE_EQ(form->SumOfGroup3(), c.sum3);
        EXPECT_DOUBLE_EQ(form->SumOfGroup53(), c.sum53);
        EXPECT_DOUBLE_EQ(form->SumOfAll(), c.sum3 + c.sum53);
    }
}

TEST_P(WTaxRegisterTest, PrintedOverPagesWithTheSumsOnTheLast)
{
    for (int i = 0; i < 21; ++i)
        exec("INSERT INTO ZQAPWTaxList (DocNo, DocDate, ApCode, TaxGroup, WTaxAmount) VALUES (?, '2026/03/01', 'S2', 'T1', 1)",
             {QStringLiteral("PX%1").arg(i, 2, 10, QLatin1Char('0'))});
    ASSERT_EQ(form->RunSelection(), 24);
    // A form of ten lines a page, in the form folder.
    const QString file = QDir(ZQApp().GetFomFolder()).filePath(QStringLiteral("tenlines.wfm"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ZQFORM 1\nPAGE A4 PORTRAIT\nMARGINS 10 10 10 10\nFONT body \"Loma\" 9\n"
                "FIELD 0 0 60 6 body L PAGE_1\nFIELD 60 0 60 6 body L PAGE_2\n"
                "TABLE WTAX_TABLE 0 10 6 10 body\n  COLUMN DOCDATE 0 30 L\n  COLUMN TAXTYPE 30 30 L\n  COLUMN WTAX 60 30 R\nEND\n"
                "FIELD 0 80 60 6 body L SUMWTAX3\nFIELD 60 80 60 6 body L SUMWTAX53\n");
    }
    form->GetDlgItemT<QComboBox>(CGLFrmPrintForm::IDC_FORM_FILE)->setEditText(QStringLiteral("../../elsewhere/tenlines.wfm"));
    EXPECT_EQ(form->FormFilePath(), file) << "a path typed is cut to a name of the form folder";
    const QString pdf = tempDir() + QStringLiteral("/register.pdf");
    ZQScriptedUi ui;
    ui.AnswerFile(pdf);
    EXPECT_EQ(form->PrintRegister(int(ZQPrintTarget::Pdf)), 3);
    const QStringList pages = ZQPdfPages(pdf);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("1/3"))) << pages[0].toStdString();
    EXPECT_FALSE(pages[0].contains(QStringLiteral("SUMWTAX3"))) << "earlier pages leave the sums blank, never print their names";
    EXPECT_TRUE(pages[2].contains(QStringLiteral("36.00")) && pages[2].contains(QStringLiteral("40.00"))) << pages[2].toStdString();

    // A form that is not there is said so, and nothing is printed.
    form->GetDlgItemT<QComboBox>(CGLFrmPrintForm::IDC_FORM_FILE)->setEditText(QStringLiteral("missing.wfm"));
    ZQScriptedUi missing;
    EXPECT_EQ(form->PrintRegister(int(ZQPrintTarget::Pdf)), -1);
    ASSERT_FALSE(missing.Messages().isEmpty());
    EXPECT_TRUE(missing.Messages().first().startsWith(ZQRes("CANNOT_LOADFORM")));
}

ZQ_INSTANTIATE_DB_TEST(WTaxRegisterTest);
