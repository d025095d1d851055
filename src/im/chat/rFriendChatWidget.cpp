// The chat window's form, connections, events, send-key menu and input.
#include "im/chat/rFriendChatWidget.h"
#include "widgets/WindowPolicy.h"

#include "im/chat/CustomEmotionWindow.h"
#include "im/chat/FriendMatchItem.h"
#include "im/chat/rChatEmojiTip.h"
#include "im/chat/rContactManager.h"
#include "im/chat/rFriendChatManager.h"
#include "im/items/rChatImageView.h"
#include "im/items/rChatTextBrowser.h"
#include "imvex/RImMgr.h"
#include "live/manager/RLiveMgr.h"
#include "room/audience/rLiveRoomButton.h"
#include "room/audience/rUserInfoPanelManager.h"
#include "room/gift/rChatGiftPanel.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/RAsynLabel.h"
#include "widgets/RAsynLabelManager.h"
#include "widgets/SkinStyle.h"
#include "widgets/WidgetFlash.h"

#include <QAction>
#include <QActionGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtPromise>

namespace {

// The 45 px left padding of an item leaves room for the check mark, whose 16 px offset and 20 px
// width end at 36.
const char* const kMenuStyle
    = "QMenu {font-size:12px; background-color: white; padding: 8px 0px; border-radius: 4px;}QMenu::item {padding: "
      "13px 15px 13px 45px;}QMenu::item:selected {color: #16D6BA; background-color:rgb(235, 235, "
      "235);}QMenu::indicator:checked{padding-left: 16px; image: url(:/Chat/FriendChat/lt_ic_xz.png);}QMenu::indicator{"
      "width: 20px; height: 20px;}";

// Only x differs between the title buttons; the shared top and size keep them in one row. The
// coordinates are relative to the parent, as no layout places these buttons.
QPushButton* chatTitleButton(QWidget* parent, const char* name, int x, const char* image, const char* hover)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(x, 10, 24, 24);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton{border-image:url(%1);border-radius:4px;}"
                                         "QPushButton:hover{background:%2;}")
                              .arg(QLatin1String(image), QLatin1String(hover)));
    return button;
}

QPushButton* functionButton(QWidget* parent, const char* name, const QString& tip, const char* image, int side)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(tip);
    button->setFixedSize(side, side);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton{border-image:url(%1);background:transparent;border:none;}")
                              .arg(QLatin1String(image)));
    return button;
}

QLabel* whiteLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setStyleSheet(QStringLiteral("font-size:14px;color:white;"));
    return label;
}

} // namespace

// The form comes first because all later steps use its widgets. The emotion window, the room
// button and the emoji tip must exist before connectSignals, which connects to the first two; the
// event filter goes in last, once everything it reaches is built.
rFriendChatWidget::rFriendChatWidget(const QString& userId, int& giftTarget, bool isPotentialUser, QWidget* parent)
    : QWidget(parent)
    , m_userId(userId)
    , m_isPotentialChat(isPotentialUser)
    , m_giftTarget(giftTarget)
    , m_giftReceiverId(userId)
{
    buildForm();

    // These are part of the form but start hidden, so a new window does not offer them until
    // something shows them.
    m_pushButtonHi->hide();
    m_pushButtonRecreation->hide();
    m_pushButtonBiu->hide();
    m_frameBiuBar->hide();
    m_widgetMatch->hide();
    peltra::shapeToWhatItDraws(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // The frame and the flash lie over the avatar. Without this attribute they would take the
    // mouse press that eventFilter waits for on m_labelLogo.
    m_labelName->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_labelFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_widgetFlash->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The kind is passed to the gift panel by sltGiftClicked.
    if (isPotentialUser) {
        m_chatKind = 1;
    }

    // The bars get the skin's style only when the file could be read; otherwise they keep the look
    // they have.
    bool styled = false;
    const QString scrollStyle = peltra::readSkinStyleSheet(QStringLiteral("whiteScrollbar.qss"), &styled);
    if (styled) {
        m_scrollArea->verticalScrollBar()->setStyleSheet(scrollStyle);
        m_textEditSend->verticalScrollBar()->setStyleSheet(scrollStyle);
    }
    m_inputEdit = m_textEditSend;
    // defaultTextOption() returns a copy, so the changed option has to be set back on the document
    // to take effect.
    QTextOption option = m_inputEdit->document()->defaultTextOption();
    option.setAlignment(Qt::AlignLeft);
    m_inputEdit->document()->setDefaultTextOption(option);
    m_horizontalLayoutMedal->setAlignment(Qt::AlignLeft);
    m_emotionWindow = new CustomEmotionWindow(this);
    m_emotionWindow->hide();
    m_liveRoomButton = new rLiveRoomButton(this);
    m_liveRoomButton->setCursor(Qt::PointingHandCursor);
    m_liveRoomButton->setFixedSize(81, 23);
    m_liveRoomButton->hide();
    // For a potential user the button gets no room id here and stays hidden.
    if (!isPotentialUser) {
        m_liveRoomButton->setRoomId(m_userId, 1);
    }

    m_emojiTip = new rChatEmojiTip(this);
    m_emojiTip->setUserId(m_userId);
    m_emojiTip->hide();
    connect(m_emojiTip, &rChatEmojiTip::sigSelectEmotion, this, &rFriendChatWidget::sltSendMsgImage);

    buildSendKeyMenu();
    connectSignals();
    // Fills the labels from what is known of the peer at this moment; showEvent repeats the call
    // each time the window appears.
    updatePeerInfo(m_userId, 1);
    // The casts give the list one element type, which a braced list in a range-for needs.
    // eventFilter compares against exactly these four widgets, so a new case there needs its
    // widget added here.
    for (QWidget* watched :
        { m_widgetTop, static_cast<QWidget*>(m_textEditSend), static_cast<QWidget*>(m_labelLogo), m_widgetBrowser }) {
        watched->installEventFilter(this);
    }
}

rFriendChatWidget::~rFriendChatWidget() = default;

// Makes an empty message list and points m_scrollContents and m_verticalLayout4 at it. The widget
// has no parent yet: the caller must pass it to the scroll area's setWidget(), which takes
// ownership and deletes the list shown before.
QWidget* rFriendChatWidget::newMessageList()
{
    m_scrollContents = new QWidget();
    m_scrollContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    m_scrollContents->setStyleSheet(QStringLiteral("#scrollAreaWidgetContents{background:transparent;}"));
    m_verticalLayout4 = new QVBoxLayout(m_scrollContents);
    m_verticalLayout4->setObjectName(QStringLiteral("verticalLayout_4"));
    // Keeps a few messages together at the top; without it the layout would spread them over the
    // height of the view.
    m_verticalLayout4->setAlignment(Qt::AlignTop);
    return m_scrollContents;
}

// Stacks the parts from top to bottom. Only the message list has a stretch factor, so it takes the
// height that is left: at the minimum of 680 the fixed parts use 96 + 35 + 78 + 44 = 253 px, which
// leaves 427 px while the match strip is hidden.
void rFriendChatWidget::buildForm()
{
    setObjectName(QStringLiteral("rFriendChatWidget"));
    setWindowTitle(QStringLiteral("聊天"));
    resize(710, 680);
    setMinimumSize(445, 680);
    setStyleSheet(QStringLiteral("QWidget{font-family:微软雅黑;}"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setStyleSheet(QStringLiteral("#frame{border:none;}"));
    outer->addWidget(m_frame);
    auto* column = new QVBoxLayout(m_frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    buildTopBar();
    column->addWidget(m_widgetTop);

    m_widgetMatch = new FriendMatchItem(m_frame);
    m_widgetMatch->setObjectName(QStringLiteral("widget_match"));
    column->addWidget(m_widgetMatch);

    m_widgetBrowser = new QWidget(m_frame);
    m_widgetBrowser->setObjectName(QStringLiteral("widgetBrowser"));
    m_widgetBrowser->setStyleSheet(QStringLiteral("#widgetBrowser{background:transparent;border:none;}"));
    auto* browser = new QVBoxLayout(m_widgetBrowser);
    browser->setContentsMargins(10, 4, 10, 4);
    browser->setSpacing(4);
    m_labelStranger = new QLabel(QStringLiteral("对方还不是你的好友，快成为好友畅所欲言吧"), m_widgetBrowser);
    m_labelStranger->setObjectName(QStringLiteral("labelStranger"));
    m_labelStranger->setStyleSheet(QStringLiteral("font-size:12px;color:rgba(142,142,142,1);"));
    browser->addWidget(m_labelStranger);
    m_scrollArea = new QScrollArea(m_widgetBrowser);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list takes the width of the view, and the horizontal bar is off. Rows therefore have to
    // fit the width, which is why the bubbles are laid out again on every resize.
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setStyleSheet(QStringLiteral("QScrollArea{border:none;background:transparent;}"));
    m_scrollArea->setWidget(newMessageList());
    browser->addWidget(m_scrollArea);
    column->addWidget(m_widgetBrowser, 1);

    buildFunctionBar();
    column->addWidget(m_widgetFunction);

    m_textEditSend = new QTextEdit(m_frame);
    m_textEditSend->setObjectName(QStringLiteral("textEditSend"));
    m_textEditSend->setFixedHeight(78);
    m_textEditSend->setStyleSheet(
        QStringLiteral("QTextEdit{background:transparent;border:none;font-size:14px;color:rgba(255, 255, 255, 50%);}"));
    column->addWidget(m_textEditSend);

    m_widgetBottom = new QWidget(m_frame);
    m_widgetBottom->setObjectName(QStringLiteral("widgetBottom"));
    m_widgetBottom->setFixedHeight(44);
    m_widgetBottom->setMinimumWidth(260);
    m_widgetBottom->setStyleSheet(
        QStringLiteral("#widgetBottom{border-bottom-left-radius:8px;border-bottom-right-radius:8px;}"));
    auto* bottom = new QHBoxLayout(m_widgetBottom);
    bottom->setContentsMargins(10, 0, 16, 0);
    bottom->setSpacing(0);
    // The stretch pushes the buttons to the right edge of the bar.
    bottom->addStretch(1);
    m_pushButtonClose = new QPushButton(QStringLiteral("关闭"), m_widgetBottom);
    m_pushButtonClose->setObjectName(QStringLiteral("pushButtonClose"));
    m_pushButtonClose->setFixedSize(80, 28);
    m_pushButtonClose->setCursor(Qt::PointingHandCursor);
    m_pushButtonClose->setStyleSheet(
        QStringLiteral("QPushButton{background:rgba(235,235,235,1);border-radius:14px;font-size:12px;"
                       "color:rgba(34,35,36,1);}QPushButton:hover{background:#E1E0E0;}"));
    bottom->addWidget(m_pushButtonClose);
    // The layout's own spacing is 0 so that the send button and the key button touch; the gap
    // before them is added by hand.
    bottom->addSpacing(10);
    m_pushButtonSend = new QPushButton(QStringLiteral(" 发送"), m_widgetBottom);
    m_pushButtonSend->setObjectName(QStringLiteral("pushButtonSend"));
    m_pushButtonSend->setFixedSize(50, 28);
    m_pushButtonSend->setCursor(Qt::PointingHandCursor);
    // Together with the key button this forms one pill of 50 + 32 px: this half is rounded on the
    // left only, the other on the right only. The radius of 14 is half the height of 28, so the
    // two must change together.
    m_pushButtonSend->setStyleSheet(
        QStringLiteral("QPushButton{background:#5D3EFF;border-top-left-radius:14px;border-bottom-left-radius:14px;"
                       "font-size:12px;color:white;}QPushButton:disabled{color:rgba(255,255,255,0.5);}"));
    bottom->addWidget(m_pushButtonSend);
    m_pushButtonKey = new QPushButton(m_widgetBottom);
    m_pushButtonKey->setObjectName(QStringLiteral("pushButtonKey"));
    m_pushButtonKey->setFixedSize(32, 28);
    m_pushButtonKey->setCursor(Qt::PointingHandCursor);
    m_pushButtonKey->setIcon(QIcon(QStringLiteral(":/Chat/FriendChat/lt_ic_dk.png")));
    m_pushButtonKey->setIconSize(QSize(12, 12));
    m_pushButtonKey->setStyleSheet(QStringLiteral(
        "QPushButton{background:#5D3EFF;border-top-right-radius:14px;border-bottom-right-radius:14px;}"));
    bottom->addWidget(m_pushButtonKey);
    column->addWidget(m_widgetBottom);
}

void rFriendChatWidget::buildTopBar()
{
    m_widgetTop = new QWidget(m_frame);
    m_widgetTop->setObjectName(QStringLiteral("widgetTop"));
    m_widgetTop->setFixedHeight(96);
    m_widgetTop->setStyleSheet(
        QStringLiteral("#widgetTop{background:transparent;border-top-left-radius:8px;border-top-right-radius:8px;}"));
    auto* top = new QHBoxLayout(m_widgetTop);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);

    m_widgetInfo = new QWidget(m_widgetTop);
    m_widgetInfo->setObjectName(QStringLiteral("widgetInfo"));
    m_widgetInfo->setMinimumWidth(200);
    m_labelLogo = new QLabel(m_widgetInfo);
    m_labelLogo->setObjectName(QStringLiteral("labelLogo"));
    m_labelLogo->setGeometry(16, 8, 80, 80);
    m_labelLogo->setScaledContents(true);
    m_labelLogo->setCursor(Qt::PointingHandCursor);
    m_labelFrame = new RAsynLabel(m_widgetInfo);
    m_labelFrame->setObjectName(QStringLiteral("labelFrame"));
    // The frame reaches past the 80 px avatar on all sides, by 11 px on the left and 9 on the
    // right, 8 above and 12 below.
    m_labelFrame->setGeometry(5, 0, 100, 100);
    m_labelFrame->setScaledContents(true);
    m_labelFrame->setScaled(true);
    m_widgetFlash = new WidgetFlash(m_widgetInfo);
    m_widgetFlash->setObjectName(QStringLiteral("widgetFlash"));
    m_widgetFlash->setGeometry(5, 0, 100, 100);
    m_labelName = whiteLabel(m_widgetInfo, "labelName", QStringLiteral("昵称"));
    // A line of Chinese text in the name's font (the Chinese face's line is
    // well over its 14 px) ending where the ID row starts: 16 px cut the name
    // in half.
    m_labelName->ensurePolished();
    const int nameHeight = qMax(16, m_labelName->sizeHint().height());
    // The bottom edge is fixed at 31 and the label grows upwards: a height of 19 puts the top at
    // 12. A hint below 16 is raised to 16 and gives a top of 15.
    m_labelName->setGeometry(112, 31 - nameHeight, 311, nameHeight);
    auto* idRow = new QWidget(m_widgetInfo);
    idRow->setObjectName(QStringLiteral("layoutWidget"));
    idRow->setGeometry(110, 31, 181, 22);
    auto* idLayout = new QHBoxLayout(idRow);
    idLayout->setContentsMargins(0, 0, 0, 0);
    idLayout->setSpacing(2);
    m_labelCuteIco = new QLabel(idRow);
    m_labelCuteIco->setObjectName(QStringLiteral("labelCuteIco"));
    m_labelCuteIco->setFixedSize(14, 14);
    m_labelCuteIco->setScaledContents(true);
    idLayout->addWidget(m_labelCuteIco);
    m_labelID = whiteLabel(idRow, "labelID", QStringLiteral("ID:66666"));
    idLayout->addWidget(m_labelID, 1);
    m_widgetMedals = new QWidget(m_widgetInfo);
    m_widgetMedals->setObjectName(QStringLiteral("widgetMedals"));
    m_widgetMedals->setGeometry(112, 56, 410, 35);
    m_horizontalLayoutMedal = new QHBoxLayout(m_widgetMedals);
    m_horizontalLayoutMedal->setObjectName(QStringLiteral("horizontalLayout_medal"));
    m_horizontalLayoutMedal->setContentsMargins(0, 0, 0, 0);
    m_horizontalLayoutMedal->setSpacing(4);
    // The name, the ID row and the medals were created later and would lie above these two. The
    // flash is raised last and so ends up over the frame.
    m_labelFrame->raise();
    m_widgetFlash->raise();
    top->addWidget(m_widgetInfo, 1);

    m_widgetMenu = new QWidget(m_widgetTop);
    m_widgetMenu->setObjectName(QStringLiteral("widgetMenu"));
    m_widgetMenu->setFixedWidth(200);
    // The three buttons have fixed places in the 200 px wide menu: the last one runs from 168 to
    // 192 and leaves 8 px to the edge. Another menu width means moving them as well.
    m_pushButtonMin
        = chatTitleButton(m_widgetMenu, "pushButtonMin", 109, ":/Chat/FriendChat/ico_min.png", "rgb(85, 162, 228)");
    m_pushButtonMax
        = chatTitleButton(m_widgetMenu, "pushButtonMax", 139, ":/Chat/FriendChat/ico_max.png", "rgb(85, 162, 228)");
    m_pushButtonExit
        = chatTitleButton(m_widgetMenu, "pushButtonExit", 168, ":/Chat/FriendChat/ico_close.png", "rgb(255, 84, 57)");
    m_pushButtonAddFriend = new QPushButton(QStringLiteral("好友"), m_widgetMenu);
    m_pushButtonAddFriend->setObjectName(QStringLiteral("pushButtonAddFriend"));
    m_pushButtonAddFriend->setGeometry(109, 48, 80, 32);
    m_pushButtonAddFriend->setCursor(Qt::PointingHandCursor);
    m_pushButtonAddFriend->setToolTip(QStringLiteral("加好友"));
    m_pushButtonAddFriend->setIcon(QIcon(QStringLiteral(":/Chat/FriendChat/jhy_ic.png")));
    m_pushButtonAddFriend->setStyleSheet(
        QStringLiteral("QPushButton{background:qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #8712FF, stop:1 #33B4FF);"
                       "border-radius:16px;font-size:12px;color:white;}QPushButton:hover{background:#1FD8FF;}"));
    m_frameBiuBar = new QFrame(m_widgetMenu);
    m_frameBiuBar->setObjectName(QStringLiteral("frame_3"));
    // Ends at x 90, clear of the minimize button that starts at 109. The stretch inside pushes the
    // pill to the right end of this strip.
    m_frameBiuBar->setGeometry(0, 10, 90, 28);
    auto* biuBar = new QHBoxLayout(m_frameBiuBar);
    biuBar->setContentsMargins(0, 0, 0, 0);
    biuBar->addStretch(1);
    auto* frameBiu = new QFrame(m_frameBiuBar);
    frameBiu->setObjectName(QStringLiteral("frame_biu"));
    frameBiu->setStyleSheet(QStringLiteral("#frame_biu{background:#333334;border-radius:14px;}"));
    frameBiu->setMinimumHeight(26);
    auto* biu = new QHBoxLayout(frameBiu);
    biu->setContentsMargins(6, 0, 8, 0);
    biu->setSpacing(2);
    auto* biuIcon = new QLabel(frameBiu);
    biuIcon->setObjectName(QStringLiteral("label_2"));
    biuIcon->setFixedSize(19, 19);
    biuIcon->setScaledContents(true);
    biuIcon->setPixmap(QPixmap(QStringLiteral(":/Chat/FriendChat/ic_biu.png")));
    biu->addWidget(biuIcon);
    biu->addStretch(1);
    auto* times = whiteLabel(frameBiu, "label", QStringLiteral("x"));
    times->setMinimumHeight(26);
    biu->addWidget(times);
    // The number has a label of its own, so it can change without touching the "x" before it.
    m_labelBiu = whiteLabel(frameBiu, "label_biu", QStringLiteral("1"));
    m_labelBiu->setMinimumHeight(26);
    biu->addWidget(m_labelBiu);
    biuBar->addWidget(frameBiu);
    top->addWidget(m_widgetMenu);
}

void rFriendChatWidget::buildFunctionBar()
{
    m_widgetFunction = new QWidget(m_frame);
    m_widgetFunction->setObjectName(QStringLiteral("widgetFunction"));
    m_widgetFunction->setFixedHeight(35);
    m_widgetFunction->setAttribute(Qt::WA_StyledBackground);
    m_widgetFunction->setStyleSheet(QStringLiteral("#widgetFunction{background:rgba(234, 234, 234, 0.15);}"));
    auto* bar = new QHBoxLayout(m_widgetFunction);
    bar->setContentsMargins(14, 0, 14, 0);
    bar->setSpacing(16);
    m_pushButtonEmoji = functionButton(
        m_widgetFunction, "pushButtonEmoji", QStringLiteral("表情"), ":/Chat/FriendChat/ico_emoji.png", 20);
    // The button stays checked while the emotion window is open; that window's sigExit unchecks it
    // again in connectSignals.
    m_pushButtonEmoji->setCheckable(true);
    m_pushButtonPhoto = functionButton(
        m_widgetFunction, "pushButton_photo", QStringLiteral("图片"), ":/Chat/FriendChat/ic_32_app_xc.png", 20);
    m_pushButtonGift = functionButton(
        m_widgetFunction, "pushButton_gift", QStringLiteral("送礼"), ":/gift/gift/ic_liveroom_gift.png", 20);
    m_pushButtonHi = functionButton(
        m_widgetFunction, "pushButton_hi", QStringLiteral("打招呼"), ":/Chat/FriendChat/ico_hi.png", 20);
    m_pushButtonHi->setCheckable(true);
    m_pushButtonRecreation = functionButton(
        m_widgetFunction, "pushButton_recreation", QStringLiteral("猜拳"), ":/Chat/FriendChat/ico_caiquan.png", 20);
    m_pushButtonRecreation->setCheckable(true);
    m_pushButtonBiu = functionButton(m_widgetFunction, "pushButton_biu", QString(), ":/Chat/FriendChat/ic_biu.png", 26);
    // The order of this list is the order on screen from left to right. The biu button follows the
    // stretch and so sits alone at the right end.
    for (QPushButton* button :
        { m_pushButtonEmoji, m_pushButtonPhoto, m_pushButtonGift, m_pushButtonHi, m_pushButtonRecreation }) {
        bar->addWidget(button);
    }
    bar->addStretch(1);
    bar->addWidget(m_pushButtonBiu);
}

void rFriendChatWidget::buildSendKeyMenu()
{
    m_sendKeyMenu.setObjectName(QStringLiteral("sendKeyMenu"));
    m_sendKeyMenu.setWindowFlags(m_sendKeyMenu.windowFlags() | Qt::Popup | Qt::FramelessWindowHint);
    peltra::shapeToWhatItDraws(&m_sendKeyMenu);
    m_sendKeyMenu.setStyleSheet(QString::fromUtf8(kMenuStyle));
    m_sendKeyGroup = new QActionGroup(&m_sendKeyMenu);
    // Checking one entry unchecks the other, so exactly one choice is marked once showSendKeyMenu
    // has set it.
    m_sendKeyGroup->setExclusive(true);
    // The numbers are the values that setSendKey stores and eventFilter tests: with 0 Enter sends,
    // with 1 Ctrl+Enter does. The entry's text must agree with what eventFilter does for its
    // number.
    const QList<QPair<QString, int>> keys { { QStringLiteral("按Enter键发送消息"), 0 },
        { QStringLiteral("按Ctrl+Enter键发送消息"), 1 } };
    for (const auto& key : keys) {
        QAction* action = m_sendKeyMenu.addAction(key.first);
        action->setCheckable(true);
        action->setData(key.second);
        m_sendKeyGroup->addAction(action);
        // triggered comes from the user's choice and not from setChecked(), so marking the current
        // entry in showSendKeyMenu does not write the setting again.
        connect(action, &QAction::triggered, this, [action](bool checked) {
            if (checked) {
                rFriendChatManager::getInstance()->setSendKey(action->data().toInt());
            }
        });
    }
}

void rFriendChatWidget::showSendKeyMenu()
{
    // The choice is shared by all chat windows and may have been changed in another one since this
    // menu was built, so the mark is set anew each time the menu opens.
    const int sendKey = rFriendChatManager::getInstance()->getSendKey();
    for (QAction* action : m_sendKeyGroup->actions()) {
        if (action->data().toInt() == sendKey) {
            action->setChecked(true);
        }
    }
    // The position is relative to the bottom bar, so the same bar has to map it to the screen.
    // With the button at (500, 8) the menu opens at (500, 48) in a normal window, below the
    // button, and at (340, -52) in a maximized one, where there is no room underneath.
    const QPoint send = m_pushButtonSend->pos();
    const QPoint place = rFriendChatManager::getInstance()->isMaximized() ? QPoint(send.x() - 160, send.y() - 60)
                                                                          : QPoint(send.x(), send.y() + 40);
    m_sendKeyMenu.move(m_widgetBottom->mapToGlobal(place));
    m_sendKeyMenu.show();
}

// Wires the buttons to this window's own signals and slots, the child windows to the input field,
// and the shared managers to the refresh methods. The connections have this window or one of its
// children as receiver or context, so Qt drops them when the window is destroyed, although the
// managers live on.
void rFriendChatWidget::connectSignals()
{
    connect(m_pushButtonMin, &QPushButton::clicked, this, &rFriendChatWidget::sigShowMinimized);
    connect(m_pushButtonMax, &QPushButton::clicked, this, &rFriendChatWidget::sigShowMaxOrNomal);
    connect(m_pushButtonExit, &QPushButton::clicked, this, &rFriendChatWidget::sigClose);
    // This signal names the peer, since it is about one conversation; the exit button's sigClose
    // carries no id.
    connect(m_pushButtonClose, &QPushButton::clicked, this, [this] { emit sigDelete(m_userId); });
    connect(m_pushButtonSend, &QPushButton::clicked, this, &rFriendChatWidget::sltSendMsgText);
    connect(m_pushButtonKey, &QPushButton::clicked, this, &rFriendChatWidget::showSendKeyMenu);
    connect(m_pushButtonEmoji, &QPushButton::clicked, this, [this] {
        m_emotionWindow->loadDoutuStickers();
        // The function bar is a child of the inner frame, so its top is first converted to this
        // window's coordinates. The popup's lower edge then touches the bar: a top of 520 and a
        // popup height of 300 give y 220.
        const int functionTop = m_widgetFunction->mapTo(this, QPoint(0, 0)).y();
        m_emotionWindow->move(5, functionTop - m_emotionWindow->height());
        m_emotionWindow->show();
        m_emotionWindow->raise();
    });
    connect(m_emotionWindow, &CustomEmotionWindow::sigEmotionIndex, this, [this](int index) {
        // The emoji goes in as an inline image, so the input's document holds an image there and
        // not a character.
        m_textEditSend->insertHtml(QStringLiteral("<img src=':/emoji/%1@3x.png' width='28' height='28'>").arg(index));
        // The click on an emoji may have moved activation and focus away; both are brought back so
        // that typing can go on at once.
        activateWindow();
        m_textEditSend->setFocus();
    });
    connect(m_emotionWindow, &CustomEmotionWindow::sigFaceText, this, [this](const QString& text) {
        m_textEditSend->textCursor().insertText(text);
        activateWindow();
        m_textEditSend->setFocus();
    });
    connect(m_emotionWindow, &CustomEmotionWindow::sigCustomEmotion, this, &rFriendChatWidget::sltSendMsgImage);
    connect(m_emotionWindow, &CustomEmotionWindow::sigExit, this, [this] { m_pushButtonEmoji->setChecked(false); });
    connect(m_pushButtonPhoto, &QPushButton::clicked, this, &rFriendChatWidget::sltPhotoClicked);
    connect(m_pushButtonGift, &QPushButton::clicked, this, &rFriendChatWidget::sltGiftClicked);
    connect(m_pushButtonHi, &QPushButton::clicked, this, &rFriendChatWidget::sendGreeting);
    connect(m_pushButtonRecreation, &QPushButton::clicked, this, &rFriendChatWidget::sendGame);
    connect(m_pushButtonBiu, &QPushButton::clicked, this, &rFriendChatWidget::sendBiu);
    m_biuTimer.setSingleShot(true);
    connect(&m_biuTimer, &QTimer::timeout, this, &rFriendChatWidget::sltTimerBiu);
    connect(m_pushButtonAddFriend, &QPushButton::clicked, this,
        [this] { RLiveMgr::getInstance()->addFriend(m_userId).fail([] {}); });
    connect(m_liveRoomButton, &rLiveRoomButton::sigSendRoomState, this, &rFriendChatWidget::sigEnterLiveRoom);
    // The signal reports changes of any user. The id and the kind are handed on as they come, to
    // the same method that the constructor and showEvent call for the peer.
    connect(rUserInfoManager::getInstance(), &rUserInfoManager::sigUserInfoDataChanged, this,
        [this](const QString& userId, E_DataUpdateType kind) { updatePeerInfo(userId, kind); });
    connect(RImMgr::getInstance(), &RImMgr::sigRecvHisttoryList, this, &rFriendChatWidget::onHistoryReceived);
    m_scrollTimer.setInterval(200);
    m_scrollTimer.setSingleShot(true);
    connect(&m_scrollTimer, &QTimer::timeout, this, &rFriendChatWidget::scrollToBottomNow);
    connect(m_scrollArea->verticalScrollBar(), &QScrollBar::rangeChanged, this, &rFriendChatWidget::sltScrollRange);
    // Older rows are made when the reader scrolls (wheel, keys, the bar) near
    // the top, once the scroll has moved the bar; never on the bar's moves by
    // the window itself (scrollToBottomNow, the place kept as the list
    // grows), which come while the list may still be being laid out and its
    // bar still at the top. What the reader scrolled to is where the view
    // stays when the list grows.
    m_olderRowsTimer.setSingleShot(true);
    m_olderRowsTimer.setInterval(0);
    connect(&m_olderRowsTimer, &QTimer::timeout, this, &rFriendChatWidget::checkOlderRows);
    connect(m_scrollArea->verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] {
        QScrollBar* bar = m_scrollArea->verticalScrollBar();
        // actionTriggered is emitted before the bar's value changes, while sliderPosition()
        // already has the new place. The anchor is the distance from the bottom, which rows added
        // at the top do not alter: 1000 - 300 = 700 now, and after growth to 1400 the same rows
        // are at 1400 - 700 = 700.
        m_scrollAnchor = bar->maximum() - bar->sliderPosition();
        // Started only while there are messages without a row. The interval of 0 delays the check
        // until control is back in the event loop, when the bar has taken its new value.
        if (!m_unmade.isEmpty()) {
            m_olderRowsTimer.start();
        }
    });
    connect(RLiveMgr::getInstance()->asynLabelManager(), &RAsynLabelManager::sigSetPixmap, m_labelFrame,
        &RAsynLabel::sltSetPixmap, Qt::UniqueConnection);
    connect(rUserImageInfoManager::getInstance(), &rUserImageInfoManager::sigDownLoadImageFinsh, this,
        &rFriendChatWidget::sltToShowImage);
    connect(rContactManager::getInstance(), &rContactManager::sigIntimateBroadcast, this,
        [this](const QString& userId, int num) {
            // The broadcast covers every peer, so each window picks out its own.
            if (userId == m_userId) {
                showIntimacy(num, false);
            }
        });
}

// Switches the header between the two sorts of peer. For a potential user the identity parts and
// the add-friend button disappear; the other branch shows the medals and leaves the remaining
// three as they are.
void rFriendChatWidget::setPotentialChat(bool isPotentialChat)
{
    m_isPotentialChat = isPotentialChat;
    if (isPotentialChat) {
        m_pushButtonAddFriend->hide();
        m_labelID->hide();
        m_labelCuteIco->hide();
        m_widgetMedals->hide();
    } else {
        m_widgetMedals->show();
    }
}

void rFriendChatWidget::touch(int value)
{
    m_emojiTip->touch(value);
}

void rFriendChatWidget::sltGiftClicked()
{
    // Each click makes a fresh panel, so it starts from the current receiver and kind. The old one
    // goes through deleteLater(), which waits for the event loop and so does not destroy a panel
    // that may still be handling an event.
    if (m_giftPanel) {
        m_giftPanel->deleteLater();
    }
    m_giftPanel = new rChatGiftPanel(this);
    m_giftPanel->showPanel(m_giftReceiverId, m_giftTarget, m_chatKind);
    m_giftPanel->show();
}

void rFriendChatWidget::placeEmojiTip()
{
    // The tip ends 160 px above the window's lower edge. The function bar, the input and the
    // bottom bar take 35 + 78 + 44 = 157 px, so it clears them by 3 px; if one of those heights
    // changes, this number must follow.
    m_emojiTip->move(0, height() - m_emojiTip->height() - 160);
}

void rFriendChatWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The peer's data and the window's width may have changed while it was hidden, so the labels,
    // the bubbles and the tip's place are all renewed on every show.
    updatePeerInfo(m_userId, 1);
    relayoutBubbles();
    placeEmojiTip();
}

void rFriendChatWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A new width changes how texts wrap and with it the height of the list. The bubbles are
    // therefore laid out first, and the view is sent to the bottom only after a short delay.
    relayoutBubbles();
    scrollToBottomLater(100);
    placeEmojiTip();
}

void rFriendChatWidget::closeEvent(QCloseEvent* event)
{
    // A child hidden explicitly stays hidden when its parent is shown again, so the tip does not
    // reappear with the window.
    m_emojiTip->hide();
    QWidget::closeEvent(event);
}

// Handles the events of the four widgets watched since the constructor. Returning true ends an
// event here; the other paths pass it to the base class, after which the widget handles it as
// usual.
bool rFriendChatWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_widgetTop && event->type() == QEvent::MouseButtonDblClick) {
        // Goes through the button, so a double click on the top bar takes the same path as a click
        // on maximize.
        m_pushButtonMax->click();
        return true;
    }
    if (watched == m_textEditSend && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Return is the main key and Enter the one on the number pad; both count.
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        if (enter) {
            // With choice 0 plain Enter sends and Ctrl+Enter makes a new line. The event is
            // consumed in both cases, as the input would otherwise add a line break of its own.
            if (rFriendChatManager::getInstance()->getSendKey() == 0) {
                if (ctrl) {
                    m_textEditSend->insertPlainText(QStringLiteral("\n"));
                    m_textEditSend->ensureCursorVisible();
                } else {
                    // click() does nothing on a disabled button, so the key cannot send while the
                    // button is disabled.
                    m_pushButtonSend->click();
                }
                return true;
            }
            // With the other choice only Ctrl+Enter sends. Plain Enter falls through to the text
            // field, which inserts the new line itself.
            if (ctrl) {
                m_pushButtonSend->click();
                return true;
            }
            return QWidget::eventFilter(watched, event);
        }
        // The modifiers are compared as a whole, so Alt+C works and Alt+Shift+C does not. It has
        // the same effect as the close button at the bottom.
        if (key->key() == Qt::Key_C && key->modifiers() == Qt::AltModifier) {
            emit sigDelete(m_userId);
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    if (watched == m_labelLogo && event->type() == QEvent::MouseButtonPress) {
        // A potential user's profile is not opened from here; the press goes on to the label
        // unhandled.
        if (m_isPotentialChat) {
            return QWidget::eventFilter(watched, event);
        }
        rUserInfoPanelManager::getInstance()->showUserInfoPanel(m_userId, false, 0);
        return true;
    }
    // A turn of the wheel gets this far when the scroll area has not used it up, for example with
    // its bar already at the end. That is the moment to ask for older history, and the event stops
    // here.
    if (watched == m_widgetBrowser && event->type() == QEvent::Wheel) {
        olderHistoryByWheel(event);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Returns the rows in layout order, from top to bottom. Layout items without a widget, such as
// spacers, are left out. The pointers still belong to the message list and become invalid when a
// new list replaces it.
QList<QWidget*> rFriendChatWidget::messageWidgets() const
{
    QList<QWidget*> widgets;
    for (int i = 0; i < m_verticalLayout4->count(); ++i) {
        if (QWidget* widget = m_verticalLayout4->itemAt(i)->widget()) {
            widgets.append(widget);
        }
    }
    return widgets;
}
