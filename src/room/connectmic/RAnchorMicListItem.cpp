/*
 * Shows one anchor as a compact line and turns a click into a request to enter that anchor's room.
 * setAnchorInfo fills in the texts and starts the image downloads, whose results come back through
 * sltToShowImage, a slot that hears about every user and picks out its own. sltEnterRoomButton is
 * the shared end of the button and of mouse presses in history mode; it enters no room itself but
 * emits signals on RLiveMgr. The room and union ids can be replaced later by
 * sltUpdateAnchorMicListItem, so a click uses the newest ones.
 */
#include "room/connectmic/RAnchorMicListItem.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/RImageFrameInfoListMgr.h"
#include "rutility/rrUtility.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/rooms/rRoomInfoManager.h"
#include "widgets/MyMessageBox.h"
#include "widgets/WidgetFlash.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Up while a confirmation of an entry is being asked for, for every item.
bool s_confirming = false;

} // namespace

RAnchorMicListItem::RAnchorMicListItem(QWidget* parent, bool historyMode)
    : QWidget(parent)
    , m_historyMode(historyMode)
    , m_gone(QSharedPointer<bool>::create(false))
{
    // Registering the type lets sigSaveRecoHistory carry the record through queued connections as
    // well.
    qRegisterMetaType<stRecoHistory>("stRecoHistory");
    setObjectName(QStringLiteral("AnchorMicListItem"));
    setWindowTitle(QStringLiteral("Form"));
    resize(272, 28);
    setStyleSheet(QStringLiteral("#label_logo{border-radius:12px;}"
                                 "#label_logoframe{background:transparent;}"
                                 "#label_name{font:12px \"微软雅黑\";color:#FFFFFF;}"
                                 "#pushButton{background:rgba(14,242,209,1);border-radius:9px;font:10px \"微软雅黑\";"
                                 "color:rgba(34,35,36,1);}"));
    auto* outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_background = new QWidget(this);
    m_background->setObjectName(QStringLiteral("widget_bg"));
    m_background->setAttribute(Qt::WA_StyledBackground);
    outer->addWidget(m_background);
    auto* row = new QHBoxLayout(m_background);
    row->setObjectName(QStringLiteral("horizontalLayout_2"));
    row->setSpacing(3);
    row->setContentsMargins(4, 0, 4, 0);

    auto* logoBox = new QWidget(m_background);
    logoBox->setObjectName(QStringLiteral("widget_logo"));
    logoBox->setFixedSize(28, 28);
    // The three layers are siblings, stacked in the order they are created: picture, still frame,
    // animated frame. The picture is 24 wide and inset by 2 on each side of the 28 wide box, so
    // the frame shows around it.
    m_logo = new QLabel(logoBox);
    m_logo->setObjectName(QStringLiteral("label_logo"));
    m_logo->setGeometry(2, 2, 24, 24);
    m_logo->setScaledContents(true);
    m_logoFrame = new QLabel(logoBox);
    m_logoFrame->setObjectName(QStringLiteral("label_logoframe"));
    m_logoFrame->setGeometry(0, 0, 28, 28);
    m_logoFrame->setScaledContents(true);
    m_flashFrame = new WidgetFlash(logoBox);
    m_flashFrame->setObjectName(QStringLiteral("widget_flashFrame"));
    m_flashFrame->setGeometry(0, 0, 28, 28);
    row->addWidget(logoBox);

    m_name = new QLabel(QStringLiteral("我看你挺牛的的的的的的的"), m_background);
    m_name->setObjectName(QStringLiteral("label_name"));
    // Nicknames are user input; as plain text, any markup in them is shown literally.
    m_name->setTextFormat(Qt::PlainText);
    row->addWidget(m_name);
    row->addStretch(1);
    m_button = new QPushButton(QStringLiteral("进入房间"), m_background);
    m_button->setObjectName(QStringLiteral("pushButton"));
    m_button->setFixedSize(56, 18);
    row->addWidget(m_button);

    if (m_historyMode) {
        // With the button hidden, mousePressEvent and mouseDoubleClickEvent call the same slot
        // instead.
        m_button->hide();
        row->setSpacing(10);
        row->setContentsMargins(20, 0, 0, 0);
    }
    connect(m_button, &QPushButton::clicked, this, &RAnchorMicListItem::sltEnterRoomButton);
    // Connected before setAnchorInfo can ask for a download, so no answer is missed.
    connect(rUserImageInfoManager::getInstance(), &rUserImageInfoManager::sigDownLoadImageFinsh, this,
        &RAnchorMicListItem::sltToShowImage);
    connect(RLiveMgr::getInstance(), &RLiveMgr::sigUpdateAnchorMicListItem, this,
        &RAnchorMicListItem::sltUpdateAnchorMicListItem);
}

RAnchorMicListItem::~RAnchorMicListItem()
{
    *m_gone = true;
}

void RAnchorMicListItem::setAnchorInfo(const QString& anchorId, const QString& roomId, const QString& nickName,
    const QString& headUrl, const QString& headFramId, const QString& unionId, int nameWidth, bool directEnter)
{
    m_anchorId = anchorId;
    m_roomId = roomId;
    m_nickName = nickName;
    m_headUrl = headUrl;
    m_headFramId = headFramId;
    m_unionId = unionId;
    m_directEnter = directEnter;
    // An anchor without a nickname is shown by its id, unshortened. Otherwise a width of 100 cuts
    // the nickname to 100 pixels with an ellipsis, while -1 leaves it whole.
    if (nickName.isEmpty()) {
        m_name->setText(anchorId);
    } else if (nameWidth < 0) {
        m_name->setText(nickName);
    } else {
        m_name->setText(m_name->fontMetrics().elidedText(nickName, Qt::ElideRight, nameWidth));
    }

    rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
    // The URL and frame id are handed over before the downloads are requested under the same
    // anchor id.
    images->setImageUrl(anchorId, headUrl, LoadHeadImage);
    images->setHeadFrameId(anchorId, headFramId);
    images->getImagePath(anchorId, LoadHeadImage);
    images->downLoadImageBySignals(anchorId, LoadHeadImage, true);
    if (!headFramId.isEmpty()) {
        const RImageFrameInfo frame = RImageFrameInfoListMgr::getInstance()->getInfoById(headFramId.toInt());
        // A frame with a flash name is played as an animation and needs no frame image; one
        // without is downloaded and arrives in sltToShowImage as LoadHeadFrame.
        if (!frame.flashName.isEmpty()) {
            m_flashFrame->playFlash(frame.flashName, 0.31f, 0);
        } else {
            images->downLoadImageBySignals(anchorId, LoadHeadFrame, true);
        }
    }
}

void RAnchorMicListItem::setHistoryFlag()
{
    // The flag changes nothing in the item itself; it only travels along in the stRecoHistory
    // record.
    m_historyFlag = true;
}

void RAnchorMicListItem::sltToShowImage(QString userId, QString imagePath, E_LoadImageType pType)
{
    // The image manager announces images to all items, so those of other users are dropped here.
    if (userId != m_anchorId) {
        return;
    }
    if (pType == LoadHeadImage) {
        if (rrUtility::checkImageSize(imagePath, QSize(256, 256))) {
            m_logo->setPixmap(generatePixmap(QPixmap(imagePath), QRect(0, 0, 82, 82), 82, false, 0, Qt::white));
        }
    } else if (pType == LoadHeadFrame) {
        const QPixmap frame(imagePath);
        // A file that can't be read as an image leaves the frame already shown in place.
        if (!frame.isNull()) {
            m_logoFrame->setPixmap(frame);
        }
    }
}

void RAnchorMicListItem::sltUpdateAnchorMicListItem(QString anchorId, QString roomId, QString unionId)
{
    // The empty check keeps an item that has not been filled yet, whose own id is empty too, from
    // matching an empty id.
    if (!anchorId.isEmpty() && anchorId == m_anchorId) {
        m_roomId = roomId;
        m_unionId = unionId;
    }
}

void RAnchorMicListItem::sltEnterRoomButton()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    if (m_historyMode) {
        // Emitted before the branches below, so the anchor is recorded even when the user turns
        // out to be in the room already or declines to enter.
        emit sigSaveRecoHistory(stRecoHistory { m_anchorId, m_nickName, m_headUrl, m_headFramId, m_historyFlag });
    }
    // Direct entry skips both the check for the current room and the confirmation.
    if (m_directEnter) {
        emit mgr->sigEnterRoomByPanelExt(m_anchorId, false);
        emit mgr->sigClearSearchText();
        return;
    }
    // The same room id is not enough: the anchor must also be in that room for the click to end
    // with the notice.
    if (!mgr->m_roomId.isEmpty() && mgr->m_roomId == m_roomId
        && rRoomInfoManager::getInstance()->isUserInRoom(m_roomId, m_anchorId)) {
        MyMessageBox::showMessage(nullptr, QStringLiteral("提示"), QStringLiteral("已经进入房间"), false, QString());
        return;
    }
    // A directly connected slot runs inside the emit, and a dialog opened there keeps handling
    // events. Clicks on this or another item during that time find the flag up and are ignored, so
    // confirmations don't stack.
    if (!s_confirming) {
        s_confirming = true;
        emit mgr->sigConfirmEnterRoom(m_anchorId, m_roomId, m_unionId, m_nickName);
        s_confirming = false;
    }
}

void RAnchorMicListItem::enterEvent(QEvent* event)
{
    if (m_historyMode) {
        m_name->setStyleSheet(QStringLiteral("color: rgba(14, 242, 209, 1);"));
        m_background->setStyleSheet(QStringLiteral("#widget_bg { background-color: #414A5B; }"));
    }
    QWidget::enterEvent(event);
}

void RAnchorMicListItem::leaveEvent(QEvent* event)
{
    if (m_historyMode) {
        // Clearing the widgets' own style sheets lets the one set on the item in the constructor
        // apply again.
        m_name->setStyleSheet(QString());
        m_background->setStyleSheet(QString());
    }
    QWidget::leaveEvent(event);
}

void RAnchorMicListItem::mousePressEvent(QMouseEvent* event)
{
    if (m_historyMode) {
        sltEnterRoomButton();
    }
    QWidget::mousePressEvent(event);
}

void RAnchorMicListItem::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_historyMode) {
        sltEnterRoomButton();
    }
    QWidget::mouseDoubleClickEvent(event);
}
