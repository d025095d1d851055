// The live window as a window: it follows the states the window manager
// reports, the room gift-list page comes back with it, the skin comes from the
// skin configuration and is drawn in a margin of the window's own around the
// room, the open-live chooser's cover picture is
// picked here, and the small reactions connected at construction (volumes
// restored on entering the RTC room, the banner page reloaded, the speed test,
// the problem report, toasts and income).
#include "live/panel/RLivePanel.h"

#include "imvex/RImMgr.h"
#include "live/manager/RLiveMgr.h"
#include "live/media/rrARTCController.h"
#include "rglobal/RBannerMgr.h"
#include "rglobal/RPCSkinMgr.h"
#include "rglobal/RPublicConfigMgr.h"
#include "rglobal/rH5WebConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/chat/RChatList.h"
#include "room/chat/RMoveAnimation.h"
#include "room/gift/RRoomShowGiftList.h"
#include "room/gift/rFlashManager.h"
#include "room/pk/RPkLevel.h"
#include "room/settings/RBlacklistWidget.h"
#include "rutility/RLog.h"
#include "service/rooms/rRoomInfoManager.h"
#include "web/rWebLobby.h"
#include "widgets/MyMessageBox.h"
#include "widgets/PicturesFolder.h"
#include "widgets/Present.h"
#include "widgets/WindowOverlay.h"
#include "widgets/WindowPolicy.h"
#include "widgets/rSignalsMgr.h"

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTextEdit>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace {

QString askImageFile(QWidget* parent)
{
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Please choose an image file"), peltra::picturesFolder(),
        QStringLiteral("Image Files(*.jpg *.png);;All(*.*)"));
}

// The gift-list page is shown again on restore only when it was open before.
const char* const kReshowProperty = "reshowWithPanel";

// "1234567" -> "1,234,567".
QString groupThousands(QString value)
{
    for (int pos = value.length() - 3; pos > 0; pos -= 3)
        value.insert(pos, QLatin1Char(','));
    return value;
}

} // namespace

QString (*RLivePanel::s_chooseImageFile)(QWidget* parent) = &askImageFile;

RSliderWidget* RLivePanel::volumeSlider(int index)
{
    switch (index) {
    case 0:
        return &m_soundSlider;
    case 1:
        return &m_micSlider;
    case 2:
        return &m_bgmSlider;
    default:
        return nullptr;
    }
}

// ---- satellites ----

void RLivePanel::showSatellites()
{
    if (m_roomShowGiftList && m_roomShowGiftList->property(kReshowProperty).toBool()) {
        m_roomShowGiftList->setProperty(kReshowProperty, false);
        m_roomShowGiftList->showPanel();
        placeRoomShowGiftList();
    }
    if (m_blacklist && m_blacklist->isVisible())
        m_blacklist->raise();
}

void RLivePanel::placeRoomShowGiftList()
{
    // Centred on the middle column, in the window's coordinates.
    QWidget* mid = ui.widget_mid;
    peltra::centreInWindow(m_roomShowGiftList, QRect(mid->mapTo(this, QPoint(0, 0)), mid->size()));
}

void RLivePanel::hideSatellites()
{
    if (m_roomShowGiftList) {
        // (Open, whether or not the toolkit still shows it with the window.)
        if (!m_roomShowGiftList->isHidden())
            m_roomShowGiftList->setProperty(kReshowProperty, true);
        m_roomShowGiftList->hide();
    }
}

// ---- skin ----

void RLivePanel::updateSkin()
{
    const int value
        = RPublicConfigMgr::getInstance()->getInfoByDefine(EPublicConfit_RoomSkin).configValue.trimmed().toInt();
    QLabel& frame = m_skinLabels[0];
    QLabel& top = m_skinLabels[1];
    QLabel& bottom = m_skinLabels[2];
    if (value == 1) {
        frame.setStyleSheet(QStringLiteral("background-color: transparent;"));
        top.clear();
        bottom.clear();
        for (QLabel& label : m_skinLabels)
            label.hide();
        applySkinMargins(true);
        peltra::shapeToWhatItDraws(this);
        return;
    }
    RPCSkinMgr* skins = RPCSkinMgr::getInstance();
    frame.setStyleSheet(QStringLiteral("background-color: transparent;border: none;border-image: url(%1) "
                                       "stretch;border-width: 200 200 200 200;")
                            .arg(skins->getSkinPath(0)));
    top.clear();
    QPixmap picture;
    if (picture.load(skins->getSkinPath(1))) {
        top.setPixmap(picture);
        top.resize(picture.size());
    }
    bottom.clear();
    // Parts of the window: shown with it, each piece while it has a picture
    // (a piece with nothing to draw, such as the bottom piece, which gets
    // none, takes no place).
    for (int i = 0; i < 3; ++i)
        m_skinLabels[i].setVisible(skinPieceHasPicture(i));
    // Beneath the room, but for the top piece, which lies over its top edge.
    frame.lower();
    top.raise();
    applySkinMargins(true);
    // The window's shape takes in the pictures.
    peltra::shapeToWhatItDraws(this);
}

QMargins RLivePanel::wantedSkinMargins() const
{
    if (m_reportedState & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return {};
    QMargins margins;
    // The frame surrounds the room: 45 left, 24 above, 41 right, 33 below.
    if (!m_skinLabels[0].isHidden())
        margins = QMargins(45, 24, 41, 33);
    // The top piece is centred on the room's top edge, the bottom piece lies
    // 27 pixels over its bottom edge.
    if (!m_skinLabels[1].isHidden())
        margins.setTop(qMax(margins.top(), m_skinLabels[1].height() / 2));
    if (!m_skinLabels[2].isHidden())
        margins.setBottom(qMax(margins.bottom(), m_skinLabels[2].height() - 27));
    return margins;
}

void RLivePanel::applySkinMargins(bool keepRoomInPlace)
{
    // (Taken once the window has made its parts: those placed by hand go
    // along with the room.)
    const QMargins wanted = m_skinMarginsReady ? wantedSkinMargins() : QMargins();
    if (wanted != m_skinMargins) {
        const QMargins before = m_skinMargins;
        m_skinMargins = wanted;
        ui.verticalLayout->setContentsMargins(wanted);
        // What lies over the room by hand (the window's own children and
        // those of its overlays) keeps its place in the room; the layout
        // pass below places most of it again.
        const QPoint shift(wanted.left() - before.left(), wanted.top() - before.top());
        QWidget* layers[] = { peltra::overlayLayer(this, peltra::OverlayKind::Effects),
            peltra::overlayLayer(this, peltra::OverlayKind::Popups) };
        const auto placedByHand = [&](const QWidget* child) {
            return child && !child->isWindow() && ui.verticalLayout->indexOf(const_cast<QWidget*>(child)) < 0
                && child != layers[0] && child != layers[1] && child != &m_skinLabels[0] && child != &m_skinLabels[1]
                && child != &m_skinLabels[2];
        };
        for (QWidget* parent : { static_cast<QWidget*>(this), layers[0], layers[1] }) {
            for (QObject* object : parent->children()) {
                auto* child = qobject_cast<QWidget*>(object);
                if (placedByHand(child))
                    child->move(child->pos() + shift);
            }
        }
        setMinimumWidth(minimumWidth() - before.left() - before.right() + wanted.left() + wanted.right());
        // (A maximised or minimised window keeps the size the window manager
        // gives it; the normal one it comes back to already had the margin.)
        if (keepRoomInPlace
            && !(m_reportedState & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) {
            setGeometry(geometry().marginsRemoved(before).marginsAdded(wanted));
            if (m_placeWhenHidden)
                *m_placeWhenHidden += QPoint(before.left() - wanted.left(), before.top() - wanted.top());
        }
        locateWidgets();
    }
    placeSkinWidgets();
}

void RLivePanel::putAwayWithTheWindow()
{
    // The home window reacts as to a click on the tray icon.
    if (auto* tray = RLiveMgr::getInstance()->findChild<QSystemTrayIcon*>())
        emit tray->activated(QSystemTrayIcon::Trigger);
    if (m_moveAnimation)
        m_moveAnimation->hide();
    if (m_topFlashManager)
        m_topFlashManager->hide();
    hideSatellites();
    if (m_roomShowGiftList)
        m_roomShowGiftList->loadPage();
}

void RLivePanel::askToMinimise()
{
    QWindow* native = windowHandle();
    if (!native) {
        showMinimized();
        return;
    }
    // Asked of the native window, the toolkit leaves the window's parts as
    // they are until the window manager reports the minimise. A request it
    // did not carry out is not the state the window is in: the next one
    // starts from the state it reported.
    if (native->windowStates() != m_reportedState)
        native->setWindowStates(m_reportedState);
    native->setWindowStates(m_reportedState | Qt::WindowMinimized);
}

void RLivePanel::windowStateReported(Qt::WindowStates state)
{
    const bool wasMinimised = m_reportedState & Qt::WindowMinimized;
    m_reportedState = state;
    const bool minimised = state & Qt::WindowMinimized;
    if (minimised) {
        emit RLiveMgr::getInstance()->sigHideSearchResult();
        if (!wasMinimised)
            putAwayWithTheWindow();
        return;
    }
    if (m_moveAnimation)
        m_moveAnimation->setVisible(isVisible() && m_moveAnimation->queueSize() > 0);
    if (m_topFlashManager)
        m_topFlashManager->setVisible(isVisible());
    applySkinMargins(false);
    locateWidgets();
    if (isVisible()) {
        showSatellites();
        reshowPendingPkInvitations();
    }
}

bool RLivePanel::skinPieceHasPicture(int index) const
{
    if (index == 0)
        return QFileInfo(RPCSkinMgr::getInstance()->getSkinPath(0)).isFile();
    return !m_skinLabels[index].pixmap(Qt::ReturnByValue).isNull();
}

// ---- cover picture ----

void RLivePanel::chooseLiveCover()
{
    const QString path = s_chooseImageFile ? s_chooseImageFile(this) : QString();
    if (path.isEmpty())
        return;
    // Only the extension test ignores case; the file is opened by the path
    // as chosen (on a case-sensitive file system a lower-cased path names
    // another file).
    const QString lower = path.toLower();
    if (!lower.contains(QLatin1String(".png")) && !lower.contains(QLatin1String(".jpg"))) {
        MyMessageBox::showMessage(
            this, QStringLiteral("提示"), QStringLiteral("请上传符合标准800*800的png或jpg格式图片!"), 0, QString());
        return;
    }
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead()) {
        MyMessageBox::showMessage(
            this, QStringLiteral("提示"), QStringLiteral("图片数据异常，请检查文件是否正常"), 0, QString());
        return;
    }
    const QSize size = reader.size();
    if (size.width() < 800 || size.height() < 800) {
        MyMessageBox::showMessage(this, QStringLiteral("提示"),
            QStringLiteral("图片尺寸不符合要求，请重新上传尺寸高于800*800的图片!"), 0, QString());
        return;
    }
    const QImage image = reader.read();
    if (image.isNull())
        return;
    const QPixmap pixmap = QPixmap::fromImage(image);
    if (pixmap.isNull())
        return;
    RLiveMgr* mgr = RLiveMgr::getInstance();
    mgr->m_coverPath = path;
    mgr->m_bCoverChanged = true;
    if (m_liveLogoLabel)
        m_liveLogoLabel->setPixmap(pixmap.scaled(80, 80, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// ---- reactions connected at construction ----

void RLivePanel::onEnterSdkRoom()
{
    for (int* volume : { &m_savedSoundVolume, &m_savedMicVolume, &m_savedBgmVolume }) {
        if (*volume == 0)
            *volume = 50;
    }
    m_soundSlider.setValue(m_savedSoundVolume);
    m_micSlider.setValue(m_savedMicVolume);
    m_bgmSlider.setValue(m_savedBgmVolume);
}

QStringList RLivePanel::todayLogFiles()
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    QStringList files;
    const QString helper = QStringLiteral("log/log_helper_%1.txt").arg(today);
    if (QFileInfo::exists(helper))
        files << helper;
    // The client's own log of the day: its first file, then its further
    // parts in the order they were written.
    const QDir folder(rlog::folder());
    QStringList parts = folder.entryList({ today + QStringLiteral("_*.log") }, QDir::Files);
    std::sort(parts.begin(), parts.end(), [&today](const QString& a, const QString& b) {
        const int prefix = today.size() + 1;
        return a.mid(prefix).section(QLatin1Char('.'), 0, 0).toInt()
            < b.mid(prefix).section(QLatin1Char('.'), 0, 0).toInt();
    });
    parts.prepend(today + QStringLiteral(".log"));
    for (const QString& part : qAsConst(parts)) {
        const QString path = folder.filePath(part);
        if (QFileInfo::exists(path))
            files << QDir::cleanPath(path);
    }
    return files;
}

void RLivePanel::uploadTodayLogs()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    rlog::flush();
    const QStringList files = todayLogFiles();
    if (files.isEmpty())
        qInfo() << "问题反馈: no log file of today";
    for (const QString& file : files)
        mgr->uploadLogs(file, 3, true);
    emit mgr->sigShowToast(QStringLiteral("已自动反馈问题"));
}

void RLivePanel::wireWindowReactions()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    connect(rrARTCController::getInstance(), &rrARTCController::sigEnterSDKRoomSuc, this, &RLivePanel::onEnterSdkRoom);
    connect(ui.pushButton_report, &QPushButton::clicked, this, &RLivePanel::uploadTodayLogs);
    qRegisterMetaType<HornInfo>("HornInfo");
    connect(this, &RLivePanel::sigHornBroadcast, this, &RLivePanel::sltShowThousandBroadcast);
    connect(this, &RLivePanel::sigThousandBroadcast, this, &RLivePanel::sltShowThousandBroadcast);
    connect(mgr, &RLiveMgr::sigShowToast, this, [this](QString text) {
        m_toast.showToast(text);
        m_toast.raise();
    });
    connect(mgr, &RLiveMgr::sigUpdateIncome, this, [this](QString userId, QString value) {
        if (userId.isEmpty() || userId != RLiveMgr::getInstance()->getLiveAnchorId())
            return;
        emit sigChangeTodayPop(groupThousands(value));
    });
    connect(mgr, &RLiveMgr::sigFFPlayVideo, this, [this](QString url) { m_player.playUrl(url); });
    connect(mgr, &RLiveMgr::sigAskMsgToVideoConnetMic, this, [this] {
        const PCInfo& pc = RGlobalConfig::getInstance()->getPCInfo();
        m_connectMicFail.move(
            pc.x + (pc.width - m_connectMicFail.width()) / 2, pc.y + (pc.height - m_connectMicFail.height()) / 2);
        peltra::present(&m_connectMicFail);
    });
    connect(
        rSignalsMgr::getInstance(), &rSignalsMgr::sigRedEnvelopeRainEnd, this, [this] { m_modalDialogOpen = false; });
    connect(RImMgr::getInstance(), &RImMgr::sigJoinGroup, this, [this](int code) {
        if (code != 0)
            insertSystemBubbleMsg(QStringLiteral("加入公聊失败:%1").arg(code), QString(), QString(), nullptr);
    });
    connect(rRoomInfoManager::getInstance(), &rRoomInfoManager::sigUnionCuteInfoUpdate, this,
        &RLivePanel::updateRoomIdLabel);

    // The room banner page: reloaded every five minutes and on every change
    // of the banner or page tables.
    connect(rH5WebConfigMgr::getInstance(), &rH5WebConfigMgr::sigUpdate, this, &RLivePanel::loadRoomWeb);
    connect(RBannerMgr::getInstance(), &RBannerMgr::sigUpdate, this, &RLivePanel::loadRoomWeb);
    connect(&m_bannerTimer, &QTimer::timeout, this, &RLivePanel::loadRoomWeb);
    m_bannerTimer.start(300000);

    // The PK rank badge and the volume popups answer to the window's filter.
    ui.widget_pkLevel->installEventFilter(this);
    for (RSliderWidget* slider : { &m_soundSlider, &m_micSlider, &m_bgmSlider })
        slider->installEventFilter(this);
}
