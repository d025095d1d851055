#include "room/pk/RpkResultIconWidget.h"

RpkResultIconWidget::RpkResultIconWidget(QWidget* parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("RpkResultIconWidget"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(80, 80);
    setAlignment(Qt::AlignCenter);
}

void RpkResultIconWidget::setResultType(int type)
{
    struct Look
    {
        const char* text;
        const char* colour;
    };
    static const Look looks[] = {
        { "胜", "rgba(202,17,7,0.85)" },
        { "平", "rgba(48,233,149,0.85)" },
        { "败", "rgba(110,192,255,0.85)" },
        { "斩杀\n胜", "rgba(202,17,7,0.85)" },
        { "被斩杀", "rgba(110,192,255,0.85)" },
    };
    if (type < 0 || type > 4)
        return;
    m_type = type;
    setText(QString::fromUtf8(looks[type].text));
    setStyleSheet(QStringLiteral("background-color:%1;border-radius:40px;font-size:22px;font-weight:bold;"
                                 "font-family:微软雅黑;color:white;")
                      .arg(QLatin1String(looks[type].colour)));
}
