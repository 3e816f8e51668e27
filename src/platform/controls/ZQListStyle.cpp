#include "ZQListStyle.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>

namespace {

class ZQListStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* returned) const override
    {
        // Off: the list is laid out as a list below the field, not as a menu
        // centred on the current entry.
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

constexpr char kStyleName[] = "zqListStyle";

} // namespace

void ZQInstallListStyle()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    QStyle* current = QApplication::style();
    if (current && current->objectName() == QLatin1String(kStyleName))
        return;
    QStyle* base = current ? QStyleFactory::create(current->name()) : nullptr;
    auto* style = new ZQListStyle(base);
    style->setObjectName(QLatin1String(kStyleName));
    QApplication::setStyle(style);
}
