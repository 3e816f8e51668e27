#pragma once
// The picker of a partner's open documents for a payment, receipt or billing
// note. The caller sets PartnerCode, ListMode and DocumentList (the documents
// it already holds, "DocNo,kind"), runs DoModal, and on 1 reads DocumentList:
// the checked documents, "DocNo,kind" each.

#include "CBaseDialog.h"

#include <QStringList>
#include <functional>
#include <optional>

#include "zq_forms_export.h"

class QTreeWidget;
class QCheckBox;

class ZQ_FORMS_EXPORT CMyDlgSelectDocument : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 20764 };
    explicit CMyDlgSelectDocument(QWidget* parent = nullptr);

    QString PartnerCode;
    int ListMode = -1;
    QStringList DocumentList;
    int SelectAll = 0;
    // The application's billing flag: 1 offers billing-note documents with no
    // amount billed yet (list mode 4).
    int BillingFlag = 0;
    // What the caller may still take of a listed document (its kind and
    // number), shown in the balance column; none or nothing left leaves the
    // document out. Unset: the document's balance.
    std::function<std::optional<double>(int kind, const QString& docNo)> Offer;
    // Whether the caller takes a listed document (its kind and number) the
    // way it takes one typed; false leaves it out. Unset: every document.
    std::function<bool(int kind, const QString& docNo)> Takes;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancelList();
    void OnSelectAll();

    QTreeWidget* List() const { return m_list; }
    // The statement and parameters of the mode (empty for an unknown mode).
    QString BuildQuery(QVariantList& params) const;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void LoadDocuments();
    QTreeWidget* m_list = nullptr;
    QCheckBox* m_selectAll = nullptr;
};
