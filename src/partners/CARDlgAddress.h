#pragma once
// A Thai postal address entered in its fourteen parts. The caller gives the
// parts and the two flags (the sub-district is a khwaeng, the district a
// khet), runs the dialog and on OK takes back the parts, the flags and the
// address composed from them. The dialog reads and writes no table.

#include "CBaseDialog.h"

#include <QStringList>

#include "zq_partners_export.h"

class ZQ_PARTNERS_EXPORT CARDlgAddress : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 10105, IDC_OK = 22006, IDC_CLOSE = 1339, IDC_DEFAULT = 1330, IDC_SUBDIST_1 = 1421,
           IDC_DISTRICT_1 = 1422 };
    enum { kParts = 14 };
    // The controls of the parts, in the order the callers exchange them:
    // residence type, number, village group, village, building, floor, room,
    // lane, road, sub-district, district, province, country, post code.
    static const int kPartIds[kParts];

    explicit CARDlgAddress(QWidget* parent = nullptr);
    bool OnInitDialog() override;
    void OnOK() override;
    // Close: the dialog ends with 0 and the caller keeps what it had.
    void OnCancel() override { EndDialog(0); }

    // The address text: number to country, each followed by a space when
    // given, then the post code; the residence type takes no part.
    static QString Compose(const QStringList& parts);

    // The address of a grid row whose parts stand in hidden columns from
    // firstShadow on: on OK the parts go back and the composed text into the
    // address column. Nothing for a row without a code.
    static bool EditGridRow(QWidget* parent, class CBInputListWnd* grid, int row, int codeCol, int firstShadow,
                            int addressCol);

    QStringList m_parts = QStringList(kParts, QString());
    int m_isSubdist = 0, m_isDistrict = 0, m_isDefault = 0;
    QString m_address;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
