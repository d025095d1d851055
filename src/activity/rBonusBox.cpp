/*
 * Shows the waiting red packets as an animated box with a count badge and a countdown. Each
 * message replaces the whole state, and refreshBox then shows the box and starts the ticker, or
 * closes it when no packet waits. The skin arrives separately, through the configuration or
 * setBoxSkin, so it survives closeBox. A click only emits the stored packet id; the box itself
 * opens nothing.
 */
#include "activity/rBonusBox.h"

#include "activity/ActivityBoxForm.h"

#include "rglobal/RPublicConfigMgr.h"
#include "widgets/WidgetFlash.h"

#include <QLabel>
#include <QMouseEvent>

namespace {

constexpr int kSkinDefine = 386;

} // namespace

rBonusBox::rBonusBox(QWidget* parent)
    : QWidget(parent)
{
    const activitybox::Form form = activitybox::setupForm(
        this, QStringLiteral("rBonusBox"), QStringLiteral("QWidget { font-family: 微软雅黑; }"));
    m_flash = form.flash;
    m_labelNum = form.labelNum;
    m_labelText = form.labelText;
    // The last widget raised lies on top, so both labels stay above the animation.
    m_flash->raise();
    m_labelNum->raise();
    m_labelText->raise();
    connect(&m_timer, &peltra::SecondTick::tick, this, &rBonusBox::sltTimeOut);
    connect(
        RPublicConfigMgr::getInstance(), &RPublicConfigMgr::sigUpdateFinished, this, &rBonusBox::applyConfiguredSkin);
}

rBonusBox::~rBonusBox() = default;

void rBonusBox::applyConfiguredSkin()
{
    // A value that is not a number converts to 0, which playSkin ignores: the animation in place
    // keeps running.
    setBoxSkin(RPublicConfigMgr::getInstance()->getInfoByDefine(kSkinDefine).configValue.toInt());
}

void rBonusBox::playSkin(int skin)
{
    if (skin == 1) {
        m_flash->playFlash(QStringLiteral("app_icon_hbdd01"), 0.33f, 0);
    } else if (skin == 2) {
        m_flash->playFlash(QStringLiteral("hb_cj_2024"), 0.33f, 0);
    }
}

void rBonusBox::setBoxSkin(int skin)
{
    m_skin = skin;
    playSkin(skin);
}

void rBonusBox::setRedPacketInfo(RProtoMsgPtr message)
{
    // Cleared before reading, so a null message leaves the count at 0 and refreshBox closes the
    // box.
    m_num = 0;
    m_redPacketId.clear();
    m_endTime = 0;
    if (message) {
        message->getInt32(QStringLiteral("num"), m_num, 0);
        message->getString(QStringLiteral("redPacketId"), m_redPacketId, QString());
        message->getInt32(QStringLiteral("endTime"), m_endTime, 0);
        // The first skin until one is configured: the box is never shown without an animation.
        playSkin(m_skin == 1 || m_skin == 2 ? m_skin : 1);
    }
    refreshBox();
}

void rBonusBox::refreshBox()
{
    if (m_num < 2) {
        m_labelNum->hide();
    } else {
        // One packet gets no badge; 2 to 99 show the number itself, and 100 shows "99+".
        m_labelNum->setText(m_num > 99 ? QStringLiteral("99+") : QString::number(m_num));
        m_labelNum->show();
    }
    m_labelText->setText(QStringLiteral("%1s").arg(qMax(m_endTime, 0)));
    if (m_num > 0) {
        show();
        m_timer.start();
    } else {
        closeBox();
    }
}

void rBonusBox::closeBox()
{
    hide();
    m_timer.stop();
    m_num = 0;
    m_endTime = 0;
    m_redPacketId.clear();
}

void rBonusBox::sltTimeOut()
{
    --m_endTime;
    if (m_endTime > 0 || m_endTime % 10 != 0) {
        m_labelText->setText(QStringLiteral("%1s").arg(qMax(m_endTime, 0)));
    }
}

void rBonusBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        emit sigOpenBonusBox(m_redPacketId);
    }
}
