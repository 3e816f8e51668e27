#pragma once
// What the receivable entry forms (the receipt, the write-off and the billing
// note) share: the document's work on the road (ZQReceiptWork over the
// form's own side-record services), the number field numbered from the
// form's transaction configuration, the header fields of a layout table,
// and the pieces that list a customer's open documents.

#include "ZQEntryFormView.h"
#include "ZQFormFields.h"
#include "ZQReceiptWork.h"

#include <memory>
#include <vector>

class CBInputListWnd;
class CBRunningEdit;

class CARReceivableFormView : public CMyEspeciallyFormView {
    Q_OBJECT
public:
    const ZQSettlingKind& Kind() const { return m_work->Kind(); }
    CBInputListWnd* Grid() const { return m_grid; }

    // --- the road: the document's own work ---
    bool OnCheckStored(ZQDocRoad& road) override { return m_work->OnCheckStored(road); }
    bool OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& fields) override { return m_work->OnWriteHeader(road, fields); }
    bool OnWriteLines(ZQDocRoad& road) override { return m_work->OnWriteLines(road); }
    bool OnWriteSide(ZQDocRoad& road) override { return m_work->OnWriteSide(road); }
    bool OnApply(ZQDocRoad& road) override { return m_work->OnApply(road); }
    void OnCommitted(ZQDocRoad& road) override { m_work->OnCommitted(road); }

    void OnBeginNewRecord() override;
    int GetPrepareFormData(QString& keyField, QString& keyValue) override;
    void UpdatePrintLog(const QString& from, const QString& to) override;

protected:
    CARReceivableFormView(int templateId, const ZQSettlingKind& kind, const char* title, const char* configKey,
                          const char* helpKey);

    // Lays the header fields out (the number field becomes m_number) and
    // builds the grid (m_grid) in the layout's row gridRow.
    QGridLayout* LayOutFields(const std::vector<ZQFormFields::FieldPlace>& fields, int gridRow,
                              const std::function<void(CBMergeEdit*, int)>& notify);
    // The number field numbered from the transaction configuration.
    void InitNumber(int button);
    // Empties the header fields but the number and date; the number is
    // cleared, the date becomes the work date, the customer may be chosen.
    void ClearFields(const std::vector<ZQFormFields::FieldPlace>& fields, int dateId, int customerId);

    // The number, date and customer of a stored document shown; its number, empty when it has none.
    QString LoadHeader(CQRowset& rs, int dateId, int customerId, int nameId);
    // The customer typed: its name shown and its salesperson chosen; an
    // unknown code is refused and emptied. The customer's credit days go to
    // creditDays when asked. False when refused.
    bool CheckCustomer(int customerId, int nameId, int saleId, int* creditDays = nullptr);

    bool Refuse(const QString& key, int focusId = 0);
    // The code a field holds: the chosen entry's code of a list, else the text typed.
    QString Code(int id) const;
    // The numbers of the customer's documents of the table that meet the
    // condition, oldest first.
    QStringList OpenDocuments(const QString& table, const QString& condition, const QString& customer);
    // Asks which kind of document to list, in a pop-up of the texts; the
    // index chosen, or -1.
    int AskKind(const QStringList& texts);

    CBRunningEdit* m_number = nullptr;
    CBInputListWnd* m_grid = nullptr;
    ZQReceiptData m_data;
    std::unique_ptr<ZQReceiptWork> m_work;
};
