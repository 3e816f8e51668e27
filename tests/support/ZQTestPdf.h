#pragma once
// Printed output in tests: the text of a PDF read back with pdftotext, and the
// printer dialog answered so that the run goes to a PDF file.

#include "CSelectBillFormDlg.h"
#include "ZQUi.h"

#include <gtest/gtest.h>

#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStringList>

#include <functional>
#include <type_traits>

// The text of a PDF, one entry a page (empty when it cannot be read).
inline QStringList ZQPdfPages(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                          path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Thai text as pdftotext gives it back, made comparable: the PDF keeps the
// shaped glyphs, so the marks above and below the letters come back moved,
// split, lost or as the fonts' private glyph variants (U+F700 to U+F71F), and
// sara am as nikhahit and sara aa. Compare the letters alone: the text
// decomposed (which also spells ligatures out), its marks, private glyphs and
// every blank taken out.
inline QString ZQThaiComparable(const QString& text)
{
    QString out;
    for (const QChar c : text.normalized(QString::NormalizationForm_KD))
        if (!c.isSpace() && c.category() != QChar::Mark_NonSpacing && c.category() != QChar::Other_PrivateUse)
            out += c;
    return out;
}

// Answers the next printer dialog: print to the PDF file, only pages from..to
// when from is above 0.
inline void ZQAnswerPrinterToPdf(ZQScriptedUi& ui, const QString& pdf, int from = 0, int to = 0)
{
    ui.AnswerModal([pdf, from, to](QDialog* d) {
        auto* dlg = qobject_cast<QPrintDialog*>(d);
        if (!dlg)
            return int(IDCANCEL);
        dlg->printer()->setOutputFormat(QPrinter::PdfFormat);
        dlg->printer()->setOutputFileName(pdf);
        if (from > 0) {
            dlg->printer()->setPrintRange(QPrinter::PageRange);
            dlg->printer()->setFromTo(from, to);
        }
        return int(IDOK);
    });
}

// Answers the print command of a document form: the form's print dialog
// (the bill-form dialog, or the one named) is set up by choose where given and
// sends the run to a PDF, and the file dialog names the file.
template <class Dialog = CSelectBillFormDlg>
inline void ZQAnswerPrintToPdfFile(ZQScriptedUi& ui, const QString& pdf,
                                   std::type_identity_t<std::function<void(Dialog&)>> choose = {})
{
    ui.AnswerModal([choose](QDialog* d) {
        auto* dlg = qobject_cast<Dialog*>(d);
        if (!dlg)
            return int(IDCANCEL);
        if (choose)
            choose(*dlg);
        dlg->OnPdf();
        return dlg->Result();
    });
    ui.AnswerFile(pdf);
}

// The choice of a clerk who prints the document alone: its form ticked, the
// voucher slip not.
inline void ZQChooseDocumentFormOnly(CSelectBillFormDlg& dlg)
{
    dlg.CheckDlgButton(CSelectBillFormDlg::IDC_DOCFORM, true);
    dlg.CheckDlgButton(CSelectBillFormDlg::IDC_GLSLIP, false);
    dlg.UpdateButtons();
}

// Expects every text of present on the page and none of absent.
inline void ZQExpectPdfTexts(const QString& page, const QStringList& present, const QStringList& absent)
{
    for (const QString& t : present)
        EXPECT_TRUE(page.contains(t)) << t.toStdString() << "\n" << page.toStdString();
    for (const QString& t : absent)
        EXPECT_FALSE(page.contains(t)) << t.toStdString() << "\n" << page.toStdString();
}
