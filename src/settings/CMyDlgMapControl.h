#pragma once
// "Map Control": the user chooses one of the map pictures (ZQMap) and marks a
// point on it. The caller sets the place mode (its edit flag), the map code and
// the point (-1, -1: not placed), runs the dialog and, after OK, reads back the
// chosen map's code and the marked point. Cancel, or OK out of place mode,
// leaves all three as they were. Opened by name, the dialog offers them as the
// properties "PlaceMode" (also "EditFlag"), "MapCode", "X" and "Y".

#include "CBaseDialog.h"

#include <QRect>
#include <QStringList>

#include "zq_settings_export.h"

class CMapBitmapCtrl;
class QComboBox;
class QPushButton;

class ZQ_SETTINGS_EXPORT CMyDlgMapControl : public CMyBaseDialog {
    Q_OBJECT
    Q_PROPERTY(int PlaceMode MEMBER PlaceMode)
    Q_PROPERTY(int EditFlag MEMBER PlaceMode)
    Q_PROPERTY(QString MapCode MEMBER MapCode)
    Q_PROPERTY(int X MEMBER X)
    Q_PROPERTY(int Y MEMBER Y)
public:
    enum { IDD = 1229, IDC_MAPLIST = 1003, IDC_OK = 1020, IDC_CANCEL = 2, IDC_CLEAR = 1764 };
    explicit CMyDlgMapControl(QWidget* parent = nullptr);

    int PlaceMode = 0;
    QString MapCode;
    int X = -1;
    int Y = -1;

    bool OnInitDialog() override;
    void OnOK() override;
    // "Clear": the marked point is taken away.
    void OnClear();
    // A map chosen in the list: its picture is shown, the marked point is kept.
    void OnSelChangeMapList();
    // F6: the dialog fills the screen, or goes back to its former place and size.
    void ToggleFullScreen();
    bool IsFullScreen() const { return m_fullScreen; }

    CMapBitmapCtrl* MapCtrl() const { return m_map; }
    QComboBox* MapList() const { return m_list; }
    // One entry per map, in the list's order: its code, a tab, its file name.
    const QStringList& Entries() const { return m_entries; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void Layout();
    void LoadMapFile(const QString& fileName);

    CMapBitmapCtrl* m_map = nullptr;
    QComboBox* m_list = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_clear = nullptr;
    QStringList m_entries;
    bool m_fullScreen = false;
    QRect m_normalRect;
};
