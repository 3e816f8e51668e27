#pragma once
// Finding goods by their second name in up to three narrowing steps. Enter in
// the search field runs the step m_Step: 0 a new search (names beginning with
// the text), 1 and 2 a narrowing of the last result (names holding the text).
// Each step's result is kept in a step file of the user's cache folder, which
// the next step and F7 (back one step) and F8 (the first result again) read
// instead of the database. Enter in the list sends each ticked item (or the
// selected one when none is ticked) to the owner as "code$quantity" and closes.
//
// The owner connects to ItemChosen, or sets m_OnItemChosen, before DoModal.

#include "CBaseDialog.h"

#include <QStringList>
#include <functional>

#include "zq_dialogs_export.h"

class QLabel;
class QLineEdit;
class QTreeWidget;

class ZQ_DIALOGS_EXPORT CICDlgStockMasterFiding : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 2333 };
    // The message the owner receives for each chosen item (wParam 1).
    enum { ItemChosenMessage = 20021 };
    // The most rows a new search shows (its step file holds them all).
    enum { MaxListRows = 100 };
    explicit CICDlgStockMasterFiding(QWidget* parent = nullptr);

    QTreeWidget* m_List = nullptr; // 1000
    QLineEdit* m_Search = nullptr; // 1004
    QStringList m_Terms;           // the search text of each step
    int m_Step = 0;                // the step the next Enter runs
    std::function<void(const QString& text)> m_OnItemChosen;

    bool OnInitDialog() override;
    // Enter in the search field.
    void OnSearchEnter();
    void NewSearch(const QString& text);
    void Narrow(int step, const QString& text);
    void StepBack();      // F7
    void FirstResult();   // F8
    void ClearPath();     // F5
    // Enter in the list.
    void ChooseItems();
    // The prompt of a step, and the search path shown.
    static QString StepPrompt(int step);
    QString SearchPath() const;
    // Step file n (1 to 3).
    static QString StepFile(int n);
    // "code$quantity" with six decimals.
    static QString ResultText(const QString& code, double quantity);

signals:
    void ItemChosen(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool functionKey(int key);
    void showStep();
    void addRow(const QStringList& values);
    void send(const QString& code, double quantity);
};
