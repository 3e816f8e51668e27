/*
 * Lets the user pick a map picture from the ZQMap table and, in place mode, hands the chosen map
 * and point back through public members. OnInitDialog reads these members, fills the combo box and
 * a parallel list of entries, and shows the picture of the given map. Later choices go through
 * OnSelChangeMapList, which finds the file by the combo index, so both lists must keep the same
 * order. The map control holds the point while the dialog runs, and only OnOK copies it back.
 */
#include "CMyDlgMapControl.h"

#include "CMapBitmapCtrl.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQSecurityData.h"
#include "ZQTexts.h"

#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>

ZQ_REGISTER_VIEW(CMyDlgMapControl);

CMyDlgMapControl::CMyDlgMapControl(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes(QStringLiteral("MAP_CONTROL")));
    auto* label = new QLabel(ZQRes(QStringLiteral("MAP_SELECT")), this);
    label->setGeometry(5, 10, 90, 22);
    m_list = RegisterControlT(IDC_MAPLIST, new QComboBox(this));
    m_list->setGeometry(100, 8, 300, 24);
    m_ok = RegisterControlT(IDC_OK, new QPushButton(ZQRes(QStringLiteral("MAP_OK")), this));
    m_cancel = RegisterControlT(IDC_CANCEL, new QPushButton(ZQRes(QStringLiteral("CANCEL")), this));
    m_clear = RegisterControlT(IDC_CLEAR, new QPushButton(ZQRes(QStringLiteral("MAP_CLEAR")), this));
    m_ok->setDefault(true);
    m_map = new CMapBitmapCtrl;
    m_map->Create(this, QRect(5, 40, 100, 100));
    connect(m_list, &QComboBox::currentIndexChanged, this, [this] { OnSelChangeMapList(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    connect(m_clear, &QPushButton::clicked, this, [this] { OnClear(); });
    // A hidden widget gets its resize event only when it is about to be shown, so Layout is also
    // called directly to give the controls their places at once.
    resize(800, 600);
    Layout();
}

bool CMyDlgMapControl::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    // The first item added to an empty combo box becomes current and would fire OnSelChangeMapList
    // before its entry exists. The blocker lasts to the end of the method, so setting the index
    // below loads nothing either and the picture is loaded explicitly.
    QSignalBlocker quiet(m_list);
    m_list->clear();
    m_entries.clear();
    int chosen = -1;
    QString chosenFile;
    CQDataSource* ds = ZQCompanyDataSource();
    if (ds && ds->IsConnect()) {
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT Code, Name, FileName FROM ZQMap ORDER BY RowOrder")))
            for (bool more = !rs.IsEOF(); more; more = rs.FetchRow()) {
                const QString code = rs.GetFieldValue(1);
                m_list->addItem(rs.GetFieldValue(2));
                m_entries << code + QLatin1Char('\t') + rs.GetFieldValue(3);
                // When several rows share the code, the first in RowOrder wins.
                if (chosen < 0 && !MapCode.isEmpty() && code == MapCode) {
                    chosen = m_entries.size() - 1;
                    chosenFile = rs.GetFieldValue(3);
                }
            }
    }
    m_map->PlaceMode = PlaceMode;
    if (PlaceMode && !MapCode.isEmpty()) {
        m_map->PointX = X;
        m_map->PointY = Y;
    }
    // An index of -1 clears the automatic choice of the first item when no map matches MapCode.
    m_list->setCurrentIndex(chosen);
    if (!chosenFile.isEmpty())
        LoadMapFile(chosenFile);
    Layout();
    return true;
}

void CMyDlgMapControl::LoadMapFile(const QString& fileName)
{
    // The table names a file of the picture folder; only its own name is used,
    // so that a map is never read from outside that folder.
    const QString base = ZQBaseFileName(fileName);
    if (!base.isEmpty())
        m_map->LoadFile(QDir(ZQApp().GetPictureFolder()).filePath(base));
}

void CMyDlgMapControl::OnSelChangeMapList()
{
    m_map->RemoveAllPins();
    const int sel = m_list->currentIndex();
    // The text after the first tab is the file name: the entry "A1", tab, "plan.bmp" gives
    // "plan.bmp" here and "A1" in OnOK.
    if (sel >= 0 && sel < m_entries.size())
        LoadMapFile(m_entries.at(sel).section(QLatin1Char('\t'), 1));
}

void CMyDlgMapControl::OnClear()
{
    m_map->ClearPoint();
    update();
}

void CMyDlgMapControl::OnOK()
{
    if (PlaceMode) {
        X = m_map->PointX;
        Y = m_map->PointY;
        const int sel = m_list->currentIndex();
        // With nothing selected the caller gets an empty map code.
        MapCode = sel >= 0 && sel < m_entries.size() ? m_entries.at(sel).section(QLatin1Char('\t'), 0, 0) : QString();
    }
    CMyBaseDialog::OnOK();
}

void CMyDlgMapControl::ToggleFullScreen()
{
    if (!m_fullScreen) {
        // The former rectangle is stored only on the way into full screen, before the geometry
        // changes, so the way back can restore it.
        m_normalRect = geometry();
        const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
        setGeometry(area.x(), area.y(), area.width(), area.height() - 28);
    } else {
        setGeometry(m_normalRect);
    }
    m_fullScreen = !m_fullScreen;
    Layout();
    OnSelChangeMapList();
}

void CMyDlgMapControl::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F11) {
        OnOK();
        return;
    }
    if (e->key() == Qt::Key_F6) {
        ToggleFullScreen();
        return;
    }
    CMyBaseDialog::keyPressEvent(e);
}

void CMyDlgMapControl::resizeEvent(QResizeEvent* e)
{
    CMyBaseDialog::resizeEvent(e);
    Layout();
}

void CMyDlgMapControl::Layout()
{
    const QRect client = rect();
    const int w = client.width();
    const int h = client.height();
    // A QRect built from two points includes both corners, hence the -1. At 800 by 600 the map
    // runs from (5, 40) to (794, 559), 790 by 520 pixels; qMax keeps the corners from crossing far
    // in a tiny window.
    m_map->setGeometry(QRect(QPoint(5, 40), QPoint(qMax(5, w - 5) - 1, qMax(40, h - 40) - 1)));
    const int top = h - 5 - 25;
    m_cancel->setGeometry(w - 5 - 50, top, 50, 25);
    m_ok->setGeometry(w - 60 - 50, top, 50, 25);
    m_clear->setGeometry(w - 120 - 50, top, 50, 25);
}
