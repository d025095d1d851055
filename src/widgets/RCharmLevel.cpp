/*
 * Builds a fixed-size badge from two stacked labels and fills them with skin images chosen by
 * level. setLevel() takes both paths from the static helpers, which need no badge and can be
 * called alone. The tooltip text is worked out separately, with bands of five levels like those of
 * the backgrounds.
 */
#include "widgets/RCharmLevel.h"

#include "service/users/rUserInfoManager.h"
#include "widgets/SkinStyle.h"

#include <QGridLayout>
#include <QLabel>
#include <QVariant>

RCharmLevel::RCharmLevel(QWidget* parent)
    : QWidget(parent)
{
    if (objectName().isEmpty()) {
        setObjectName(QStringLiteral("charmLevel"));
    }
    setWindowTitle(QStringLiteral("Form"));
    setFixedSize(68, 22);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    m_main = new QWidget(this);
    m_main->setObjectName(QStringLiteral("widget_main"));
    m_main->setFixedSize(68, 22);
    grid->addWidget(m_main, 0, 0);
    m_background = new QLabel(m_main);
    m_background->setObjectName(QStringLiteral("label_bg"));
    // The background spans x 8 to 68 and the icon 0 to 22, so they overlap by 14 pixels; raise()
    // below keeps the icon on top.
    m_background->setGeometry(8, 3, 60, 16);
    m_background->setFixedSize(60, 16);
    m_icon = new QLabel(m_main);
    m_icon->setObjectName(QStringLiteral("label_icon"));
    m_icon->setGeometry(0, 0, 22, 22);
    m_icon->setFixedSize(22, 22);
    m_icon->raise();

    peltra::appendSkinStyleSheet(this, QStringLiteral("MouseHover.qss"));
}

RCharmLevel::~RCharmLevel() = default;

QString RCharmLevel::levelImagePath(int level)
{
    const QString skin = QString::fromLatin1(peltra::skinFolder());
    return QStringLiteral("%1/charmlevel/%2.png").arg(skin).arg(level > 25 ? 25 : level);
}

QString RCharmLevel::backgroundPath(int level)
{
    const QString skin = QString::fromLatin1(peltra::skinFolder());
    if (level < 0) {
        return QString();
    }
    if (level == 0) {
        return QStringLiteral("%1/charmlevel/color/color0.png").arg(skin);
    }
    // Rounds up to bands of five: levels 1 to 5 give 1, level 6 gives (6 + 4) / 5 = 2, and level
    // 25 gives 5, where higher levels stay.
    const int tier = level > 25 ? 5 : (level + 4) / 5;
    return QStringLiteral("%1/charmlevel/color/color%2.png").arg(skin).arg(tier);
}

void RCharmLevel::setLevel(int level)
{
    m_icon->setScaledContents(true);
    m_icon->setPixmap(QPixmap(levelImagePath(level)));
    const QString background = backgroundPath(level);
    m_background->setScaledContents(true);
    // A negative level has no background path, so the empty pixmap clears what an earlier level
    // left.
    m_background->setPixmap(background.isEmpty() ? QPixmap() : QPixmap(background));
}

// Nothing in this class shows the background again, so the change to the bare icon lasts for the
// badge's life.
void RCharmLevel::setIconSize(int w, int h)
{
    m_icon->setFixedSize(w, h);
    setFixedSize(w, h);
    m_background->hide();
}

void RCharmLevel::setMouseHover(bool hover)
{
    m_main->setProperty("MouseHover", hover);
}

// Level 7 falls in the second band as 7 - 5 = 2. The last band has no upper limit, unlike the
// images, so level 30 reads as 10. The points come from the logged-in user's data, whatever level
// is passed.
QString RCharmLevel::toolTipText(int level, bool withNextStep)
{
    QString tier;
    int within = level;
    if (level <= 5) {
        tier = QStringLiteral("初来乍到%1级");
    } else if (level <= 10) {
        tier = QStringLiteral("小有名气%1级");
        within = level - 5;
    } else if (level <= 15) {
        tier = QStringLiteral("闪耀之星%1级");
        within = level - 10;
    } else if (level <= 20) {
        tier = QStringLiteral("人气偶像%1级");
        within = level - 15;
    } else {
        tier = QStringLiteral("倾国倾城%1级");
        within = level - 20;
    }
    QString text = tier.arg(within);
    if (withNextStep) {
        text += QStringLiteral("，升级到下个段位还需要%1点魅力")
                    .arg(rUserInfoManager::getInstance()->getMyLevelInfo().charmLevelNextPoint);
    }
    return text;
}
