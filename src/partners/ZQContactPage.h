#pragma once
// The contact persons of a card (ZQContactList, MyType 1 for a supplier, 0
// for a customer): a grid of persons with their pictures; at most one is the
// card's default contact. A customer's contacts also keep an address in parts.
// Stored rows are kept by their RowOrder: an emptied code removes the person,
// a new row needs a code.

#include "ZQMasterPage.h"
#include "zq_partners_export.h"

class CBImageWnd;
class CBInputListWnd;

class ZQ_PARTNERS_EXPORT CZQContactPage : public CZQMasterPage {
    Q_OBJECT
public:
    enum { IDC_GRID = 1144, COL_CODE = 0, COL_DEFAULT, COL_NAME, COL_ADDRESS, COL_POSITION, COL_JOB, COL_TEL };
    // Hidden columns.
    enum { SH_ROWORDER = 0, SH_PICTURE, SH_CARD, SH_UNUSED, SH_ADDRESS };

    CZQContactPage(int dialogId, int myType, int defaultFieldId, bool withAddress, QWidget* parent = nullptr);

    void LoadRows(const QString& code);
    // Writes the grid under the card's code now and as it was loaded; false when a row failed.
    bool SaveRows(const QString& code, const QString& oldCode);
    void ClearRows();
    void ClearPage() override { ClearRows(); }
    // Removes every contact of the card (of this page's kind).
    bool DeleteRows(const QString& code);
    // The code of the default contact (the row marked "TRUE").
    QString DefaultContact() const;

    // What the user does on the grid: a row chosen, the default ticked, a
    // picture chosen or removed, the address of a row.
    void SelectRow(int row);
    void PictureChanged(int window, int code);
    bool EditAddress(int row);

    CBInputListWnd* Grid() const { return m_grid; }
    CBImageWnd* PersonPicture() const { return m_person; }
    CBImageWnd* CardPicture() const { return m_card; }
    int DefaultFieldId() const { return m_defaultId; }

private:
    void onGrid(int code, int col, int row);
    int m_myType;
    int m_defaultId;
    bool m_withAddress;
    CBInputListWnd* m_grid = nullptr;
    CBImageWnd* m_person = nullptr;
    CBImageWnd* m_card = nullptr;
};
