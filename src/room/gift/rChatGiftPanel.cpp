/*
 * Builds and runs the gift window of a private chat. The constructor lays out the whole window in
 * code and connects its signals; showPanel then stores the receiver and the chat kind, refills the
 * grid from the gift list and sets the receiver labels. The cells share one button group and carry
 * their gift data as dynamic properties: a click reads the id to open a description popup, and the
 * send button reads it from the checked cell. Before showPanel m_chatKind is 0, and sltSend sends
 * nothing for it. Losing activation hides the popups and closes the window.
 */
#include "room/gift/rChatGiftPanel.h"
#include "widgets/WindowPolicy.h"

#include "activity/rSnowProgress.h"
#include "im/chat/rFriendChatManager.h"
#include "live/manager/RLiveMgr.h"
#include "membership/rPayment.h"
#include "rglobal/RGiftListMgr.h"
#include "room/gift/luckybag/rLuckyBagBase.h"
#include "room/gift/panel/RCommonGiftDescWidget.h"
#include "room/gift/rGiftItem.h"
#include "room/gift/rGiftManager.h"
#include "rutility/RUrlCodec.h"
#include "rutility/rrUtility.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/FramelessShell.h"
#include "widgets/SkinStyle.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Both replace a user's own nickname and head while m_cloak is set. The name holds non-Latin text,
// so it has to go through QString::fromUtf8; QLatin1String would garble it.
const char* const kCloakName = "身披勇士斗篷的用户";
const char* const kCloakPicture = ":/Activity/Activity/annual_logo.png";

// The object name is more than a label: the style sheets below select frames by it, such as #frame
// and #frame_bottom, so a name changed in one place only loses the frame its background.
QFrame* frameOf(QWidget* parent, const char* name)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setLineWidth(0);
    return frame;
}

// A user's 20 x 20 head: the cloak picture, the cached head, or none.
QPixmap headOf(const QSharedPointer<rUserInfo>& user, const QString& userId)
{
    // The user is dereferenced without a test, so callers must rule out null first, as paint and
    // setReceiver do.
    if (user->m_cloak) {
        return rrUtility::generatePixmap(QPixmap(QLatin1String(kCloakPicture)), QSize(20, 20), 20);
    }
    const QString path = rUserImageInfoManager::getInstance()->getImagePath(userId, LoadHeadImage);
    // When the cached file fails the check, the result is a null pixmap, which empties the
    // receiver's logo label.
    if (!rrUtility::checkImageSize(path, QSize(20, 20))) {
        return QPixmap();
    }
    return rrUtility::generatePixmap(QPixmap(path), QSize(20, 20), 20);
}

} // namespace

// The row's text is a user id. Name and head are looked up again on each repaint, so data that
// arrives late appears the next time the row is painted.
void rSendGiftDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString userId = index.data(Qt::DisplayRole).toString();
    const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(userId);
    const ChatUserInfo chatUser = rFriendChatManager::getInstance()->getChatUserInfo(userId, 2);
    // Leaving before painter->save() keeps save and restore paired. The row of an unknown user
    // gets no background either.
    if (!user) {
        return;
    }
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : nullptr;
    if (style) {
        // Draws the row's background, including the colour of the selected row; head and name then
        // go on top of it.
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, widget);
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QRect r = option.rect;
    QString name = user->getNickName();
    if (user->m_cloak) {
        name = QString::fromUtf8(kCloakName);
        painter->drawPixmap(r.x() + 12, r.y() + 4, headOf(user, userId));
    } else {
        const QString path = rUserImageInfoManager::getInstance()->getImagePath(userId, LoadHeadImage);
        // With no file yet, a load is requested and the row is painted without a head; a later
        // repaint finds the file once it is there.
        if (!QFileInfo::exists(path)) {
            rUserImageInfoManager::getInstance()->reloadImageLimited(userId, LoadHeadImage, true);
        } else if (rrUtility::checkImageSize(path, QSize(20, 20))) {
            painter->drawPixmap(r.x() + 12, r.y() + 4, rrUtility::generatePixmap(QPixmap(path), QSize(20, 20), 20));
        }
    }
    QFont font(QStringLiteral("微软雅黑"), 8);
    font.setWeight(QFont::Normal);
    painter->setFont(font);
    painter->setPen(Qt::black);
    // The head covers x 12 to 32 of the row, so the name starts 8 pixels after it and ends at 40 +
    // 95 = 135, within the list's width of 147. The 95 in elidedText must match this width, or
    // names are clipped or cut too early.
    const QRect text(r.x() + 40, r.y(), 95, r.height());
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, QFontMetrics(font).elidedText(name, Qt::ElideRight, 95));
    painter->restore();
}

rChatGiftPanel::rChatGiftPanel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rChatGiftPanel"));
    setWindowTitle(QStringLiteral("礼物面板"));
    resize(389, 430);
    setMinimumSize(389, 399);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(0, 0, 0, 0);

    m_detailBar = frameOf(this, "frame_giftDetaiBar");
    m_detailBar->setStyleSheet(QStringLiteral("#frame_giftDetaiBar\n{\n\tbackground-color:transparent;\n}"));
    // The body below has a fixed height, so the detail bar takes what is left. At 430 pixels that
    // is 430 - 347 - 6 (spacing) = 77, just enough for the snow widget, which ends at 31 + 46 =
    // 77.
    m_detailBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // The snow-rain task bar's place; the panel keeps it hidden.
    auto* snow = new rSnowProgress(m_detailBar);
    snow->setObjectName(QStringLiteral("snowWidget"));
    snow->setGeometry(0, 31, 369, 46);
    snow->setFixedSize(369, 46);
    snow->hide();
    layout->addWidget(m_detailBar);

    QFrame* body = frameOf(this, "frame");
    body->setFixedSize(389, 347);
    body->setStyleSheet(
        QStringLiteral("#frame\n{\n\tbackground: #1B1A2C;\n\tborder-radius: 6px;\n\tborder: 1px solid #2C2B3D\n}"));
    layout->addWidget(body, 0, Qt::AlignBottom);
    auto* rows = new QVBoxLayout(body);
    rows->setObjectName(QStringLiteral("verticalLayout_2"));
    rows->setSpacing(0);
    rows->setContentsMargins(0, 0, 0, 0);

    QFrame* top = frameOf(body, "frame_top");
    top->setFixedHeight(35);
    auto* to = new QLabel(QStringLiteral("送给"), top);
    to->setObjectName(QStringLiteral("label"));
    to->setGeometry(16, 0, 31, 35);
    to->setStyleSheet(QStringLiteral("font:12px \"微软雅黑\";\ncolor:white;"));
    m_combo = new QComboBox(top);
    m_combo->setObjectName(QStringLiteral("comboBox_user"));
    m_combo->setGeometry(52, 6, 118, 24);
    // The combo box's own text would be a user id, so it is drawn transparent; m_receiverLogo and
    // m_receiverName lie over it and show the person instead.
    m_combo->setStyleSheet(QStringLiteral(
        "QComboBox\n{\n\tfont-family: 微软雅黑;\n\tfont-size: 11px;\n\tcolor:transparent;\n\tborder-radius:12px;\n\t"
        "background: transparent;\n}\n\nQComboBox::drop-down\n{\n\twidth:15px;\n\tmargin-right: 5px;\n\tborder: none; "
        "\n}\n\nQComboBox::down-arrow\n{\n\tsubcontrol-position: right;\n\twidth:16px;\n\theight:16px;\n\timage: "
        "url(:/gift/gift/ic_right_arrow.png);\n}\n\nQListView\n{\n\tfont-family: 微软雅黑;\n\tfont-size: 12px;\n    "
        "margin-top:12px;\n\tborder-radius: 6px;\n\tpadding-top:4px;\n\tpadding-bottom:4px;\n\tbackground:white;\n\t"
        "outline:0px;\n}\n\nQListView::item\n{\n\ttext-align:center;\n\tcolor:rgba(30, 30, 32, 1);\n\theight:28px;\n}"
        "\n\nQListView::item:selected\n{\n\tbackground:rgba(1, 238, 195, 1);\n}"));
    auto* list = new QListView(m_combo);
    // setItemDelegate does not take ownership; the list deletes the delegate because it is its
    // parent.
    list->setItemDelegate(new rSendGiftDelegate(list));
    list->setFixedWidth(147);
    m_combo->setView(list);
    // This has to follow setView, which moves the list into the drop-down's own window. Before
    // that, list->window() would be the gift panel itself, and the popup flags would land on it.
    if (QWidget* popup = list->window()) {
        popup->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
        peltra::shapeToWhatItDraws(popup);
    }
    QFrame* func = frameOf(top, "frame_func");
    func->setGeometry(172, 0, 208, 35);
    auto* funcRow = new QHBoxLayout(func);
    funcRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    funcRow->setSpacing(3);
    funcRow->setContentsMargins(0, 0, 10, 0);
    funcRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    rows->addWidget(top);

    QFrame* tabs = frameOf(body, "fram_button");
    tabs->setFixedHeight(36);
    tabs->setStyleSheet(QStringLiteral("QRadioButton\n{\n\tcolor:white;\n\tfont: 12px \"微软雅黑\";\n}\n\n"
                                       "QRadioButton::indicator\n{\n\tborder-color:none;\t\n\twidth:14;\n}\n\n"
                                       "QRadioButton::checked\n{\n\tcolor:#FF38C7;\n}"));
    auto* tabRow = new QHBoxLayout(tabs);
    tabRow->setObjectName(QStringLiteral("horizontalLayout"));
    tabRow->setSpacing(0);
    tabRow->setContentsMargins(0, 0, 0, 0);
    auto* giftTab = new QRadioButton(QStringLiteral("礼物"), tabs);
    giftTab->setObjectName(QStringLiteral("radioButton_gift"));
    giftTab->setFixedSize(44, 26);
    giftTab->setCursor(Qt::PointingHandCursor);
    giftTab->setChecked(true);
    tabRow->addWidget(giftTab);
    tabRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    rows->addWidget(tabs);

    auto* scroll = new QScrollArea(body);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea { border:none; background: transparent; }\nQScrollArea > QWidget > "
                       "QWidget { background: transparent; }\nQScrollArea > QWidget > QScrollBar { "
                       "background: palette(base); }"));
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    auto* contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contents->resize(387, 229);
    m_grid = new QGridLayout(contents);
    m_grid->setObjectName(QStringLiteral("gridLayoutGift"));
    m_grid->setSpacing(0);
    m_grid->setContentsMargins(22, 0, 22, 0);
    // Without the alignment a short list of gifts would be spread over the whole page instead of
    // being packed at the top left.
    m_grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The scroll area takes ownership here, which is why contents is created without a parent. The
    // grid is already installed at this point; a layout added after setWidget may leave the page
    // invisible.
    scroll->setWidget(contents);
    rows->addWidget(scroll);

    QFrame* bottom = frameOf(body, "frame_bottom");
    bottom->setFixedHeight(45);
    bottom->setStyleSheet(QStringLiteral("#frame_bottom\n{\n\tbackground-color: rgba(255, 255, 255, 0.05);\n\t"
                                         "border-bottom-left-radius:6px;\n\tborder-bottom-right-radius:6px;\n}"));
    auto* bottomRow = new QHBoxLayout(bottom);
    bottomRow->setObjectName(QStringLiteral("horizontalLayout_3"));
    bottomRow->setSpacing(8);
    bottomRow->setContentsMargins(8, 0, 8, 0);
    auto* diamondIcon = new QLabel(bottom);
    diamondIcon->setObjectName(QStringLiteral("label_2"));
    diamondIcon->setFixedSize(16, 16);
    diamondIcon->setScaledContents(true);
    diamondIcon->setPixmap(QPixmap(QStringLiteral(":/ic_zuangshi.png")));
    m_diamond = new QLabel(QStringLiteral("0"), bottom);
    m_diamond->setObjectName(QStringLiteral("label_diamond"));
    m_diamond->setStyleSheet(
        QStringLiteral("QLabel\n{\n\tfont-family: 微软雅黑;\n\tfont-size:12px;\n\tcolor:white;\n}"));
    auto* charge = new QPushButton(QStringLiteral("充值  "), bottom);
    charge->setObjectName(QStringLiteral("pushButton_charge"));
    charge->setFixedSize(48, 22);
    charge->setCursor(Qt::PointingHandCursor);
    // Right-to-left direction puts the icon on the right of the caption.
    charge->setLayoutDirection(Qt::RightToLeft);
    charge->setIcon(QIcon(QStringLiteral(":/Gift/Gift/ic_cz.png")));
    charge->setStyleSheet(
        QStringLiteral("QPushButton\n{\n\tfont-family: 微软雅黑;\n\tfont-size:12px;\n\tcolor:#FF9D5F;\n\t"
                       "border: none;\n\tbackground-color: transparent;\n}"));
    m_send = new QPushButton(QStringLiteral("赠送"), bottom);
    m_send->setObjectName(QStringLiteral("pushButton_send"));
    m_send->setFixedSize(64, 25);
    m_send->setCursor(Qt::PointingHandCursor);
    m_send->setStyleSheet(
        QStringLiteral("QPushButton\n{\n\tfont-family: 微软雅黑;\n\tfont-size:12px;\n\tcolor:#ffffff;\n\n\t"
                       "background: #F812B3;\n\tborder-radius: 12px;\n}\n"));
    bottomRow->addWidget(diamondIcon);
    bottomRow->addWidget(m_diamond);
    bottomRow->addWidget(charge);
    bottomRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    bottomRow->addWidget(m_send);
    rows->addWidget(bottom);

    bool read = false;
    const QString sheet = peltra::readSkinStyleSheet(QStringLiteral("whiteScrollbar.qss"), &read);
    // If the sheet can't be read, the drop-down list and the scroll bar keep the look they have so
    // far.
    if (read) {
        list->setStyleSheet(sheet);
        scroll->verticalScrollBar()->setStyleSheet(sheet);
    }

    m_receiverLogo = new QLabel(m_combo);
    m_receiverLogo->setGeometry(4, 2, 20, 20);
    m_receiverLogo->setStyleSheet(QStringLiteral("QLabel { border-radius:10px; }"));
    m_receiverLogo->setScaledContents(true);
    m_receiverName = new QLabel(m_combo);
    // Takes the height of 24 that setGeometry gave the combo box above. The label ends at 30 + 55
    // = 85, clear of the arrow at the right end of the 118 pixel box.
    m_receiverName->setGeometry(30, 0, 55, m_combo->height());
    m_receiverName->setStyleSheet(QStringLiteral("QLabel { font:11px Microsoft YaHei UI; color:white;}"));
    m_receiverName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_receiverName->setTextFormat(Qt::PlainText); // another user's name
    // Both labels stay hidden until the first setReceiver; clearReceiver later empties them but
    // does not hide them.
    m_receiverLogo->hide();
    m_receiverName->hide();

    // Dragged from anywhere.
    (new FramelessShell(this, Qt::Tool | Qt::NoDropShadowWindowHint, FramelessShell::Translucent))->dragBy(this);
    // At most one cell is checked at a time, so checkedButton() in sltSend is the user's one
    // choice.
    m_giftGroup.setExclusive(true);

    connect(m_send, &QPushButton::clicked, this, &rChatGiftPanel::sltSend);
    // The manager is a singleton that doesn't belong to the panel. Passing this as context ends
    // the connection with the panel, so the lambda can't run on a destroyed object.
    connect(rUserInfoManager::getInstance(), &rUserInfoManager::sigDiamondCountUpdate, this,
        [this](qlonglong) { updateDiamond(); });
    connect(charge, &QPushButton::clicked, this, [] { rPayment::getInstance().showPayment(2); });
    connect(&m_giftGroup, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
        &rChatGiftPanel::sltGiftClicked);
    // Queued, so comboChanged runs from the event loop after the method that changed the combo box
    // has returned, and it sees m_chatKind as it is by then.
    connect(m_combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &rChatGiftPanel::comboChanged,
        Qt::QueuedConnection);
    updateDiamond();

    // The description popup stands on the detail bar, hidden until a gift
    // with a description is clicked.
    auto* desc = new RCommonGiftDescWidget(m_detailBar);
    desc->hide();
    // Qt::Dialog includes the window bit. Clearing it makes the popup a plain child of the detail
    // bar, so the position set in sltGiftClicked counts from the bar's corner, not the screen's.
    desc->setWindowFlag(Qt::Dialog, false);
    // The list holds plain pointers; the popup itself belongs to m_detailBar.
    m_detailWidgets.append(desc);
}

// Members are destroyed before the QWidget base. m_cellOwner therefore deletes the cells first,
// they leave their parent, and the base deletes the remaining children without meeting a cell
// twice.
rChatGiftPanel::~rChatGiftPanel() = default;

void rChatGiftPanel::updateDiamond()
{
    m_diamond->setText(QString::number(rUserInfoManager::getInstance()->getDiamondCount()));
}

// May be called again for another receiver, whether the panel is open or hidden. Kind 1 is the one
// that sltSend sends for; kind 2 shows an empty receiver. A nameMode other than 0 lets setReceiver
// use the nickname from the chat data.
void rChatGiftPanel::showPanel(const QString& receiverId, const int& chatKind, int nameMode)
{
    m_receiverId = receiverId;
    m_chatKind = chatKind;
    if (isHidden()) {
        show();
    }
    raise();
    // Deleting the old cells also takes them out of the grid and the button group, so no earlier
    // choice survives. The count must restart with them, or the new cells would begin below empty
    // rows.
    m_cellOwner.clear();
    m_cellCount = 0;
    RGiftListMgr* gifts = RGiftListMgr::getInstance();
    // Validity is judged by the server's time, so a wrong local clock doesn't change the list, and
    // one reading serves for all gifts.
    const qint64 now = RLiveMgr::getInstance()->getServerTime();
    for (const RGiftInfo& gift : gifts->getGiftList()) {
        const bool ordinary = gift.giftKind == 0 || gift.giftKind == 1 || gift.giftKind == 3;
        // A gift must pass all the tests. One of kind 2, for example, stays out even when it is
        // shown, valid and has the right area code.
        if (gift.isShow && gifts->checkGiftValid(gift.giftId, now) && ordinary && gift.areaCode == 203) {
            addGiftCell(gift.giftId, 0, gift.giftKind);
        }
    }
    if (chatKind == 2) {
        clearReceiver();
    } else {
        m_combo->clear();
        setReceiver(receiverId, QString(), nameMode);
    }
}

void rChatGiftPanel::addGiftCell(const QString& giftId, int sendType, const int& giftType)
{
    auto* cell = new rGiftItem(nullptr);
    // Registers the cell for deletion by the next showPanel. The grid gives it a parent further
    // down; if that parent deletes it first, the handler just forgets it.
    m_cellOwner.add(cell);
    cell->setGiftInfo(giftId);
    const RGiftInfo gift = RGiftListMgr::getInstance()->getGiftInfoById(giftId);
    cell->setProperty("giftId", giftId);
    cell->setProperty("giftName", gift.giftName);
    cell->setProperty("sendType", sendType);
    cell->setProperty("giftType", giftType);
    // A negative limit leaves the property unset, so a reader gets an invalid QVariant; a limit of
    // 0 is stored like any other.
    if (gift.maxGroupNum >= 0) {
        cell->setProperty("maxGroup", gift.maxGroupNum);
    }
    // Runs after setGiftInfo and sets the flag only where the cell has none, so a value already on
    // the cell is kept.
    if (gift.sendInterval > 0 && !cell->property("sendTimeInterval").isValid()) {
        cell->setProperty("sendTimeInterval", false);
    }
    // No id is passed, so the group assigns its own; cells are told apart by their giftId
    // property.
    m_giftGroup.addButton(cell);
    // The count before the increment is the position: the sixth cell has 5, which gives row 1,
    // column 1.
    m_grid->addWidget(cell, m_cellCount / 4, m_cellCount % 4);
    ++m_cellCount;
}

// Searches the existing cells, so it has to come after showPanel. The id is trimmed just for the
// empty test and must otherwise match exactly; an unknown id leaves the current choice alone.
void rChatGiftPanel::selectGift(const QString& giftId)
{
    if (giftId.trimmed().isEmpty()) {
        return;
    }
    for (QAbstractButton* button : m_giftGroup.buttons()) {
        if (button->property("giftId").toString() == giftId) {
            // setChecked does not emit buttonClicked, so choosing a gift this way opens no
            // description popup.
            button->setChecked(true);
            return;
        }
    }
}

// Clears what is displayed, not the stored ids. For chat kind 2 it is the test in sltSend that
// prevents sending.
void rChatGiftPanel::clearReceiver()
{
    m_combo->clear();
    m_receiverLogo->setPixmap(QPixmap());
    m_receiverName->setText(QString());
}

void rChatGiftPanel::setReceiver(const QString& userId, const QString& name, int nameMode)
{
    m_selectedUserId = userId;
    m_receiverLogo->show();
    m_receiverName->show();
    const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(userId);
    const ChatUserInfo chatUser = rFriendChatManager::getInstance()->getChatUserInfo(userId, 2);
    if (!user) {
        if (!name.isEmpty()) {
            m_receiverName->setText(name);
        }
        return;
    }
    QString shown = user->m_cloak ? QString::fromUtf8(kCloakName) : user->getNickName();
    // The chat nickname is stored URL-encoded: "Li%20Na" is shown as "Li Na".
    if (!chatUser.userId.isEmpty() && chatUser.isPotentialUser && nameMode != 0) {
        shown = urlDecode(chatUser.nickName);
    }
    m_receiverLogo->setPixmap(headOf(user, userId));
    // Shortened to the label's width of 55 pixels, with an ellipsis at the end.
    m_receiverName->setText(m_receiverName->fontMetrics().elidedText(shown, Qt::ElideRight, m_receiverName->width()));
}

void rChatGiftPanel::comboChanged(int index)
{
    // The index is -1 once the combo box has been emptied.
    if (index < 0 && m_chatKind != 1) {
        m_receiverLogo->setPixmap(QPixmap());
        m_receiverName->setText(QString());
        return;
    }
    const QString text = m_combo->itemText(index);
    // The row's text is a user id. Passed as the name too, it is what appears when no user info is
    // found.
    setReceiver(text, text, 0);
}

void rChatGiftPanel::sltGiftClicked(QAbstractButton* pBtn)
{
    // A null button gives an empty id.
    const QString giftId = pBtn ? pBtn->property("giftId").toString() : QString();
    for (rLuckyBagBase* widget : qAsConst(m_detailWidgets)) {
        if (widget->hasGift(giftId)) {
            // Centred on the bar, its bottom edge on the bar's bottom.
            const QSize size = widget->size();
            // With a bar 389 wide and a popup 369 wide, x is 194 - 184 = 10. A popup taller than
            // the bar gets a negative y, and its top is cut off by the bar.
            const int x = m_detailBar->width() / 2 - size.width() / 2;
            widget->setGeometry(x, m_detailBar->height() - size.height(), size.width(), size.height());
            widget->openLuckyBag(giftId);
            return;
        }
        // A gift without a description thus closes the popup left from the gift clicked before.
        widget->hide();
    }
}

void rChatGiftPanel::sltSend()
{
    QAbstractButton* checked = m_giftGroup.checkedButton();
    if (!checked) {
        rFriendChatManager::toast(QStringLiteral("请选择礼物"));
        return;
    }
    const QString giftId = checked->property("giftId").toString();
    // setReceiver writes this field as well, so the id given to showPanel is put back before
    // sending.
    m_selectedUserId = m_receiverId;
    if (m_chatKind != 1) {
        rFriendChatManager::toast(QStringLiteral("请选择送礼对象"));
        return;
    }
    rGiftManager::getInstance()->sendGiftChat(m_selectedUserId, giftId, 1, 1).fail([] {});
}

bool rChatGiftPanel::event(QEvent* event)
{
    if (event->type() == QEvent::WindowDeactivate) {
        // Deferred to the event loop, so the window isn't closed in the middle of handling its own
        // deactivation. With this as context, the call is dropped if the panel is destroyed first.
        QTimer::singleShot(0, this, [this] {
            for (rLuckyBagBase* widget : qAsConst(m_detailWidgets)) {
                widget->hide();
            }
            update();
            close();
        });
        return true;
    }
    return QWidget::event(event);
}
