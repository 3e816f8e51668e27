#pragma once
// Transfer of depreciation to the ledger: the depreciation that the run
// stored for a year's accounting periods is totalled per asset type (or per
// type and department) and shown as pairs of debit and credit lines; Save
// books exactly those lines as one voucher of Source -2, numbered like the
// journal vouchers, and refuses periods that are transferred already or a
// date in a closed period.

#include "CBaseDialog.h"
#include "ZQAssetsTransfer.h"
#include "zq_assets_export.h"

class CBInputListWnd;
class CBMergeEdit;
class CBRunningEdit;
class QProgressBar;

class ZQ_ASSETS_EXPORT CFADlgTransferGL : public CMyBaseDialog {
    Q_OBJECT
public:
    enum {
        IDD = 32134,
        IDC_DOCNO = 1023,
        IDC_DOCNO_BUTTON = 1055,
        IDC_PICK = 1056,
        IDC_DATE = 1022,
        IDC_BOOK = 1044,
        IDC_DESCRIPTION = 1138,
        IDC_FROM_CODE = 1012,
        IDC_TO_CODE = 1013,
        IDC_FROM_TYPE = 1080,
        IDC_TO_TYPE = 1081,
        IDC_FROM_DEPART = 2124,
        IDC_TO_DEPART = 2125,
        IDC_FIRST_PERIOD = 1694,
        IDC_LAST_PERIOD = 1009,
        IDC_YEAR = 1011,
        IDC_SEPARATE = 1060,
        IDC_PROCESS = 1381,
        IDC_SAVE = 2121,
        IDC_CLOSE = 1187,
        IDC_PROGRESS = 1028,
        IDC_GRID = 121,
    };
    enum Col { ColAccount, ColName, ColDebit, ColCredit };

    explicit CFADlgTransferGL(QWidget* parent = nullptr);
    bool OnInitDialog() override;

    // Process: computes the lines of the selection; true when there are any.
    bool OnProcess();
    // Save: writes the lines shown as the voucher; true when it was written.
    bool OnSave();
    // Picks an unconfirmed transfer voucher: its number, book and date are
    // taken and its lines shown; Save then writes it again with the date and
    // description as they stand (Process is off until the pick is dropped).
    bool OnPickVoucher();
    bool IsPicked() const { return m_picked; }
    void OnOK() override { OnSave(); }

    CBInputListWnd* Grid() const { return m_grid; }
    CBMergeEdit* Field(int id) const;
    CBRunningEdit* NumberField() const { return m_docNo; }

private:
    // The selection as typed; false (after telling why) when it is not complete.
    bool Selection(ZQTransferSelection& sel);
    QString AccountName(const QString& code) const;
    void ShowGroups();
    void ShowRows(const std::vector<ZQTransferRow>& rows);
    // The grid's rows with the amounts it shows.
    std::vector<ZQTransferRow> GridRows() const;
    // Back to a transfer of its own: the picked voucher's lines leave the grid.
    void DropPick();

    CBRunningEdit* m_docNo = nullptr;
    CBInputListWnd* m_grid = nullptr;
    QProgressBar* m_progress = nullptr;
    bool m_separate = false;
    bool m_picked = false;
    // The groups the grid shows, with the selection they were computed from.
    std::vector<ZQTransferGroup> m_groups;
    ZQTransferSelection m_shown;
    // The lines of the picked voucher, with their departments and line numbers.
    std::vector<ZQTransferRow> m_pickedRows;
};
