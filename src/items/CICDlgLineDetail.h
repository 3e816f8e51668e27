#pragma once
// The details of one goods line that have no column of their own: the
// quantity in the item's parallel unit and that unit, a remark, the analysis
// codes (department, allocation, project) and the item's classification codes
// (category, group, brand, type, format, colour, size, style). Four twins,
// each with the fields its documents keep; they read only the lists and
// names of their codes and write nothing.
//
// The caller hands the line's values in the property "Texts" and, after OK,
// takes them back from it, in this order, the fields a dialog lacks left out:
// parallel quantity, parallel unit, department, allocation, project, remark,
// reference number (shown only, handed back as it came), category, group,
// brand, type, format, colour, size, style. The transfer twin also takes the
// item's unit type in the property "UnitType".

#include "CBaseDialog.h"

#include <vector>

#include "zq_items_export.h"

class CBMergeEdit;

class ZQ_ITEMS_EXPORT CICDlgLineDetailBase : public CMyBaseDialog {
    Q_OBJECT
public:
    enum Value { OPP_QTY, OPP_UNIT, DEPART, ALLOCATE, PROJECT, REMARK, REFNO, CATEGORY, GROUP, BRAND, TYPE, FORMAT,
                 COLOR, SIZE, STYLE };
    // One field of a twin: the value it holds and its control id.
    struct Field {
        Value value;
        int id;
    };
    CICDlgLineDetailBase(int templateId, std::vector<Field> fields, QWidget* parent);
    bool OnInitDialog() override;
    void OnOK() override;
    CBMergeEdit* FieldOf(Value v) const;

protected:
    // Whether the parallel quantity, unit and remark can be edited.
    virtual bool ParallelOpen() const { return true; }

private:
    std::vector<Field> m_fields;
};

// The finished-goods receipt, the issue request and the return of issued goods.
class ZQ_ITEMS_EXPORT CICDlgLineDetail : public CICDlgLineDetailBase {
    Q_OBJECT
public:
    enum { IDD = 32011 };
    explicit CICDlgLineDetail(QWidget* parent = nullptr);
};

// The stock issue: as above, with the reference number shown.
class ZQ_ITEMS_EXPORT CICDlgIssueLineDetail : public CICDlgLineDetailBase {
    Q_OBJECT
public:
    enum { IDD = 501 };
    explicit CICDlgIssueLineDetail(QWidget* parent = nullptr);
};

// The goods-receipt inspection and the stock transfer: no analysis codes.
class ZQ_ITEMS_EXPORT CICDlgReceiveLineDetail : public CICDlgLineDetailBase {
    Q_OBJECT
public:
    enum { IDD = 502 };
    explicit CICDlgReceiveLineDetail(QWidget* parent = nullptr);
};

// The transfer request, the opening balance and the supplier prices of the
// item card: the parallel values only for an item with a parallel unit.
class ZQ_ITEMS_EXPORT CICDlgTransferLineDetail : public CICDlgLineDetailBase {
    Q_OBJECT
public:
    enum { IDD = 30918 };
    explicit CICDlgTransferLineDetail(QWidget* parent = nullptr);

protected:
    bool ParallelOpen() const override { return property("UnitType").toInt() == 2; }
};
