/*
 * Builds the shell of a recharge popup: a frameless window holding one dark panel, with a title
 * bar on top and an empty column below. The caller gets the pieces back in a plain struct and
 * fills the column. The close button is connected to nothing here, so closing is left to the
 * caller.
 */
#include "membership/rPaymentPopupFrame.h"
#include "widgets/WindowPolicy.h"

#include "membership/MembershipResources.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

rPaymentPopupFrame buildPaymentPopupFrame(QWidget* popup, const QString& windowTitle, const QString& title)
{
    peltra::initMembershipResources();
    rPaymentPopupFrame parts;
    popup->resize(492, 459);
    popup->setWindowTitle(windowTitle);
    peltra::shapeToWhatItDraws(popup);
    popup->setWindowFlags(Qt::FramelessWindowHint);
    // The # selectors match the object names set below, so renaming a widget there silently drops
    // its style.
    popup->setStyleSheet(QStringLiteral(
        "QWidget{font-family:\"微软雅黑\";}\n"
        "#frame{background:#1B1A2C;border-radius:6px;}\n"
        "#frame_top{background:qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 rgba(97, 18, 255, 15%), "
        "stop:1 rgba(230, 8, 234, 15%));border-top-left-radius:6px;border-top-right-radius:6px;}\n"
        "#labelTitle{color:white;font-size:16px;}\n"
        "#pushButtonClose{border-image:url(:/panel_close.png);}"));

    // The popup must not have a layout yet, since Qt refuses to install a second one.
    auto* outer = new QVBoxLayout(popup);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(popup);
    frame->setObjectName(QStringLiteral("frame"));
    outer->addWidget(frame);
    parts.frame = frame;
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->setSpacing(0);

    auto* top = new QFrame(frame);
    top->setObjectName(QStringLiteral("frame_top"));
    top->setFixedHeight(52);
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(20, 0, 16, 0);
    parts.title = new QLabel(title, top);
    parts.title->setObjectName(QStringLiteral("labelTitle"));
    parts.close = new QPushButton(top);
    parts.close->setObjectName(QStringLiteral("pushButtonClose"));
    parts.close->setFixedSize(24, 24);
    parts.close->setCursor(Qt::PointingHandCursor);
    topLayout->addWidget(parts.title);
    topLayout->addStretch();
    topLayout->addWidget(parts.close);
    frameLayout->addWidget(top);

    // Stretch 1 gives the body the height left under the bar: 459 - 52 = 407, or 357 inside its
    // margins of 20 and 30.
    parts.body = new QVBoxLayout();
    parts.body->setContentsMargins(0, 20, 0, 30);
    frameLayout->addLayout(parts.body, 1);
    return parts;
}
