/*
 * Lays a mask picture and a countdown over a head image until an end time passes. startCountdown()
 * stores the user, the type and the rectangle, places the badge, picks its picture and starts the
 * tick; each tick compares the stored end time with the prank clock. The picture comes from a Qt
 * resource, from the image server or, for one type, from an animation widget built on first need.
 * Running out emits a signal, whereas stopCountdown() ends the badge silently.
 */
#include "room/prank/rPrankHeadIcon.h"

#include "rnetwork/RGlobalConfig.h"
#include "room/prank/PrankClock.h"
#include "service/images/rUserImageInfoManager.h"
#include "widgets/WidgetFlash.h"

#include <QPixmap>
#include <QtPromise>

namespace {

const int kImageSize = 70;
const int kAnimatedType = 6;

} // namespace

// Both labels are members that also have this widget as parent. They are destroyed before the
// QWidget base, which takes them off its child list, so they are not deleted twice.
rPrankHeadIcon::rPrankHeadIcon(QWidget* parent)
    : QWidget(parent)
    , m_labelCountdown(this)
    , m_labelImage(this)
{
    setObjectName(QStringLiteral("rPrankHeadIcon"));
    // Clicks pass through to whatever lies under the badge.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_maskPaths = {
        { 1, QStringLiteral(":/Prank/Prank/uncle.png") },
        { 2, QStringLiteral(":/Prank/Prank/optimusPrime.png") },
        { 3, QStringLiteral(":/Prank/Prank/spaceMan.png") },
    };
    m_labelCountdown.setObjectName(QStringLiteral("label_countDown"));
    m_labelCountdown.setFixedSize(35, 17);
    m_labelCountdown.setAlignment(Qt::AlignCenter);
    m_labelCountdown.setStyleSheet(QStringLiteral("color:white;font-size:10px;font-family:Microsoft YaHei;"
                                                  "background:rgba(11,11,11,0.4);border-radius:8px;"));
    m_labelImage.setObjectName(QStringLiteral("label_image"));
    m_labelImage.move(0, 0);
    m_labelImage.setScaledContents(true);
    // The image label is built second and would cover the countdown.
    m_labelCountdown.raise();
    connect(&m_timer, &peltra::SecondTick::tick, this, &rPrankHeadIcon::sltOnTimeout);
    hide();
}

rPrankHeadIcon::~rPrankHeadIcon() = default;

// Replaces the whole map, so call it before startCountdown(); a badge already placed keeps its
// picture until the next start. These paths lack the leading colon of a resource, which makes
// arrange() fetch them from the server.
void rPrankHeadIcon::setMaskType()
{
    const QString folder = QStringLiteral("rn/images/kvd/activity/foolVoice/");
    m_maskPaths = {
        { 1, folder + QStringLiteral("xzz@2x.png") },
        { 2, folder + QStringLiteral("mps@2x.png") },
        { 3, folder + QStringLiteral("dbg@2x.png") },
        { 4, folder + QStringLiteral("xbm@2x.png") },
        { 5, folder + QStringLiteral("rh@2x.png") },
        { 6, folder + QStringLiteral("ic_xwg.png") },
        { 7, folder + QStringLiteral("ic_rh.png") },
        { 8, folder + QStringLiteral("ic_smt.png") },
        { 9, folder + QStringLiteral("ic_xg.png") },
        { 10, folder + QStringLiteral("ic_fz.png") },
    };
}

bool rPrankHeadIcon::isAnimationShown() const
{
    return m_flash && !m_flash->isHidden();
}

void rPrankHeadIcon::startCountdown(int prankType, const QString& anchorId, qint64 endTime, const QRect& avatarRect)
{
    m_prankType = prankType;
    m_anchorId = anchorId;
    m_endTime = endTime;
    m_avatarRect = avatarRect;
    arrange();
    m_timer.start();
}

void rPrankHeadIcon::arrange()
{
    const QPoint corner
        = parentWidget() ? parentWidget()->mapFromGlobal(m_avatarRect.topLeft()) : m_avatarRect.topLeft();
    m_labelImage.resize(kImageSize, kImageSize);
    resize(kImageSize, 90);
    m_labelCountdown.move(18, 62);
    // Centres the badge on the head image: a 40 pixel wide one gives (70 - 40) / 2 = 15, so the
    // badge starts 15 pixels further left and up. The width serves both axes, which presumes a
    // square image.
    const int offset = (kImageSize - m_avatarRect.width()) / 2;
    move(corner - QPoint(offset, offset));

    const QString path = m_maskPaths.value(m_prankType);
    if (path.isEmpty()) {
        return;
    }
    if (!m_flash) {
        m_flash = new WidgetFlash(this);
        m_flash->hide();
    }
    // Reached just when the map has an entry for this type, so the animation needs setMaskType()
    // first; the path itself is not used here.
    if (m_prankType == kAnimatedType) {
        m_labelImage.hide();
        m_flash->setGeometry(m_labelImage.geometry());
        m_flash->resize(kImageSize, kImageSize);
        m_flash->show();
        m_labelCountdown.move(18, 65);
        // The animation widget is created after the labels and so lies above them; without this it
        // would hide the countdown.
        m_labelCountdown.raise();
        m_flash->playFlash(QStringLiteral("ssylw_wgtt_01"), 0.25f, 0);
        return;
    }
    m_flash->hide();
    m_labelImage.show();
    if (path.startsWith(QLatin1Char(':'))) {
        m_labelImage.setPixmap(
            QPixmap(path).scaled(kImageSize, kImageSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        return;
    }
    // The answer may arrive after the badge is gone; the guarded pointer is then null and the file
    // is ignored.
    QPointer<QLabel> image(&m_labelImage);
    const QString url = RGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer")) + path;
    rUserImageInfoManager::getInstance()
        ->requestTempImage(url)
        .then([image](const QString& file) {
            if (image) {
                image->setPixmap(file.isEmpty() ? QPixmap() : QPixmap(file));
            }
        })
        .fail([] {});
}

void rPrankHeadIcon::sltOnTimeout()
{
    const qint64 remaining = m_endTime - prankclock::nowMs();
    if (remaining <= 0) {
        m_timer.stop();
        // Emitted before the anchor id is cleared, so a directly connected slot can still read
        // whose badge ran out.
        emit sigCountDownTimeout();
        hide();
        m_endTime = 0;
        m_anchorId.clear();
        return;
    }
    m_labelCountdown.setText(prankclock::countdownText(remaining));
}

void rPrankHeadIcon::stopCountdown()
{
    m_timer.stop();
    hide();
    m_endTime = 0;
    m_anchorId.clear();
}
