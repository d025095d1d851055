/*
 * Builds the room's chat panel: a public and a private page that share one text box. The tab slots
 * set m_chatMode, 0 for public and 1 for private, which picks the page whose input area the box
 * covers; an event filter places it again when the layout changes. Each text change is checked for
 * pictures and length. Signals from RLiveMgr start private chats and show or hide that tab, and
 * unread marks blink on a timer. A server reply fills the fans badge, whose click opens a web
 * page. The view maker must be set before a panel is constructed.
 */
#include "room/chat/RChatList.h"
#include "membership/rFansShow.h"
#include "service/ConfigValue.h"
#include "widgets/WindowPolicy.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RRServerResponse.h"
#include "room/chat/RAtChatList.h"
#include "room/chat/RComboBox.h"
#include "room/chat/rChatWebContextMenu.h"
#include "rutility/RRPromiseError.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/requests/FansClubCmd.h"
#include "service/requests/getResponseErrorText.h"
#include "service/rooms/rRoomInfoManager.h"
#include "service/rooms/rUserListModel.h"
#include "widgets/RListView.h"
#include "widgets/SkinStyle.h"

#include <QApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyleOption>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QtPromise>

namespace {

// Created at first use and shared by all panels. While it is empty, buildPage puts a plain widget
// where the chat view would be.
RChatList::ChatWebMaker& chatWebMaker()
{
    static RChatList::ChatWebMaker maker;
    return maker;
}

// The character that stands for an inline picture in a QTextDocument's plain text, one for each
// picture.
const QChar kObjectReplacement(0xFFFC);

const char* const kDotLit = "QLabel { background-color: #00E6C5; border-radius: 4px;}";
// An unlit dot is fully transparent; the label itself stays visible, so blinking does not touch
// the layout.
const char* const kDotDark = "QLabel { background-color: rgba(255, 255, 255, 0%); border-radius: 4px;}";

QString talkToStyle(bool open)
{
    return QStringLiteral("QComboBox{width:138px;height:24px;border:none;border-radius:10px;background-color:%1;"
                          "font-family:\"微软雅黑\";font-size:12px;color:#222324;}"
                          "QComboBox::drop-down{border:none;}"
                          "QComboBox::down-arrow{width:8px;height:8px;border-image:url(%2);}"
                          "QComboBox QAbstractItemView{background-color:#FFFFFF;border-radius:14px;}")
        .arg(open ? QStringLiteral("#FFFFFF") : QStringLiteral("#4B515E"),
            open ? QStringLiteral(":/pc_icon_xiala_dianji.png") : QStringLiteral(":/pc_icon_xiala.png"));
}

// Process-wide: a click on the "@" button while one is handled does nothing.
bool g_atButtonBusy = false;

} // namespace

// Affects panels built afterwards; an existing panel keeps the views it was built with.
void RChatList::setChatWebMaker(ChatWebMaker maker)
{
    chatWebMaker() = std::move(maker);
}

// buildForm has to come first, as the rest of the constructor connects and adjusts the widgets it
// creates.
RChatList::RChatList(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    // Index 0 is the chat view and index 1 the input area, in the order buildPage adds them, so
    // spare height is shared two to one.
    m_publicSplitter->setStretchFactor(0, 2);
    m_publicSplitter->setStretchFactor(1, 1);
    m_privateSplitter->setStretchFactor(0, 2);
    m_privateSplitter->setStretchFactor(1, 1);

    // The input box is a part of the panel (and so of the window the panel
    // is in), laid over the current page's input area: it moves, hides and
    // stacks with its window.
    m_sendTextEdit.setParent(this);
    m_sendTextEdit.setAutoFillBackground(true);
    m_sendTextEdit.setObjectName(QStringLiteral("SendTextEdit"));
    m_sendTextEdit.setWindowTitle(QStringLiteral("聊天输入"));
    m_sendTextEdit.setPlaceholderText(QStringLiteral("说点什么…"));
    QTextOption option = m_sendTextEdit.document()->defaultTextOption();
    option.setAlignment(Qt::AlignLeft);
    option.setTextDirection(Qt::LeftToRight);
    m_sendTextEdit.document()->setDefaultTextOption(option);
    m_sendTextEdit.setStyleSheet(QStringLiteral("QTextEdit { border-color: transparent; }"));

    m_triangleLabel = new QLabel(this);
    m_triangleLabel->setFixedSize(15, 6);
    m_triangleLabel->setPixmap(QPixmap(QStringLiteral(":/bg_sanjiao.png")));
    m_triangleLabel->hide();

    // The flags name no window type, so with a parent this becomes an ordinary child of the panel,
    // placed in panel coordinates. Changing parent or flags affects visibility, hence the hide on
    // both sides.
    m_emotionWindow.hide();
    m_emotionWindow.setParent(this);
    m_emotionWindow.setWindowFlags(Qt::FramelessWindowHint);
    m_emotionWindow.hide();
    connect(&m_emotionWindow, &EmotionWindow::sigEmotionIndex, this, &RChatList::sltAddEmotion);
    connect(findChild<QPushButton*>(QStringLiteral("pushButton_emoji_private")), &QPushButton::clicked, this,
        &RChatList::on_pushButton_emoji_private_clicked);

    // buildForm checks the public tab before the toggled slots are connected, so the first state
    // of the underlines is set by hand.
    m_publicUnderline->show();
    m_privateUnderline->hide();

    // Two separate popups: the first lists the chat users, the second is the placeholder that
    // sltPushButtonAtPublic shows when the room has no anchor.
    m_atChatList.reset(new RAtChatList(this, false));
    m_atPlaceholder.reset(new RAtChatList(this, true));
    m_atChatList->setTextEdit(&m_sendTextEdit);
    m_atPlaceholder->setTextEdit(&m_sendTextEdit);
    m_atChatList->hide();
    m_atPlaceholder->hide();

    // setView moves the view into the combo box's popup, so only after that call does
    // view->window() return the popup frame whose flags are changed here.
    auto* view = new RListView();
    m_talkToCombo->setView(view);
    if (QWidget* popup = view->window()) {
        popup->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
        peltra::shapeToWhatItDraws(popup);
    }
    m_talkToWatch.reset(new QObject);
    // With no partner selected the box keeps its closed look even while the popup opens.
    connect(m_talkToCombo, &RComboBox::sigShowPopup, m_talkToWatch.data(), [this] {
        if (!m_talkToCombo || m_talkToCombo->currentText().isEmpty())
            return;
        restyleTalkTo(true);
    });
    // Connected to both the view and the combo box, so one closing may run it twice; the second
    // run sets the same state again.
    auto popupClosed = [this] {
        if (!m_talkToCombo)
            return;
        m_talkToCombo->resetPopupShown();
        restyleTalkTo(false);
    };
    connect(view, &RListView::sigHidePopup, m_talkToWatch.data(), popupClosed);
    connect(m_talkToCombo, &RComboBox::sigHidePopup, m_talkToWatch.data(), popupClosed);

    connect(m_publicTab, &QRadioButton::toggled, this, &RChatList::sltToggledPublic);
    connect(m_privateTab, &QRadioButton::toggled, this, &RChatList::sltToggledPrivate);
    RLiveMgr* manager = RLiveMgr::getInstance();
    connect(manager, &RLiveMgr::sigBeginPrivateChat, this, &RChatList::sltBeginPrivateChat);
    connect(manager, &RLiveMgr::sigShowPrivateChatTab, this, &RChatList::sltShowPrivateChatTab);
    connect(m_talkToCombo, qOverload<int>(&QComboBox::currentIndexChanged), this, &RChatList::sltChangeTalktoPrivate);
    connect(m_atButton, &QPushButton::clicked, this, &RChatList::sltPushButtonAtPublic);
    connect(m_bubbleButton, &QPushButton::clicked, this, &RChatList::sigOpenBubble);
    // The popup's height follows the number of chat users, up to five rows: 3 users give 3 * 36 +
    // 22 = 130 pixels, 8 users give 202. The 22 covers the list's padding of 8 above and below and
    // the pointer's 6. With no users the height becomes 0, which sltPushButtonAtPublic takes as
    // the sign not to open the list.
    if (rUserListModel* chatUsers = rRoomInfoManager::getInstance()->getChatUserListModel()) {
        connect(chatUsers, &rUserListModel::sigUserListChanged, this, [this, chatUsers] {
            const int rows = qBound(0, chatUsers->rowCount(), 5);
            if (rows == 0) {
                m_atChatList->setFixedHeight(0);
                m_atChatList->hide();
                return;
            }
            const int height = rows * 36 + 22;
            if (height != m_atChatList->height()) {
                m_atChatList->setFixedHeight(height);
                // A popup that grows or shrinks has to move as well, so that its lower edge stays
                // 2 pixels above the input area.
                m_atChatList->move(mapToGlobal(QPoint(3, m_chatListArea->y() + m_publicInputArea->y() - height - 2)));
            }
        });
    }
    // Queued, so the sizes are read and copied after the splitter has finished handling the drag.
    connect(m_publicSplitter, &QSplitter::splitterMoved, this, &RChatList::sltSplitterMoved, Qt::QueuedConnection);
    connect(m_privateSplitter, &QSplitter::splitterMoved, this, &RChatList::sltSplitterMoved, Qt::QueuedConnection);
    connect(this, &RChatList::sigSplitterLater, this, &RChatList::sltSplitterLater, Qt::QueuedConnection);

    peltra::appendSkinStyleSheet(m_sendTextEdit.verticalScrollBar(), QStringLiteral("whiteScrollbar.qss"));
    m_sendTextEdit.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(&m_sendTextEdit, &QTextEdit::textChanged, this, &RChatList::sltTextChanged);
    m_redDotTimer.setInterval(500);
    connect(&m_redDotTimer, &QTimer::timeout, this, [this] { sltTimeoutReddot(false); });

    m_pasteMenu.setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    peltra::shapeToWhatItDraws(&m_pasteMenu);
    m_pasteMenu.setCursor(Qt::PointingHandCursor);
    m_pasteMenu.addAction(QStringLiteral("粘贴"));
    m_pasteMenu.setStyleSheet(QStringLiteral(
        "QMenu { background-color: rgb(255, 255, 255); border-radius: 4px; padding-top: 7px; padding-bottom: 7px;}"
        "QMenu::item { width: 55px; font-family: PingFangSC-Regular; font-size: 12px; color: #222324; "
        "padding-left: 14px; }"
        "QMenu::item:selected { background-color: rgb(241, 241, 241); }"
        "QMenu::item:disabled { color: rgba(34, 35, 36, 0.5); }"));
    connect(&m_pasteMenu, &QMenu::triggered, this, &RChatList::sltMenuTriggered);
    m_sendTextEdit.setContextMenuPolicy(Qt::CustomContextMenu);
    // The paste menu opens only when the clipboard holds something the text box can take.
    connect(&m_sendTextEdit, &QTextEdit::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (!m_sendTextEdit.canPaste())
            return;
        m_pasteMenu.move(m_sendTextEdit.viewport()->mapToGlobal(pos));
        m_pasteMenu.show();
    });

    // The chat views are of a higher floor: reach their page messages by name.
    for (QObject* web : { static_cast<QObject*>(findChild<QWidget*>(QStringLiteral("chat_web_public"))),
             static_cast<QObject*>(findChild<QWidget*>(QStringLiteral("chat_web_private"))) }) {
        // The plain widget that stands in for a missing chat view has no such signal and is passed
        // over. The signature must match the signal's normalized form exactly.
        if (web && web->metaObject()->indexOfSignal("sigReceiveFromWebPage(QString)") >= 0)
            connect(web, SIGNAL(sigReceiveFromWebPage(QString)), rChatWebContextMenu::getInstance(),
                SLOT(showContextMenu(QString)));
    }
    connect(manager, &RLiveMgr::sigUpdateFansIcon, this, &RChatList::sltInitBottomIcon, Qt::UniqueConnection);

    // The input area's place changes with every layout of its page (the
    // splitter, the window's size, a page shown for the first time): the
    // input box follows each change of it or of a widget it lies in.
    for (QWidget* place : { static_cast<QWidget*>(m_publicEditPlace), static_cast<QWidget*>(m_privateEditPlace) }) {
        for (QWidget* widget = place; widget && widget != this; widget = widget->parentWidget())
            widget->installEventFilter(this);
    }
    // The filter reacts only to later events, so the box is placed once here; likewise the badge
    // is requested once without waiting for sigUpdateFansIcon.
    moveSendTextEdit();
    sltInitBottomIcon();
}

RChatList::~RChatList()
{
    // The combo box closes its popup when the children go, after this
    // destructor: its signals must not reach the list any more. Their
    // receiver goes first, which cuts every one of them at once.
    m_talkToWatch.reset();
    if (m_talkToCombo) {
        if (QAbstractItemView* view = m_talkToCombo->view()) {
            view->disconnect(this);
        }
        m_talkToCombo->disconnect(this);
    }
    // The popups are children of the panel: let the panel's child deletion
    // take them, not the shared pointers afterwards.
    if (m_atChatList)
        m_atChatList->setParent(nullptr);
    if (m_atPlaceholder)
        m_atPlaceholder->setParent(nullptr);
    // Both are members of the panel. A parent widget deletes its remaining children with delete,
    // which must not reach an object that was not created with new.
    m_sendTextEdit.setParent(nullptr);
    m_emotionWindow.setParent(nullptr);
}

// Builds one page and stores its widgets in the members of that side. The suffix goes into object
// names that are used as keys elsewhere: the constructor finds "chat_web_public",
// "chat_web_private" and "pushButton_emoji_private" by name, so renaming one breaks its
// connection.
QWidget* RChatList::buildPage(bool isPublic)
{
    const QString suffix = isPublic ? QStringLiteral("public") : QStringLiteral("private");
    auto* page = new QWidget();
    page->setObjectName(QStringLiteral("page_") + suffix);
    page->setStyleSheet(QStringLiteral("#page_%1 { background: #1B1A2C; }").arg(suffix));
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setObjectName(isPublic ? QStringLiteral("verticalLayout_17") : QStringLiteral("verticalLayout_4"));
    pageLayout->setSpacing(0);
    pageLayout->setContentsMargins(0, 0, 0, 0);

    auto* splitter = new QSplitter(Qt::Vertical, page);
    splitter->setObjectName(isPublic ? QStringLiteral("splitter") : QStringLiteral("splitter_2"));
    splitter->setHandleWidth(8);
    splitter->setChildrenCollapsible(false);
    splitter->setStyleSheet(QStringLiteral("QSplitter::handle { background-color: #0D0C1A; }"));
    pageLayout->addWidget(splitter);

    const QString webName = QStringLiteral("chat_web_") + suffix;
    rWebLobby* web = nullptr;
    // The maker receives the splitter as parent and the name its view has to carry. The size rules
    // are applied to the widget found under that name, not to the returned object; if none is
    // found, they are left out.
    if (chatWebMaker())
        web = chatWebMaker()(splitter, webName);
    if (web) {
        if (auto* view = splitter->findChild<QWidget*>(webName)) {
            view->setMinimumSize(260, 149);
            QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Expanding);
            policy.setVerticalStretch(3);
            view->setSizePolicy(policy);
        }
    }
    if (!web) {
        auto* placeholder = new QWidget(splitter);
        placeholder->setObjectName(webName);
        placeholder->setMinimumSize(260, 149);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        policy.setVerticalStretch(3);
        placeholder->setSizePolicy(policy);
        splitter->addWidget(placeholder);
    }

    auto* inputArea = new QWidget(splitter);
    inputArea->setObjectName(QStringLiteral("widget_") + suffix);
    inputArea->setMinimumWidth(260);
    inputArea->setMaximumHeight(236);
    auto* inputLayout = new QVBoxLayout(inputArea);
    inputLayout->setObjectName(isPublic ? QStringLiteral("verticalLayout_3") : QStringLiteral("verticalLayout"));
    inputLayout->setSpacing(0);
    inputLayout->setContentsMargins(0, 0, 0, 0);
    splitter->addWidget(inputArea);

    auto* toolBar = new QWidget(inputArea);
    toolBar->setObjectName(QStringLiteral("widget_talkto_") + suffix);
    toolBar->setFixedHeight(42);
    toolBar->setMinimumWidth(260);
    toolBar->setStyleSheet(QStringLiteral("#widget_talkto_%1 { background: #1B1A2C; border: none; }"
                                          "QPushButton { background: transparent; border: none; }"
                                          "QLabel { color: white; font-size: 12px; }")
                               .arg(suffix));
    inputLayout->addWidget(toolBar);
    if (isPublic) {
        m_atButton = new QPushButton(toolBar);
        m_atButton->setObjectName(QStringLiteral("pushButton_at_public"));
        m_atButton->setGeometry(10, 8, 26, 26);
        m_atButton->setIcon(QIcon(QStringLiteral(":/lt_ic_at.png")));
        m_atButton->setIconSize(QSize(26, 26));
        m_atButton->setCursor(Qt::PointingHandCursor);
        m_bubbleButton = new QPushButton(toolBar);
        m_bubbleButton->setObjectName(QStringLiteral("pushButtonBubble"));
        m_bubbleButton->setGeometry(44, 8, 26, 26);
        m_bubbleButton->setIcon(QIcon(QStringLiteral(":/Noble/noble/ico.png")));
        m_bubbleButton->setIconSize(QSize(26, 26));
        m_bubbleButton->setCursor(Qt::PointingHandCursor);
        buildFansBadge(toolBar);
    } else {
        auto* emoji = new QPushButton(toolBar);
        emoji->setObjectName(QStringLiteral("pushButton_emoji_private"));
        emoji->setGeometry(10, 8, 26, 26);
        emoji->setIcon(QIcon(QStringLiteral(":/Chat/FriendChat/ic_emoji.png")));
        emoji->setIconSize(QSize(26, 26));
        emoji->setCursor(Qt::PointingHandCursor);
        auto* you = new QLabel(QStringLiteral("你对"), toolBar);
        you->setObjectName(QStringLiteral("label_3"));
        you->setGeometry(42, 12, 28, 16);
        you->setAlignment(Qt::AlignCenter);
        m_talkToCombo = new RComboBox(toolBar);
        m_talkToCombo->setObjectName(QStringLiteral("comboBox_talkto_private"));
        m_talkToCombo->setGeometry(79, 8, 146, 24);
        m_talkToCombo->setStyleSheet(talkToStyle(false));
        m_talkToCombo->setCursor(Qt::PointingHandCursor);
        auto* say = new QLabel(QStringLiteral("说:"), toolBar);
        say->setObjectName(QStringLiteral("label_4"));
        say->setGeometry(234, 12, 16, 16);
    }

    auto* editGroup = new QWidget(inputArea);
    editGroup->setObjectName(isPublic ? QStringLiteral("widget_1") : QStringLiteral("widget_2"));
    auto* editGroupLayout = new QVBoxLayout(editGroup);
    editGroupLayout->setObjectName(isPublic ? QStringLiteral("verticalLayout_9") : QStringLiteral("verticalLayout_10"));
    editGroupLayout->setSpacing(0);
    editGroupLayout->setContentsMargins(0, 0, 0, 0);
    inputLayout->addWidget(editGroup);

    auto* editHolder = new QWidget(editGroup);
    editHolder->setObjectName(QStringLiteral("widget_editMsg_") + suffix);
    editHolder->setMinimumSize(260, 39);
    editHolder->setMaximumHeight(289);
    auto* editLayout = new QVBoxLayout(editHolder);
    editLayout->setObjectName(isPublic ? QStringLiteral("verticalLayout_13") : QStringLiteral("verticalLayout_2"));
    editLayout->setSpacing(0);
    editLayout->setContentsMargins(0, 0, 0, 0);
    auto* editPlace = new QTextEdit(editHolder);
    editPlace->setObjectName(QStringLiteral("textEdit_editMsg_") + suffix);
    // This box takes no input. It holds the space in the layout and the background colour, and
    // moveSendTextEdit lays the shared text box exactly over it.
    editPlace->setEnabled(false);
    editPlace->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    editPlace->setMinimumSize(260, 39);
    editPlace->setMaximumHeight(289);
    editPlace->setStyleSheet(QStringLiteral("QTextEdit { border: none; background: #1B1A2C; }"));
    editLayout->addWidget(editPlace);
    editGroupLayout->addWidget(editHolder);

    auto* sendBar = new QWidget(editGroup);
    sendBar->setObjectName(QStringLiteral("widget_sendMsg_") + suffix);
    sendBar->setFixedHeight(45);
    sendBar->setStyleSheet(QStringLiteral("#widget_sendMsg_%1 { background: #1B1A2C; border-bottom-left-radius: 4px; "
                                          "border-bottom-right-radius: 4px; }")
                               .arg(suffix));
    auto* sendLayout = new QHBoxLayout(sendBar);
    sendLayout->setObjectName(isPublic ? QStringLiteral("verticalLayout_14") : QStringLiteral("verticalLayout_15"));
    sendLayout->setContentsMargins(9, 0, 9, 0);
    sendLayout->addStretch(1);
    auto* send = new QPushButton(QStringLiteral("发送"), sendBar);
    send->setObjectName(QStringLiteral("pushButton_sendMsg_") + suffix);
    send->setFixedSize(56, 32);
    // Both send buttons start disabled; the private one is switched by sltChangeTalktoPrivate.
    send->setEnabled(false);
    send->setStyleSheet(QStringLiteral("QPushButton { color: white; background: #5D3EFF; border: none; "
                                       "border-radius: 16px; }"
                                       "QPushButton:disabled { color: rgba(255, 255, 255, 50%); }"));
    if (isPublic)
        send->setCursor(Qt::PointingHandCursor);
    sendLayout->addWidget(send);
    editGroupLayout->addWidget(sendBar);

    if (isPublic) {
        m_publicSplitter = splitter;
        m_publicInputArea = inputArea;
        m_publicEditPlace = editPlace;
        m_publicSendButton = send;
        m_publicChatWeb = web;
    } else {
        m_privateSplitter = splitter;
        m_privateInputArea = inputArea;
        m_privateEditPlace = editPlace;
        m_privateSendButton = send;
        m_privateChatWeb = web;
    }
    return page;
}

void RChatList::buildForm()
{
    setObjectName(QStringLiteral("RChatList"));
    setWindowTitle(QStringLiteral("RChatList"));
    resize(260, 530);
    setStyleSheet(QStringLiteral("#SendTextEdit { color: white; font: 16px \"Microsoft YaHei\"; padding-left: 10px; "
                                 "background: #1B1A2C; border: none; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout_19"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* head = new QWidget(this);
    head->setObjectName(QStringLiteral("widget_chatListHead"));
    head->setFixedHeight(40);
    head->setStyleSheet(QStringLiteral(
        "#widget_chatListHead { background: #1B1A2C; border-top-left-radius: 4px; border-top-right-radius: 4px; }"
        "QRadioButton::indicator { width: 0px; height: 0px; image: none; border: none; }"
        "QRadioButton { color: rgba(255, 255, 255, 50%); font: 75 14px \"微软雅黑\"; }"
        "QRadioButton:checked, QRadioButton:hover { color: white; }"));
    auto* headLayout = new QHBoxLayout(head);
    headLayout->setObjectName(QStringLiteral("horizontalLayout"));
    headLayout->setSpacing(0);
    headLayout->setContentsMargins(0, 0, 0, 0);
    headLayout->addSpacerItem(new QSpacerItem(27, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));

    // Both tabs get the same parent, which makes the radio buttons exclude each other: checking
    // one unchecks the other, so a switch runs both sltToggledPublic and sltToggledPrivate, one of
    // them with false.
    auto makeTab = [&](bool isPublic) {
        const QString suffix = isPublic ? QStringLiteral("public") : QStringLiteral("private");
        auto* group = new QVBoxLayout();
        group->setObjectName(isPublic ? QStringLiteral("verticalLayout_6") : QStringLiteral("verticalLayout_7"));
        group->setSpacing(0);
        group->addStretch(1);
        auto* tab = new QRadioButton(isPublic ? QStringLiteral("公聊") : QStringLiteral("私聊"), head);
        tab->setObjectName(QStringLiteral("radioButton_") + suffix);
        tab->setToolTip(tab->text());
        tab->setCursor(Qt::PointingHandCursor);
        group->addWidget(tab);
        group->addStretch(1);
        auto* underline = new QLabel(head);
        underline->setObjectName(QStringLiteral("label_") + suffix);
        underline->setFixedSize(10, 2);
        underline->setStyleSheet(QStringLiteral(
            "QLabel { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #8712FF, stop:1 #33B4FF); }"));
        group->addWidget(underline, 0, Qt::AlignHCenter);
        headLayout->addLayout(group);
        auto* dotHolder = new QWidget(head);
        dotHolder->setObjectName(QStringLiteral("widget_reddot_") + suffix);
        dotHolder->setFixedWidth(8);
        auto* dot = new QLabel(dotHolder);
        dot->setObjectName(QStringLiteral("label_reddot_") + suffix);
        dot->setGeometry(0, 10, 8, 8);
        dot->setStyleSheet(QString::fromLatin1(kDotDark));
        headLayout->addWidget(dotHolder);
        if (isPublic) {
            m_publicTab = tab;
            m_publicUnderline = underline;
            m_publicDot = dot;
        } else {
            m_privateTab = tab;
            m_privateUnderline = underline;
            m_privateDot = dot;
        }
    };
    makeTab(true);
    headLayout->addStretch(1);
    makeTab(false);
    headLayout->addSpacerItem(new QSpacerItem(27, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_publicTab->setChecked(true);
    layout->addWidget(head);

    m_chatListArea = new QStackedWidget(this);
    m_chatListArea->setObjectName(QStringLiteral("stackedWidget_chatListArea"));
    // The page order must match m_chatMode and the indexes in the tab slots: 0 is public, 1 is
    // private.
    m_chatListArea->addWidget(buildPage(true));
    m_chatListArea->addWidget(buildPage(false));
    m_chatListArea->setCurrentIndex(0);
    layout->addWidget(m_chatListArea);
}

QTextEdit* RChatList::getSendTextEdit()
{
    return &m_sendTextEdit;
}

QComboBox* RChatList::getTalkToCombo() const
{
    return m_talkToCombo;
}

// Goes through the button's own click, so a disabled button ignores the request and whatever
// handles a mouse click handles this as well.
void RChatList::clickSendButton()
{
    if (m_chatMode == 0)
        m_publicSendButton->click();
    else if (m_chatMode == 1)
        m_privateSendButton->click();
}

// The text box is a child of the panel while the target lies several layouts deeper, so the
// target's corner is mapped into panel coordinates. The size is fixed to the target's, which is
// why each resize of the target has to lead back here.
void RChatList::moveSendTextEdit()
{
    QTextEdit* target = nullptr;
    if (m_chatMode == 0)
        target = m_publicEditPlace;
    else if (m_chatMode == 1)
        target = m_privateEditPlace;
    if (!target)
        return;
    m_sendTextEdit.setFixedSize(target->size());
    m_sendTextEdit.move(target->mapTo(this, QPoint(0, 0)));
}

// Move and resize events are delivered after the geometry has changed, so the new values can be
// read at once. The event is passed on, not consumed, and the watched widget still handles it.
bool RChatList::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
        moveSendTextEdit();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// Does nothing for a box that is already up, so a tab switch does not pull the focus into it then.
void RChatList::bringUpInput()
{
    if (!m_sendTextEdit.isHidden())
        return;
    m_sendTextEdit.setFocus(Qt::OtherFocusReason);
    m_sendTextEdit.raise();
    m_sendTextEdit.show();
}

void RChatList::setDot(QLabel* dot, bool lit)
{
    dot->setStyleSheet(QString::fromLatin1(lit ? kDotLit : kDotDark));
}

// Runs when the public tab is checked and also when it is unchecked. Coming from private mode,
// m_chatMode is still 1 while the text is rewritten, so sltTextChanged counts it by the private
// rules; the mode changes only afterwards.
void RChatList::sltToggledPublic(bool checked)
{
    if (m_chatMode != 0) {
        // Pictures (emoji) exist only in private mode.
        QString text = m_sendTextEdit.toPlainText();
        m_sendTextEdit.clear();
        m_sendTextEdit.document()->clear();
        text.remove(kObjectReplacement);
        m_sendTextEdit.setText(text);
    }
    if (checked) {
        m_chatMode = 0;
        m_chatListArea->setCurrentIndex(0);
        m_publicUnderline->show();
        m_privateUnderline->hide();
        bringUpInput();
    }
    // Cleared on opening the tab and on leaving it, as the messages were on screen until then. The
    // call with true redraws both dots at once instead of at the next tick.
    m_publicRedDot = false;
    sltTimeoutReddot(true);
    emit sigRaiseHornChat();
}

void RChatList::sltToggledPrivate(bool checked)
{
    if (checked) {
        m_chatMode = 1;
        m_chatListArea->setCurrentIndex(1);
        m_publicUnderline->hide();
        m_privateUnderline->show();
        bringUpInput();
    }
    // As for the public tab, but the dots are set directly. With m_redDotLit at true the next tick
    // starts with the dark half of the blink.
    m_privateRedDot = false;
    m_redDotLit = true;
    setDot(m_publicDot, m_publicRedDot);
    setDot(m_privateDot, false);
    emit sigRaiseHornChat();
}

// With bOnlyAddModel the user is only put into the room's user list, with no change of tab or
// selection. Otherwise the private tab opens and the user becomes the partner. A user already in
// the list is not added twice.
void RChatList::sltBeginPrivateChat(QString userId, bool bOnlyAddModel)
{
    if (!bOnlyAddModel)
        m_privateTab->setChecked(true);
    rUserListModel* model = RLiveMgr::getInstance()->getRoomUserListModel();
    if (model && !model->contains(userId))
        model->addUser(userId);
    if (bOnlyAddModel)
        return;
    // The row in the room's user model is used as the combo box index, so the box has to show that
    // same model in the same order. Without a model, or if the user is not found, -1 clears the
    // selection.
    const int row = model ? model->indexOfUser(userId).row() : -1;
    m_talkToCombo->setCurrentIndex(row);
    m_talkToCombo->update();
    m_sendTextEdit.setFocus();
}

// An index of -1 means no partner is selected, so there is nobody to send to. In live mode 0 the
// button stays disabled whatever the index is.
void RChatList::sltChangeTalktoPrivate(int index)
{
    if (RLiveMgr::getInstance()->m_liveMode == 0)
        m_privateSendButton->setEnabled(false);
    else
        m_privateSendButton->setEnabled(index >= 0);
}

// The tab is taken away by disabling it and making its text transparent. The widget stays in the
// layout, so the rest of the tab row keeps its place.
void RChatList::sltShowPrivateChatTab(bool flag)
{
    if (flag) {
        m_privateTab->setEnabled(true);
        m_privateTab->setStyleSheet(QStringLiteral("QRadioButton { color: rgba(255, 255, 255, 50%); }"));
        return;
    }
    // Leave the private page first, or the panel would stay on a page whose tab can no longer be
    // seen or used.
    if (m_privateTab->isChecked())
        m_publicTab->setChecked(true);
    m_privateTab->setEnabled(false);
    m_privateTab->setStyleSheet(QStringLiteral("QRadioButton { color: rgba(255, 255, 255, 0%); }"));
}

// Without an anchor in a joined room the placeholder opens; in live modes 1 and 2 the user list
// opens if it has rows; in other cases nothing does. Both popups are windows, so the position is
// converted to screen coordinates. If the page area is at 40, the input area at 400 and the popup
// is 130 high, its top is at 440 - 130 - 2 = 308 in the panel.
void RChatList::sltPushButtonAtPublic(bool)
{
    if (g_atButtonBusy)
        return;
    g_atButtonBusy = true;
    RLiveMgr* manager = RLiveMgr::getInstance();
    const QString anchorId = manager->getLiveAnchorId();
    const int top = m_chatListArea->y() + m_publicInputArea->y();
    if (anchorId.isEmpty() && manager->m_isInRoom) {
        m_atPlaceholder->move(mapToGlobal(QPoint(3, top - m_atPlaceholder->height() - 2)));
        m_atPlaceholder->show();
    } else if ((manager->m_liveMode == 1 || manager->m_liveMode == 2) && m_atChatList->height() > 0) {
        m_atChatList->move(mapToGlobal(QPoint(3, top - m_atChatList->height() - 2)));
        m_atChatList->show();
        // Set only for the real list; RAtChatList::hideEvent takes it back when the popup closes.
        manager->setProperty(RAtChatList::kAtListShownProperty, true);
    }
    g_atButtonBusy = false;
}

// Copies the split of the dragged page to the other one, so both pages keep the same proportions
// when the tab changes. setSizes does not emit splitterMoved, so the copy does not come back here.
void RChatList::sltSplitterMoved(int, int)
{
    if (sender() == m_publicSplitter)
        m_privateSplitter->setSizes(m_publicSplitter->sizes());
    else if (sender() == m_privateSplitter)
        m_publicSplitter->setSizes(m_privateSplitter->sizes());
    moveSendTextEdit();
}

// Takes the sizes from the current page, since a page that has not been shown may not be laid out
// yet. A first size of 0 means there is no usable split to copy, and both splitters are left
// alone.
void RChatList::sltSplitterLater()
{
    QList<int> sizes;
    if (m_chatMode == 0)
        sizes = m_publicSplitter->sizes();
    else if (m_chatMode == 1)
        sizes = m_privateSplitter->sizes();
    if (!sizes.isEmpty() && sizes.first() > 0) {
        m_publicSplitter->setSizes(sizes);
        m_privateSplitter->setSizes(sizes);
    }
    moveSendTextEdit();
}

// One step of the blink. Each tick flips m_redDotLit: from true the marked dots go dark, from
// false they light up, so at 500 ms a tick a full cycle takes a second. A dot without an unread
// mark is not touched by a tick. With bRealShow the phase is forced to lit and both dots are set
// from their marks, which also darkens a dot whose mark has just been cleared.
void RChatList::sltTimeoutReddot(bool bRealShow)
{
    const bool old = m_redDotLit;
    m_redDotLit = !old;
    if (bRealShow)
        m_redDotLit = true;
    if (bRealShow || !old) {
        if (m_publicRedDot)
            setDot(m_publicDot, true);
        else if (bRealShow)
            setDot(m_publicDot, false);
        if (m_privateRedDot)
            setDot(m_privateDot, true);
        else if (bRealShow)
            setDot(m_privateDot, false);
    } else {
        if (m_publicRedDot)
            setDot(m_publicDot, false);
        if (m_privateRedDot)
            setDot(m_privateDot, false);
    }
}

// A message on the page being read needs no mark. Otherwise only the mark is set here, and the
// timer's ticks light the dot. sltHasPrivateChat does the same for the other tab.
void RChatList::sltHasPublicChat()
{
    if (m_publicTab->isChecked())
        return;
    m_publicRedDot = true;
    m_redDotTimer.start();
}

void RChatList::sltHasPrivateChat()
{
    if (m_privateTab->isChecked())
        return;
    m_privateRedDot = true;
    m_redDotTimer.start();
}

// The one place that stops the timer; opening a tab just clears that tab's mark. The phase goes
// back to lit, so the next blink starts from a known state.
void RChatList::sltRemoveRedPoint()
{
    m_publicRedDot = false;
    m_privateRedDot = false;
    m_redDotTimer.stop();
    m_redDotLit = true;
    setDot(m_publicDot, false);
    setDot(m_privateDot, false);
}

// Public mode allows no pictures, so any that were pasted are taken out before the length is
// checked. Private mode counts pictures and text separately, fragment by fragment. In any other
// mode nothing is checked.
void RChatList::sltTextChanged()
{
    if (m_chatMode == 0) {
        QString text = m_sendTextEdit.toPlainText();
        if (text.contains(kObjectReplacement)) {
            const int position = m_sendTextEdit.textCursor().position();
            // setText resets the cursor, so its distance from the end is kept. With two letters, a
            // picture and two more letters and the cursor behind the picture, the distance is 5 -
            // 3 = 2; the cleaned text has 4 characters and the cursor lands at 2, between the same
            // letters. If the distance no longer fits, the cursor goes to the end.
            int distance = text.length() - position;
            text.remove(kObjectReplacement);
            m_sendTextEdit.setText(text);
            const int length = m_sendTextEdit.toPlainText().length();
            if (distance < 0 || distance > length)
                distance = 0;
            QTextCursor cursor = m_sendTextEdit.textCursor();
            cursor.setPosition(length - distance);
            m_sendTextEdit.setTextCursor(cursor);
            return; // setText ran this slot on the cleaned text already
        }
        checkInputLength(text.length());
        return;
    }
    if (m_chatMode != 1)
        return;
    int count = 0;
    for (QTextBlock block = m_sendTextEdit.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || fragment.length() == 0)
                continue;
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat()) {
                const QString name = format.toImageFormat().name();
                if (name.indexOf(QStringLiteral("@3x")) > name.indexOf(QStringLiteral("emoji/")) + 6)
                    count += fragment.length();
            }
            // Spaces at the ends of a fragment and repeated spaces are not counted, so "a  b"
            // counts as 3. The picture characters go out here because the test above has dealt
            // with them.
            QString plain = fragment.text().simplified();
            plain.remove(kObjectReplacement);
            count += plain.length();
            // Once over the limit the exact total no longer matters, so the rest of the document
            // is not walked.
            if (count > kMaxInputLength) {
                checkInputLength(count);
                return;
            }
        }
    }
    checkInputLength(count);
}

// Cuts the document behind the first kMaxInputLength characters and tells the user. The count does
// not exceed the number of characters in the document, so with a count over the limit that
// position exists. Removing the text triggers sltTextChanged again, which then finds a text within
// the limit and stops there.
void RChatList::checkInputLength(int count)
{
    if (count <= kMaxInputLength)
        return;
    qInfo() << "聊天输入过长" << m_chatMode << count;
    QTextCursor cursor(m_sendTextEdit.document());
    cursor.setPosition(kMaxInputLength);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    emit RLiveMgr::getInstance()->sigShowToast(QStringLiteral("不可超过150字"));
}

// The action is recognised by its caption, which must stay equal to the one added in the
// constructor. Pasted text goes through sltTextChanged like typed text.
void RChatList::sltMenuTriggered(QAction* action)
{
    if (action && action->text() == QStringLiteral("粘贴"))
        m_sendTextEdit.paste();
}

void RChatList::restyleTalkTo(bool open)
{
    m_talkToCombo->setStyleSheet(talkToStyle(open));
    if (open) {
        m_triangleLabel->move(
            m_privateInputArea->x() + m_privateInputArea->width() / 2 + 18, m_privateInputArea->y() + 33);
        m_triangleLabel->show();
    } else {
        m_triangleLabel->hide();
    }
}

// A plain QWidget subclass does not draw its style sheet background by itself; drawing PE_Widget
// with the widget's own options does that.
void RChatList::paintEvent(QPaintEvent* event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

// The lower edge of the window meets the top of the private input area. It is raised because the
// shared text box and the pages are siblings that could lie over it.
void RChatList::on_pushButton_emoji_private_clicked()
{
    m_emotionWindow.move(0, m_chatListArea->y() + m_privateInputArea->y() - m_emotionWindow.height());
    m_emotionWindow.show();
    m_emotionWindow.raise();
}

void RChatList::sltAddEmotion(int index)
{
    QTextImageFormat format;
    format.setName(QStringLiteral(":/emoji/%1@3x.png").arg(index));
    format.setWidth(28.0);
    format.setHeight(28.0);
    format.setProperty(QTextFormat::UserProperty, index);
    m_sendTextEdit.textCursor().insertImage(format);
    m_sendTextEdit.setFocus();
}

// Lays several labels over one another: medal picture, name plate, level and two digits. A
// transparent button on top of them makes the badge a single click target.
void RChatList::buildFansBadge(QWidget* toolBar)
{
    auto* badge = new QWidget(toolBar);
    badge->setObjectName(QStringLiteral("widget_toFans"));
    badge->setGeometry(79, 0, 60, 32);
    auto label = [badge](const char* name, const QRect& geometry, const QString& style) {
        auto* item = new QLabel(badge);
        item->setObjectName(QString::fromLatin1(name));
        item->setGeometry(geometry);
        item->setStyleSheet(style);
        return item;
    };
    m_fansIcon = label(
        "label_fansIcon", QRect(1, 7, 33, 26), QStringLiteral("border-image: url(:/newPanle/fans/icon_fs.png);"));
    m_fansUnits
        = label("label_ge", QRect(18, 23, 5, 7), QStringLiteral("border-image: url(:/newPanle/fans/sz_6.png);"));
    m_fansLevel = label("label_lev", QRect(0, 9, 25, 24),
        QStringLiteral("color: white; font-size: 10px; background-image: url(:/newPanle/fans/ic_x7.png); "
                       "background-repeat: no-repeat; background-position: center right; padding-bottom: 4px;"));
    m_fansLevel->setAlignment(Qt::AlignCenter);
    m_fansTens
        = label("label_shi", QRect(12, 23, 5, 7), QStringLiteral("border-image: url(:/newPanle/fans/sz_6.png);"));
    m_fansAnchor = label("label_anchor", QRect(10, 12, 49, 18),
        QStringLiteral("color: white; font-size: 12px; border-image: url(:/newPanle/fans/ic_fsxz1.png); "
                       "padding-right: 5px; padding-left: 15px;"));
    m_fansAnchor->setAlignment(Qt::AlignCenter);
    m_fansAnchor->setText(QStringLiteral("粉丝团"));
    m_toFansButton = new QPushButton(badge);
    m_toFansButton->setObjectName(QStringLiteral("pushButton_toFans"));
    m_toFansButton->setGeometry(0, 9, 57, 24);
    m_toFansButton->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));
    m_toFansButton->setCursor(Qt::PointingHandCursor);
    m_toFansButton->raise();
    // The medal body with its placeholder name until the first reply.
    m_fansIcon->hide();
    m_fansTens->hide();
    m_fansUnits->hide();
}

namespace {

using peltra::withImageServer;

// Sets the label's style sheet once the picture at url is at hand, its local
// path standing for %1 in the style.
void styleWithPicture(QLabel* label, const QString& url, const QString& style)
{
    // The picture may arrive after the label is gone, so the label is held by a guarded pointer.
    // If the request fails, the label keeps its present style.
    QPointer<QLabel> target(label);
    rUserImageInfoManager::getInstance()
        ->requestTempImage(withImageServer(url))
        .then([target, style](const QString& path) {
            if (target)
                target->setStyleSheet(style.arg(path));
        })
        .fail([] {});
}

} // namespace

// Runs once from the constructor and again on each sigUpdateFansIcon. The unique connection keeps
// the repeated calls from adding up, as otherwise one click on the badge would open the page
// several times.
void RChatList::sltInitBottomIcon()
{
    connect(m_toFansButton, &QPushButton::released, this, &RChatList::sltOpenFansH5, Qt::UniqueConnection);
    QPointer<RChatList> self(this);
    FansClubCmd_getFanIconInfo()
        .then([self](const RRServerResponse& response) {
            // An exception thrown here rejects the promise and ends in the fail handler below,
            // which only logs; the badge then keeps its last look.
            if (response.state != 1)
                throw RRPromiseError(getResponseErrorText(response), response.state);
            if (!response.message)
                throw RRPromiseError(
                    QStringLiteral("ProtoMessage is null, state = %1").arg(response.state), response.state);
            // The reply can outlive the panel. In that case the manager's medal data is left
            // unchanged as well.
            if (!self)
                return;
            const RProtoMsgPtr& msg = response.message;
            qint32 iconType = 0;
            msg->getInt32(QStringLiteral("iconType"), iconType, 0);
            FansMedalInfo& medal = RLiveMgr::getInstance()->m_fansMedal;
            medal.renderMedal = iconType;
            // Types 0 and 1 are shown as one fixed picture with all medal parts hidden. The early
            // return leaves the other fields of m_fansMedal as they were; only renderMedal is new.
            if (iconType == 0 || iconType == 1) {
                self->m_fansIcon->setStyleSheet(iconType == 0
                        ? QStringLiteral("border-image: url(:/newPanle/icon_bcfs.png);")
                        : QStringLiteral("border-image: url(:/newPanle/icon_wpd.png);"));
                self->m_fansIcon->show();
                self->m_fansAnchor->hide();
                self->m_fansLevel->hide();
                self->m_fansTens->hide();
                self->m_fansUnits->hide();
                return;
            }
            QString name;
            QString anchorIcon;
            QString medalIcon;
            QString customIcon;
            qint32 level = 0;
            bool custom = false;
            msg->getString(QStringLiteral("medalName"), name);
            msg->getInt32(QStringLiteral("medalLevel"), level, 0);
            msg->getBool(QStringLiteral("isCustomMedal"), custom, false);
            msg->getString(QStringLiteral("anchorMedalIcon2"), anchorIcon);
            msg->getString(QStringLiteral("medalIcon2"), medalIcon);
            msg->getString(QStringLiteral("customMedalIcon"), customIcon);
            // A custom medal shows its level as digit pictures over its own icon, other medals as
            // text over the anchor's icon. The name plate comes from medalIcon in both cases.
            if (custom) {
                self->setLabelBackgroundImage(self->m_fansLevel, customIcon);
                self->setLabelBorderImage(self->m_fansAnchor, medalIcon);
                // Level 27 shows 2 and 7; level 7 shows only the units digit and hides the tens.
                if (level >= 10) {
                    self->m_fansTens->setStyleSheet(rFansShow::digitStyle(level / 10));
                    self->m_fansUnits->setStyleSheet(rFansShow::digitStyle(level % 10));
                    self->m_fansTens->show();
                } else {
                    self->m_fansUnits->setStyleSheet(rFansShow::digitStyle(level));
                    self->m_fansTens->hide();
                }
                self->m_fansAnchor->setText(name);
                // The digit pictures already show the level, so text left from an earlier reply is
                // removed.
                self->m_fansLevel->setText(QString());
                self->m_fansIcon->hide();
                self->m_fansAnchor->show();
                self->m_fansLevel->show();
                self->m_fansUnits->show();
            } else {
                self->m_fansAnchor->setText(name);
                self->m_fansLevel->setText(QString::number(level));
                self->setLabelBackgroundImage(self->m_fansLevel, anchorIcon);
                self->setLabelBorderImage(self->m_fansAnchor, medalIcon);
                self->m_fansIcon->hide();
                self->m_fansAnchor->show();
                self->m_fansLevel->show();
                self->m_fansTens->hide();
                self->m_fansUnits->hide();
            }
            // Kept in the manager so that the medal is available outside this panel. The addresses
            // are completed here, whereas the labels above received them as sent, since
            // styleWithPicture completes them itself.
            medal.medalLevel = QString::number(level);
            medal.medalName = name;
            medal.medalIcon = withImageServer(anchorIcon);
            medal.medalBg = withImageServer(medalIcon);
            medal.isCustomMedal = custom;
            medal.customMedalIcon = withImageServer(customIcon);
        })
        .fail([] { qInfo() << "获取守护团信息失败"; });
}

// Draws the picture centred at its own size, while setLabelBorderImage stretches it over the whole
// label. Both replace the label's complete style sheet, so text colour, font size and padding have
// to be repeated in them.
void RChatList::setLabelBackgroundImage(QLabel* label, QString url)
{
    styleWithPicture(label, url,
        QStringLiteral("background-image: url(%1);color: white;background-repeat:no-repeat;"
                       "background-position:center;font-size: 10px;padding-bottom:4px;"));
}

void RChatList::setLabelBorderImage(QLabel* label, QString url)
{
    styleWithPicture(label, url,
        QStringLiteral("border-image: url(%1);color: white;font-size: 12px;padding-left:15px;padding-right:5px;"));
}

// Returns an empty address when no usable http or https server is configured, and callers must
// check for that.
QUrl RChatList::fansTeamUrl()
{
    RGlobalConfig* config = RGlobalConfig::getInstance();
    const QUrl base(config->getConfig(QStringLiteral("H5WebServer")));
    // Only the configured page server carries the session.
    if (!base.isValid() || base.host().isEmpty()
        || (base.scheme() != QLatin1String("http") && base.scheme() != QLatin1String("https")))
        return QUrl();
    // Resolved as a relative path, so the end of the configured address matters: a path ending in
    // "/app/" keeps "app", one ending in "/app" has it replaced by "h5".
    QUrl url = base.resolved(QUrl(QStringLiteral("h5/fansTeam/index.html")));
    QUrlQuery query;
    // Values are encoded before they go in, because QUrlQuery leaves a plus sign as it is and
    // form-style readers take that for a space: "a+b" is stored as "a%2Bb".
    const auto encoded = [](const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); };
    query.addQueryItem(QStringLiteral("anchorId"), encoded(RLiveMgr::getInstance()->getLiveAnchorId()));
    query.addQueryItem(QStringLiteral("userId"), encoded(config->getConfig(QStringLiteral("userId"))));
    query.addQueryItem(QStringLiteral("sessionId"), encoded(config->getConfig(QStringLiteral("sessionId"))));
    url.setQuery(query);
    return url;
}

void RChatList::sltOpenFansH5()
{
    const QUrl url = fansTeamUrl();
    if (url.isEmpty()) {
        qInfo() << "fans team page: no page server configured";
        return;
    }
    // The fully encoded form keeps the escapes made in fansTeamUrl; the default form is meant for
    // display and may decode some of them.
    emit RLiveMgr::getInstance()->sigOpenBrowserSetWidth(url.toString(QUrl::FullyEncoded), 415, true, false);
}
