#pragma once
// The customer's delivery places (ZQDeliveryAddr): code, default mark,
// address (in parts through the address dialog), transport, telephone,
// contact, remark and a point on a map. Stored rows are kept by their
// RowOrder; an emptied code removes the place and a new row needs a code. The
// place marked default gives the card its default place and transport.

#include "ZQMasterPage.h"
#include "zq_partners_export.h"

class CBInputListWnd;

class ZQ_PARTNERS_EXPORT CARPageMasterDelivery : public CZQMasterPage {
    Q_OBJECT
public:
    enum { IDD = 143, IDC_GRID = 11, IDC_MAP = 1249 };
    enum { COL_CODE = 0, COL_DEFAULT, COL_ADDRESS, COL_TRANSPORT, COL_TRANSPORT_REMARK, COL_TEL, COL_CONTACT, COL_REMARK };
    enum { SH_ROWORDER = 0, SH_MAPCODE, SH_MAPX, SH_MAPY, SH_ADDRESS };

    explicit CARPageMasterDelivery(QWidget* parent = nullptr);
    void LoadRows(const QString& code);
    bool SaveRows(const QString& code, const QString& oldCode);
    void ClearPage() override;
    bool DeleteRows(const QString& code);
    // The default place and its transport (the row marked "TRUE").
    QString DefaultPlace() const;
    QString DefaultTransport() const;
    void SelectRow(int row);
    bool EditAddress(int row);
    bool EditMap(int row);
    CBInputListWnd* Grid() const { return m_grid; }

private:
    int defaultRow() const;
    CBInputListWnd* m_grid = nullptr;
};
