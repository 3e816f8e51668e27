#pragma once
// The customer card's find list: the look-up list of the card's find settings
// with a stamp line under it, which names the chosen customer and who made,
// last changed and confirmed the card and when, and the customer's picture
// beside it. Ctrl+F11 shows the second column of the chosen row in full.

#include "CExQList.h"

#include <QString>

#include "zq_partners_export.h"

class CBImageWnd;
class QLabel;

class ZQ_PARTNERS_EXPORT CARFindList : public CExQList {
public:
    enum { IDC_LIST = 2006, IDC_STAMP = 2008 };

    explicit CARFindList(QWidget* parent = nullptr) : CExQList(parent) {}

    void SetStampLine(bool on) { m_stampLine = on; }
    // The column of the listed rows that names the picture file ("" none).
    void SetPictureColumn(const QString& column) { m_pictureColumn = column; }

    // The stamp line of the rowset's current row.
    static QString StampLine(const CQRowset& rs);

protected:
    void OnListShown(CExQListDlg& dlg, CQRowset& rs) override;
    QStringList RowColumns() const override;

private:
    void rowChosen(CExQListDlg& dlg, CQRowset& rs, int row);
    bool m_stampLine = false;
    QString m_pictureColumn;
    QLabel* m_stamp = nullptr;
    CBImageWnd* m_picture = nullptr;
};
