#pragma once
// The system configuration: the company's names, managers and bill addresses in
// Thai and English, and three pages of company-wide settings (general, option
// list, locks on lines taken from source documents), all in the one row of
// ZQConfigurations. A save writes that row in one unit of work; when another user
// saved the row after this form read it, the save is refused so that neither
// user's settings are lost unseen.

#include "CBaseFormView.h"

#include <QHash>

#include "zq_settings_export.h"

class CBMergeEdit;
class CMyDlgSysConfigEditLock;
class CMyDlgSysConfigGeneral;
class CMyDlgSysConfigOption;
class CTabCtrlEx;

class ZQ_SETTINGS_EXPORT CMyFrmSysConfig : public CMyBaseFormView {
    Q_OBJECT
public:
    enum { IDD = 135, IDC_TAB = 2042, IDC_SAVE = 1114, IDC_CLOSE = 1162, kCommand = 33462,
           IDC_COMPANY = 1059, IDC_MANAGER = 1060, IDC_ADDRESS = 1061, IDC_COMPANY_ENG = 1063, IDC_MANAGER_ENG = 1064,
           IDC_ADDRESS_ENG = 1062 };
    CMyFrmSysConfig();

    void OnInitialUpdate() override;
    // Reads the configuration row into the fields and pages.
    void LoadConfiguration();
    // A company name or address field as the user sees it.
    QString CompanyText(int id) const;
    void SetCompanyText(int id, const QString& text);
    // The save button: rights, the company name, then the row; true when saved.
    bool OnSave();
    // Writes the row (inside the caller's unit of work); true when exactly one row was written.
    bool SaveConfiguration();

    CMyDlgSysConfigGeneral* General() const { return m_general; }
    CMyDlgSysConfigOption* Options() const { return m_options; }
    CMyDlgSysConfigEditLock* Locks() const { return m_locks; }
    CTabCtrlEx* Tab() const { return m_tab; }

protected:
    bool HasUnsavedChanges() const override { return IsEdited(); }
    bool SaveUnsavedChanges() override { return OnSave(); }

private:
    // The stored values of the columns this form writes, as last read or saved.
    QHash<QString, QString> ReadStored(bool* hasRow);
    bool StoredChanged();
    void RememberStored();

    CTabCtrlEx* m_tab = nullptr;
    CMyDlgSysConfigGeneral* m_general = nullptr;
    CMyDlgSysConfigOption* m_options = nullptr;
    CMyDlgSysConfigEditLock* m_locks = nullptr;
    QHash<QString, QString> m_stored;
    bool m_storedRow = false;
    bool m_conflict = false;
};
