// The gift page's send and use buttons.
#include "live/manager/RLiveMgr.h"
#include "rglobal/RPublicConfigMgr.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rglobal/rH5WebConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/gift/RLoveLetterSendGiftWidget.h"
#include "room/gift/panel/GiftSendBar.h"
#include "room/gift/panel/rGiftPanel.h"
#include "room/gift/panel/rGiftScroll.h"
#include "room/gift/rGiftManager.h"
#include "service/ConfigValue.h"

#include <QComboBox>
#include <QDebug>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QUrlQuery>

int rGiftScroll::s_useTimeoutMs = 1000;

namespace {

std::function<void(const QString&)>& chargeBoxResultHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

using peltra::config;

void openWebPage(int define, bool half)
{
    emit RLiveMgr::getInstance()->sigOpenBrowser(rH5WebConfigMgr::getInstance()->getURLByDefine(define), half, false);
}

} // namespace

void rGiftScroll::setChargeBoxResultHook(std::function<void(const QString&)> hook)
{
    chargeBoxResultHook() = std::move(hook);
}

void rGiftScroll::sltSendGift()
{
    QAbstractButton* cell = m_buttonGroup.checkedButton();
    if (!cell) {
        RLiveMgr::showToast(QStringLiteral("请选择礼物"));
        return;
    }
    const QString giftId = cell->property("giftId").toString();
    const QString giftName = cell->property("giftName").toString();
    const QString receiver = selectedUserId();
    qInfo() << "send gift<<<" << giftId << giftName << receiver;
    if (giftId.isEmpty()) {
        RLiveMgr::showToast(QStringLiteral("请选择礼物"));
        return;
    }
    const QVariant freeLeft = cell->property("FreeGiftNum");
    if (freeLeft.isValid()) {
        bool number = false;
        const int left = freeLeft.toString().toInt(&number);
        if (!number) {
            return;
        }
        if (left < 0) {
            if (left == -1) {
                RLiveMgr::popupNotify(QStringLiteral("今天的小星星已经全部获得完毕了哦~\n送点别的看看吧"));
            }
            return;
        }
    }
    if (receiver.isEmpty()) {
        RLiveMgr::popupNotify(QStringLiteral("未选择送礼对象"));
        return;
    }
    const int count = ui.comboBoxNum->currentData().toInt();
    if (count <= 0) {
        return;
    }
    bool hasInterval = false;
    if (!giftCooldownAllows(cell, hasInterval)) {
        return;
    }
    if (openLoveLetter(giftId)) {
        if (m_giftPanel) {
            m_giftPanel->close();
        }
        return;
    }
    if (!rGiftManager::getInstance()->setAnonymousSend(m_giftPanel)) {
        return;
    }
    const bool toAll = isSendAll();
    switch (propertyKind<E_GiftSendtype>(cell, "sendType")) {
    case GiftSendDiamond:
        toAll ? sendGiftToAnchors(giftId, count, hasInterval) : sendGiftToUser(giftId, count, hasInterval);
        break;
    case GiftSendBag:
        toAll ? sendBagGiftToAnchors(giftId, count, hasInterval) : sendBagGiftToUser(giftId, count, hasInterval);
        break;
    default:
        break;
    }
}

bool rGiftScroll::openLoveLetter(const QString& giftId)
{
    if (!rGiftManager::getInstance()->isLoveConfessionGift(giftId)) {
        return false;
    }
    auto* dialog = new RLoveLetterSendGiftWidget(nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    dialog->showFor(config("roomId"), selectedUserId());
    RLiveMgr::getInstance()->centerOnLivePanel(dialog, 0);
    return true;
}

void rGiftScroll::runSend(const QString& giftId, bool hasInterval, QtPromise::QPromise<void> send)
{
    runGiftSend(this, m_sendsInFlight, ui.pushButton_send, giftId, hasInterval, send);
}

static QStringList otherAnchors()
{
    QStringList anchors = RLiveMgr::getInstance()->getLiveAnchorIds();
    anchors.removeAll(config("userId"));
    return anchors;
}

void rGiftScroll::sendGiftToUser(const QString& giftId, int count, bool hasInterval)
{
    if (giftId.isEmpty()) {
        return;
    }
    const QString receiver = selectedUserId();
    const QString roomId = config("roomId");
    runSend(giftId, hasInterval,
        rGiftManager::getInstance()->sendGift(receiver, giftId, 1, roomId, count, QString(), QString()));
}

void rGiftScroll::sendBagGiftToUser(const QString& giftId, int count, bool hasInterval)
{
    if (giftId.isEmpty()) {
        return;
    }
    const QString receiver = selectedUserId();
    const QString roomId = config("roomId");
    runSend(giftId, hasInterval, rGiftManager::getInstance()->sendBagGift(receiver, giftId, count, roomId));
}

void rGiftScroll::sendGiftToAnchors(const QString& giftId, int count, bool hasInterval)
{
    if (giftId.isEmpty()) {
        return;
    }
    const QString roomId = config("roomId");
    runSend(giftId, hasInterval, rGiftManager::getInstance()->sendGifts(otherAnchors(), giftId, 1, roomId, count));
}

void rGiftScroll::sendBagGiftToAnchors(const QString& giftId, int count, bool hasInterval)
{
    if (giftId.isEmpty()) {
        return;
    }
    const QString roomId = config("roomId");
    runSend(giftId, hasInterval, rGiftManager::getInstance()->sendBagGifts(otherAnchors(), giftId, count, roomId));
}

void rGiftScroll::onGiftSent(const QString& giftId, bool hasInterval)
{
    startGiftCooldown(giftId, hasInterval);
}

void rGiftScroll::runUse(QtPromise::QPromise<void> use)
{
    ui.pushButton_use->setEnabled(false);
    const QPointer<rGiftScroll> self(this);
    use.timeout(s_useTimeoutMs)
        .finally([self] {
            if (self) {
                self->ui.pushButton_use->setEnabled(true);
            }
        })
        .fail([] {
            // A late or failed answer is the gift service's to report.
        });
}

void rGiftScroll::useExpCard(const QString& goodsId)
{
    runUse(rGiftManager::getInstance()->useExpCard(goodsId));
}

void rGiftScroll::usePkProp(const QString& goodsId)
{
    const QString receiver = selectedUserId();
    if (goodsId.isEmpty()) {
        return;
    }
    if (goodsId == QLatin1String("pkProp_guard_0_0")) {
        runUse(rGiftManager::getInstance()->useVideoPkProp(goodsId));
    } else {
        runUse(rGiftManager::getInstance()->usePkProp(receiver, goodsId));
    }
}

void rGiftScroll::sltUseGift()
{
    QAbstractButton* cell = m_buttonGroup.checkedButton();
    if (!cell) {
        return;
    }
    const QString giftId = cell->property("giftId").toString();
    const QString giftName = cell->property("giftName").toString();
    qInfo() << "use gift<<<" << giftId << giftName;
    if (giftId.isEmpty()) {
        return;
    }
    rGiftManager* gifts = rGiftManager::getInstance();
    if (!cell->property("BagGiftType").isValid()) {
        gifts->hideGiftPanel();
        return;
    }
    const E_BagGoodType kind = propertyKind<E_BagGoodType>(cell, "BagGiftType");
    switch (kind) {
    case BagGoodGenderCard:
        RLiveMgr::showToast(QStringLiteral("请到App使用性别卡"));
        break;
    case BagGoodWebPage24:
        openWebPage(24, true);
        break;
    case BagGoodWebPage16:
        openWebPage(16, true);
        break;
    case BagGoodChargeBox: {
        const QPointer<rGiftScroll> self(this);
        gifts->openBox()
            .then([giftId] {
                if (chargeBoxResultHook()) {
                    chargeBoxResultHook()(giftId);
                } else {
                    qInfo() << "rGiftScroll: no first-recharge box result window registered";
                }
            })
            .fail([] {
                // The gift service has shown the refusal.
            });
        break;
    }
    case BagGoodMagicBox: {
        QUrl url(rH5WebConfigMgr::getInstance()->getURLByDefine(44));
        if (giftId == QLatin1String("TREASURE_MAP_S")) {
            QUrlQuery query(url);
            query.addQueryItem(QStringLiteral("isOneYuan"), QStringLiteral("true"));
            url.setQuery(query);
        }
        qInfo() << "open magic box" << url.toString();
        emit RLiveMgr::getInstance()->sigOpenBrowser(url.toString(), true, false);
        break;
    }
    case BagGoodHorn:
        if (RSystemConfigMgr::getInstance()->getInfoByDefine(E_SysConfig_Maintenance).configValue
            == QLatin1String("1")) {
            RLiveMgr::showToast(QStringLiteral("系统维护中，请稍后"));
        } else {
            emit useHorn(giftId);
        }
        break;
    case BagGoodExpCard: {
        const QVariant status = cell->property("BagGiftStatus");
        if (status.isValid() && status.toInt() != 1) {
            useExpCard(giftId);
        }
        break;
    }
    case BagGoodNobleTrialCard:
        gifts->updateCurrExpNobleInfo(giftId);
        break;
    case BagGoodPkProp:
        usePkProp(giftId);
        break;
    case BagGoodWebPage43:
        openWebPage(43, true);
        break;
    case BagGoodRenameCard:
        RLiveMgr::showToast(QStringLiteral("请到App使用改名卡"));
        break;
    case BagGoodSupernovaCard:
        runUse(gifts->useNobleVipCard(giftId));
        break;
    case BagGoodServiceCard:
        m_propCard.setPropCard(QStringLiteral("请联系在线客服人员使用%1").arg(giftName), giftId);
        break;
    default:
        qInfo() << "rGiftScroll: nothing to do with goods of kind" << int(kind) << giftId;
        break;
    }
    if (kind != BagGoodGenderCard && kind != BagGoodRenameCard) {
        gifts->hideGiftPanel();
    }
}
