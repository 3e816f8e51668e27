#include "CMyDlgTransForm.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QToolButton>
#include <QLineEdit>

#include "CBInputListWnd.h"
#include "CZQSWinApp.h"
#include "ZQControlLayout.h"
#include "CMyDlgTransConfigExpand.h"
#include "ZQDataAccess.h"
#include "ZQTexts.h"
#include "ZQUi.h"

CMyDlgTransForm::CMyDlgTransForm(QWidget* parent) : CMyBaseDialog(12, parent)
{
    auto* g = new QGridLayout(this);
    g->addWidget(RegisterControlT(1676, new QLabel(QStringLiteral("FORM_DOC_GEN$แบบฟอร์มเอกสาร"), this)), 0, 0, 1, 2);
    m_grid = new CBInputListWnd(this, 1005);
    RegisterControl(1005, m_grid);
    m_grid->InsertColumn(0, ZQRes("FORM_LIST_COLUMN"), 300, GRID_PICK);
    m_grid->SetLineColor(0xF5FFEC);
    m_grid->SetOtherCommandIcon(1);
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) { OnGridNotify(code, col, row); });
    g->addWidget(m_grid, 1, 0, 1, 2);
    g->addWidget(RegisterControlT(1677, new QLabel(QStringLiteral("FORM_SLIP$ฟอร์มสลิป"), this)), 2, 0);
    g->addWidget(RegisterControlT(1675, new QLineEdit(this)), 2, 1);
    g->addWidget(RegisterControlT(IDC_PICK_SLIP, new QToolButton(this)), 2, 2);
    g->addWidget(RegisterControlT(1678, new QLabel(QStringLiteral("FORM_TAX$ฟอร์มหนังสือรับรองหัก ณ ที่จ่าย"), this)), 3, 0);
    g->addWidget(RegisterControlT(1074, new QLineEdit(this)), 3, 1);
    g->addWidget(RegisterControlT(IDC_PICK_TAX, new QToolButton(this)), 3, 2);
    for (const auto& [button, edit] : {std::pair{int(IDC_PICK_SLIP), 1675}, std::pair{int(IDC_PICK_TAX), 1074}}) {
        GetDlgItemT<QToolButton>(button)->setText(QStringLiteral("..."));
        connect(GetDlgItemT<QToolButton>(button), &QToolButton::clicked, this, [this, edit = edit] { PickFormFor(edit); });
    }
    g->addWidget(RegisterControlT(1679, new QLabel(QStringLiteral("PRINT_LIMIT$จำนวนครั้งที่พิมพ์ได้"), this)), 4, 0);
    auto* limit = RegisterControlT(1343, new QLineEdit(this));
    limit->setValidator(new QIntValidator(0, 999999, limit));
    g->addWidget(limit, 4, 1);
    g->addWidget(RegisterControlT(1001, new QCheckBox(ZQRes("PRINT_FORM_TEXT_MODE"), this)), 5, 1);
}

QStringList& CMyDlgTransForm::Names(int row)
{
    while (m_names.size() <= row)
        m_names.append(QStringList());
    return m_names[row];
}

QString CMyDlgTransForm::FormFileName(const QString& text)
{
    // only a file of the form folder: whatever folder part was typed is dropped
    QString s = text.trimmed();
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    s = QFileInfo(s).fileName();
    if (s == QLatin1String(".") || s == QLatin1String(".."))
        s.clear();
    return s.toUpper();
}

void CMyDlgTransForm::ClearConfig()
{
    CheckDlgButton(1001, false);
    m_grid->DeleteContents();
    m_names.clear();
    SetDlgItemText(1675, QString());
    SetDlgItemText(1074, QString());
    SetDlgItemText(1343, QString());
}

void CMyDlgTransForm::LoadConfig(const QString& key)
{
    m_grid->DeleteContents();
    m_names.clear();
    CQRowset rs(DataSource());
    if (rs.Open(QStringLiteral("SELECT FormFileName FROM ZQSysTRFom WHERE TransKey = ?"), {key})) {
        for (bool more = !rs.IsEOF(); more; more = rs.FetchRow()) {
            const QString file = rs.GetFieldValue(1);
            const int r = m_grid->AppendRow();
            m_grid->SetData(file, 0, r);
            QStringList& names = Names(r);
            names.clear();
            CQRowset nr(DataSource());
            if (nr.Open(QStringLiteral("SELECT formname FROM ZQSysTRFomName WHERE transkey = ? AND formfilename = ?"), {key, file}))
                for (bool m = !nr.IsEOF(); m; m = nr.FetchRow())
                    names << nr.GetFieldValue(1);
        }
    }
    SetDlgItemText(1675, QString());
    SetDlgItemText(1074, QString());
    CQRowset fr(DataSource());
    if (fr.Open(QStringLiteral("SELECT SlipFomName, WTaxFomName, PrintFrmInText, PrintLimit FROM ZQSysTRFormat WHERE TransKey = ?"),
                {key})
        && !fr.IsEOF()) {
        SetDlgItemText(1675, fr.GetFieldValue(1));
        SetDlgItemText(1074, fr.GetFieldValue(2));
        CheckDlgButton(1001, fr.GetFieldValueInt(3) == 1);
        SetDlgItemText(1343, QString::number(fr.GetFieldValueInt(4)));
    } else {
        SetDlgItemText(1343, QStringLiteral("1"));
    }
}

bool CMyDlgTransForm::SaveConfig(const QString& key)
{
    CQDataSource& ds = DataSource();
    if (ds.Execute(QStringLiteral("DELETE FROM ZQSysTRFom WHERE TransKey = ?"), {key}) < 0
        || ds.Execute(QStringLiteral("DELETE FROM ZQSysTRFomName WHERE transkey = ?"), {key}) < 0)
        return false;
    if (ds.Execute(QStringLiteral("UPDATE ZQSysTRFormat SET PrintLimit = ? WHERE TransKey = ?"),
                   {GetDlgItemText(1343).remove(QLatin1Char(',')).trimmed().toInt(), key})
        != 1)
        return false;
    const bool textMode = IsDlgButtonChecked(1001);
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        QString file = FormFileName(m_grid->GetData(0, r));
        if (textMode && !file.contains(QLatin1String(".PFT")))
            file.clear();
        if (file.isEmpty())
            continue;
        if (ds.Execute(QStringLiteral("INSERT INTO ZQSysTRFom (TransKey, FormFileName) VALUES (?, ?)"), {key, file}) != 1)
            return false;
        for (const QString& name : Names(r))
            if (ds.Execute(QStringLiteral("INSERT INTO ZQSysTRFomName (transkey, formfilename, formname) VALUES (?, ?, ?)"),
                           {key, file, name})
                != 1)
                return false;
    }
    return ds.Execute(QStringLiteral("UPDATE ZQSysTRFormat SET PrintFrmInText = ?, SlipFomName = ?, WTaxFomName = ? WHERE TransKey = ?"),
                      {textMode ? 1 : 0, FormFileName(GetDlgItemText(1675)), FormFileName(GetDlgItemText(1074)), key})
           == 1;
}

void CMyDlgTransForm::EditNames(int row)
{
    if (row < 0 || row >= m_grid->GetRecordCount() || m_grid->GetData(0, row).trimmed().isEmpty())
        return;
    QStringList work = Names(row);
    Names(row).clear();
    CMyDlgTransConfigExpand dlg(this);
    dlg.m_names = work;
    if (dlg.DoModal() == IDOK)
        work = dlg.m_names;
    Names(row) << work;
}

QString CMyDlgTransForm::ChooseFormFile()
{
    // Text mode prints the plain-text forms; otherwise the drawn forms are offered.
    const bool text = IsDlgButtonChecked(1001);
    const QString ext = text ? QStringLiteral("pft") : QStringLiteral("wfm");
    return ZQPickName(this, ZQFileNames(ZQApp().GetFomFolder(), {QStringLiteral("*.") + ext, QStringLiteral("*.") + ext.toUpper()}));
}

void CMyDlgTransForm::PickFormFor(int editId)
{
    const QString name = ChooseFormFile();
    if (!name.isNull())
        SetDlgItemText(editId, name);
}

void CMyDlgTransForm::OnGridNotify(int code, int col, int row)
{
    Q_UNUSED(col);
    if (code == GN_ROW_COMMAND)
        EditNames(row);
    else if (code == GN_PICK && row >= 0) {
        const QString name = ChooseFormFile();
        if (!name.isNull())
            m_grid->SetData(name, 0, row);
    }
    else if (code == GN_ROW_DELETED && row >= 0 && row < m_names.size())
        m_names.removeAt(row);
}
