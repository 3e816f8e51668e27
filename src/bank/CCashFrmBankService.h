#pragma once
// What the company knows of each bank, kept as lines of text on three pages:
// interest rates, exchange rates and service fees. Choosing a bank shows its
// lines; a save replaces them in one unit of work, first copying the previous
// interest and exchange-rate lines into their logs.

#include "CBaseFormView.h"
#include "zq_bank_export.h"

class CBInputListWnd;
class CBMergeEdit;
class QTabWidget;

class ZQ_BANK_EXPORT CCashFrmBankService : public CMyBaseFormView {
    Q_OBJECT
public:
    enum { IDD = 32633, IDC_BANK = 1179, IDC_TABS = 1180, CMD_SAVE = 511 };
    enum Page { Interest, Currency, ServiceFee };
    CCashFrmBankService();

    CBInputListWnd* PageGrid(int page) const { return m_grids[page]; }
    // The bank chosen: every page shows its lines.
    void LoadBank();
    // Save (command 511, F11): false when there is no bank or a statement failed.
    bool Save();
    bool OnCommand(int id);
    // Lines typed, picked or removed since the bank was chosen or saved
    // (choosing the bank itself changes nothing stored).
    bool HasUnsavedChanges() const override;

protected:
    void OnInitialUpdate() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QString bank() const;
    CBMergeEdit* m_bank = nullptr;
    QTabWidget* m_tabs = nullptr;
    CBInputListWnd* m_grids[3] = {};
    bool m_linesEdited = false;
};
