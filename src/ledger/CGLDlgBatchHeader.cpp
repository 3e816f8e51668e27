/*
 * Runs a header dialog from the list of fields its derived class passes in. A field names a slot,
 * and Member turns the slot into the string that holds its value, so the same loops serve dialogs
 * with different fields. OnInitDialog carries the strings to the screen, proposing numbers on the
 * way, and ends with FillFixedFields. OnOK carries the texts back through ValidateFields and
 * closes the dialog only when the required slots are filled.
 */
#include "CGLDlgBatchHeader.h"

#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include "ZQXHelpers.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSysInfo>

CGLDlgBatchHeader::CGLDlgBatchHeader(int dialogId, const char* caption, std::vector<Field> fields,
                                     std::vector<Slot> required, QWidget* parent)
    : CMyBaseDialog(dialogId, parent), m_fields(std::move(fields)), m_required(std::move(required))
{
    SetCaptionText(QString::fromUtf8(caption));
    auto* lay = new QGridLayout(this);
    int row = 0;
    for (const Field& f : m_fields) {
        lay->addWidget(RegisterControlT(20000 + f.id, new QLabel(QString::fromUtf8(f.label), this)), row, 0);
        lay->addWidget(RegisterControlT(f.id, new QLineEdit(this)), row++, 1);
    }
    auto* ok = RegisterControlT(IDC_OK, new QPushButton(QStringLiteral("OK$ตกลง"), this));
    auto* cancel = RegisterControlT(IDC_CANCEL, new QPushButton(QStringLiteral("CANCEL$ยกเลิก"), this));
    ok->setDefault(true);
    lay->addWidget(ok, row, 0);
    lay->addWidget(cancel, row, 1);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

QString* CGLDlgBatchHeader::Member(Slot slot)
{
    switch (slot) {
    case Slot::BatchNo: return &m_Header.batchNo;
    case Slot::CloseCode: return &m_CloseCode;
    case Slot::Description: return &m_Header.description;
    case Slot::Owner: return &m_Header.owner;
    case Slot::WorkStation: return &m_Header.workStation;
    case Slot::Check1: return &m_Header.check1;
    case Slot::Check2: return &m_Header.check2;
    case Slot::Approver: return &m_Header.approver;
    case Slot::Date: return &m_Header.batchDate;
    // Count has no string here: the null makes OnInitDialog and CollectFields pass the field over.
    case Slot::Count: break;
    }
    return nullptr;
}

QString CGLDlgBatchHeader::NextNumber(CQDataSource& db, const QString& table)
{
    CQRowset rs(&db);
    QString best;
    qlonglong high = -1;
    // The name joined to the SQL is one of two literals; a table other than ZQClosePeriod is read
    // as ZQPostTrans.
    const QString name = table == QLatin1String("ZQClosePeriod") ? QStringLiteral("ZQClosePeriod") : QStringLiteral("ZQPostTrans");
    if (rs.Open(QStringLiteral("SELECT BatchNo FROM ") + name)) {
        // The prefix is matched lazily, so the second group takes the whole run of closing digits:
        // "PV0099" splits into "PV" and "0099".
        static const QRegularExpression tail(QStringLiteral("^(.*?)(\\d+)$"));
        for (; !rs.IsEOF(); rs.FetchRow()) {
            const QRegularExpressionMatch m = tail.match(rs.GetFieldValue(1).trimmed());
            if (!m.hasMatch())
                continue;
            const qlonglong v = m.captured(2).toLongLong();
            // The digits alone decide, whatever the prefix: of "A-012" and "B-7" the first wins
            // and gives "A-013". On a tie the row read first is kept.
            if (v > high) {
                high = v;
                // Padding to the old width keeps the zeros, and a carry may outgrow it: "0099"
                // gives "0100", "999" gives "1000".
                best = m.captured(1) + QString::number(v + 1).rightJustified(m.captured(2).size(), QLatin1Char('0'));
            }
        }
    }
    return high < 0 ? QStringLiteral("0001") : best;
}

QString CGLDlgBatchHeader::WorkStation()
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("USERNAME");
    return QSysInfo::machineHostName().left(15) + QLatin1Char('/') + user.left(256);
}

bool CGLDlgBatchHeader::OnInitDialog()
{
    CQDataSource& ds = ZQApp().CompanyDataSource();
    for (const Field& f : m_fields) {
        QString* m = Member(f.slot);
        // A number is proposed only for an empty member and while the company database is
        // connected, so one set by the caller is kept.
        if (f.numberTable && m && m->isEmpty() && ds.IsConnect())
            *m = NextNumber(ds, QString::fromLatin1(f.numberTable));
        if (m && f.slot != Slot::Date)
            SetDlgItemText(f.id, *m);
    }
    // The date field shows the day the dialog was opened, as the screen
    // shows dates (the Buddhist year where the interface keeps it).
    SetDlgItemText(IDC_DATE, XDateToShow(m_Header.batchDate.isEmpty() ? QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"))
                                                                      : m_Header.batchDate));
    // This comes after the loop, so its owner and workstation replace what the loop showed.
    FillFixedFields();
    return true;
}

void CGLDlgBatchHeader::FillFixedFields()
{
    m_Header.owner = ZQApp().UserCode;
    m_Header.workStation = WorkStation();
    for (const Field& f : m_fields)
        if (f.slot == Slot::Owner || f.slot == Slot::WorkStation || f.slot == Slot::Date || f.slot == Slot::Count)
            GetDlgItem(f.id)->setEnabled(false);
    SetDlgItemText(IDC_OWNER, m_Header.owner);
    SetDlgItemText(IDC_WORKSTATION, m_Header.workStation);
}

void CGLDlgBatchHeader::CollectFields()
{
    // Trimming makes a field of spaces count as empty in ValidateFields.
    for (const Field& f : m_fields)
        if (QString* m = Member(f.slot))
            *m = GetDlgItemText(f.id).trimmed();
}

bool CGLDlgBatchHeader::ValidateFields()
{
    // The members take the typed text before the check, so they change even when OK is refused.
    CollectFields();
    // A required slot needs a string in Member; Slot::Count has none and cannot be listed.
    for (Slot s : m_required)
        if (Member(s)->isEmpty()) {
            ZQUi().MessageBox(this, ZQRes(QStringLiteral("CANNOT_PASS_PLEASESAVEDOCNO_AND_NAME")), ZQUiCaption(),
                              MB_OK | MB_ICONSTOP);
            return false;
        }
    return true;
}

void CGLDlgBatchHeader::OnOK()
{
    if (ValidateFields())
        EndDialog(IDOK_CODE);
}
