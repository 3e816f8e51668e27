#pragma once
// The header asked for before a posting batch, a period close or a year
// close: the numbers (proposed from their tables), a description, two
// checkers and the approver, with the owner, the workstation and the date
// filled in and locked. The dialog writes nothing; the caller reads the
// members after IDOK and writes the header.

#include "CBaseDialog.h"
#include "ZQLedgerBatch.h"

#include <vector>

#include "zq_ledger_export.h"

class CQDataSource;

class ZQ_LEDGER_EXPORT CGLDlgBatchHeader : public CMyBaseDialog {
    Q_OBJECT
public:
    enum {
        IDC_DESCRIPTION = 1196,
        IDC_OWNER = 1742,
        IDC_WORKSTATION = 1748,
        IDC_CHECK2 = 1744,
        IDC_CHECK1 = 1743,
        IDC_APPROVE = 1745,
        IDC_DATE = 1200,
        IDC_OK = 1,
        IDC_CANCEL = 2,
    };

    // What the caller takes after IDOK: the posting number is m_Header.batchNo,
    // the close date m_Header.batchDate, the close code m_CloseCode.
    ZQBatchHeader m_Header;
    QString m_CloseCode;

    bool OnInitDialog() override;
    void OnOK() override;

    // The next free number of the BatchNo column of ZQPostTrans or
    // ZQClosePeriod: the highest number that ends in digits, plus one, its
    // zeros kept; "0001" for none.
    static QString NextNumber(CQDataSource& db, const QString& table);
    // The computer name (at most 15 characters), "/", and the user name.
    static QString WorkStation();

protected:
    // Where a field's text goes.
    enum class Slot { BatchNo, CloseCode, Description, Owner, WorkStation, Check1, Check2, Approver, Date, Count };
    struct Field {
        int id;
        const char* label; // "KEY$Thai"
        Slot slot;
        const char* numberTable = nullptr; // a number proposed from this table's BatchNo
    };
    // fields in their order in the dialog; required: the slots that may not be empty.
    CGLDlgBatchHeader(int dialogId, const char* caption, std::vector<Field> fields, std::vector<Slot> required,
                      QWidget* parent);

    // Locks the owner, workstation, date and count fields and fills them.
    virtual void FillFixedFields();
    // Reads the fields into the members, then checks them; shows the refusal.
    virtual bool ValidateFields();
    // Copies the field texts into the members.
    void CollectFields();

    QString* Member(Slot slot);

private:
    std::vector<Field> m_fields;
    std::vector<Slot> m_required;
};
