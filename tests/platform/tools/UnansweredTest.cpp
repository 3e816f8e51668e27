// What every test program does with a window nobody answers: fail the test
// with the window's text and carry on, never wait.

#include "ZQUi.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMessageBox>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

TEST(UnansweredTest, WithoutAScriptedGatewayEveryWindowFailsTheTest)
{
    // A test that installed no ZQScriptedUi: even a plain notice fails it.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(AfxMessageBox(QStringLiteral("Saved.")), IDOK), "Saved.");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(AfxMessageBox(QStringLiteral("Delete?"), MB_YESNO), IDNO), "Delete?");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(AfxMessageBox(QStringLiteral("Go on?"), MB_OKCANCEL), IDCANCEL), "Go on?");
    QString t = QStringLiteral("kept");
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(ZQUi().GetText(nullptr, QStringLiteral("c"), QStringLiteral("Password"), t)),
                            "Password");
    EXPECT_EQ(t, QStringLiteral("kept"));
    EXPECT_NONFATAL_FAILURE(EXPECT_TRUE(ZQUi().GetOpenFileName(nullptr, QStringLiteral("Import"), {}, {}).isEmpty()),
                            "Import");
    EXPECT_NONFATAL_FAILURE(EXPECT_TRUE(ZQUi().GetSaveFileName(nullptr, QStringLiteral("Export"), {}, {}).isEmpty()),
                            "Export");
    EXPECT_NONFATAL_FAILURE(EXPECT_TRUE(ZQUi().GetExistingDirectory(nullptr, QStringLiteral("Folder"), {}).isEmpty()),
                            "Folder");
    QDialog d;
    d.setWindowTitle(QStringLiteral("Pick a book"));
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(ZQUi().DoModal(&d), IDCANCEL), "QDialog \"Pick a book\"");
    EXPECT_FALSE(d.isVisible());
}

TEST(UnansweredTest, ADialogRunPastTheGatewayIsRejectedNotWaitedOn)
{
    QDialog d;
    d.setWindowTitle(QStringLiteral("Direct"));
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(d.exec(), QDialog::Rejected), "past the UI gateway: QDialog \"Direct\"");
    QMessageBox box;
    box.setText(QStringLiteral("Direct box"));
    EXPECT_NONFATAL_FAILURE(box.exec(), "past the UI gateway: QMessageBox");

    // A dialog merely shown, as tests show forms to drive them, is left alone.
    QDialog shown;
    shown.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown.isVisible());
}
