#include "CGLDlgGLBook.h"

#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQLedgerMasterGrid.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQUnitOfWorkRunner.h"

#include <QGridLayout>
#include <QPushButton>
#include <QTableWidget>

ZQ_REGISTER_VIEW(CGLDlgGLBook);

namespace {
// The standard books: code, name, voucher title.
const char* const kDefaultBooks[][3] = {
    {"01", "สมุดรายวันซื้อ", "ใบสำคัญซื้อ"},   {"02", "สมุดรายวันขาย", "ใบสำคัญขาย"},
    {"03", "สมุดรายวันรับ", "ใบสำคัญรับ"},     {"04", "สมุดรายวันจ่าย", "ใบสำคัญจ่าย"},
    {"05", "สมุดรายวันทั่วไป", "ใบสำคัญทั่วไป"},
};
const QStringList kColumns{QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("TitleName")};
} // namespace

CGLDlgGLBook::CGLDlgGLBook(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    SetCaptionText(QStringLiteral("100002$สมุดรายวัน"));
    auto* lay = new QGridLayout(this);
    m_grid = RegisterControlT(IDC_GRID, ZQMakeMasterGrid(this, {QStringLiteral("GLBOOK"), QStringLiteral("GLBOOKNAME"),
                                                                QStringLiteral("GLBOOKTITLE")},
                                                         {100, 273, 223}));
    lay->addWidget(m_grid, 0, 0, 1, 4);
    auto* refresh = RegisterControlT(IDC_REFRESH, new QPushButton(QStringLiteral("REFRESH$เรียกข้อมูลใหม่"), this));
    auto* defaults = RegisterControlT(IDC_DEFAULTS, new QPushButton(QStringLiteral("101002$สร้างสมุดรายวันมาตรฐาน"), this));
    auto* save = RegisterControlT(IDC_SAVE, new QPushButton(QStringLiteral("SAVE$บันทึก"), this));
    auto* cancel = RegisterControlT(IDC_CANCEL, new QPushButton(QStringLiteral("CANCEL$ยกเลิก"), this));
    lay->addWidget(refresh, 1, 0);
    lay->addWidget(defaults, 1, 1);
    lay->addWidget(save, 1, 2);
    lay->addWidget(cancel, 1, 3);
    connect(refresh, &QPushButton::clicked, this, [this] { LoadBooks(); });
    connect(defaults, &QPushButton::clicked, this, [this] { CreateDefaultBooks(); });
    connect(save, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    // A code typed that another row has is said at once.
    // A code or name typed in a row whose code another row has is said at once.
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        const QString code = ZQGridText(m_grid, it->row(), 0);
        if (m_loading || it->column() > 1 || code.isEmpty())
            return;
        for (int r = 0; r < m_grid->rowCount(); ++r)
            if (r != it->row() && ZQGridText(m_grid, r, 0) == code) {
                ZQUi().MessageBox(this, ZQRes(QStringLiteral("MSG_DATA_REPEATED")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
                return;
            }
    });
    resize(640, 420);
}

bool CGLDlgGLBook::OnInitDialog()
{
    LoadBooks();
    return true;
}

void CGLDlgGLBook::LoadBooks()
{
    m_loading = true;
    m_grid->setRowCount(1);
    m_grid->clearContents();
    CQRowset rs(DataSource());
    if (rs.Open(QStringLiteral("SELECT Code, Name, TitleName FROM ZQGLBook ORDER BY RowOrder")))
        for (; !rs.IsEOF(); rs.FetchRow())
            ZQAddGridRow(m_grid, {rs.GetFieldValue(1).trimmed(), rs.GetFieldValue(2).trimmed(), rs.GetFieldValue(3).trimmed()});
    m_loading = false;
    m_grid->setCurrentCell(0, 0);
}

bool CGLDlgGLBook::ValidateBooks()
{
    for (int r = 0; r < m_grid->rowCount(); ++r)
        if (ZQGridText(m_grid, r, 0).size() > 15) {
            ZQUi().MessageBox(this, ZQRes(QStringLiteral("MESS_CODE_NOT_LENGTH_15")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
            return false;
        }
    // Every row against every other, loaded or typed.
    if (ZQRepeatedGridCode(m_grid, false) >= 0) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("CANNOT_SAVE_BOOKCODE_IS_REPEATED")), ZQUiCaption(),
                          MB_OK | MB_ICONSTOP);
        return false;
    }
    return true;
}

bool CGLDlgGLBook::OnSave()
{
    if (!ValidateBooks())
        return false;
    CQDataSource& ds = DataSource();
    if (!ZQRunUnitOfWorkOrTell(this, ds, [&] { return ZQReplaceTableFromGrid(ds, QStringLiteral("ZQGLBook"), kColumns, m_grid); }))
        return false;
    ZQUi().MessageBox(this, ZQRes(QStringLiteral("SAVE_COMPLETE")), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
    LoadBooks();
    return true;
}

bool CGLDlgGLBook::CreateDefaultBooks()
{
    if (ZQUi().MessageBox(this, ZQRes(QStringLiteral("MESS_BOOKAUTO")), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    CQDataSource& ds = DataSource();
    const bool ok = ZQRunUnitOfWorkOrTell(this, ds, [&] {
        if (ds.Execute(QStringLiteral("DELETE FROM ZQGLBook")) < 0)
            return false;
        for (const auto& b : kDefaultBooks)
            if (ds.Execute(QStringLiteral("INSERT INTO ZQGLBook (Code, Name, TitleName) VALUES (?, ?, ?)"),
                           {QString::fromUtf8(b[0]), QString::fromUtf8(b[1]), QString::fromUtf8(b[2])})
                != 1)
                return false;
        return true;
    });
    LoadBooks();
    if (ok)
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("MSG_COMPLETE_DOTS")), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
    return ok;
}
