/*
 * Turns a table of header fields into labels and controls, in the table's order. Each control is
 * made by its field's kind, registered with the host under the field's id, and only then placed in
 * the grid.
 */
#include "ZQItemDocHeader.h"

#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "ZQControlHost.h"
#include "ZQTexts.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

void ZQLayoutItemDocHeader(QWidget* form, ZQControlHost& host, QGridLayout* lay, const std::vector<ZQItemDocField>& fields,
                           const std::function<void(int, CBRunningEdit*)>& numberMade, int linesHeight)
{
    for (const ZQItemDocField& f : fields) {
        if (f.label)
            lay->addWidget(host.RegisterControlT(f.id + 20000, new QLabel(ZQRes(QString::fromLatin1(f.label)), form)), f.row,
                           f.col);
        // Each kind has to set this, since it goes to addWidget unchecked after the switch.
        QWidget* w = nullptr;
        switch (f.kind) {
        case kItemDocNumber: {
            auto* number = new CBRunningEdit(form);
            // The host gets the inner edit under the field's id, while the grid below takes the
            // whole running edit.
            host.RegisterControl(f.id, number->Edit());
            if (numberMade)
                numberMade(f.id, number);
            w = number;
            break;
        }
        case kItemDocLines: {
            auto* text = new QPlainTextEdit(form);
            text->setMaximumHeight(linesHeight);
            w = host.RegisterControlT(f.id, text);
            break;
        }
        case kItemDocField: w = host.RegisterControlT(f.id, new CBMergeEdit(form, f.id)); break;
        }
        lay->addWidget(w, f.row, f.col + 1, f.rowSpan, f.span);
    }
}
