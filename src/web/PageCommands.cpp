/*
 * Carries out numbered commands that come with a set of named parameters: run looks the number up
 * in a fixed table, and the handler found there reads the parameters it needs. Handlers pass the
 * work on to manager singletons, by direct calls or by signals on RLiveMgr. The commands that
 * change rooms go through enterRoom, which packs its arguments into one stEnterRoom and emits it.
 */
#include "web/PageCommands.h"

#include "activity/rActivityWebResultManager.h"
#include "live/manager/RLiveMgr.h"
#include "membership/rPayment.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/audience/rUserInfoPanelManager.h"
#include "room/gift/rGiftManager.h"
#include "room/settings/stEnterRoom.h"
#include "room/vote/voteMenu.h"
#include "rutility/RSecretMask.h"

#include <QDebug>
#include <QDesktopServices>
#include <QHash>
#include <QUrl>

namespace pagecommands {

namespace {

QString currentRoomId()
{
    return RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
}

// The system browser gets web addresses only: other schemes would open local
// files or start the programs registered for them.
bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

using Command = void (*)(const PageParams& p);

const QHash<int, Command>& table()
{
    // Built on the first call and shared afterwards. The lambdas must stay without captures, or
    // they no longer convert to the plain function pointer type Command.
    static const QHash<int, Command> commands {
        { 1, [](const PageParams&) { rGiftManager::getInstance()->showGiftPanel(1001, QString(), QString(), true); } },
        { 4,
            [](const PageParams& p) {
                const QString url = p.text("url");
                if (!url.isEmpty()) {
                    stBrowserPageInfo info;
                    info.url = url;
                    info.isHalf = p.boolean("half", false);
                    info.isToastVisble = false;
                    info.isCefOpen = p.boolean("isCefOpen", false);
                    rActivityWebResultManager::getInstance()->openBrowserPage(info);
                }
            } },
        { 5, [](const PageParams& p) { rPayment::getInstance().showPayment(p.integer("type", 2)); } },
        { 6,
            [](const PageParams& p) {
                const QUrl url(p.text("url"));
                if (isWebAddress(url)) {
                    QDesktopServices::openUrl(url);
                } else if (!url.isEmpty()) {
                    qInfo().noquote() << p.logTag()
                                      << "not a web address, not opened:" << maskSecretsInText(url.toString());
                }
            } },
        { 7, [](const PageParams& p) { emit RLiveMgr::getInstance()->sigFFPlayVideo(p.text("url")); } },
        { 11, [](const PageParams&) { voteMenu::getInstance()->openVoteMenu(VoteTab_Voting, false); } },
        { 12, [](const PageParams&) { rGiftManager::getInstance()->showGiftPanel(1, QString(), QString(), true); } },
        { 13,
            [](const PageParams& p) {
                const QString userId = p.text("userId");
                if (!userId.isEmpty()) {
                    rUserInfoPanelManager::getInstance()->showUserInfoPanel(userId, false, 0);
                }
            } },
        // Nobody waits for the gift: failures show their own notice.
        { 16,
            [](const PageParams& p) {
                rGiftManager::getInstance()->sendGift(
                    p.text("anchorId"), p.text("giftId"), p.count("num"), p.text("roomId"), 1, QString(), QString());
            } },
        { 20, [](const PageParams&) { emit RLiveMgr::getInstance()->sigUpdateFansIcon(); } },
        { 23,
            [](const PageParams& p) {
                emit RLiveMgr::getInstance()->sigOpenBrowserSetWidth(p.text("url"), p.count("width"), true, false);
            } },
        { 31,
            [](const PageParams& p) {
                RLiveMgr* mgr = RLiveMgr::getInstance();
                const QString roomId = p.text("roomId");
                const QString webUrl = p.text("webUrl");
                // Another room is entered only while m_bLiving is false, and webUrl then travels
                // inside the entry. With no room, the current room or m_bLiving set, a non-empty
                // webUrl is opened on its own: roomId 5 while already in room 5 just opens the
                // page.
                if (!roomId.isEmpty() && roomId != currentRoomId() && !mgr->m_bLiving) {
                    enterRoom(roomId, false, false, 0, webUrl);
                } else if (!webUrl.isEmpty()) {
                    emit mgr->sigOpenBrowser(webUrl, p.boolean("half", true), false);
                }
            } },
        { 32,
            [](const PageParams& p) {
                const QString msg = p.text("msg");
                if (!msg.isEmpty()) {
                    RLiveMgr::getInstance()->sendRoomChatMsg(msg, QStringList(), QStringList());
                }
            } },
        { 38,
            [](const PageParams& p) {
                const QString roomId = p.text("roomId");
                // The current room needs no switch, and an empty roomId asks for the room list
                // only when forceEnterRoom is set. The gift panel call below follows in each of
                // these cases, without waiting for a room change.
                if (!roomId.isEmpty() && roomId != currentRoomId()) {
                    enterRoom(roomId, true, true);
                } else if (roomId.isEmpty() && p.boolean("forceEnterRoom", false)) {
                    RLiveMgr::getInstance()->getLiveRoomList();
                }
                rGiftManager::getInstance()->showGiftPanel(
                    p.integer("type", 0), p.text("receiveUser"), p.text("giftId"), false);
            } },
    };
    return commands;
}

} // namespace

bool run(int action, const PageParams& params)
{
    // For a number not in the table, value() gives a null function pointer, which is why the test
    // below is needed before the call.
    const Command command = table().value(action);
    if (!command) {
        return false;
    }
    command(params);
    // True means the number was known, not that something happened: action 32 with an empty "msg"
    // sends nothing and still returns true.
    return true;
}

void enterRoom(const QString& roomId, bool confirmSwitch, bool checkOwnLive, qint32 value, const QString& extraText)
{
    stEnterRoom entry;
    entry.roomId = roomId;
    entry.bConfirmSwitch = confirmSwitch;
    entry.bCheckOwnLive = checkOwnLive;
    entry.entryValue = value;
    entry.extraText = extraText;
    // The request leaves as a signal, so the caller gets no result and cannot tell here whether
    // the room was entered.
    emit RLiveMgr::getInstance()->sigEnterRoomByPanel(entry);
}

} // namespace pagecommands
