/*
 * One reusable form asks the user to accept or refuse a connect-mic. showRequest stores the
 * anchor, type and invitation flag and refills the camera list; the buttons then either confirm
 * through RLiveMgr or send the refusal, and close the form. Type 1 is voice and hides the camera
 * row, while other types are treated as video and need a camera. The text of the last chosen
 * camera outlives a request so that the next one can preselect it, whereas the device id is worked
 * out anew from the list.
 */
#include "room/connectmic/RConnectMicBroadCast.h"
#include "widgets/WindowPolicy.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "widgets/MyMessageBox.h"
#include "widgets/OutsideText.h"
#include "widgets/SkinStyle.h"
#include "widgets/rGiftComboBox.h"

#include <QLabel>
#include <QLinearGradient>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollBar>

namespace {

// Item 0 of the camera list in a video request, and also the text sltConnectMic compares with to
// see that no camera was chosen. Both places must use this constant and decode it as UTF-8.
const char* const kNoCamera = "请选择摄像头";

// One source shared by all instances. Being a local static, it is created on first use, so it can
// be set before any widget exists. Until then it is an empty function, which must be tested before
// it is called.
std::function<RConnectMicBroadCast::CameraList()>& cameraSource()
{
    static std::function<RConnectMicBroadCast::CameraList()> source;
    return source;
}

// The # selectors match object names given in the constructor; renaming an object there silently
// drops its look.
const char* const kBroadcastStyle
    = "#label{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 rgba(97,18,255,0.15),"
      "stop:1 rgba(230,8,234,0.15));border-top-left-radius:4px;border-top-right-radius:4px;}"
      "#label_mName{color:#FFFFFF;font:16px \"微软雅黑\";}"
      "#label_contentInfo,#label_lianmai{color:#FFFFFF;font:12px \"微软雅黑\";}"
      "#pushButton_close{border-image:url(:/panel_close.png);}"
      "#pushButton_close:hover{background:rgba(0,38,96,0.13);}"
      "#pushButton_cancel{color:#FFFFFF;background:rgba(13,12,26,1);border:1px solid rgba(93,62,255,1);"
      "border-radius:14px;font:bold 12px \"Microsoft YaHei\";}"
      "#pushButton_cancel:hover{background:rgba(51,180,255,1);}"
      "#pushButton_save{color:#FFFFFF;background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 rgba(135,18,255,1),"
      "stop:1 rgba(51,180,255,1));border-radius:14px;font:bold 12px \"Microsoft YaHei\";}"
      "#pushButton_save:hover{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #388BFF,stop:1 #37DAFF);}"
      "QComboBox{background:rgba(27,26,44,1);font:12px \"微软雅黑\";color:rgba(255,255,255,0.5);"
      "padding-left:8px;border-radius:16px;}"
      "QComboBox::drop-down{border:none;width:24px;}"
      "QComboBox::down-arrow{width:14px;height:14px;margin-right:10px;border-image:url(:/ic_xiala copy.png);}"
      "QComboBox QAbstractItemView{background:rgba(27,26,44,1);border:1px solid rgba(0,0,0,0.1);padding:5px;"
      "border-radius:2px;color:rgba(255,255,255,0.8);}"
      "QComboBox QAbstractItemView::item{height:36px;}"
      "QComboBox QAbstractItemView::item:selected{color:#FFFFFF;background:rgba(27,26,44,0.9);}";

// The name selects the button's rules in kBroadcastStyle.
QPushButton* broadcastButton(const QString& name, const QString& text, const QRect& geometry, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

// Replaces the source for all instances. It is asked at each video request, so a list already
// filled does not change.
void RConnectMicBroadCast::setCameraSource(std::function<CameraList()> source)
{
    cameraSource() = std::move(source);
}

RConnectMicBroadCast::RConnectMicBroadCast(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RConnectMicBroad"));
    setWindowTitle(QStringLiteral("连麦邀请"));
    setFixedSize(290, 225);
    peltra::shapeToWhatItDraws(this);
    setStyleSheet(QString::fromUtf8(kBroadcastStyle));

    auto* title = new QLabel(this);
    title->setObjectName(QStringLiteral("label"));
    title->setGeometry(0, 0, 290, 48);
    auto* name = new QLabel(QStringLiteral("温馨提示"), this);
    name->setObjectName(QStringLiteral("label_mName"));
    name->setGeometry(20, 15, 63, 18);
    QPushButton* close = broadcastButton(QStringLiteral("pushButton_close"), QString(), QRect(260, 10, 24, 24), this);
    close->setToolTip(QStringLiteral("关闭"));
    m_contentInfo = new QLabel(this);
    m_contentInfo->setObjectName(QStringLiteral("label_contentInfo"));
    m_contentInfo->setGeometry(20, 70, 250, 41);
    m_contentInfo->setWordWrap(true);
    m_cameraLabel = new QLabel(QStringLiteral("选择摄像头"), this);
    m_cameraLabel->setObjectName(QStringLiteral("label_lianmai"));
    m_cameraLabel->setGeometry(20, 134, 65, 14);
    m_camera = new rGiftComboBox(this);
    m_camera->setObjectName(QStringLiteral("comboBox_camera"));
    m_camera->setGeometry(108, 124, 162, 32);
    m_camera->setCursor(Qt::PointingHandCursor);
    m_camera->setEditable(false);
    QPushButton* cancel
        = broadcastButton(QStringLiteral("pushButton_cancel"), QStringLiteral("拒绝"), QRect(100, 187, 80, 28), this);
    QPushButton* save
        = broadcastButton(QStringLiteral("pushButton_save"), QStringLiteral("同意"), QRect(190, 187, 80, 28), this);

    auto* view = new QListView(m_camera);
    // Without a readable skin sheet the scroll bar keeps its default look.
    bool ok = false;
    const QString sheet = peltra::readSkinStyleSheet(QStringLiteral("blackScrollbar.qss"), &ok);
    if (ok)
        view->verticalScrollBar()->setStyleSheet(sheet);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The combo box takes over the view and moves it into its popup. Only after this does
    // view->window() return the popup; earlier, the flags below would hit the window that holds
    // this form.
    m_camera->setView(view);
    m_camera->setMaxVisibleItems(4);
    if (QWidget* popup = view->window()) {
        popup->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
        peltra::shapeToWhatItDraws(popup);
    }
    m_camera->clear();

    connect(close, &QPushButton::clicked, this, &RConnectMicBroadCast::sltCloseByRefuse);
    connect(cancel, &QPushButton::clicked, this, &RConnectMicBroadCast::sltCloseByRefuse);
    connect(save, &QPushButton::clicked, this, &RConnectMicBroadCast::sltConnectMic);
    // The signal also fires while showRequest fills the list; m_filling tells the two cases apart
    // in sltCameraChanged.
    connect(m_camera, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        [this](int) { sltCameraChanged(m_camera->currentText()); });
}

void RConnectMicBroadCast::showRequest(const QString& anchorId, int connType, const QString& nickName, bool bInvite)
{
    // Clearing and refilling change the current index: the first item added to an empty combo box
    // becomes current. Without this flag the placeholder would overwrite m_chosenCameraText before
    // it is looked up below. A new early return in this method must reset the flag, or later
    // choices are ignored.
    m_filling = true;
    m_anchorId = anchorId;
    m_connType = connType;
    m_camera->clear();
    if (connType == 1) {
        m_cameraLabel->hide();
        m_camera->hide();
    } else {
        m_cameraLabel->show();
        m_camera->show();
        m_camera->addItem(QString::fromUtf8(kNoCamera));
        // With no source registered the list holds just the placeholder, so a video request cannot
        // be accepted.
        const CameraList cameras = cameraSource() ? cameraSource()() : CameraList();
        // The device name is the visible text and the device id the item data, which
        // currentCameraId reads back.
        for (const auto& camera : cameras)
            m_camera->addItem(camera.first, camera.second);
        if (!m_chosenCameraText.isEmpty()) {
            // With "Cam B" remembered and the list placeholder, "Cam A", "Cam B", the index is 2
            // and that camera is selected again. If it was unplugged, findText gives -1 and the
            // placeholder stays current.
            const int index = m_camera->findText(m_chosenCameraText);
            if (index >= 0)
                m_camera->setCurrentIndex(index);
            // Called directly because the slot is muted while filling. It refreshes the device id,
            // or, if the camera is gone, stores the placeholder text and an empty id.
            applyCameraChoice();
        }
    }
    outsidetext::setElidedArg(
        m_contentInfo, QStringLiteral("%1  向你发起连麦申请，是否同意连麦与主播来个小互动呢？"), nickName);
    m_invited = bInvite;
    m_filling = false;
}

QString RConnectMicBroadCast::currentCameraId() const
{
    // Index 0 is the placeholder and -1 an empty list; both mean no camera. The first real device
    // is index 1.
    if (m_connType == 1 || m_camera->currentIndex() <= 0)
        return QString();
    return m_camera->currentData(Qt::UserRole).toString();
}

// Keeps the text for preselecting in later requests and the id for connectMicCameraId.
void RConnectMicBroadCast::applyCameraChoice()
{
    m_chosenCameraText = m_camera->currentText();
    m_cameraId = currentCameraId();
}

void RConnectMicBroadCast::sltCameraChanged(QString)
{
    if (!m_filling)
        applyCameraChoice();
}

// Checks run in order: a user who hosts or queues is refused, a video request without a camera
// keeps the form open, and only then is the connect-mic confirmed.
void RConnectMicBroadCast::sltConnectMic()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    const QString userId = RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    // Hosting, queued on the live list or live: no connect-mic.
    if (userId == mgr->m_micAdminId || mgr->m_liveAnchorIds.contains(userId)
        || mgr->m_applyLiveAnchorIds.contains(userId) || userId == mgr->m_liveAnchorId) {
        // Refuses and closes first, so the anchor gets an answer and the form is gone when the
        // message appears.
        sltCloseByRefuse();
        MyMessageBox::showMessage(nullptr, QStringLiteral("提示"), QStringLiteral("正在排麦或者上播时不能连麦"), false);
        return;
    }
    if (m_connType != 1 && m_camera->currentText() == QString::fromUtf8(kNoCamera)) {
        // The red text points at the missing choice; nothing is sent and the form stays open for
        // another try.
        m_camera->setStyleSheet(QStringLiteral("QComboBox{color:rgba(255,52,52,1);}QComboBox::down-arrow{width:14px;"
                                               "height:14px;border-image:url(:/ic_xiala copy.png);}"));
        return;
    }
    // Read again at the last moment; for voice this yields an empty id, whatever an earlier video
    // request left behind.
    m_cameraId = currentCameraId();
    mgr->confirmApplyMic(userId, m_connType, m_cameraId);
    // Closes directly, since sltCloseByRefuse would send a refusal after the confirmation.
    close();
}

void RConnectMicBroadCast::sltCloseByRefuse()
{
    // A hidden form has no open request to answer, so calling this then sends nothing.
    if (!isVisible())
        return;
    RLiveMgr::getInstance()->connectMicRoomAction(m_anchorId, m_connType, m_invited);
    // Only the id is dropped. m_chosenCameraText stays, and the next video request derives the id
    // from it again.
    if (m_connType != 1)
        m_cameraId.clear();
    close();
}

// For a request that needs no answer: the same cleanup as a refusal, but RLiveMgr is not told.
void RConnectMicBroadCast::sltCloseAlone()
{
    if (m_connType != 1)
        m_cameraId.clear();
    close();
}

void RConnectMicBroadCast::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // Radius 4 matches the upper corners of the title label in kBroadcastStyle, so the two
    // outlines coincide.
    path.addRoundedRect(QRectF(rect()), 4, 4);
    painter.fillPath(path, QColor(0x0D, 0x0C, 0x1A));
}
