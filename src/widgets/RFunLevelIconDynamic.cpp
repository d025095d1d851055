/*
 * Plays a level's animation in a 20 x 20 area and lays a number picture over it. setLevel() takes
 * the animation address, number path and name from the level table. The capsule's text is set once
 * during construction, so a level change shows in the animation and the number.
 */
#include "widgets/RFunLevelIconDynamic.h"

#include "rglobal/RFunLevelMgr.h"
#include "widgets/WidgetFlash.h"

#include <QDebug>
#include <QFile>
#include <QLabel>

RFunLevelIconDynamic::RFunLevelIconDynamic(QWidget* parent)
    : RLevelIconBase(QStringLiteral("RFunLevelIconDynamic"), QSize(42, 20), parent)
{
    // Set on the badge itself, the sheet reaches the capsule and its text through their object
    // names.
    setStyleSheet(QStringLiteral(
        "#widget_container{border-radius:7px;background:qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, "
        "stop:0 rgba(104, 115, 141, 255), stop:1 rgba(144, 151, 176, 255));}\n"
        "#label_funLevel{color:#FFFFFF;font:75 7pt \"微软雅黑\";}"));
    m_background->setFixedSize(42, 20);
    m_container = addContainer();
    m_container->setFixedSize(38, 14);
    auto* name = new QLabel(m_container);
    name->setObjectName(QStringLiteral("label_funLevel"));
    name->setGeometry(17, 1, 18, 10);
    name->setFixedSize(18, 10);
    name->setText(QStringLiteral("平民"));
    m_flash = new WidgetFlash(m_background);
    m_flash->setObjectName(QStringLiteral("webEngineView_pic"));
    m_flash->setGeometry(0, 0, 20, 20);
    m_flash->setFixedSize(20, 20);
    m_number = new QLabel(m_background);
    m_number->setObjectName(QStringLiteral("label_number"));
    // The number covers x 13 to 20 and y 11 to 17, the lower right of the animation. It is created
    // after the animation widget and so lies above it.
    m_number->setGeometry(13, 11, 7, 6);
    m_number->setFixedSize(7, 6);
    m_number->setScaledContents(true);
}

RFunLevelIconDynamic::~RFunLevelIconDynamic() = default;

void RFunLevelIconDynamic::setLevel(int level)
{
    // Levels of zero or less change nothing, so a running animation goes on.
    if (level <= 0) {
        return;
    }
    RFunLevelMgr* table = RFunLevelMgr::getInstance();
    // Level 200 is shown as 170; the stored name follows the capped level too.
    const int b = qMin(level, 170);
    m_levelName = table->getFunLevelNameById(b);
    const QString animation = table->getFunLevelFlashUrlById(b);
    if (!animation.isEmpty()) {
        m_flash->playFlash(animation, 0.5f, 0);
    } else {
        // Without an address the old animation must stop, or it would go on playing for the new
        // level.
        m_flash->stopFlash();
    }
    const QString path = table->getLocalFunLevelNumberPathById(b);
    if (QFile::exists(path)) {
        m_number->setPixmap(QPixmap(path));
    } else {
        qInfo().noquote() << QStringLiteral("财富等级%1数字图片不存在").arg(b) << path;
        // The old number is cleared, as it would be wrong beside the new level's animation.
        m_number->setPixmap(QPixmap());
    }
}

void RFunLevelIconDynamic::setSmallMode()
{
    m_container->hide();
    shrinkToPicture(20, 20);
}

QString RFunLevelIconDynamic::getLevelName() const
{
    return m_levelName;
}
