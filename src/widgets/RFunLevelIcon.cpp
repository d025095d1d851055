/*
 * Shows a level as a picture over a capsule holding the level's name. setLevel() asks the level
 * table for name, picture path and style, and widens the badge to fit longer names. The tooltip is
 * static and reads the same table without needing a badge.
 */
#include "widgets/RFunLevelIcon.h"

#include "rglobal/RFunLevelMgr.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/FunLevelBadge.h"
#include "widgets/SkinStyle.h"

#include <QDebug>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>

RFunLevelIcon::RFunLevelIcon(QWidget* parent)
    : RLevelIconBase(QStringLiteral("RFunLevelIcon"), QSize(42, 20), parent)
{
    m_background->setMinimumSize(42, 20);
    m_container = addContainer();
    m_container->setMinimumSize(38, 14);
    m_container->setStyleSheet(QStringLiteral(
        "#widget_container{border-radius:7px;background:qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, "
        "stop:0 rgba(104, 115, 141, 255), stop:1 rgba(144, 151, 176, 255));}"));
    auto* row = new QHBoxLayout(m_container);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(0);
    // The wide left margin pushes the name away from the end of the capsule that the picture
    // overlaps.
    row->setContentsMargins(16, 1, 5, 3);
    m_name = new QLabel(m_container);
    m_name->setObjectName(QStringLiteral("label_funLevel"));
    m_name->setMinimumSize(18, 10);
    m_name->setAlignment(Qt::AlignCenter);
    m_name->setStyleSheet(QStringLiteral("color:#FFFFFF;font-weight:75;font-size:8px;"
                                         "font-family:\"Microsoft YaHei UI\";"));
    m_name->setText(QStringLiteral("平民"));
    row->addWidget(m_name);

    m_picture = new QLabel(m_background);
    m_picture->setObjectName(QStringLiteral("label_pic"));
    m_picture->setGeometry(0, 0, 20, 20);
    m_picture->setFixedSize(20, 20);
    m_picture->setScaledContents(true);
    m_picture->raise();

    peltra::appendSkinStyleSheet(this, QStringLiteral("MouseHover.qss"));
}

RFunLevelIcon::~RFunLevelIcon() = default;

void RFunLevelIcon::setLevel(int level)
{
    // Zero and negative levels leave the badge as it was, including the name returned by
    // getLevelName().
    if (level <= 0) {
        return;
    }
    RFunLevelMgr* table = RFunLevelMgr::getInstance();
    const QString name = table->getLevelNameByLevel(level, true);
    m_name->setText(name);
    // Names of up to two characters keep the base width of 42, which is also 8 * 2 + 26; three
    // characters give 50 and four give 58. The capsule stays 4 pixels narrower.
    const int width = name.size() > 2 ? 8 * name.size() + 26 : 42;
    setFixedSize(width, height());
    m_container->resize(width - 4, m_container->height());

    // Picture, stored name and capsule style stop at level 170, while the visible name above is
    // looked up with the level as given.
    const int b = qMin(level, 170);
    const QString path = table->getLocalFunLevelImagePathById(b);
    m_levelName = table->getFunLevelNameById(b);
    if (QFile::exists(path)) {
        m_picture->setPixmap(QPixmap(path));
    } else {
        // A missing file leaves the previous picture in place, while the stored name and the
        // capsule style still change.
        qInfo().noquote() << QStringLiteral("财富等级%1图片不存在").arg(b) << path;
    }
    m_container->setStyleSheet(funLevelStyleSheet(b));
}

// Call it after setLevel(), which fixes the width at 42 or more each time it accepts a level.
void RFunLevelIcon::setSmallMode()
{
    m_container->hide();
    shrinkToPicture(20, 20);
}

QString RFunLevelIcon::getLevelName() const
{
    return m_levelName;
}

// The level is looked up as given, without the cap that setLevel() applies.
QString RFunLevelIcon::toolTipText(int levelId, bool withNextStep)
{
    QString text = RFunLevelMgr::getInstance()->getFunLevelNameById(levelId);
    if (withNextStep) {
        text += QStringLiteral("，升级到下个段位还需要%1点财富")
                    .arg(rUserInfoManager::getInstance()->getMyLevelInfo().funLevelNextPoint);
    }
    return text;
}
