/*
 * Draws a PK tier as an icon over a strip, with pictures read from files by level number. setLevel
 * and clearLevel set the pictures and the enabled flag before they emit sigAdjustPkLevel, so a
 * receiver that looks at the badge finds it up to date. The static helpers need no badge and serve
 * other widgets as well.
 */
#include "room/pk/RPkLevel.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>

namespace {

// The skin folder the tier pictures are read from.
const QString kSkinFolder = QStringLiteral("ui/");

} // namespace

RPkLevel::RPkLevel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pkLevel"));
    setWindowTitle(QStringLiteral("Form"));
    setFixedSize(64, 22);

    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);

    m_main = new QWidget(this);
    m_main->setObjectName(QStringLiteral("widget_main"));
    m_main->setFixedSize(64, 22);
    grid->addWidget(m_main, 0, 0, 1, 1);

    m_icon = new QLabel(m_main);
    m_icon->setObjectName(QStringLiteral("label_icon"));
    m_icon->setGeometry(0, 0, 22, 22);
    m_icon->setFixedSize(22, 22);
    m_icon->setScaledContents(true);

    m_bg = new QLabel(m_main);
    m_bg->setObjectName(QStringLiteral("label_bg"));
    // The strip starts at 8 and the icon is 22 wide, so they overlap by 14 pixels and the stacking
    // order below matters.
    m_bg->setGeometry(8, 5, 56, 14);
    m_bg->setFixedSize(56, 14);
    m_bg->setScaledContents(true);

    // The icon lies over the left end of the strip.
    m_bg->raise();
    m_icon->raise();
}

// Level 3 gives "ui//pklevel/3.png"; the doubled slash comes from the folder's own one and file
// access treats it as one.
QString RPkLevel::iconPath(int level)
{
    return QStringLiteral("%1/pklevel/%2.png").arg(kSkinFolder).arg(level);
}

QString RPkLevel::backgroundPath(int level)
{
    return QStringLiteral("%1/pklevel/bg/bg%2.png").arg(kSkinFolder).arg(level);
}

QString RPkLevel::topRankPath(int rank)
{
    return QStringLiteral("%1/pklevel/top/top%2.png").arg(kSkinFolder).arg(rank);
}

// Only the sign of the level is judged here; whether a picture file exists for it does not change
// the enabled flag or the signal.
void RPkLevel::setLevel(int level)
{
    if (level <= 0) {
        clearLevel();
        return;
    }
    setEnabled(true);
    m_icon->setScaledContents(true);
    m_icon->setPixmap(QPixmap(iconPath(level)));
    m_bg->setScaledContents(true);
    m_bg->setPixmap(QPixmap(backgroundPath(level)));
    emit sigAdjustPkLevel(true);
}

void RPkLevel::clearLevel()
{
    setEnabled(false);
    m_icon->setPixmap(QPixmap());
    m_bg->setPixmap(QPixmap());
    emit sigAdjustPkLevel(false);
}

QString RPkLevel::levelName(int level)
{
    switch (level) {
    case 1:
        return QStringLiteral("新锐段位");
    case 2:
        return QStringLiteral("精英段位");
    case 3:
        return QStringLiteral("大师段位");
    case 4:
        return QStringLiteral("传奇段位");
    case 5:
        return QStringLiteral("巅峰段位");
    case 6:
        return QStringLiteral("王者段位");
    default:
        return QString();
    }
}
