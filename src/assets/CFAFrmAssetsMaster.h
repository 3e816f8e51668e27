#pragma once
// The fixed-asset register (ZQAssetsMaster): one card per asset with what it
// is, where it stands, how it was bought, how it is depreciated, its sale and
// its insurance. From its own values the card computes the stop date and
// rate from the life, the book value at the sale date and a preview of the
// depreciation schedule, with the same calculator and inputs as the run. A new
// asset can be taken over from a finished construction record. It stands on
// the base entry form, whose GL-lines dialog F2 opens; the card itself writes
// no voucher lines.

#include "ZQEntryFormView.h"

#include <vector>
#include "zq_assets_export.h"

class CBMergeEdit;
class CBRunningEdit;
struct ZQAssetInputs;
struct ZQAssetsYear;

class CBImageWnd;

class ZQ_ASSETS_EXPORT CFAFrmAssetsMaster : public CMyEspeciallyFormView {
    Q_OBJECT
public:
    enum {
        IDD = 360,
        IDC_CODE = 1003,
        IDC_NAME = 1417,
        IDC_UNIT = 1566,
        IDC_TYPE = 1571,
        IDC_DEPART = 1035,
        IDC_LOCATE = 1577,
        IDC_PICTURE = 1110,
        IDC_BUYDATE = 1022,
        IDC_BUYPRICE = 1568,
        IDC_BUYDOCNO = 1574,
        IDC_BUYDOCDATE = 1575,
        IDC_BUYFORM = 1579,
        IDC_STARTCALC = 1581,
        IDC_AMOUNTCALC = 1570,
        IDC_CALCTYPE = 1599,
        IDC_FIRSTSCRAP = 1624,
        IDC_RATE = 1585,
        IDC_FIRSTYEAR = 1622,
        IDC_AGE = 1583,
        IDC_STOPCALC = 1587,
        IDC_BALANCE = 1197,
        IDC_SALEBAL = 1620,
        IDC_SUMBAL = 1198,
        IDC_SALEDATE = 1598,
        IDC_SALEPRICE = 1597,
        IDC_SALEDOCNO = 1596,
        IDC_SALEDOCDATE = 1619,
        IDC_CUSTNAME = 1600,
        IDC_INSURANCENO = 1602,
        IDC_SAFTYNO = 1604,
        IDC_SAFTYNAME = 1606,
        IDC_PREMIUM = 1610,
        IDC_INSUREAGE = 1608,
        IDC_INSURESTART = 1612,
        IDC_INSURESTOP = 1613,
        IDC_DESCRIPTION = 1138,
        IDC_REMAIN = 1591,
        IDC_SAVEMODE = 1719,
        IDC_CALC = 2141,
        IDC_IMPORT = 519,
    };

    CFAFrmAssetsMaster();
    CBMergeEdit* Field(int id) const;
    CBRunningEdit* CodeField() const { return m_code; }

    void OnBeginNewRecord() override;
    void OnClearPrimary() override;
    void OnClearData() override;
    void OnLoadData(CQRowset& rs) override;
    int ConfirmSaveData() override;
    bool OnSaveData() override;
    int ConfirmDeleteData() override;
    bool OnDeleteData() override;
    int GetPrepareFormData(QString& keyField, QString& keyValue) override;
    QString SavedStatusText() const override;

    // Leaving the life: the stop date (purchase date + life - 1 day) and the rate (100 / life).
    void CalcStopDateAndRate();
    // Leaving the insurance term or start: its end.
    void CalcInsuranceStopDate();
    // "Calc": the book value at the sale date.
    void CalcSaleBalance();
    // F6: the schedule as text, shown in a message; the text (empty when none).
    QString ShowDepreciationSchedule();
    // F5: a new asset from construction records.
    void ImportFromConstruction();
    // Button 519: the popup of the import; true when its item was chosen.
    bool ShowImportMenu(const QPoint& at);
    CBImageWnd* Picture() const { return m_picture; }

protected:
    void OnInitialUpdate() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    ZQAssetInputs Inputs() const;
    bool RunCalculator(class CDepreciation& calc, std::vector<ZQAssetsYear>& years) const;
    CBRunningEdit* m_code = nullptr;
    CBImageWnd* m_picture = nullptr;
    bool m_numbered = false;
    // What the status line adds to the save's word: a book value brought
    // forward whose depreciation starts on the purchase date is spread over
    // the whole life (ConfirmSaveData).
    QString m_broughtForwardNotice;
};
