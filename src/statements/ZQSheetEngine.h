#pragma once
// Computing a statement sheet: each formula cell's formula, period and
// decimals give its result text. A formula is a ledger term as a whole, or
// "=" and an expression of numbers, cell references (&C2R2&), column and row
// ranges (SUM(C3,R9:R20), SUM(R9,C2:C12)), ledger terms (TRANS{...}) and a
// percent mark. The ledger side is the derived engine's; this one answers
// every ledger term with nothing.
//
// A fault in a formula is shown as the cell's result ("#ERR ..."), never
// thrown. A whole computation takes the cells in the order their references
// need, so every cell sees the results of this computation; a cell that
// depends on itself, directly or through others, shows "#ERR CYCLE".

#include "ZQFinanceRecords.h"

#include <QHash>
#include <QString>
#include <functional>

#include "zq_statements_export.h"

class CQDataSource;

// The error results of formulas.
namespace ZQSheetErrors {
inline const QString kNoComma = QStringLiteral("#ERR 2");       // SUM without ","
inline const QString kNoRow = QStringLiteral("#ERR 2X");        // row range whose row is not found
inline const QString kNoColumn = QStringLiteral("#COL ERR");    // a column no column is named
inline const QString kNoColon = QStringLiteral("#ERR R 1");     // column range without ":"
inline const QString kNoR = QStringLiteral("#ERR FR");          // reference without "R"
inline const QString kNoCell = QStringLiteral("#ERR REF");      // reference to a cell no cell is named
inline const QString kSyntax = QStringLiteral("#ERR SYNTAX");   // an expression that does not read
inline const QString kCycle = QStringLiteral("#ERR CYCLE");     // a cell that depends on itself
} // namespace ZQSheetErrors

class ZQ_STATEMENTS_EXPORT ZQSheetEngine {
public:
    explicit ZQSheetEngine(ZQSheetData& sheet) : m_sheet(sheet) {}
    virtual ~ZQSheetEngine() = default;

    // Hooks of the ledger side. CheckSumType may cut a saved-sum marker out of
    // the formula: 1 stores the result into sum n, 2 takes sum n as the result.
    virtual int CheckSumType(QString& formula, int* n) { return 0; }
    virtual QString EvaluateLedgerTerm(const QString& term, const QString& period) { return {}; }

    QString EvaluateFormula(QString formula, const QString& period, int decimals);
    QString SumColumnRange(const QString& argument, int decimals);
    QString ResolveReference(const QString& name);
    void ApplySignRule(_ROW_OBJECT* row, _FS_FML_CELL_OBJECT* cell);
    // Every formula cell of every non-header row; progress(done, total) after each row.
    void Recalculate(const std::function<void(int, int)>& progress = {});
    // One cell again, reading the others' stored results.
    void RecalculateCell(_ROW_OBJECT* row, _FS_FML_CELL_OBJECT* cell);

    QString ReadSavedSum(int n);
    void WriteSavedSum(const QString& value, int n);

    // The period a ledger term is read for: the cell's own, else the sheet's
    // date range; the keywords of the opening balance and the periods before
    // the computed one made into period ranges.
    QString EffectivePeriod(const QString& period) const;
    // The error mark a result begins with, or empty.
    static QString ErrorOf(const QString& text);

    ZQSheetData& Sheet() { return m_sheet; }

    int m_nComputePeriod = 0;
    QString m_strDateRange;
    CQDataSource* m_pDataSource = nullptr;
    int m_nMoneyDecimals = 2;

protected:
    ZQSheetData& m_sheet;

private:
    enum State { Pending, Running, Done };
    // Computes the cell first when this computation has not reached it yet.
    void ensure(const _FS_FML_CELL_OBJECT* cell);
    void compute(_ROW_OBJECT* row, _FS_FML_CELL_OBJECT* cell);
    // A result put into an expression: a number, negative ones in parentheses.
    static QString operand(const QString& value);

    bool m_computing = false;
    QHash<const _FS_FML_CELL_OBJECT*, State> m_state;
    QHash<const _FS_FML_CELL_OBJECT*, _ROW_OBJECT*> m_rowOf;
};
