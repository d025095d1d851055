/*
 * Builds a tag from two child labels, a text strip and an icon laid over its left end, with
 * nothing to update later.
 */
#include "room/pk/rPKGuardTips.h"

#include <QLabel>

rPKGuardTips::rPKGuardTips(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rPKGuardTips"));
    resize(114, 27);
    setMinimumSize(0, 27);
    setMaximumSize(QWIDGETSIZE_MAX, 27);

    auto* strip = new QLabel(this);
    strip->setObjectName(QStringLiteral("label_2"));
    // 10 + 104 reaches the width of 114, and the strip's first 17 pixels lie under the icon.
    strip->setGeometry(10, 5, 104, 20);
    strip->setStyleSheet(
        QStringLiteral("QLabel#label_2 { border-image: url(:/gift/gift/pk_guard_bg.png); color: white; "
                       "font: 10px \"微软雅黑\"; padding-left: 13px; }"));
    strip->setText(QStringLiteral("神秘人携带守护符"));

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("label"));
    icon->setGeometry(0, 0, 27, 27);
    icon->setStyleSheet(QStringLiteral("QLabel#label { border-image: url(:/gift/gift/pk_guard_ico.png); }"));
    icon->raise();
}
