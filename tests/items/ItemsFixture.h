#pragma once
// The master cards' company database (the clerk logged on as an
// administrator, texts in English, a scripted gateway for every question)
// with the item card open on it and the units, warehouses and shelves a
// clerk picks.

#include "ZQBooksCheck.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CExQList.h"
#include "CICFrmItemMaster.h"
#include "CICItemFieldPages.h"
#include "CICItemPages.h"
#include "CZQSWinApp.h"
#include "ZQItemOptions.h"
#include "ZQMasterFields.h"
#include "PartnersFixture.h"
#include "ZQTexts.h"
#include "ZQFormDriver.h"
#include "ZQUi.h"

#include <QPushButton>
#include <QTableWidget>
#include <QVariantMap>
#include <memory>
#include <ostream>

// Texts shown as texts in the test's messages.
#include "ZQTestPrint.h"

class ItemsTest : public PartnersTest {
protected:
    void SetUp() override
    {
        PartnersTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQApp().CostPoint = 2;
        ZQItemOptions::Get() = ZQItemOptions();
        for (const char* u : {"PCS", "BOX", "PACK", "KG"})
            put(QStringLiteral("ZQItemUnit"), {{"Code", u}, {"Name", QStringLiteral("%1 unit").arg(QString::fromLatin1(u))}});
        for (const char* w : {"W1", "W2"})
            put(QStringLiteral("ZQWarehouse"), {{"Code", w}, {"Name", QStringLiteral("Store %1").arg(QString::fromLatin1(w))}});
        for (const char* s : {"S1", "S2"})
            put(QStringLiteral("ZQShelf"), {{"Code", s}, {"Name", QStringLiteral("Shelf %1").arg(QString::fromLatin1(s))}});
        form = std::make_unique<CICFrmItemMaster>();
        form->InitialUpdate();
    }
    void TearDown() override
    {
        // The books agree with each other after every test.
        if (!IsSkipped() && !HasFatalFailure())
            ZQExpectBooksReconciled(db());
        form.reset();
        ZQItemOptions::Get() = ZQItemOptions();
        PartnersTest::TearDown();
    }

    static void choose(ZQControlHost& host, int id, int index) { ZQField(host, id)->SetComboData(index); }
    static void choose(ZQControlHost& host, int id, const char* code) { ZQField(host, id)->SetComboData(QString::fromLatin1(code)); }
    static QStringList gridRows(CBInputListWnd* g, int columns)
    {
        QStringList out;
        for (int r = 0; r < g->GetRecordCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < columns; ++c)
                cells << g->GetData(c, r);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    // The clerk types a goods item: names, a single unit, a default sale
    // warehouse and shelf, one warehouse row and one price line.
    void typeSingleItem(const char* code, const char* unit = "PCS")
    {
        using G = CICPageItemGeneral;
        CICFrmItemMaster& f = *form;
        f.SetCode(QString::fromLatin1(code));
        type(*f.General(), G::IDC_NAME1, QStringLiteral("สินค้า %1").arg(QString::fromLatin1(code)));
        choose(*f.ClassPage(), CICPageItemClass::IDC_STOCKUNIT, unit);
        choose(*f.DefaultWHPage(), CICPageItemDefaultWH::IDC_SALEWH, "W1");
        choose(*f.DefaultWHPage(), CICPageItemDefaultWH::IDC_SALESHELF, "S1");
        gridRow(f.WarehousePage()->Grid(), {"W1", "S1"});
        gridRow(f.PricePage()->Grid(), {unit, "1", "99999", "01/01/2026", "31/12/2026", "0", "0", "10"});
    }
    // Answers the next find list: the first cell of every row listed goes to
    // offered (when given) and the row whose first cell is pick is chosen.
    void answerFindList(const QString& pick, QStringList* offered = nullptr)
    {
        ui->AnswerModal([pick, offered](QDialog* d) { return ZQFormDriver::PickListRow(d, pick, offered); });
    }
    int save() { return form->RecSave(); }
    QString messages() const { return ui->Messages().join(QStringLiteral(" | ")); }

    std::unique_ptr<CICFrmItemMaster> form;
};
