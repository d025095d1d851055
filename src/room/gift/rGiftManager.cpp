/*
 * Keeps the gift state shared by the whole client: the anonymous flag, the gift-box list, the
 * week-star ids and one gift combo being collected. Server replies are parsed, stored and only
 * then announced by signal, so a listener that reads back gets the new data. Combo pieces pass
 * through sendGiftCombo, which merges them until a pause or a different combo makes sltDoSendCombo
 * report the total. The gift panel itself is reached through registered functions, so this code
 * does not depend on the panel's class.
 */
#include "room/gift/rGiftManager.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/RPublicConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/RRPromiseError.h"
#include "service/requests/BagCmd.h"
#include "service/requests/MyCmd.h"
#include "service/users/rUserInfoManager.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <algorithm>

// Read each time the combo timer starts, so a changed value applies from the next combo piece on.
int rGiftManager::s_comboEndMs = 5000;

namespace {

// A static inside a function is created on first use, so the opener can be registered at any point
// of start-up.
rGiftManager::GiftPanelOpener& giftPanelOpener()
{
    static rGiftManager::GiftPanelOpener opener;
    return opener;
}

std::function<void()>& giftPanelHider()
{
    static std::function<void()> hider;
    return hider;
}

// The love-confession entry as a JSON object; on a parse error the line
// starting with errorText is logged and an empty object answered.
QJsonObject loveConfessionConfig(const char* errorText)
{
    // Read and parsed anew on each call, so a configuration update takes effect without any cache
    // to clear. Valid JSON that is not an object, such as an array, also gives an empty object,
    // but without a log line.
    const QString value
        = RPublicConfigMgr::getInstance()->getInfoByDefine(EPublicConfit_LoveConfessionGifts).configValue;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(value.toLocal8Bit(), &error);
    if (error.error != QJsonParseError::NoError) {
        qInfo() << errorText << error.error;
        return QJsonObject();
    }
    return document.object();
}

} // namespace

rGiftManager::rGiftManager(QObject* parent)
    : QObject(parent)
{
    // The week-star ids are asked for when the live manager starts after
    // sign-in; asking here would go out before there is a connection.
    qRegisterMetaType<stCooldownGiftData>("stCooldownGiftData");
    // Single shot, because the timer marks the end of a pause and is restarted by each combo
    // piece.
    m_comboTimer.setSingleShot(true);
    connect(&m_comboTimer, &QTimer::timeout, this, &rGiftManager::sltDoSendCombo);
}

rGiftManager* rGiftManager::getInstance()
{
    // Created by the first call. The combo timer belongs to the thread that makes this call, and a
    // QTimer must be started and stopped in its own thread.
    static rGiftManager instance;
    return &instance;
}

void rGiftManager::setAnonymousState(bool status)
{
    // Stored before the signal so that slots asking the manager see the new state. The signal is
    // sent even when the state did not change.
    m_anonymousSend = status;
    emit sigAnonymousSend(status);
}

bool rGiftManager::isSendIntervalPassed() const
{
    // A negative time means that no gift-box reply has been stored yet. Zero cannot serve as that
    // mark, because the steady clock starts at 0 and the first stamp may be exactly that.
    if (m_lastSendTime < 0) {
        return true;
    }
    // A steady clock: the age is right across midnight and clock changes.
    return giftBoxNowMs() - m_lastSendTime > qint64(kSendIntervalSeconds) * 1000;
}

// Uses the injected clock if there is one, else a timer started by the first call. Only
// differences between two readings mean anything, so changing the clock after a stamp was taken
// mixes two time bases.
qint64 rGiftManager::giftBoxNowMs() const
{
    if (m_giftBoxClock) {
        return m_giftBoxClock();
    }
    static QElapsedTimer steady;
    if (!steady.isValid()) {
        steady.start();
    }
    return steady.elapsed();
}

void rGiftManager::setGiftBoxClock(std::function<qint64()> nowMs)
{
    m_giftBoxClock = std::move(nowMs);
}

// Requests the gift boxes and replaces the stored list as a whole. A bad state is thrown inside
// the handler to reach the same error popup as a failed request. On failure, or on a reply without
// a message, the list and the time stamp stay as they were, so isSendIntervalPassed does not start
// a new wait.
void rGiftManager::updateGiftBoxs()
{
    QPointer<rGiftManager> self(this);
    MyCmd_getGiftBoxTabInfo()
        .then([self](const RRServerResponse& response) {
            if (response.state != RRServerResponse::kStateSuccess) {
                throw RRPromiseError(response.text, response.state);
            }
            if (!response.message) {
                return;
            }
            QVector<GiftBoxInfo> boxes;
            for (const RProtoMsgPtr& box :
                response.message->getMutableRepeatedPtrField(QStringLiteral("giftBoxInfos"))) {
                // Entries that are null or carry no fields are skipped, so no blank box gets into
                // the list.
                if (!box || box->fieldNames().isEmpty()) {
                    continue;
                }
                GiftBoxInfo info;
                box->getString(QStringLiteral("giftId"), &info.giftId);
                box->getString(QStringLiteral("giftName"), &info.giftName);
                box->getInt32(QStringLiteral("price"), &info.price);
                for (const RProtoMsgPtr& gift : box->getMutableRepeatedPtrField(QStringLiteral("giftBoxGiftInfos"))) {
                    if (!gift || gift->fieldNames().isEmpty()) {
                        continue;
                    }
                    GiftBaseInfo base;
                    gift->getString(QStringLiteral("giftId"), &base.giftId);
                    gift->getString(QStringLiteral("giftName"), &base.giftName);
                    info.giftBoxGiftInfos.append(base);
                }
                boxes.append(info);
            }
            // The manager is first touched here; parsing above works on local data alone.
            if (!self) {
                return;
            }
            // When the reply lacks the field, the tab keeps the visibility it had.
            if (response.message->hasField(QStringLiteral("showTab"))) {
                response.message->getBool(QStringLiteral("showTab"), &self->m_giftBoxTabVisible);
            }
            self->m_lastSendTime = self->giftBoxNowMs();
            self->m_giftBoxInfos = boxes;
            emit self->sigGiftBoxInfoUpdate();
        })
        .fail([](const RRPromiseError& error) { emit RLiveMgr::getInstance()->sigPopupNotify(error.getText()); })
        .fail([] {
            emit RLiveMgr::getInstance()->sigPopupNotify(QStringLiteral("未知错误"));
            qInfo() << "rGiftManager::updateGiftBoxs"
                    << "未知错误";
        });
}

GiftBoxInfo rGiftManager::getGiftBoxInfo(const QString& giftId) const
{
    for (const GiftBoxInfo& box : m_giftBoxInfos) {
        if (box.giftId == giftId) {
            return box;
        }
    }
    // An unknown id gives an empty info, which callers can recognise by its empty giftId.
    return GiftBoxInfo();
}

void rGiftManager::updateWeekStarTag()
{
    QPointer<rGiftManager> self(this);
    BagCmd_getWeekStarGifts()
        .then([self](const RRServerResponse& response) {
            if (!self) {
                return;
            }
            if (response.state != 1) {
                throw RRPromiseError(response.text, response.state);
            }
            // An empty list does not clear the ids; the last known ones stay in force.
            if (!response.message || response.message->getFiledSize(QStringLiteral("datas")) < 1) {
                return;
            }
            QStringList ids;
            response.message->getRepeatedString(QStringLiteral("datas"), ids);
            // Sorting makes the comparison independent of the server's order: "b, a" after a
            // stored "a, b" counts as unchanged and sends no signal, which spares the listeners a
            // refresh.
            std::sort(ids.begin(), ids.end());
            if (ids == self->m_weekStarGiftIds) {
                return;
            }
            self->m_weekStarGiftIds = ids;
            emit self->sigUpdateWeekStarTag();
        })
        .fail([](const RRPromiseError& error) {
            qInfo() << "rGiftManager::updateWeekStarTag" << error.getText() << error.getCode();
        })
        .fail([] {
            qInfo() << "rGiftManager::updateWeekStarTag"
                    << "unknow error";
        });
}

bool rGiftManager::isWeekStarGift(const QString& giftId) const
{
    return !giftId.isEmpty() && m_weekStarGiftIds.contains(giftId);
}

bool rGiftManager::isLoveConfessionGift(const QString& giftId) const
{
    // A key missing from the configuration reads as an empty string, so without this test an empty
    // id would match it.
    if (giftId.isEmpty()) {
        return false;
    }
    const QJsonObject config = loveConfessionConfig("isLoveConfessionGift parse error ： ");
    for (const char* key : { "loveBookNormalGiftId", "loveBookBestGiftId", "loveBookNormalLuckyPopGiftId" }) {
        if (config.value(QLatin1String(key)).toString() == giftId) {
            return true;
        }
    }
    return false;
}

QString rGiftManager::getLoveConfessionGiftId(const QString& key) const
{
    return loveConfessionConfig("getLoveConfessionGiftId parse error ： ").value(key).toString();
}

bool rGiftManager::isLoveConfessionGiftByKey(const QString& giftId, const QString& key) const
{
    // The same guard as in isLoveConfessionGift: an empty id must not equal the empty answer for
    // an unknown key.
    return !giftId.isEmpty() && giftId == getLoveConfessionGiftId(key);
}

// Translates the tab numbers used by callers into page numbers of the panel: 1 gives 102, 3 gives
// 104, and both 2 and 1001 give page 0.
int rGiftManager::mapGiftPanelTab(int tab)
{
    switch (tab) {
    case 1:
        return 102;
    case 2:
        return 0;
    case 3:
        return 104;
    case 1001:
        return 0;
    default:
        return tab; // 4 and 7 stay as they are, as every other number
    }
}

// Replaces any earlier opener; an empty function removes it, and showGiftPanel then only logs.
void rGiftManager::setGiftPanelOpener(GiftPanelOpener opener)
{
    giftPanelOpener() = std::move(opener);
}

void rGiftManager::setGiftPanelHider(std::function<void()> hider)
{
    giftPanelHider() = std::move(hider);
}

void rGiftManager::hideGiftPanel()
{
    const std::function<void()>& hider = giftPanelHider();
    if (hider) {
        hider();
    }
}

void rGiftManager::showGiftPanel(int tab, QString userId, QString giftId, bool mapTab)
{
    // The check is on the tab asked for: 2 and 1001 map to 0 and still open.
    if (tab == 0) {
        return;
    }
    // With mapTab off the number goes through untouched, so a caller can name a page directly: 102
    // stays 102.
    const int pageTab = mapTab ? mapGiftPanelTab(tab) : tab;
    const GiftPanelOpener& opener = giftPanelOpener();
    if (!opener) {
        qInfo() << "rGiftManager::showGiftPanel: no gift panel in this client, tab" << pageTab;
        return;
    }
    opener(pageTab, userId, giftId);
}

// Merges pieces of the same combo, meaning equal room, user, gift and group size, into one report.
// Pieces of 3 and 2 gifts inside the waiting time are reported once as 5. A piece without a
// positive number is dropped before the timer is touched, so a pending combo still ends on time.
void rGiftManager::sendGiftCombo(const GiftComboInfo& combo)
{
    if (combo.giftNum <= 0 || combo.groupNum <= 0) {
        qInfo() << "rGiftManager::sendGiftCombo"
                << "ignore by number";
        return;
    }
    m_comboTimer.stop();
    // With nothing pending the stored group size is 0, which no accepted piece can equal, so the
    // first piece takes the other branch.
    if (combo.roomId == m_comboRoomId && combo.userId == m_comboUserId && combo.giftId == m_comboGiftId
        && combo.groupNum == m_comboGroupNum) {
        m_comboGiftNum += combo.giftNum;
    } else {
        // There is room for one combo only, so the old one is reported before its fields are
        // overwritten. With nothing pending this call sends nothing.
        sltDoSendCombo();
        m_comboRoomId = combo.roomId;
        m_comboUserId = combo.userId;
        m_comboGiftId = combo.giftId;
        m_comboGiftNum = combo.giftNum;
        m_comboGroupNum = combo.groupNum;
    }
    // Each piece starts the full wait again: the report goes out after a pause of s_comboEndMs,
    // not at a fixed time after the first piece.
    m_comboTimer.start(s_comboEndMs);
}

GiftComboInfo rGiftManager::pendingCombo() const
{
    // With nothing pending, both numbers are 0 and the ids are empty.
    return { m_comboRoomId, m_comboUserId, m_comboGiftId, m_comboGiftNum, m_comboGroupNum };
}

// Called by the timer and directly when the combo changes. Clearing the fields afterwards keeps
// the same total from being reported twice.
void rGiftManager::sltDoSendCombo()
{
    if (m_comboGiftNum > 0 && m_comboGroupNum > 0) {
        // Fire and forget: nothing depends on the reply.
        BagCmd_handleGiftComboEnd(m_comboRoomId, m_comboUserId, m_comboGiftId, m_comboGiftNum, m_comboGroupNum);
    }
    m_comboRoomId.clear();
    m_comboUserId.clear();
    m_comboGiftId.clear();
    m_comboGiftNum = 0;
    m_comboGroupNum = 0;
}
