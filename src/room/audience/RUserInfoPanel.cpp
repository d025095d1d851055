/*
 * Builds a user's profile card as a translucent, draggable window and fills it from the rUserInfo
 * record of the given id. The constructor lays out the widgets, then showUser sets picture, frame
 * and texts; what has to be loaded comes later, through promises or the signals of shared
 * managers. Those signals can concern other users, so the slots compare the id with m_userId
 * first. The buttons pass on report, friend, follow and chat requests, and two tiles open separate
 * windows that the panel places beside itself and deletes in its destructor.
 */
#include "room/audience/RUserInfoPanel.h"

#include "im/chat/rFriendChatManager.h"
#include "live/manager/RLiveMgr.h"
#include "rglobal/RImageFrameInfoListMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/audience/RReportUserWidget.h"
#include "room/audience/rInterestCardWidget.h"
#include "room/audience/rLiveRoomButton.h"
#include "room/audience/rMedalWallWidget.h"
#include "rutility/rrUtility.h"
#include "service/ConfigValue.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/FramelessShell.h"
#include "widgets/OutsideText.h"
#include "widgets/PlacedLabel.h"
#include "widgets/Present.h"
#include "widgets/RNewUserMedalWidget.h"
#include "widgets/RSexAndAgeWidget.h"
#include "widgets/WidgetFlash.h"
#include "widgets/rSignalsMgr.h"

#include <QCloseEvent>
#include <QDebug>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QtPromise>

namespace {

// An id selector matches the whole object name: #label styles just the separator line, not the
// other labels. The names are set in buildForm and its helpers.
const char* const kInfoPanelStyle
    = "#widget_main{border-radius:6px;background:rgba(27,26,44,1);}"
      "#RUserInfoPanel,#frame{background:#FFFFFF;border-radius:6px;}"
      "#label_slogan{font:12px \"微软雅黑\";color:rgba(156,158,208,0.6);}"
      "#label_logo{background:#FFFFFF;border-radius:40px;}"
      "#frame_logoStyle{background:#FFFFFF;border-radius:43px;border:2px solid #FFFFFF;}"
      "#label_userNickName{font:75 18px \"微软雅黑\";color:#FFFFFF;}"
      "#label_idLb,#label_id{font:75 12px \"微软雅黑\";color:rgba(255,255,255,0.7);}"
      "#label_idLb{border-image:url(:/ic_id.png);}"
      "#pushButton_close{border-image:url(:/close.png);background:transparent;border:none;}"
      "#pushButton_close:hover{background:rgb(237,239,242);border-radius:4px;}"
      "#radioButton_report{font:12px \"微软雅黑\";color:rgba(255,255,255,0.5);background:transparent;}"
      "#radioButton_report:hover{color:#FFFFFF;}"
      "#radioButton_report::indicator{width:14px;height:14px;image:url(:/ic_jubao.png);}"
      "#radioButton_report::indicator:hover{image:url(:/ic_jubao2.png);}"
      "#label_charm,#label_funlevel,#label_level{font:12px \"微软雅黑\";color:#FFFFFF;}"
      "#widget_charmBox,#widget_funLevelBox,#widget_levelBox{border-radius:8px;}"
      "#widget_interest,#widget_medalWall{background:qlineargradient(spread:pad,x1:0,y1:0,x2:1,y2:1,"
      "stop:0 rgba(143,15,227,0.2),stop:1 rgba(69,104,255,0.2));border-radius:8px;}"
      "#label_interestIcon{border-image:url(:/userinfo/userinfo/ic_zlk.png);}"
      "#label_medalWallIcon{border-image:url(:/userinfo/userinfo/ic_xzq.png);}"
      "#label_interestName,#label_medalWallName{font:75 12px \"微软雅黑\";color:#FFFFFF;background:transparent;}"
      "#label_interestValue{font:10px \"微软雅黑\";color:#FFFFFF;background:transparent;"
      "background-image:url(:/userinfo/userinfo/medalwall/ic_ax_zlk.png);background-repeat:no-repeat;"
      "background-position:left center;padding-left:10px;}"
      "#label_medalWallValue{font:10px \"微软雅黑\";color:#FFFFFF;background:transparent;}"
      "#pushButton_interest,#pushButton_medalWall{background:transparent;border:none;}"
      "#label{background:rgba(34,35,36,10%);}"
      "#widget_button QPushButton{font:16px \"微软雅黑\";color:#FFFFFF;}"
      "#pushButton_addFri{background:rgba(38,37,59,1);border-radius:19px;}"
      "#pushButton_addFri:hover{background:#1FD8FF;}"
      "#pushButton_concern{background:qlineargradient(spread:pad,x1:0,y1:0,x2:1,y2:0,stop:0 #CC38FF,stop:1 #1FD8FF);"
      "border-radius:18px;}"
      "#pushButton_concern:hover{background:#1FD8FF;}"
      "#pushButton_greeting,#pushButton_chating{background:rgba(38,37,59,1);border-radius:19px;}"
      "#pushButton_greeting:hover,#pushButton_chating:hover{background:rgba(31,216,255,1);}";

using peltra::ownUserId;

// known must point to a bool, as it is written on each path. It tells the caller whether the
// nickname gets a colour and a picture; an unknown type gives false and an invalid colour.
QColor vipNameColour(int type, bool* known)
{
    *known = true;
    switch (type) {
    case 30:
        return QColor(143, 255, 138);
    case 90:
        return QColor(23, 191, 255);
    case 180:
        return QColor(255, 130, 35);
    case 360:
        return QColor(255, 69, 237);
    default:
        *known = false;
        return QColor();
    }
}

// One level column of the card: the badge box and its caption.
RNewUserMedalWidget* levelColumn(
    QWidget* parent, QHBoxLayout* row, const char* column, const char* box, const char* caption, const QString& text)
{
    // The holder goes into the row layout, which moves it; badge and caption keep fixed places
    // inside it. Only the badge is returned, since its level is set later, while the caption stays
    // as it is.
    auto* holder = new QWidget(parent);
    holder->setObjectName(QLatin1String(column));
    holder->setFixedWidth(109);
    auto* badge = new RNewUserMedalWidget(holder);
    badge->setObjectName(QLatin1String(box));
    badge->setGeometry(0, 0, 109, 52);
    peltra::placedLabel(holder, caption, QRect(19, 62, 66, 12), text)->setAlignment(Qt::AlignCenter);
    row->addWidget(holder);
    return badge;
}

// A soft black shadow around a rounded shape, painted by a widget of its
// own under the shape. A graphics effect on the shape would do the same, but
// a widget with an effect repaints itself over the bounding box of every
// update, over the siblings stacked above it that only repaint what changed:
// the card's white frame then showed through its dark body in bands and
// blocks.
class SoftShadow : public QWidget
{
public:
    // The geometry is read once, so the shape needs a parent and its final place before this runs.
    // The shadow becomes a sibling just below the shape and is larger by blur on each side: the
    // 370 by 356 frame at (2, 60) with blur 5 gives 380 by 366 at (-3, 55).
    SoftShadow(QWidget* shape, int blur, qreal radius)
        : QWidget(shape->parentWidget())
        , m_blur(blur)
        , m_radius(radius)
    {
        setObjectName(shape->objectName() + QStringLiteral("_shadow"));
        // The shadow reaches beyond the shape, so it lets the mouse through to whatever lies
        // beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(shape->geometry().adjusted(-blur, -blur, blur, blur));
        stackUnder(shape);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const QRectF shape = QRectF(rect()).adjusted(m_blur, m_blur, -m_blur, -m_blur);
        // Rings from the outside in, each a little darker: the shadow fades
        // out over blur pixels.
        for (int i = m_blur; i >= 1; --i) {
            // The filled rings overlap and their alpha adds up. With blur 5 each has alpha 90 / 6
            // = 15: the outermost pixels get one layer and those next to the shape get five, about
            // 26 percent black. The radius grows with the ring to keep the corners parallel.
            painter.setBrush(QColor(0, 0, 0, 90 / (m_blur + 1)));
            painter.drawRoundedRect(shape.adjusted(-i, -i, i, i), m_radius + i, m_radius + i);
        }
    }

private:
    int m_blur;
    qreal m_radius;
};

QPushButton* actionButton(
    QWidget* parent, QHBoxLayout* row, const char* name, const QString& text, const char* icon, bool iconSized)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setMaximumSize(104, 38);
    button->setMinimumHeight(38);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(QIcon(QLatin1String(icon)));
    if (iconSized) {
        button->setIconSize(QSize(24, 24));
    }
    row->addWidget(button);
    return button;
}

} // namespace

RUserInfoPanel::RUserInfoPanel(const QString& userId, QWidget* parent)
    : QWidget(parent)
{
    // Dragged from anywhere; Escape closes it.
    auto* shell = new FramelessShell(this, Qt::WindowSystemMenuHint, FramelessShell::Translucent);
    shell->dragBy(this);
    shell->setEscape(FramelessShell::Escape::Closes);
    // The form comes first: the shadows copy the geometry of m_frame and m_logoStyle and are
    // stacked under them.
    buildForm(shell);
    new SoftShadow(m_frame, 5, 6);
    // Radius 43 is half of the 86 px frame, so this shadow is round.
    new SoftShadow(m_logoStyle, 4, 43);
    m_fansGroup->hide();
    // Set before showUser, because updateUserInfo returns at once when the id differs from
    // m_userId.
    m_userId = userId;
    showUser(userId);
    const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(userId);
    m_reportName = user ? user->getNickName() : userId;

    connect(m_report, &QRadioButton::clicked, this, &RUserInfoPanel::report);
    connect(m_addFri, &QPushButton::clicked, this, &RUserInfoPanel::addFriend);
    connect(m_concern, &QPushButton::clicked, this, &RUserInfoPanel::follow);
    connect(m_greeting, &QPushButton::clicked, this, &RUserInfoPanel::startChat);
    connect(m_chating, &QPushButton::clicked, this, &RUserInfoPanel::startChat);
    // With the panel as receiver, Qt drops the connections to these singletons when it is
    // destroyed.
    connect(rSignalsMgr::getInstance(), &rSignalsMgr::sigRequestConcernFinsh, this,
        &RUserInfoPanel::sltRequestConcernFinsh);
    connect(rUserImageInfoManager::getInstance(), &rUserImageInfoManager::sigDownLoadImageFinsh, this,
        &RUserInfoPanel::sltToShowImage);
    connect(m_liveRoomButton, &rLiveRoomButton::sigSendRoomState, this, &RUserInfoPanel::sltUserPanelToEnterLiveRoom);
    connect(m_interestButton, &QPushButton::clicked, this, &RUserInfoPanel::sltInterestBtnClicked);
    connect(m_medalWallButton, &QPushButton::clicked, this, &RUserInfoPanel::sltMedalWallBtnClicked);
}

// Both windows are created without a parent, so Qt does not delete them along with the panel.
// deleteLater leaves the deletion to the event loop, so a window that is handling an event is not
// pulled away in the middle of it.
RUserInfoPanel::~RUserInfoPanel()
{
    if (m_interestCard) {
        m_interestCard->deleteLater();
    }
    if (m_medalWall) {
        m_medalWall->deleteLater();
    }
}

rInterestCardWidget* RUserInfoPanel::interestCard() const
{
    return m_interestCard;
}

rMedalWallWidget* RUserInfoPanel::medalWall() const
{
    return m_medalWall;
}

// Children of the same parent stack in the order they are created, so the order here decides what
// covers what: the background picture goes over m_main, then come the ring, the avatar, its frame
// and the animation.
void RUserInfoPanel::buildForm(FramelessShell* shell)
{
    setObjectName(QStringLiteral("RUserInfoPanel"));
    setWindowTitle(QStringLiteral("资料"));
    resize(374, 523);
    setMinimumSize(374, 454);
    setMaximumWidth(374);
    setStyleSheet(QString::fromUtf8(kInfoPanelStyle));

    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    m_frame->setGeometry(2, 60, 370, 356);
    m_frame->setFixedSize(370, 356);

    m_main = new QWidget(this);
    m_main->setObjectName(QStringLiteral("widget_main"));
    m_main->setAttribute(Qt::WA_StyledBackground);
    m_main->setGeometry(2, 60, 370, 410);
    m_main->setFixedSize(370, 410);

    m_nickName = peltra::placedLabel(m_main, "label_userNickName", QRect(0, 68, 370, 24));
    m_nickName->setFixedSize(370, 24);
    m_nickName->setAlignment(Qt::AlignCenter);
    m_nickName->setTextFormat(Qt::PlainText);
    m_slogan = peltra::placedLabel(m_main, "label_slogan", QRect(32, 130, 306, 61));
    m_slogan->setAlignment(Qt::AlignCenter);
    m_slogan->setWordWrap(true);
    // Text from the user: QLabel would otherwise detect markup in it and render it.
    m_slogan->setTextFormat(Qt::PlainText);

    auto* idInfo = new QWidget(m_main);
    idInfo->setObjectName(QStringLiteral("widget_idInfo"));
    idInfo->setGeometry(0, 95, 370, 35);
    idInfo->setFixedWidth(370);
    auto* idRow = new QHBoxLayout(idInfo);
    idRow->setContentsMargins(0, 0, 0, 0);
    idRow->setSpacing(4);
    // Equal stretches at both ends centre the row, and hidden marks take up no space, so it stays
    // centred whichever of them are visible.
    idRow->addStretch(1);
    m_noble = peltra::placedLabel(idInfo, "label_noble", QRect());
    m_noble->setFixedSize(26, 26);
    idRow->addWidget(m_noble);
    m_fansGroup = new QWidget(idInfo); // the fans-club name badge; this card keeps it hidden
    m_fansGroup->setObjectName(QStringLiteral("widget_fansGroup"));
    m_fansGroup->setFixedSize(52, 18);
    idRow->addWidget(m_fansGroup);
    m_sexAge = new RSexAndAgeWidget(idInfo);
    m_sexAge->setObjectName(QStringLiteral("widget_sex_age"));
    m_sexAge->setFixedSize(31, 14);
    idRow->addWidget(m_sexAge);
    m_vip = peltra::placedLabel(idInfo, "label_vip", QRect());
    m_vip->setFixedSize(16, 16);
    m_vip->setScaledContents(true);
    m_vip->setPixmap(QPixmap(QStringLiteral(":/tags_ic_vip@3x.png")));
    idRow->addWidget(m_vip);
    QLabel* idMark = peltra::placedLabel(idInfo, "label_idLb", QRect());
    idMark->setFixedSize(14, 14);
    idRow->addWidget(idMark);
    m_cuteNumber = peltra::placedLabel(idInfo, "label_cuteNumber", QRect());
    m_cuteNumber->setFixedSize(14, 14);
    m_cuteNumber->setScaledContents(true);
    idRow->addWidget(m_cuteNumber);
    m_id = peltra::placedLabel(idInfo, "label_id", QRect());
    m_id->setFixedHeight(12);
    m_id->setTextFormat(Qt::PlainText);
    idRow->addWidget(m_id);
    idRow->addStretch(1);

    auto* medalInfo = new QWidget(m_main);
    medalInfo->setObjectName(QStringLiteral("widget_medalInfo"));
    medalInfo->setGeometry(0, 195, 370, 79);
    auto* levels = new QHBoxLayout(medalInfo);
    levels->setSpacing(15);
    levels->setContentsMargins(0, 0, 0, 0);
    levels->addSpacing(23);
    m_charmBox
        = levelColumn(medalInfo, levels, "widget_charm", "widget_charmBox", "label_charm", QStringLiteral("魅力值"));
    m_funLevelBox = levelColumn(
        medalInfo, levels, "widget_funlevel", "widget_funLevelBox", "label_funlevel", QStringLiteral("财富值"));
    m_levelBox
        = levelColumn(medalInfo, levels, "widget_level", "widget_levelBox", "label_level", QStringLiteral("经验值"));
    levels->addSpacing(23);

    auto* interest = new QWidget(m_main);
    interest->setObjectName(QStringLiteral("widget_interest"));
    interest->setAttribute(Qt::WA_StyledBackground);
    interest->setGeometry(82, 286, 99, 43);
    peltra::placedLabel(interest, "label_interestIcon", QRect(7, 7, 28, 28));
    peltra::placedLabel(interest, "label_interestName", QRect(45, 8, 40, 12), QStringLiteral("资料卡"));
    // Tall enough for its 10 px digits beside the heart.
    m_interestValue = peltra::placedLabel(interest, "label_interestValue", QRect(45, 24, 47, 12), QStringLiteral("0"));
    m_interestValue->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Created last and as large as the tile, so it lies over the icon and the texts and the whole
    // tile can be clicked; its style is transparent.
    m_interestButton = new QPushButton(interest);
    m_interestButton->setObjectName(QStringLiteral("pushButton_interest"));
    m_interestButton->setGeometry(0, 0, 99, 43);
    m_interestButton->setCursor(Qt::PointingHandCursor);

    auto* wall = new QWidget(m_main);
    wall->setObjectName(QStringLiteral("widget_medalWall"));
    wall->setAttribute(Qt::WA_StyledBackground);
    wall->setGeometry(189, 286, 99, 43);
    peltra::placedLabel(wall, "label_medalWallIcon", QRect(7, 7, 28, 28));
    peltra::placedLabel(wall, "label_medalWallName", QRect(45, 8, 40, 12), QStringLiteral("勋章墙"));
    m_medalWallValue
        = peltra::placedLabel(wall, "label_medalWallValue", QRect(38, 24, 57, 12), QStringLiteral("已收藏0枚"));
    m_medalWallValue->setAlignment(Qt::AlignCenter);
    m_medalWallButton = new QPushButton(wall);
    m_medalWallButton->setObjectName(QStringLiteral("pushButton_medalWall"));
    m_medalWallButton->setGeometry(0, 0, 99, 43);
    m_medalWallButton->setCursor(Qt::PointingHandCursor);

    m_liveRoomButton = new rLiveRoomButton(m_main);
    m_liveRoomButton->setObjectName(QStringLiteral("widget_liveroombutton"));
    m_liveRoomButton->setGeometry(295, 50, 80, 23);
    m_liveRoomButton->setFixedSize(80, 23);
    m_liveRoomButton->hide();

    m_separator = peltra::placedLabel(m_main, "label", QRect(0, 299, 370, 1));
    m_separator->setFixedSize(370, 1);
    // The line at y 299 crosses the two tiles, which cover y 286 to 328; at the bottom of the
    // stack it shows only beside them.
    m_separator->lower();

    auto* buttons = new QWidget(m_main);
    buttons->setObjectName(QStringLiteral("widget_button"));
    buttons->setGeometry(0, 350, 370, 45);
    buttons->setFixedSize(370, 45);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 4);
    m_addFri = actionButton(buttons, buttonRow, "pushButton_addFri", QStringLiteral("好友"), ":/jhy_ic.png", true);
    m_concern
        = actionButton(buttons, buttonRow, "pushButton_concern", QStringLiteral("关注"), ":/gz_ic_new.png", false);
    m_greeting
        = actionButton(buttons, buttonRow, "pushButton_greeting", QStringLiteral("打招呼"), ":/ic_dzh.png", true);
    m_chating = actionButton(buttons, buttonRow, "pushButton_chating", QStringLiteral("聊天"), ":/ic_dzh.png", true);

    m_imageBG = peltra::placedLabel(this, "label_imageBG", QRect(2, 16, 370, 67));
    m_close = shell->addCloseButton({ QStringLiteral("pushButton_close"), QRect(340, 70, 22, 22), {}, {}, true }, this);
    m_close->setToolTip(QStringLiteral("关闭"));
    m_logoStyle = new QFrame(this);
    m_logoStyle->setObjectName(QStringLiteral("frame_logoStyle"));
    m_logoStyle->setFrameShape(QFrame::StyledPanel);
    m_logoStyle->setFrameShadow(QFrame::Raised);
    m_logoStyle->setGeometry(143, 23, 86, 86);
    // The 82 px avatar sits 2 px inside the 86 px ring on each side: 143 + 2 = 145 and 23 + 2 =
    // 25.
    m_logo = peltra::placedLabel(this, "label_logo", QRect(145, 25, 82, 82));
    m_logo->setMinimumSize(82, 82);
    m_logo->setScaledContents(true);
    m_imageFrame = peltra::placedLabel(this, "label_userImageFrame", QRect(138, 20, 98, 98));
    m_imageFrame->setScaledContents(true);
    m_flash = new WidgetFlash(this);
    m_flash->setObjectName(QStringLiteral("widgetFlash"));
    m_flash->setGeometry(136, 16, 102, 102);
    m_report = new QRadioButton(QStringLiteral("举报"), this);
    m_report->setObjectName(QStringLiteral("radioButton_report"));
    m_report->setGeometry(12, 70, 52, 20);
    m_report->setFixedSize(52, 20);
    // Used as a plain button with an icon: it emits clicked but keeps no checked state, so it can
    // be pressed again and again.
    m_report->setCheckable(false);
    m_report->setCursor(Qt::PointingHandCursor);
}

void RUserInfoPanel::showUser(const QString& userId)
{
    const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(userId);
    // Without a record the card keeps the empty form from buildForm, and no picture is requested.
    if (!user) {
        return;
    }
    rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
    const QString head = images->getImagePath(userId, LoadHeadImage);
    // A picture on disk is shown at once. Otherwise the download reports through
    // sigDownLoadImageFinsh, and sltToShowImage draws it.
    if (QFileInfo::exists(head)) {
        showAvatar(head);
    } else {
        images->downLoadImageBySignals(userId, LoadHeadImage, true);
    }
    updateImageFrame(userId);
    updateUserInfo(userId);
    m_liveRoomButton->setRoomId(userId, 1);
}

void RUserInfoPanel::showAvatar(const QString& path)
{
    m_logo->setPixmap(generatePixmap(QPixmap(path), QRect(0, 0, 82, 82), 82, false, 0, Qt::white));
}

// Picks one of three looks: without a frame the white ring is shown, a frame with a flashName is
// played by m_flash, and any other frame is a still picture that is requested here and set by
// sltToShowImage. Each way switches off the parts it does not use.
void RUserInfoPanel::updateImageFrame(const QString& userId)
{
    const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(userId);
    if (!user) {
        return;
    }
    if (user->m_strImageFrame.isEmpty()) {
        m_logoStyle->show();
        m_imageFrame->clear();
        m_flash->stopFlash();
        return;
    }
    m_logoStyle->hide();
    const RImageFrameInfo frame = RImageFrameInfoListMgr::getInstance()->getInfoById(user->m_strImageFrame.toInt());
    if (!frame.flashName.isEmpty()) {
        m_imageFrame->clear();
        m_flash->playFlash(frame.flashName, 0.46f, 0);
        return;
    }
    if (frame.frameKind == 1) {
        // This frame kind gets a larger avatar, 88 instead of 82 px. setScaledContents stretches
        // the 82 px picture, and the label may grow because only its minimum size is set.
        m_logo->setGeometry(141, 25, 88, 88);
    }
    rUserImageInfoManager::getInstance()->downLoadImageBySignals(userId, LoadHeadFrame, true);
    m_flash->stopFlash();
}

void RUserInfoPanel::updateUserInfo(const QString& userId)
{
    const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(userId);
    if (userId != m_userId || !user) {
        return;
    }
    const bool self = userId == ownUserId();
    if (user->m_livefocus || self) {
        m_concern->hide();
    } else {
        m_concern->show();
        m_separator->show();
    }
    const int status = user->m_nFriStatus;
    // These four values count as not being friends and show the add and greeting buttons; any
    // other value, 0 and 1 included, shows the chat button. m_isFriend keeps the result for
    // sltRequestConcernFinsh.
    if (status == 2 || status == 3 || status == 4 || status == -1) {
        m_addFri->show();
        m_greeting->show();
        m_chating->hide();
        m_separator->show();
        m_isFriend = false;
    } else {
        m_addFri->hide();
        m_greeting->hide();
        m_chating->show();
        m_isFriend = true;
    }
    // Comes after the branches above, which may have shown the separator and the chat button.
    if (self) {
        m_separator->hide();
        m_chating->hide();
    }

    const int noble = user->m_nNobilityLevel;
    m_imageBG->setStyleSheet(QStringLiteral("border-image: url(:/Noble/noble/noble_bg%1.png);").arg(noble));
    // These levels use a larger background that reaches past the card: 382 px wide from x -4, it
    // ends at 378 on a 374 px panel. The other levels get the normal place and size.
    if (noble == 90 || noble == 110 || noble == 120) {
        m_imageBG->move(-4, -5);
        m_imageBG->setFixedSize(382, 112);
    } else {
        m_imageBG->move(2, 16);
        m_imageBG->setFixedSize(370, 67);
    }
    m_imageBG->setVisible(noble > 0);
    if (noble >= 1) {
        m_noble->setStyleSheet(QStringLiteral("border-image: url(:/Noble/noble/noble_32x_icon%1.png);").arg(noble));
        m_noble->show();
    } else {
        m_noble->hide();
    }
    m_vip->setVisible(user->getVipLevel() > 0);

    // The nickname is the user's own text: as rich text it is escaped first.
    // It keeps to its one line, cut at the label's width (after the VIP
    // picture, when there is one).
    const QString nickName = user->getNickName();
    bool coloured = false;
    // The same VIP type selects the colour here and the picture below, so a new type needs both a
    // case in vipNameColour and an image resource.
    const QColor colour = vipNameColour(user->getVipType(), &coloured);
    if (coloured) {
        m_nickName->setStyleSheet(
            QStringLiteral("color :rgb(%1, %2, %3);").arg(colour.red()).arg(colour.green()).arg(colour.blue()));
        m_nickName->setTextFormat(Qt::RichText);
        const QString vipPicture = QStringLiteral(":/vip/vip/vip%1.png").arg(user->getVipType());
        // Applies the style sheet font now; otherwise the width could be measured with the font
        // the label had before.
        m_nickName->ensurePolished();
        // The picture and 8 px of reserve are taken off the label's width: with a 40 px picture,
        // 370 - 40 - 8 = 322 px are left for the name.
        const int room = m_nickName->contentsRect().width() - QPixmap(vipPicture).width() - 8;
        // Cut first and escaped second: cutting the escaped text could split an entity in the
        // middle and would measure characters nobody sees.
        m_nickName->setText(QStringLiteral("<img src=\"%1\" style=\"vertical-align: top;\">").arg(vipPicture)
            + outsidetext::escaped(outsidetext::elided(nickName, m_nickName->font(), room)));
    } else {
        m_nickName->setStyleSheet(QString());
        outsidetext::setElided(m_nickName, nickName);
    }

    if (!user->m_cuteId.isEmpty()) {
        // The text is set at once, the icon only after its load; the panel may be gone by then,
        // which the guard covers.
        m_id->setText(user->m_cuteId);
        QPointer<RUserInfoPanel> guard(this);
        rUserImageInfoManager::getInstance()
            ->requestLoadImage(userId, LoadCuteIcon, true)
            .then([guard, userId] {
                if (!guard) {
                    return;
                }
                const QString path = rUserImageInfoManager::getInstance()->getImagePath(userId, LoadCuteIcon);
                if (!path.isEmpty() && QFileInfo::exists(path)) {
                    guard->m_cuteNumber->setPixmap(QPixmap(path));
                    guard->m_cuteNumber->show();
                } else {
                    guard->m_cuteNumber->clear();
                }
            })
            .fail([] {});
    } else {
        m_id->setText(userId);
        m_cuteNumber->hide();
    }

    m_charmBox->setCharmLevel(user->m_nCharmNum);
    m_funLevelBox->setFunLevel(user->m_nFunLevel);
    m_levelBox->setPlatformLevel(user->m_nLevel);
    m_sexAge->setSexAndAge(user->m_nSex, user->m_nAge);
    m_interestValue->setText(QString::number(user->getLikes()));

    // The count arrives later; until then, and when the request fails, the text from buildForm
    // with its 0 stays.
    QPointer<RUserInfoPanel> guard(this);
    rUserInfoManager::getInstance()
        ->requestMyMedalInfo(userId)
        .then([guard](const QList<rrMedalInfo>& medals) {
            if (guard) {
                guard->m_medalWallValue->setText(QStringLiteral("已收藏%1枚").arg(medals.size()));
            }
        })
        .fail([] {});

    outsidetext::setElided(
        m_slogan, user->m_strSlogan.isEmpty() ? QStringLiteral("老板很忙，什么都没写") : user->m_strSlogan);
    adjustSize();
}

void RUserInfoPanel::report()
{
    RReportUserWidget::getInstance()->showReport(m_userId, m_reportName, 19);
}

void RUserInfoPanel::addFriend()
{
    qInfo().noquote() << QStringLiteral("(用户信息资料)添加好友") << m_userId;
    RLiveMgr::getInstance()->addFriend(m_userId).fail([] {});
}

// Does not touch the button itself. On success it emits sigRequestConcernFinsh, which comes back
// to this panel in sltRequestConcernFinsh and can reach other listeners as well. The callback
// holds a copy of the id and not the panel, so it still works after the card is closed.
void RUserInfoPanel::follow()
{
    qInfo().noquote() << QStringLiteral("(用户信息资料)关注功能") << m_userId;
    const QString userId = m_userId;
    RLiveMgr::getInstance()
        ->addFollow(userId, true)
        .then([userId] { emit rSignalsMgr::getInstance()->sigRequestConcernFinsh(userId); })
        .fail([] {});
}

void RUserInfoPanel::startChat()
{
    // Copied before close, since closing emits sigClose and may lead to the panel's deletion; no
    // member is read after it.
    const QString userId = m_userId;
    close();
    qInfo().noquote() << QStringLiteral("(用户信息资料)私聊") << userId;
    rFriendChatManager::getInstance()->startChat(userId, false);
}

void RUserInfoPanel::sltRequestConcernFinsh(QString userid)
{
    if (userid != m_userId) {
        return;
    }
    m_concern->hide();
    // For a friend only the chat button is left, so the separator goes as well. For others the add
    // and greeting buttons remain and keep it.
    if (m_isFriend) {
        m_separator->hide();
    }
}

void RUserInfoPanel::sltToShowImage(QString userId, QString imagePath, E_LoadImageType pType)
{
    if (userId != m_userId) {
        return;
    }
    if (pType == LoadHeadImage) {
        showAvatar(imagePath);
    } else if (pType == LoadHeadFrame) {
        m_imageFrame->setPixmap(QPixmap(imagePath));
        m_imageFrame->setScaledContents(true);
    }
}

void RUserInfoPanel::sltUserPanelToEnterLiveRoom(QString roomId)
{
    stEnterRoom enter;
    enter.roomId = roomId;
    enter.bCheckOwnLive = true;
    emit RLiveMgr::getInstance()->sigEnterRoomByPanel(enter);
}

// Shows the popup first and then moves it sideways only, keeping the y it has after present.
// topRight is the last pixel inside the frame: a panel at x 500 has its frame at 502, the corner
// at 871 and the popup at 879.
void RUserInfoPanel::placeBeside(QWidget* popup)
{
    const QPoint corner = m_frame->mapToGlobal(m_frame->rect().topRight());
    peltra::present(popup);
    popup->move(corner.x() + 8, popup->y());
}

void RUserInfoPanel::sltInterestBtnClicked()
{
    // A card that is already open is only placed beside the panel again, without a new request.
    // WA_DeleteOnClose destroys it on closing, so the member must read as null afterwards for the
    // next click to build a new one.
    if (!m_interestCard) {
        m_interestCard = new rInterestCardWidget(nullptr);
        connect(m_interestCard, &rInterestCardWidget::sigLikesIncreas, this, &RUserInfoPanel::sltUpdateLikesDisplay);
        m_interestCard->setAttribute(Qt::WA_DeleteOnClose);
        // Reset before the request, so that it cannot wipe out an answer.
        m_interestCard->resetCard();
        m_interestCard->requestCardInfo(m_userId);
    }
    placeBeside(m_interestCard);
}

void RUserInfoPanel::sltMedalWallBtnClicked()
{
    // Same lifetime as the interest card, but without a signal back: the medal count on the tile
    // comes from updateUserInfo.
    if (!m_medalWall) {
        m_medalWall = new rMedalWallWidget(nullptr);
        m_medalWall->setAttribute(Qt::WA_DeleteOnClose);
        m_medalWall->requestMedals(m_userId);
    }
    placeBeside(m_medalWall);
}

void RUserInfoPanel::sltUpdateLikesDisplay()
{
    // Reads the count from the record again, as the slot is given none; without a record the old
    // number stays.
    if (const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(m_userId)) {
        m_interestValue->setText(QString::number(user->getLikes()));
    }
}

void RUserInfoPanel::closeEvent(QCloseEvent* event)
{
    // Runs for startChat too, since that calls close. A directly connected receiver must not
    // delete the panel on the spot, because m_flash and the base class are still used afterwards.
    emit sigClose(m_userId);
    m_flash->stopFlash();
    QWidget::closeEvent(event);
}
