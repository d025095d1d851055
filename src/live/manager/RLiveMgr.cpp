/*
 * Builds the live manager and handles its process-level duties. The constructor creates the list
 * models, the tray icon and its menu, and then connects the network, IM, RTC and signal-hub
 * singletons to this object, which passes their events on as its own signals or handles them in
 * slots. Heartbeats feed the corrected server clock, encoder changes go to the settings file, and
 * IM messages are split by conversation type. The remaining methods place widgets over the live
 * panel, compose the tray tip, and shut down or restart the program.
 */
#include "live/manager/RLiveMgr.h"

#include "activity/ActivityRainDataModel.h"
#include "imvex/RImMgr.h"
#include "imvex/VUZConvType.h"
#include "live/manager/RPotentialUserModeNew.h"
#include "live/manager/RPotentialUserModel.h"
#include "live/media/rrARTCController.h"
#include "os/ProgramLauncher.h"
#include "records/RAnchorModel.h"
#include "records/RBlackListModel.h"
#include "records/RFriAnchorListModel.h"
#include "records/RFriendFansListModel.h"
#include "records/RMessageModel.h"
#include "records/RSearchUserInfoModel.h"
#include "records/RTyrantRankModel.h"
#include "records/RUnionGradeModel.h"
#include "records/RedEnvelopeRainDataModel.h"
#include "records/VoteRecordDataModel.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RRServerComm.h"
#include "rnetwork/RWsComm.h"
#include "service/ConfigValue.h"
#include "service/rooms/rUserListModel.h"
#include "service/users/RFansModel.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/AppExit.h"
#include "widgets/RAsynLabelManager.h"
#include "widgets/WindowPolicy.h"
#include "widgets/rSignalsMgr.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMenu>
#include <QProcess>
#include <QRect>
#include <QSystemTrayIcon>
#include <QWidget>

using peltra::config;

RLiveMgr* RLiveMgr::getInstance()
{
    // Created on the first call and held by pointer, so no static destructor tears it down at
    // process exit.
    static RLiveMgr* instance = new RLiveMgr();
    return instance;
}

void RLiveMgr::showToast(const QString& text)
{
    emit getInstance()->sigShowToast(text);
}

void RLiveMgr::popupNotify(const QString& text)
{
    emit getInstance()->sigPopupNotify(text);
}

// Models, label manager and tray icon get this object as parent and are deleted with it. The menu
// is a widget and cannot have a non-widget parent, so the destructor deletes it.
RLiveMgr::RLiveMgr(QObject* parent)
    : QObject(parent)
    , m_asynLabelManager(new RAsynLabelManager(this))
    , m_roomUserListModel(new rUserListModel(this))
    , m_anchorModel(new RAnchorModel(this))
    , m_fansModel(new RFansModel(this))
    , m_fansModel2(new RFansModel(this))
    , m_unionGradeModel(new RUnionGradeModel(this))
    , m_blackListModel(new RBlackListModel(this))
    , m_friAnchorListModel(new RFriAnchorListModel(this))
    , m_tyrantRankModel(new RTyrantRankModel(this))
    , m_roomUserListModel2(new rUserListModel(this))
    , m_potentialUserModel(new RPotentialUserModel(this))
    , m_potentialUserModelNew(new RPotentialUserModeNew(this))
    , m_friendFansListModel(new RFriendFansListModel(this))
    , m_voteRecordModel(new VoteRecordDataModel(this))
    , m_rainModel(new RedEnvelopeRainDataModel(this))
    , m_rainModelAlt(new RedEnvelopeRainDataModel(this))
    , m_activityRainModel(new ActivityRainDataModel(this))
    , m_activityRainModelAlt(new ActivityRainDataModel(this))
    , m_searchUserModel(new RSearchUserInfoModel(this))
    , m_searchAnchorModel(new RSearchUserInfoModel(this))
    , m_strangerListModel(new rUserListModel(this))
    , m_friendListModel(new rUserListModel(this))
    , m_closeFriendListModel(new rUserListModel(this))
    , m_trayMenu(new QMenu())
    , m_trayIcon(new QSystemTrayIcon(this))
{
    for (auto& model : m_messageModels) {
        model = new RMessageModel(this);
    }
    m_trayIcon->setContextMenu(m_trayMenu);

    // Queued connections look argument types up by name. The same pointer type is registered under
    // both spellings, since a signal may be declared with the alias or with the full template
    // name.
    qRegisterMetaType<RProtoMsgPtr>("RProtoMsgPtr");
    qRegisterMetaType<RProtoMsgPtr>("QSharedPointer<RProtoBufMessage>");
    qRegisterMetaType<SendGiftBroadCast>("SendGiftBroadCast");
    qRegisterMetaType<PKLevelInfo>("PKLevelInfo");
    qRegisterMetaType<stEnterRoom>("stEnterRoom");
    // Queued, so a broadcast is handled from this object's event loop after the emitter has
    // returned, not inside the emit.
    connect(
        RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, this, &RLiveMgr::sltRecvBroadCast, Qt::QueuedConnection);
    connect(rSignalsMgr::getInstance(), &rSignalsMgr::sigLiveToast, this, &RLiveMgr::sigShowToast);
    connect(RImMgr::getInstance(), &RImMgr::sigRecvNewMsg, this, &RLiveMgr::OnMessage);
    // The text that comes with the signal is dropped; listeners get a fixed one saying that the
    // account has signed in on another device.
    connect(RImMgr::getInstance(), &RImMgr::sigForceOffline, this,
        [this](QString) { emit sigForceOffLine(QStringLiteral("你的账户已在其他设备上登录")); });
    connect(m_unionGradeModel, &RUnionGradeModel::sigUpdateUnionGrade, this, &RLiveMgr::sigUpdateUnionGrade);
    connect(
        RRServerComm::getInstance(), &RRServerComm::sigProtoError, this, [](QString text) { logAndShowTipBox(text); });
    // Direct, so the slot runs inside the emit, on the emitting thread, before the emitter
    // continues.
    connect(RWsComm::getInstance(), &RWsComm::sigParseError, this, &RLiveMgr::sltParseError, Qt::DirectConnection);
    connect(RWsComm::getInstance(), &RWsComm::sigForceOffLine, this, &RLiveMgr::onForceOffLine);
    connect(rSignalsMgr::getInstance(), &rSignalsMgr::sigReStart, this, &RLiveMgr::sltReStart, Qt::DirectConnection);
    connect(RRServerComm::getInstance(), &RRServerComm::sigHeartBeatStatus, this, &RLiveMgr::sltHeartBeatStatus,
        Qt::UniqueConnection);
    connect(rrARTCController::getInstance(), &rrARTCController::sigVideoParamUpdate, this,
        &RLiveMgr::sltVideoParamUpdate, Qt::UniqueConnection);
    // Either start signal raises the flag and either end signal lowers it. Assigning fixed values
    // makes a repeated or paired signal harmless, where a toggle or counter would drift.
    connect(this, &RLiveMgr::sigSetPanelStatusInStartPk, this, [this] { m_isInBattle = true; });
    connect(this, &RLiveMgr::sigStartPKVideo, this, [this] { m_isInBattle = true; });
    connect(this, &RLiveMgr::sigSetPanelStatusInClosePk, this, [this] { m_isInBattle = false; });
    connect(this, &RLiveMgr::sigEndPKVideo, this, [this] { m_isInBattle = false; });

    m_settings.settings_init(QStringLiteral("Tqsetting.ini"));
    m_tempSettings.settings_init(QStringLiteral("TqsettingTemp.ini"));
    initFriendLists();
}

RLiveMgr::~RLiveMgr()
{
    delete m_trayMenu;
}

void RLiveMgr::setMixPushUrl(const QString& url)
{
    qInfo() << "setMixPushUrl" << url;
    m_mixPushUrl = url;
}

qint64 RLiveMgr::getServerTimeMs() const
{
    // Adds the time elapsed locally since the last sync to the server time of that sync. With
    // server time 1000500 taken at local 1000000, a call at local 1002000 gives 1002500. Before
    // the first heartbeat both members are 0 and the result is the plain local clock.
    return QDateTime::currentMSecsSinceEpoch() + m_serverTimeMs - m_localTimeAtSync;
}

qint64 RLiveMgr::getServerTime() const
{
    return getServerTimeMs() / 1000;
}

void RLiveMgr::sltHeartBeatStatus(int status, qlonglong serverTime)
{
    // Only a status of 1 with a non-zero time moves the clock; otherwise the previous pair stays
    // in use. Both members must be set together, because only their difference has meaning.
    if (status == 1 && serverTime != 0) {
        m_serverTimeMs = serverTime;
        m_localTimeAtSync = QDateTime::currentMSecsSinceEpoch();
    }
}

int RLiveMgr::getVideoParamLevel(bool force, bool forceWhenInRoom) const
{
    // force wins regardless of the room; forceWhenInRoom counts only while m_isInRoom is set.
    // Otherwise role 2 gives 1, role 1 gives 2 and any other role 3.
    if (force || (forceWhenInRoom && m_isInRoom)) {
        return 3;
    }
    return m_loginRole == 2 ? 1 : (m_loginRole == 1 ? 2 : 3);
}

QString RLiveMgr::trayTip() const
{
    return m_trayIcon->toolTip();
}

void RLiveMgr::updateTrayTip()
{
    const QString userId = config("userId");
    const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(userId);
    const QString account = user ? user->m_cuteId : QString();
    QString name = user ? user->getNickName() : QString();
    // Counted in code points, so that the cut cannot split a surrogate pair such as an emoji. Nine
    // stay whole; ten become the first eight plus an ellipsis.
    const QVector<uint> codePoints = name.toUcs4();
    if (codePoints.size() > 9) {
        name = QString::fromUcs4(codePoints.constData(), 8) + QChar(0x2026);
    }
    if (name.isEmpty()) {
        name = userId;
    }
    // Both values go into one arg call, which substitutes in a single pass, so a nickname
    // containing "%1" is shown as it is. Without a cute id the user id stands in, as it does above
    // for an empty name.
    const QString tip = QStringLiteral("Tq号：%1\n昵称：%2").arg(account.isEmpty() ? userId : account, name);
    m_trayIcon->setToolTip(tip);
    qInfo() << "托盘提示" << tip;
}

bool RLiveMgr::centerOnLivePanel(QWidget* widget, int yOffset)
{
    // Needs a visible panel, unlike centerOnMainWidget; false tells the caller that the widget was
    // not moved.
    if (!widget || !m_livePanel || !m_livePanel->isVisible()) {
        return false;
    }
    // The live panel centres its popups itself, yOffset below its centre.
    const QRect live(m_livePanel->mapToGlobal(QPoint(0, 0)), m_livePanel->size());
    peltra::centreOn(widget, live.translated(0, yOffset));
    return true;
}

void RLiveMgr::centerOnMainWidget(QWidget* widget)
{
    if (!widget || !m_livePanel) {
        return;
    }
    peltra::centreOn(widget, QRect(m_livePanel->mapToGlobal(QPoint(0, 0)), m_livePanel->size()));
}

QtPromise::QPromise<void> RLiveMgr::shutdownLive()
{
    // The promise returned is already resolved, so it carries no outcome of these two calls.
    RImMgr::getInstance()->logoutIM(false);
    rrARTCController::getInstance()->releaseEngine();
    return QtPromise::resolve();
}

void RLiveMgr::sltParseError()
{
    // The restart helper is started first, then the live session is stopped and the process ends.
    showTipBox(QStringLiteral("系统配置文件被损坏，现在为您关闭程序，请您重新登录。"));
    // The account goes to the restart helper on its standard input, never on
    // its command line, where other users of the machine could read it.
    auto* process = new QProcess();
    process->setProgram(peltra::os::siblingProgramPath(QStringLiteral("RRestartProcess.exe")));
    process->setArguments({ QStringLiteral("--username"), config("username"), QStringLiteral("--role"), config("role"),
        QStringLiteral("--password-stdin") });
    // The process object has no parent and is not deleted here: destroying a QProcess kills its
    // running child, and the helper has to outlive this program.
    process->start(QIODevice::ReadWrite);
    if (process->waitForStarted(5000)) {
        process->write(config("password").toUtf8() + '\n');
        // The process is about to exit, so the buffered line is pushed out here rather than left
        // to the event loop. Closing the channel then gives the helper end of input.
        process->waitForBytesWritten(5000);
        process->closeWriteChannel();
    }
    stopLive_Exit();
    exitApplication(0);
}

void RLiveMgr::sltReStart()
{
    const QString path = QCoreApplication::applicationFilePath();
    qInfo() << "重启程序开始" << path;
    // The program is started with an argument list, not through a shell.
    const bool started = peltra::os::startDetached(path, QStringList());
    // The result is only logged; this process exits either way.
    qInfo() << "重启程序结束" << started;
    exitApplication(0);
}

void RLiveMgr::sltInputRoomPassword(QString roomPassword)
{
    m_roomPassword = roomPassword;
}

void RLiveMgr::sltVideoParamUpdate()
{
    // Reads the controller's current encoder values and stores them as decimal text, for example
    // 1280 as "1280", in Tqsetting.ini.
    const auto video = rrARTCController::getInstance()->videoEncoderConfiguration();
    const QString group = QStringLiteral("VideoParams");
    m_settings.setValue(group, QStringLiteral("ResolutionWidth"), QString::number(video.width, 10));
    m_settings.setValue(group, QStringLiteral("ResolutionHeight"), QString::number(video.height, 10));
    m_settings.setValue(group, QStringLiteral("FPS"), QString::number(video.frameRate, 10));
    m_settings.setValue(group, QStringLiteral("Bitrate"), QString::number(video.bitrate, 10));
}

void RLiveMgr::OnMessage(QSharedPointer<RImMsg> msg)
{
    // Null messages and conversation types other than these two are dropped silently.
    if (!msg) {
        return;
    }
    if (msg->convType == kVUZConv_C2C) {
        onC2CMessage(msg);
    } else if (msg->convType == kVUZConv_Group) {
        onGroupMessage(msg);
    }
}
