/*
 * Draws a small pill holding a picture and a name, with a purple background, a heart picture and
 * the text 守护 until told otherwise. setClubName replaces the text, while setGuardType swaps
 * background and picture together from one table; the two calls are independent and may come in
 * either order.
 */
#include "membership/RFansClubName.h"

#include "rglobal/RMedalMgr.h"

#include <QDebug>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

RFansClubName::RFansClubName(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RFansClubName"));
    resize(52, 18);
    // The fixed height of 18 goes with the 9 px corner radius in the style sheet: half the height
    // gives fully round ends.
    setMinimumHeight(18);
    setMaximumHeight(18);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setStyleSheet(QStringLiteral("#widget_container\n{\n\tborder-radius: 9px;\n\tbackground-color: rgb(200, 0, "
                                 "255);\n}\n\n#label_text\n{\n\tcolor: white;\n\tfont: 75 10px \"微软雅黑\";\n}"));
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    widget_container = new QWidget(this);
    widget_container->setObjectName(QStringLiteral("widget_container"));
    widget_container->setAttribute(Qt::WA_StyledBackground);
    verticalLayout->addWidget(widget_container);
    auto* horizontalLayout = new QHBoxLayout(widget_container);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(2);
    horizontalLayout->setContentsMargins(2, 0, 2, 0);
    label_pic = new QLabel(widget_container);
    label_pic->setObjectName(QStringLiteral("label_pic"));
    label_pic->setFixedSize(20, 18);
    label_pic->setPixmap(QPixmap(QStringLiteral(":/live_ic_love2.png")));
    label_pic->setScaledContents(true);
    horizontalLayout->addWidget(label_pic, 0, Qt::AlignVCenter);
    label_text = new QLabel(QStringLiteral("守护"), widget_container);
    label_text->setObjectName(QStringLiteral("label_text"));
    // A name is shown literally, even if it contains markup.
    label_text->setTextFormat(Qt::PlainText);
    label_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    horizontalLayout->addWidget(label_text);
}

void RFansClubName::setClubName(const QString& name)
{
    label_text->setText(name);
}

void RFansClubName::setGuardType(int days)
{
    struct Kind
    {
        int days;
        const char* medal;
        const char* gradient;
    };
    // The medal ids and colours are the same as in durationOf in RFansGroupDelegate.cpp; change
    // both together, or the pill and the list badge will differ. For example, 180 selects medal
    // 202 and a violet to pink gradient.
    static const Kind kinds[] = {
        { 30, "201", "stop:0 rgba(84, 74, 255, 255), stop:1 rgba(140, 5, 255, 255)" },
        { 180, "202", "stop:0 rgba(126, 0, 255, 255), stop:1 rgba(252, 72, 171, 255)" },
        { 360, "203", "stop:0 rgba(255, 5, 107, 255), stop:1 rgba(255, 104, 198, 255)" },
    };
    for (const Kind& kind : kinds) {
        if (kind.days != days) {
            continue;
        }
        // The container's own sheet overrides the background inherited from the parent's, while
        // the corner radius set there still applies.
        widget_container->setStyleSheet(
            QStringLiteral("#widget_container { background:qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, %1); }")
                .arg(QLatin1String(kind.gradient)));
        const QString path = RMedalMgr::getInstance()->getMedalImagePathById(QLatin1String(kind.medal));
        // If the medal file is absent, the label keeps the picture it had, though the new colours
        // are already in place.
        if (QFile::exists(path)) {
            label_pic->setPixmap(QPixmap(path));
        } else {
            qInfo().noquote() << QStringLiteral("守护团图片不存在") << path;
        }
        return;
    }
}
