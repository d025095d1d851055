/*
 * Shows the three top contributors of both PK sides as round pictures on six labels. The room id
 * decides which side a call concerns, by comparison with the configured room. setTopThree keeps
 * the contributors, and updateSideTopThree paints one side from its list, falling back on what was
 * kept. Clearing is split as well: clearSeats empties the labels, while closing the window empties
 * the kept picture paths.
 */
#include "room/pk/RpkTopThreeTyrant.h"
#include "widgets/WindowPolicy.h"

#include "rnetwork/RGlobalConfig.h"
#include "room/pk/RPkAvatar.h"
#include "rutility/rrUtility.h"
#include "service/images/rUserImageInfoManager.h"

#include <QCloseEvent>
#include <QColor>
#include <QDebug>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QtPromise>

namespace {

QLabel* makeSeat(QWidget* parent, const QString& name, int size, const char* border)
{
    auto* seat = new QLabel(parent);
    seat->setObjectName(name);
    seat->setFixedSize(size, size);
    // Half the size as radius makes a circle: 40 pixels give a radius of 20, and 30 give 15.
    seat->setStyleSheet(
        QStringLiteral("border-radius:%1px;border:2px solid %2;").arg(size / 2).arg(QLatin1String(border)));
    return seat;
}

} // namespace

RpkTopThreeTyrant::RpkTopThreeTyrant(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RpkTopThreeTyrant"));
    setWindowTitle(QStringLiteral("PK前三粉丝"));
    peltra::shapeToWhatItDraws(this);
    setMinimumSize(0, 46);
    setMaximumHeight(46);
    resize(700, 46);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    const char* own = "#FF00EF";
    const char* other = "#02BBFE";
    // The array index is the rank, not the place on screen. Our side is laid out as third, second,
    // first, so both first seats face the gap in the middle.
    m_ownLogo[2] = makeSeat(this, QStringLiteral("label_mythirdLogo"), 30, own);
    m_ownLogo[1] = makeSeat(this, QStringLiteral("label_mysecondLogo"), 30, own);
    m_ownLogo[0] = makeSeat(this, QStringLiteral("label_myfirstLogo"), 40, own);
    m_otherLogo[0] = makeSeat(this, QStringLiteral("label_peerfirstLogo"), 40, other);
    m_otherLogo[1] = makeSeat(this, QStringLiteral("label_peersecondLogo"), 30, other);
    m_otherLogo[2] = makeSeat(this, QStringLiteral("label_peerthirdLogo"), 30, other);
    for (QLabel* seat : { m_ownLogo[2], m_ownLogo[1], m_ownLogo[0] })
        layout->addWidget(seat, 0, Qt::AlignVCenter);
    layout->addStretch();
    for (QLabel* seat : { m_otherLogo[0], m_otherLogo[1], m_otherLogo[2] })
        layout->addWidget(seat, 0, Qt::AlignVCenter);
}

bool RpkTopThreeTyrant::isOwnRoom(const QString& roomId)
{
    return roomId == RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
}

void RpkTopThreeTyrant::setTopThree(const QString& roomId, const QList<stFightUserInfo>& contributors)
{
    for (int k = 0; k < 3; ++k) {
        m_own[k].headPath.clear();
        m_other[k].headPath.clear();
    }
    stFightUserInfo* seats = isOwnRoom(roomId) ? m_own : m_other;
    for (int k = 0; k < 3 && k < contributors.size(); ++k)
        seats[k] = contributors.at(k);
}

void RpkTopThreeTyrant::updateSideTopThree(const QString& roomId, const QList<stFightUserInfo>& contributors)
{
    const bool own = isOwnRoom(roomId);
    const stFightUserInfo* seats = own ? m_own : m_other;
    QLabel* const* logos = own ? m_ownLogo : m_otherLogo;
    for (int k = 0; k < 3; ++k) {
        // The list's entry wins only with a picture path. With two contributors, k = 2 falls back
        // on seats[2]; if that path is empty too, the label keeps what it shows.
        const stFightUserInfo& source
            = (k < contributors.size() && !contributors.at(k).headPath.isEmpty()) ? contributors.at(k) : seats[k];
        if (source.headPath.isEmpty())
            continue;
        const int size = logos[k]->width();
        if (QFileInfo::exists(source.headPath)) {
            const QPixmap picture = pkavatar::roundPicture(source.headPath, size);
            if (picture.isNull())
                qInfo() << "PK前三图片不存在" << source.headPath;
            else
                logos[k]->setPixmap(picture);
            continue;
        }
        // The path is set but names no file on this disk, so the picture is fetched by user id
        // instead.
        pkavatar::loadInto(logos[k], source.userId, size);
    }
}

void RpkTopThreeTyrant::clearSeats()
{
    // Only the labels are emptied. The kept contributors stay, so updateSideTopThree can still
    // paint from them.
    for (int k = 0; k < 3; ++k) {
        m_ownLogo[k]->setPixmap(QPixmap());
        m_otherLogo[k]->setPixmap(QPixmap());
    }
}

void RpkTopThreeTyrant::closeEvent(QCloseEvent* event)
{
    // An empty path is enough to make updateSideTopThree skip a kept seat; the other fields stay.
    for (int k = 0; k < 3; ++k) {
        m_own[k].headPath.clear();
        m_other[k].headPath.clear();
    }
    QWidget::closeEvent(event);
}
