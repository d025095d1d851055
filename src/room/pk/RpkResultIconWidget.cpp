/*
 * Shows one of five result pictures on an 80 by 80 label, chosen by an index that setResultType
 * checks and remembers.
 */
#include "room/pk/RpkResultIconWidget.h"

#include <QLabel>
#include <QVBoxLayout>

RpkResultIconWidget::RpkResultIconWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RpkResultIconWidget"));
    setWindowTitle(QStringLiteral("Form"));
    // The badge lies over other content, so mouse events pass through it to whatever is
    // underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("label_icon"));
    m_icon->setFixedSize(80, 80);
    layout->addWidget(m_icon);
    setMinimumSize(0, 0);
    setMaximumSize(100, 100);
    resize(80, 80);
    // A picture is set from the start although m_type is still -1, so the badge is not blank
    // before the first setResultType.
    m_icon->setStyleSheet(QStringLiteral("#label_icon\n{\n\tbackground-image: url(:/shibai_xiaotu_80px.png);\n"
                                         "\tbackground-position:center;\n\tbackground-repeat:no-repeat;\n}\n"));
}

// The type is the index into styles, 0 to 4. A value outside that range, such as -1 or 5, is
// ignored: the picture and resultType() both stay as they were.
void RpkResultIconWidget::setResultType(int type)
{
    static const char* const styles[] = {
        "background-image: url(:/shengli_xiaotu_80px.png);background-position: center;background-repeat: no-repeat;",
        "background-image: url(:/pinju_xiaotu_80px.png);background-position: center;background-repeat: no-repeat;",
        "background-image: url(:/shibai_xiaotu_80px.png);background-position: center;background-repeat: no-repeat;",
        "background-image: url(:/live_pk_zssl_icon.png);background-position: center;background-repeat: no-repeat;",
        "background-image: url(:/live_pk_zssb_icon.png);background-position: center;background-repeat: no-repeat;",
    };
    if (type < 0 || type > 4)
        return;
    m_type = type;
    m_icon->setStyleSheet(QLatin1String(styles[type]));
}

QString RpkResultIconWidget::iconStyle() const
{
    return m_icon->styleSheet();
}
