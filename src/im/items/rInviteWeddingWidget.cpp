/*
 * Shows one wedding invitation on one of three stacked pages and keeps its state in step with the
 * gift data and a JSON file. The constructor builds all pages and saves their texts as templates;
 * setData then fills them from the card's JSON and picks the page. For a received card the open
 * button moves from page 2 to page 3, confirms the gift and stores the state, while a false status
 * from rChatGiftData moves the card back. The buttons and the status slot rely on what setData
 * stored, so it has to run before them.
 */
#include "im/items/rInviteWeddingWidget.h"

#include "im/chat/rFriendChatManager.h"
#include "im/items/rChatGiftData.h"
#include "imvex/RImMsg.h"
#include "live/manager/RLiveMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/settings/stEnterRoom.h"
#include "service/ConfigValue.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/OutsideText.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QStackedWidget>

// The path is relative, so the file is looked up from the process's working directory.
const QString rInviteWeddingWidget::kStateFile = QStringLiteral("res/MsgState");

namespace {

// The widest a name may be in pixels, measured in the card's font; a longer one is elided.
const int kCoupleNameWidth = 95;
// These three sizes equal the background pictures of pages 1 to 3, so a changed picture size has
// to be changed here too.
const QSize kSentSize(274, 131);
const QSize kWaitingSize(248, 122);
const QSize kOpenedSize(274, 157);

QFont cardFont()
{
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(11);
    return font;
}

// Makes a child of the page that shows a picture through its style sheet. The rule names the
// widget's id, so it does not spread to children. An empty file name leaves the widget without a
// style, as for the gift pictures, which are known only in setData.
QWidget* cardPicture(QWidget* page, const char* name, const QRect& geometry, const QString& file)
{
    auto* widget = new QWidget(page);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    widget->setAttribute(Qt::WA_StyledBackground);
    if (!file.isEmpty()) {
        widget->setStyleSheet(QStringLiteral("#%1{border-image:url(%2);}").arg(QString::fromLatin1(name), file));
    }
    return widget;
}

QLabel* cardTextLabel(QWidget* page, const char* name, const QRect& geometry, const QString& text)
{
    auto* label = new QLabel(page);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setFont(cardFont());
    label->setWordWrap(true);
    label->setTextFormat(Qt::RichText);
    label->setText(text);
    return label;
}

QPushButton* pictureButton(QWidget* page, const char* name, const QRect& geometry, const QString& file)
{
    auto* button = new QPushButton(page);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("#%1{border: none; border-image:url(%2);}").arg(QString::fromLatin1(name), file));
    return button;
}

using peltra::ownUserId;

// The user's nickname from the cache, the user id when the user is not cached.
QString nameOf(const QString& userId)
{
    const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(userId);
    const QString name = user ? user->getNickName() : QString();
    // The id also stands in for a cached user whose nickname is empty.
    return name.isEmpty() ? userId : name;
}

// Gives an empty object when the file cannot be opened or holds no valid JSON object, so callers
// need no error path of their own.
QJsonObject readStates()
{
    QFile file(rInviteWeddingWidget::kStateFile);
    if (!file.open(QIODevice::ReadOnly)) {
        return QJsonObject();
    }
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace

// The pages are added in the order sent, waiting, opened, which gives them the stack indexes 0, 1
// and 2 that showPage expects. The children sit at fixed coordinates that match the background
// pictures.
rInviteWeddingWidget::rInviteWeddingWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rInviteWeddingWidget"));
    resize(280, 163);
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    layout->addWidget(m_stack);

    auto* page1 = new QWidget();
    page1->setObjectName(QStringLiteral("page_1"));
    cardPicture(
        page1, "widget_bg1", QRect(0, 0, 274, 131), QStringLiteral(":/Activity/Activity/diaryValentine/chat1.png"));
    m_gifts[0] = cardPicture(page1, "widget_gift1", QRect(13, 30, 72, 72), QString());
    m_label1 = cardTextLabel(page1, "label_1", QRect(106, 23, 122, 81),
        QStringLiteral("<html><head/><body><p><span style=\" color:#6d69c2;\">你给 </span><span style=\" "
                       "color:#ff7a79;\">%1 </span><span style=\" color:#6d69c2;\">送出你和 </span><span "
                       "style=\" color:#ff7a79;\">%2 </span><span style=\" "
                       "color:#6d69c2;\">的结婚请柬，邀请TA来见证你幸福快乐的时刻～</span></p></body></html>"));
    // The page was made without a parent; the stack takes ownership of it here.
    m_stack->addWidget(page1);

    auto* page2 = new QWidget();
    page2->setObjectName(QStringLiteral("page_2"));
    cardPicture(
        page2, "widget_bg2", QRect(0, 0, 248, 122), QStringLiteral(":/Activity/Activity/diaryValentine/chat2.png"));
    m_gifts[1] = cardPicture(page2, "widget_gift2", QRect(13, 30, 72, 72), QString());
    m_label2 = cardTextLabel(page2, "label_2", QRect(104, 30, 102, 38),
        QStringLiteral("<html><head/><body><p><span style=\" font-size:11pt; color:#ff7a79;\">%1 </span><span "
                       "style=\" font-size:11pt; color:#6d69c2;\">送给你 结婚请柬 X1</span></p></body></html>"));
    m_buttonCheck = pictureButton(page2, "pushButton_chekcClick", QRect(110, 66, 88, 40),
        QStringLiteral(":/Activity/Activity/diaryValentine/checkClick.png"));
    m_stack->addWidget(page2);

    auto* page3 = new QWidget();
    page3->setObjectName(QStringLiteral("page_3"));
    cardPicture(
        page3, "widget_bg3", QRect(0, 0, 274, 157), QStringLiteral(":/Activity/Activity/diaryValentine/chat3.png"));
    m_gifts[2] = cardPicture(page3, "widget_gift3", QRect(13, 42, 72, 72), QString());
    m_label3 = cardTextLabel(page3, "label_3", QRect(106, 23, 120, 64),
        QStringLiteral("<html><head/><body><p><span style=\" font-size:11pt; color:#ff7a79;\">%1 </span><span "
                       "style=\" font-size:11pt; color:#6d69c2;\">送来TA和 </span><span style=\" font-size:11pt; "
                       "color:#ff7a79;\">%2 </span><span style=\" font-size:11pt; "
                       "color:#6d69c2;\">的结婚请柬，邀请你来见证TA的幸福快乐时刻</span></p></body></html>"));
    // The date is only a filler until setData writes the real time of a received invitation.
    m_labelDate = new QLabel(QStringLiteral("2023-01-15 14:30"), page3);
    m_labelDate->setObjectName(QStringLiteral("label_date"));
    m_labelDate->setGeometry(106, 88, 119, 24);
    m_labelDate->setFont(cardFont());
    m_labelDate->setTextFormat(Qt::PlainText);
    m_labelDate->setAlignment(Qt::AlignCenter);
    m_labelDate->setStyleSheet(
        QStringLiteral("#label_date{border-image:url(:/Activity/Activity/diaryValentine/date.png); color:#EE4721;}"));
    m_buttonGo = pictureButton(page3, "pushButton_goCheck", QRect(126, 108, 89, 40),
        QStringLiteral(":/Activity/Activity/diaryValentine/rightNow.png"));
    m_stack->addWidget(page3);

    // The texts as the form sets them, in pixel sizes, are the templates.
    m_textSent = m_label1->text().replace(QStringLiteral("pt"), QStringLiteral("px"));
    // "11pt" becomes "11px" here. The templates keep their %1 and %2 marks, so setData can fill
    // them afresh on every call.
    m_textReceived = m_label2->text().replace(QStringLiteral("pt"), QStringLiteral("px"));
    m_textOpened = m_label3->text().replace(QStringLiteral("pt"), QStringLiteral("px"));

    // The signal comes from one shared object and reaches every card, which is why sltGiftStatus
    // compares message ids.
    connect(
        rChatGiftData::getInstance(), &rChatGiftData::sigChatGiftStatus, this, &rInviteWeddingWidget::sltGiftStatus);
    connect(m_buttonCheck, &QPushButton::clicked, this, &rInviteWeddingWidget::sltCheckClick);
    connect(m_buttonGo, &QPushButton::clicked, this, &rInviteWeddingWidget::sltGoCheck);
}

rInviteWeddingWidget::~rInviteWeddingWidget() = default;

// The index must be 0, 1 or 2, as it also picks the entry of the size table. Only the minimum size
// is set, so a layout may still make the card larger.
void rInviteWeddingWidget::showPage(int index)
{
    static const QSize sizes[] = { kSentSize, kWaitingSize, kOpenedSize };
    setMinimumSize(sizes[index]);
    m_stack->setCurrentIndex(index);
}

// Fills the gift, room and message data first and then chooses the page. An own message gets page
// 1 and returns early, so it is never registered as a pending gift. A received one fills pages 2
// and 3 together, which lets the open button switch pages without reading the JSON again.
void rInviteWeddingWidget::setData(const QString& json, const QSharedPointer<RImMsg>& message)
{
    const QJsonObject card = QJsonDocument::fromJson(json.toUtf8()).object();
    // A missing key or a value that is not a JSON string reads as an empty text, and the numeric
    // fields then become 0.
    const auto text = [&card](const char* key) { return card.value(QLatin1String(key)).toString(); };
    const QString giftId = text("giftId");
    const QString anotherUserName = text("anotherUserName");

    const QString giftPicture = RGiftListMgr::getInstance()->getGiftImagePathById(giftId);
    for (QWidget* gift : m_gifts) {
        gift->setStyleSheet(QStringLiteral("border-image:url(%1);").arg(giftPicture));
    }
    m_marryRoomId = text("marryRoomId");
    m_marryInfoId = text("marryInfoId").toLongLong();

    // Without a message these fields keep their earlier values, and the card is treated as a
    // received one.
    if (message) {
        m_info.msgId = QString::number(message->uniqueId);
        m_info.senderId = message->senderId;
        m_info.msgTime = message->msgTime;
        // In an own message the receiver is the other side of the conversation; in a received one
        // it is the local user.
        m_info.receiveId = ownUserId() == message->senderId ? message->convId : ownUserId();
    }
    m_info.giftId = giftId;
    m_info.giftNum = 1;

    // Names are cut to fit, then escaped: the texts are rich text.
    const QFontMetrics metrics(m_label3->font());
    // Cutting after escaping could split an entity such as "&amp;" and show its remains.
    const auto name = [&metrics](const QString& value) {
        return outsidetext::escaped(metrics.elidedText(value, Qt::ElideRight, kCoupleNameWidth));
    };
    const QString partner = name(anotherUserName);
    if (message && message->isSelf) {
        // Both names go into one arg call, which replaces the marks in a single pass; a name that
        // itself contains "%2" is therefore left as it is.
        m_label1->setText(m_textSent.arg(name(nameOf(message->convId)), partner));
        showPage(0);
        return;
    }
    const QString sender = name(nameOf(message ? message->senderId : QString()));
    m_label3->setText(m_textOpened.arg(sender, partner));
    m_label2->setText(m_textReceived.arg(sender));
    // The time arrives as text in milliseconds since the epoch and is shown in the computer's
    // local time zone.
    m_labelDate->setText(
        QDateTime::fromMSecsSinceEpoch(text("weddingTime").toLongLong()).toString(QStringLiteral("yyyy-MM-dd hh:mm")));
    rChatGiftData::getInstance()->addPending(m_info);
    // A message without an entry in the file counts as opened and shows page 3. Page 2 appears
    // only for a stored false, which sltGiftStatus writes.
    showPage(readMsgState(m_info.msgId) ? 2 : 1);
}

// Turns to the opened page at once, without waiting for an answer to confirmGift. The stored true
// makes a card built later for the same message start on page 3.
void rInviteWeddingWidget::sltCheckClick()
{
    showPage(2);
    rChatGiftData::getInstance()->confirmGift(m_info);
    rFriendChatManager::getInstance()->loadWeddingInvitationEffect(m_marryInfoId, m_info.receiveId);
    writeMsgState(m_info.msgId, true);
}

// Reacts only to a false status for this card's own message: it shows the waiting page and stores
// false, so the next card for that message starts there too. A true status changes nothing here.
void rInviteWeddingWidget::sltGiftStatus(QString msgId, bool state)
{
    if (state || msgId != m_info.msgId) {
        return;
    }
    showPage(1);
    writeMsgState(msgId, false);
}

void rInviteWeddingWidget::sltGoCheck()
{
    stEnterRoom entry;
    entry.roomId = m_marryRoomId;
    entry.bConfirmSwitch = true;
    emit RLiveMgr::getInstance()->sigEnterRoomByPanel(entry);
}

bool rInviteWeddingWidget::readMsgState(const QString& msgId)
{
    const QJsonValue state = readStates().value(msgId);
    // Only a JSON boolean is taken as it stands; an absent entry or a value of another type gives
    // true.
    return state.isBool() ? state.toBool() : true;
}

// Reads the whole file, changes one entry and writes everything back, so the entries of other
// messages survive.
void rInviteWeddingWidget::writeMsgState(const QString& msgId, bool state)
{
    QJsonObject states = readStates();
    states.insert(msgId, state);
    // The folder has to exist first, since opening a file for writing does not create it.
    QDir().mkpath(QFileInfo(kStateFile).absolutePath());
    // QSaveFile writes to a temporary file and replaces the real one only on commit, so an
    // interrupted write leaves the old states intact.
    QSaveFile file(kStateFile);
    if (!file.open(QIODevice::WriteOnly)) {
        qInfo().noquote() << "写入请柬状态失败" << kStateFile;
        return;
    }
    file.write(QJsonDocument(states).toJson(QJsonDocument::Indented));
    file.commit();
}
