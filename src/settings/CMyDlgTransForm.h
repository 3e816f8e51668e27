#pragma once
// The "Form" page of the transaction configuration: the printed-form files a
// key's documents may print, the names each file is offered under, the slip
// and withholding-tax forms, text mode and the print limit.

#include <QList>
#include <QStringList>

#include "CBaseDialog.h"
#include "zq_settings_export.h"

class CBInputListWnd;

class ZQ_SETTINGS_EXPORT CMyDlgTransForm : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDC_PICK_SLIP = 1680, IDC_PICK_TAX = 1681 };
    explicit CMyDlgTransForm(QWidget* parent = nullptr);

    void LoadConfig(const QString& key);
    // Writes ZQSysTRFom, ZQSysTRFomName and the form columns of the key's
    // ZQSysTRFormat row (which must exist); false when a statement failed.
    bool SaveConfig(const QString& key);
    void ClearConfig();

    CBInputListWnd* Grid() const { return m_grid; }
    // The display names of grid row i.
    QStringList& Names(int row);
    // The per-row command: edits the names of the row's file.
    void EditNames(int row);
    // A form file name as stored: its base name only, in upper case.
    static QString FormFileName(const QString& text);
    // The pick list of the form folder's files (the plain-text forms in text
    // mode); the name chosen, or a null text.
    QString ChooseFormFile();
    // The pick button of the slip (1675) or withholding-tax (1074) form edit.
    void PickFormFor(int editId);

private:
    void OnGridNotify(int code, int col, int row);
    CBInputListWnd* m_grid = nullptr;
    QList<QStringList> m_names; // one list per grid row
};
