#pragma once
// The SQL console: the user types a statement against the company database.
// A SELECT fills the result list; a statement written after "!!" runs in a
// unit of work that the user commits or rolls back after seeing how many rows
// it affected. Statements run exactly as typed, and a statement without "!!"
// never changes the database. The list can be copied to the clipboard or
// exported to a text file. Only a user with the right on the console's own
// command may run anything.

#include "CBaseFormView.h"
#include "zq_app_export.h"

class QPlainTextEdit;
class QTreeWidget;
class QFrame;

class ZQ_APP_EXPORT CDBInfoView : public CMyBaseFormView {
    Q_OBJECT
public:
    explicit CDBInfoView(QWidget* parent = nullptr);

    enum {
        IDD = 174,
        IDC_QUERY = 1067,
        IDC_RUN = 1068,
        IDC_MARKER = 1069,
        IDC_CLOSE = 1070,
        IDC_LIST = 1107,
        IDC_COPY = 2154,
        ID_EXPORT = 511,
        kCommand = 33470,
    };

    // The commands of the view (run, close, copy, export); false for others.
    bool OnCommand(quint32 id);
    void OnRun();
    void OnCloseFrame();
    void OnCopy();
    void OnExport();

    QTreeWidget* ResultList() const { return m_list; }
    int ColumnCount() const { return m_nColumn; }
    QString QueryText() const { return m_strQuery; }
    // The list as text: every shown cell followed by a tab, rowEnd after each
    // row; with a heading line in front when there is anything to show.
    QString ListText(const QString& rowEnd) const;

protected:
    void OnInitialUpdate() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void placeList();
    void runUpdate(const QString& statement);
    void runSelect(const QString& statement);
    bool allowed() const;

    QPlainTextEdit* m_edit = nullptr;
    QTreeWidget* m_list = nullptr;
    QFrame* m_marker = nullptr;
    QString m_strQuery;
    int m_nColumn = 0;
};
