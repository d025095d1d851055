// The chat window's message rows: time separators, avatars, text bubbles,
// faces, pictures, voice, room-share cards, failure marks, the blacklist
// notice, and the cards of custom items.
#include "im/chat/rFriendChatWidget.h"

#include "im/chat/rContactManager.h"
#include "im/chat/rFriendChatManager.h"
#include "im/items/rChatGiftItem.h"
#include "im/items/rChatImageLabel.h"
#include "im/items/rChatImageView.h"
#include "im/items/rChatMysteryMedal.h"
#include "im/items/rChatRecreationItem.h"
#include "im/items/rChatRoomShare.h"
#include "im/items/rChatShareRoom.h"
#include "im/items/rChatTextBrowser.h"
#include "im/items/rInviteWeddingWidget.h"
#include "imvex/RCustomItem.h"
#include "imvex/RFaceItem.h"
#include "imvex/RImMgr.h"
#include "imvex/RImageItem.h"
#include "imvex/RTextItem.h"
#include "imvex/RVoiceItem.h"
#include "live/manager/RLiveMgr.h"
#include "rglobal/RMessageMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RHttpComm.h"
#include "room/audience/rLiveRoomButton.h"
#include "room/chat/RSoundMsg.h"
#include "rutility/RTextTemplate.h"
#include "rutility/rrUtility.h"
#include "service/ConfigValue.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/OutsideText.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTextCursor>
#include <QUrl>
#include <QVBoxLayout>
#include <QtPromise>

namespace {

const QString kBlacklistNotice = QStringLiteral("你已拉黑对方，对方能正常收到你的消息，但你不会收取到对方的消息，"
                                                "若想正常聊天请前往APP解除黑名单");

using peltra::ownUserId;

// One matching item makes the whole message a share card. The mark in a text item is longer than
// the "shareLive" that buildTextBubble looks for, so a text with just the short form stays a
// bubble with a fixed line.
bool isRoomShare(const QSharedPointer<RImMsg>& message)
{
    for (RMsgItem* item : message->getMsgList()) {
        if (auto* text = qobject_cast<RTextItem*>(item)) {
            if (text->text.contains(QLatin1String("shareLive_rR"))) {
                return true;
            }
        } else if (auto* custom = qobject_cast<RCustomItem*>(item)) {
            if (custom->displayText.contains(QLatin1String("shareVoiceRoom_rR"))) {
                return true;
            }
        }
    }
    return false;
}

// Other users' texts go in as plain text: only the client's own markup (the
// face pictures) is inserted as HTML.
void insertPeerText(rChatTextBrowser* bubble, const QString& text)
{
    // A new cursor stands at the start of the document. Without the move to the end, the items of
    // a message would appear in reverse order.
    QTextCursor cursor(bubble->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
}

// The string is parsed as HTML, so pass nothing here that holds another user's text unescaped.
void insertOwnHtml(rChatTextBrowser* bubble, const QString& html)
{
    QTextCursor cursor(bubble->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertHtml(html);
}

// A custom item that says hello shows as a grey note instead of a bubble.
bool isSayHi(const RCustomItem* custom)
{
    // A payload that is not JSON gives a null document, whose object is empty; the value is then
    // undefined and the answer is false.
    const QJsonValue sayHi
        = QJsonDocument::fromJson(custom->payload.toUtf8()).object().value(QStringLiteral("sayHiFromType"));
    return sayHi.isString() && !sayHi.toString().isEmpty();
}

// Whether buildTextBubble makes a bubble of the message: some text, a face
// or a display text, and no hello.
bool hasBubble(const QSharedPointer<RImMsg>& message)
{
    // Has to agree with buildTextBubble, as marksTime predicts from it. A hello item ends it with
    // false even after some text, because buildTextBubble then throws away the bubble it had
    // begun.
    bool shown = false;
    for (RMsgItem* item : message->getMsgList()) {
        if (auto* text = qobject_cast<RTextItem*>(item)) {
            shown = shown || !text->text.isEmpty();
        } else if (qobject_cast<RFaceItem*>(item)) {
            shown = true;
        } else if (auto* custom = qobject_cast<RCustomItem*>(item)) {
            if (isSayHi(custom)) {
                return false;
            }
            // An item without a kind tag adds nothing to the bubble; showCustomCards shows it as a
            // card.
            shown = shown || (!custom->kindTag.isEmpty() && !custom->displayText.isEmpty());
        }
    }
    return shown;
}

// Time in seconds. A message without one counts as sent now.
qint64 timeOf(const QSharedPointer<RImMsg>& message)
{
    return message->msgTime != 0 ? message->msgTime : QDateTime::currentSecsSinceEpoch();
}

// Callers cast the row's layout to QHBoxLayout without a check, so the layout type must not change
// here alone.
QWidget* newRow(QWidget* parent, int top, int bottom)
{
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("messageRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, top, 0, bottom);
    layout->setSpacing(8);
    return row;
}

} // namespace

// The chat has two sides, so whatever is not our own comes from the peer the window shows now.
QString rFriendChatWidget::senderOf(const QSharedPointer<RImMsg>& message) const
{
    return message->isSelf ? ownUserId() : m_userId;
}

// The one way into the message list. With m_insertAt at -1 widgets go to the end. makeOlderRows
// sets it to 0, and each call then inserts and moves on, so three widgets land at 0, 1 and 2, in
// order and above the older content. A widget added past this method would end up below instead.
void rFriendChatWidget::addToList(QWidget* widget, Qt::Alignment alignment)
{
    if (m_insertAt >= 0) {
        m_verticalLayout4->insertWidget(m_insertAt++, widget, 0, alignment);
    } else {
        m_verticalLayout4->addWidget(widget, 0, alignment);
    }
}

// Tells, without making widgets, whether appendMessage would check the time for this message.
// timeLabelAfterUnmade relies on it, so a change in what buildMessageRow, buildTextBubble or
// showCustomCards shows must be repeated here, or separators shift when older rows are made.
bool rFriendChatWidget::marksTime(const QSharedPointer<RImMsg>& message) const
{
    // Each card checks the time before it shows; a message without cards
    // checks it when it makes a row (see buildMessageRow).
    for (RMsgItem* item : message->getMsgList()) {
        // Tested before visibility, as buildMessageRow shows the cards before it asks whether the
        // message is visible.
        auto* custom = qobject_cast<RCustomItem*>(item);
        if (custom && custom->kindTag.isEmpty()) {
            return true;
        }
    }
    // The same two conditions on which buildMessageRow gives no row.
    if (!rFriendChatManager::getInstance()->isMessageVisible(message, true)
        || !rUserInfoManager::getInstance()->getUserInfo(senderOf(message))) {
        return false;
    }
    if (isRoomShare(message) || hasBubble(message)) {
        return true;
    }
    // A picture or voice item fills a row even without a bubble.
    for (RMsgItem* item : message->getMsgList()) {
        if (qobject_cast<RImageItem*>(item) || qobject_cast<RVoiceItem*>(item)) {
            return true;
        }
    }
    return false;
}

// Adds one message to the list: separator, row, then the blacklist notice. No row does not mean
// nothing was shown, since building can already have put cards or a hello note into the list.
void rFriendChatWidget::appendMessage(QSharedPointer<RImMsg> message, bool live)
{
    if (!message) {
        return;
    }
    QWidget* row = buildMessageRow(message, live);
    if (!row) {
        return;
    }
    // Checked after the build, so a message without a row leaves no stray time. The row is not in
    // the list yet, so the separator still lands above it. If a card of the same message has just
    // set the time, the difference is 0 and no second one appears.
    addTimeSeparator(message);
    addToList(row);
    showBlacklistNotice(message);
    // History rows are added without scrolling, which would take the reader away from their place.
    if (live) {
        scrollToBottomNow();
    }
}

// Replays the separator rule over the first count unmade messages and returns the last time that
// would have been shown. Times 1000, 1030 and 1070 give 1000, since 30 is too near, and then 1070,
// as 70 is over 60. It starts from 0, as clearMessages does; count must not exceed the size of
// m_unmade.
qint64 rFriendChatWidget::timeLabelAfterUnmade(int count) const
{
    qint64 label = 0;
    for (int i = 0; i < count; ++i) {
        const QSharedPointer<RImMsg>& message = m_unmade.at(i).message;
        if (marksTime(message) && qAbs(timeOf(message) - label) > 60) {
            label = timeOf(message);
        }
    }
    return label;
}

// Builds the row but leaves it to appendMessage to put it into the list. Returns null if the
// message is not visible, its sender has no user record, or nothing in it can be shown.
QWidget* rFriendChatWidget::buildMessageRow(QSharedPointer<RImMsg> message, bool live)
{
    // Cards have rows of their own and go into the list at once, before the checks below, so they
    // show even if the rest of the message gives no row.
    showCustomCards(message, live);
    rFriendChatManager* chats = rFriendChatManager::getInstance();
    if (!chats->isMessageVisible(message, true)) {
        return nullptr;
    }
    const QString senderId = senderOf(message);
    if (!rUserInfoManager::getInstance()->getUserInfo(senderId)) {
        qInfo() << "用户信息不存在" << senderId;
        return nullptr;
    }
    QWidget* row = newRow(m_scrollContents, 5, 5);
    auto* layout = static_cast<QHBoxLayout*>(row->layout());
    QList<QWidget*> contents;
    QLabel* failureMark = nullptr;
    // The mark exists for our own messages alone; the layout code below uses it just in its isSelf
    // branch, where it is not null.
    if (message->isSelf) {
        failureMark = new QLabel(row);
        failureMark->setObjectName(QStringLiteral("failureMark"));
        failureMark->setFixedSize(24, 24);
        failureMark->setScaledContents(true);
        failureMark->setPixmap(QPixmap(QStringLiteral(":/ic_gantanhao1.png")));
        failureMark->hide();
        if (message->sendStatus != RImMsg::kSendSuccess) {
            failureMark->show();
            // The mark stays with the message in history, but the toast is for the moment of
            // failure: without this test, reopening a chat would announce old failures again.
            if (live) {
                QString text;
                // The first code has a fixed text, the next two show the error's own text, and
                // others add the code after a colon.
                if (message->errCode == 10061) {
                    text = QStringLiteral("发图功能暂停使用");
                } else if (message->errCode == 120009 || message->errCode == 120010) {
                    text = QStringLiteral("%1").arg(message->errText);
                } else {
                    text = QStringLiteral("%1:%2").arg(message->errText).arg(message->errCode);
                }
                chats->showToast(text);
            }
        }
    }

    // Holds an entry for the text bubble only. For other widgets value() gives an empty alignment,
    // which lets them fill their cell.
    QHash<QWidget*, Qt::Alignment> alignments;
    // The card stands for the whole message; its items are not shown separately.
    if (isRoomShare(message)) {
        auto* card = new rChatShareRoom(nullptr);
        card->setMessage(message);
        contents.append(card);
    } else {
        // Texts and faces are gathered into one bubble that comes first; pictures and voice follow
        // as widgets of their own, wherever they stood among the items.
        if (rChatTextBrowser* bubble = buildTextBubble(message, live)) {
            contents.append(bubble);
            alignments.insert(bubble, Qt::AlignTop);
            // Leaves 200 px of the browser's width free: 600 gives a bubble of at most 400.
            // relayoutBubbles and addTextBubbleRow use the same figure, so change them together.
            bubble->setMaxWidth(m_widgetBrowser->width() - 200);
        }
        for (RMsgItem* item : message->getMsgList()) {
            if (auto* image = qobject_cast<RImageItem*>(item)) {
                auto* label = new rChatImageLabel(nullptr);
                label->loadImage(image->thumbPath, image->thumbUrl);
                // The paths are copied for the click handler, which may run long after this loop
                // and so does not lean on the item.
                const QString imagePath = image->imagePath;
                const QString imageUrl = image->imageUrl;
                connect(label, &rChatImageLabel::sigMouseDoubleClick, this,
                    [this, imagePath, imageUrl] { openImageViewer(imagePath, imageUrl); });
                const bool ready = image->imageLevel == RMsgItem::kLevelReady;
                // The item's update may come after the list was cleared and the label deleted with
                // it.
                QPointer<rChatImageLabel> guard(label);
                connect(
                    image, &RMsgItem::sigItemUpdated, this,
                    [this, guard, ready, live] {
                        if (ready && guard) {
                            guard->showImage();
                        }
                        // A picture that arrives late makes its row taller, so a live message
                        // scrolls down again. For history this would pull the reader off their
                        // place.
                        if (live) {
                            scrollToBottomLater(100);
                        }
                    },
                    Qt::QueuedConnection);
                contents.append(label);
            } else if (auto* voice = qobject_cast<RVoiceItem*>(item)) {
                auto* sound = new RSoundMsg(nullptr);
                // The corner next to the avatar is the sharp one, 4 px: top right for our own
                // message, top left for the peer's. The single arg call replaces all three %1 with
                // 12.
                const QString style = message->isSelf
                    ? QStringLiteral("color: white;background:rgba(52, 248, 219, 67%);border: none;"
                                     "border-top-left-radius: %1px;border-top-right-radius:4px;"
                                     "border-bottom-left-radius: %1px;border-bottom-right-radius: %1px;")
                    : QStringLiteral("color: white;background:rgba(100, 127, 179, 30%);border: none;"
                                     "border-top-left-radius:4px;border-top-right-radius: %1px;"
                                     "border-bottom-left-radius: %1px;border-bottom-right-radius: %1px;");
                sound->setStyleSheet(style.arg(12));
                sound->setDuration(message, voice);
                contents.append(sound);
            }
        }
        // The row already has a parent, so it has to be deleted here or it would stay behind as an
        // empty child. A hello message can end here too, with its note already in the list.
        if (contents.isEmpty()) {
            row->deleteLater();
            return nullptr;
        }
    }

    // A message the history could not keep (a full disk) says so beside it.
    QLabel* unsavedMark = nullptr;
    if (message->unsaved) {
        unsavedMark = new QLabel(QStringLiteral("未保存"), row);
        unsavedMark->setObjectName(QStringLiteral("unsavedMark"));
        unsavedMark->setStyleSheet(QStringLiteral("font-size:10px;color:#8E8E8E;"));
        unsavedMark->setToolTip(QStringLiteral("这条消息未能保存到本地聊天记录"));
    }
    // Made once the row is certain, so a dropped message asks for no picture.
    QWidget* avatar = buildAvatar(senderId);
    // The two sides mirror each other: a leading stretch pushes our own row to the right with the
    // avatar last, while the peer's row starts with the avatar. The marks sit on the side away
    // from the avatar.
    if (message->isSelf) {
        layout->addStretch(1);
        if (unsavedMark) {
            layout->addWidget(unsavedMark, 0, Qt::AlignVCenter);
        }
        layout->addWidget(failureMark, 0, Qt::AlignVCenter);
        for (QWidget* content : contents) {
            layout->addWidget(content, 0, alignments.value(content));
        }
        layout->addWidget(avatar, 0, Qt::AlignTop);
    } else {
        layout->addWidget(avatar, 0, Qt::AlignTop);
        for (QWidget* content : contents) {
            layout->addWidget(content, 0, alignments.value(content));
        }
        if (unsavedMark) {
            layout->addWidget(unsavedMark, 0, Qt::AlignVCenter);
        }
        layout->addStretch(1);
    }
    return row;
}

// Joins the texts, faces and tagged custom items of a message, in their order, into one bubble.
// Returns null if nothing came of it or the message is a hello. The bubble has no parent until the
// caller puts it into a row.
rChatTextBrowser* rFriendChatWidget::buildTextBubble(QSharedPointer<RImMsg> message, bool live)
{
    auto* bubble = new rChatTextBrowser(message, nullptr);
    // Registered at once so that relayoutBubbles can reach it; both early exits below take it out
    // again.
    m_bubbles.append(bubble);
    QString bubbleId;
    for (RMsgItem* item : message->getMsgList()) {
        if (auto* text = qobject_cast<RTextItem*>(item)) {
            // The fixed line replaces the text, so the raw share data is not shown. Texts with the
            // longer mark do not reach this point, as buildMessageRow has made a card of them.
            if (text->text.contains(QLatin1String("shareLive"))) {
                insertOwnHtml(bubble, QStringLiteral("<span style=\" color:#8B0000;\"> 分享了一个房间 </span>"));
            } else {
                insertPeerText(bubble, text->text);
            }
        } else if (auto* face = qobject_cast<RFaceItem*>(item)) {
            insertOwnHtml(
                bubble, QStringLiteral("<img src=':/emoji/%1@3x.png' width='28' height='28'>").arg(face->faceIndex));
        } else if (auto* custom = qobject_cast<RCustomItem*>(item)) {
            const QJsonDocument document = QJsonDocument::fromJson(custom->payload.toUtf8());
            const QJsonObject payload = document.object();
            // The note goes straight into the list, and the bubble is dropped with whatever was
            // already in it. hasBubble follows the same rule.
            if (isSayHi(custom)) {
                addNoteLabel(custom->displayText);
                m_bubbles.removeAll(bubble);
                bubble->deleteLater();
                return nullptr;
            }
            if (!custom->kindTag.isEmpty()) {
                insertPeerText(bubble, custom->displayText);
            }
            // The last custom item with a JSON object decides; if it has no such key, the id
            // becomes empty again.
            if (document.isObject()) {
                bubbleId = payload.value(QStringLiteral("useBubbleId")).toString();
            }
        }
    }
    // A picture counts as one character in the document's plain text, so a message of faces alone
    // is not empty and keeps its bubble.
    if (bubble->toPlainText().isEmpty()) {
        m_bubbles.removeAll(bubble);
        bubble->deleteLater();
        return nullptr;
    }
    // A live message brings its bubble id in the payload. One from history takes the id its
    // sender's contact has now, so old bubbles follow a later change.
    if (live) {
        bubble->setBubbleId(bubbleId);
    } else {
        bubble->setBubbleId(rContactManager::getInstance()->getContact(senderOf(message)).bubbleId);
    }
    return bubble;
}

// Returns at once with an empty picture that is filled when the path arrives. The 40 px picture
// sits in the top left of a 48 px box, which leaves 8 px to the right and below. A user without a
// record is requested with an empty address.
QWidget* rFriendChatWidget::buildAvatar(const QString& userId)
{
    auto* avatar = new QWidget(nullptr);
    avatar->setObjectName(QStringLiteral("avatar"));
    avatar->setFixedSize(48, 48);
    auto* picture = new QLabel(avatar);
    picture->setGeometry(0, 0, 40, 40);
    picture->setScaledContents(true);
    const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(userId);
    const QString url = user ? user->m_strThirdIconUrl : QString();
    QPointer<QLabel> guard(picture);
    rUserImageInfoManager::getInstance()
        ->requestUserLogoPath(userId, url, true)
        .then([guard](const QString& path) {
            // The row may be gone by the time the path comes, as rebuilding the list deletes its
            // rows.
            if (guard && rrUtility::checkImageSize(path, QSize(256, 256))) {
                guard->setPixmap(generatePixmap(QPixmap(path), QRect(0, 0, 40, 40), 40, false, 0, Qt::white));
            }
        })
        .fail([] {});
    return avatar;
}

// Adds a time line if the message lies more than 60 seconds from the last time shown, not from the
// last message: with one every 30 seconds after a label at 1000, those at 1030 and 1060 get none
// and 1090 does. The difference is absolute, so a message out of order counts too. After
// clearMessages the last time is 0, and the first message gets a line.
void rFriendChatWidget::addTimeSeparator(QSharedPointer<RImMsg> message)
{
    const qint64 time = timeOf(message);
    if (qAbs(time - m_lastTimeLabel) <= 60) {
        return;
    }
    m_lastTimeLabel = time;
    const QDateTime when = QDateTime::fromSecsSinceEpoch(time);
    // A time of today shows as the clock alone, an older one with its date in the locale's short
    // form.
    const QString text = when.date() == QDate::currentDate() ? when.toString(QStringLiteral("hh:mm:ss"))
                                                             : QLocale().toString(when, QLocale::ShortFormat);
    addNoteLabel(text);
}

// Adds a grey centred line to the list and returns it for further changes; the list holds it. The
// text is shown as plain text, since some callers pass what another user sent.
QLabel* rFriendChatWidget::addNoteLabel(const QString& text)
{
    auto* note = new QLabel(nullptr);
    note->setObjectName(QStringLiteral("noteLabel"));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignHCenter);
    note->setStyleSheet(QStringLiteral("font-size:10px;color:#8E8E8E;"));
    note->setTextFormat(Qt::PlainText);
    note->setText(text);
    addToList(note);
    return note;
}

// Runs after each row that appendMessage adds, so the notice repeats below the messages of a
// blacklisted chat. The id must match exactly, including case.
void rFriendChatWidget::showBlacklistNotice(QSharedPointer<RImMsg> message)
{
    if (!RLiveMgr::getInstance()->m_blackFriendIds.contains(message->convId, Qt::CaseSensitive)) {
        return;
    }
    auto* notice = new QLabel(kBlacklistNotice, nullptr);
    notice->setObjectName(QStringLiteral("blacklistNotice"));
    notice->setWordWrap(true);
    notice->setAlignment(Qt::AlignHCenter);
    notice->setStyleSheet(QStringLiteral("background: rgba(55,62,76,1);font-size:11px;color:rgba(255,255,255,1);"
                                         "border-radius: 8px;padding: 5;"));
    addToList(notice);
}

// Applies the browser's present width to the bubbles, which got theirs when they were made. Those
// deleted with an old list have become null pointers and are skipped.
void rFriendChatWidget::relayoutBubbles()
{
    for (const QPointer<rChatTextBrowser>& bubble : qAsConst(m_bubbles)) {
        if (bubble) {
            bubble->setMaxWidth(m_widgetBrowser->width() - 200);
        }
    }
    // The button's right edge ends 6 px beyond the browser's: at a width of 600, a button 80 wide
    // starts at 526 and ends at 606.
    m_liveRoomButton->move(m_widgetBrowser->width() - m_liveRoomButton->width() + 6, 106);
}

// Opens the local file if there is one; otherwise fetches the picture, stores it under imagePath
// and opens it from there, so the next double click needs no fetch.
void rFriendChatWidget::openImageViewer(const QString& imagePath, const QString& imageUrl)
{
    // Captures this, so the reply below must test self before calling it. The reset replaces the
    // former viewer, so the window keeps one at most.
    const auto show = [this](const QString& path) {
        m_imageView.reset(new rChatImageView(nullptr));
        m_imageView->toShowImageView(path);
        m_imageView->show();
    };
    if (QFileInfo::exists(imagePath)) {
        show(imagePath);
        return;
    }
    // The full picture is fetched from the web only, and kept only where the
    // chat keeps its own files.
    const QUrl url(imageUrl);
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        qInfo() << "picture viewer: not a web address, not fetched";
        return;
    }
    if (!RImMgr::getInstance()->isOwnFile(imagePath)) {
        qInfo() << "picture viewer: refused to write outside the chat's files:" << imagePath;
        return;
    }
    QPointer<rFriendChatWidget> self(this);
    RHttpComm::getInstance()
        ->get(url)
        .then([self, imagePath, show](const QByteArray& bytes) {
            // An empty reply is not written: the empty file would count as present at the next
            // click and the picture would not be fetched again.
            if (!self || bytes.isEmpty()) {
                return;
            }
            // Tested again because another fetch of the same picture, as after a second double
            // click, may have stored it meanwhile.
            if (!QFileInfo::exists(imagePath)) {
                // The file object ends with this block, which closes it and writes out its buffer
                // before the viewer reads the path.
                QFile file(imagePath);
                if (!file.open(QIODevice::WriteOnly)) {
                    return;
                }
                file.write(bytes);
            }
            show(imagePath);
        })
        .fail([] {});
}

// --- cards ---

void rFriendChatWidget::showCustomCards(QSharedPointer<RImMsg> message, bool live)
{
    for (RMsgItem* item : message->getMsgList()) {
        auto* custom = qobject_cast<RCustomItem*>(item);
        // Items with a kind tag are left to buildTextBubble, which puts their display text into
        // the bubble.
        if (!custom || !custom->kindTag.isEmpty()) {
            continue;
        }
        // Comes before the payload is looked at, so the time is checked even for a payload that
        // shows no card. marksTime counts on that.
        addTimeSeparator(message);
        showCustomCard(custom->payload, message, live);
    }
}

void rFriendChatWidget::showCustomCard(const QString& payload, QSharedPointer<RImMsg> message, bool live)
{
    Q_UNUSED(live); // only the gift card tells live messages from history
    static const QRegularExpression separators(QStringLiteral("[#|]"));
    // Fields are parted by # or |: "8#44|abc" gives kind 8, first "44" and second "abc". A missing
    // third field reads as empty, and further ones are not used.
    const QStringList parts = payload.split(separators);
    if (parts.size() < 2) {
        return;
    }
    const QString first = parts.at(1);
    const QString second = parts.value(2);
    // toInt gives 0 for a kind that is not a number, which ends in the default case with the
    // unsupported note.
    switch (parts.at(0).toInt()) {
    case 8: {
        const QString id = first;
        // The template is the table's; the value is the sender's, escaped
        // inside our colouring.
        QMap<QString, QString> values { { QStringLiteral("{1}"),
            QStringLiteral("<font color=#00FFD1>%1</font>").arg(outsidetext::escaped(second)) } };
        // The map's keys are the texts to be replaced. For these two ids a fixed phrase of the
        // template is coloured as well as the value.
        if (id == QLatin1String("44") || id == QLatin1String("46")) {
            values.insert(QStringLiteral("扩列广场"), QStringLiteral("<font color=#00FFD1>扩列广场</font>"));
        }
        const QString text
            = RTextTemplate::fill(RMessageMgr::getInstance()->getMessageInfoById(id).templateText, values);
        // Added empty and switched to rich text before the text is set, because addNoteLabel shows
        // plain text and the colour tags would be visible.
        QLabel* note = addNoteLabel(QString());
        note->setTextFormat(Qt::RichText);
        note->setText(text);
        break;
    }
    case 11: {
        auto* card = new rChatRoomShare(first, nullptr);
        addCardRow(card, message->isSelf);
        break;
    }
    case 12:
        addNoteLabel(second);
        break;
    // A text sent as a card gets a full bubble row with an avatar, not a grey note.
    case 17:
        addTextBubbleRow(first, message);
        break;
    case 16: {
        auto* card = new rChatGiftItem(message, live, nullptr);
        card->setData(first);
        addCardRow(card, message->isSelf);
        break;
    }
    case 20: {
        auto* card = new rChatRecreationItem(message->uniqueId, nullptr);
        card->setData(first);
        addCardRow(card, message->isSelf);
        break;
    }
    case 21: {
        auto* card = new rChatMysteryMedal(message, nullptr);
        card->setData(first);
        addCardRow(card, message->isSelf);
        break;
    }
    case 35: {
        auto* card = new rInviteWeddingWidget(nullptr);
        card->setData(first, message);
        addCardRow(card, message->isSelf);
        break;
    }
    default:
        addNoteLabel(rFriendChatManager::kUnsupportedCard);
        break;
    }
}

// Puts the finished card row into the list itself, unlike buildMessageRow, so a message with
// several cards gets a row for each. The card comes without a parent and gets the row as parent
// from the layout.
void rFriendChatWidget::addCardRow(QWidget* card, bool isSelf)
{
    QWidget* row = newRow(m_scrollContents, 5, 5);
    auto* layout = static_cast<QHBoxLayout*>(row->layout());
    QWidget* avatar = buildAvatar(isSelf ? ownUserId() : m_userId);
    if (isSelf) {
        layout->addStretch(1);
        layout->addWidget(card);
        layout->addWidget(avatar, 0, Qt::AlignTop);
    } else {
        layout->addWidget(avatar, 0, Qt::AlignTop);
        layout->addWidget(card);
        layout->addStretch(1);
    }
    addToList(row);
}

// Builds a bubble row for a text from a card's payload and adds it to the list itself. The text
// goes in as plain text, since it comes from the sender.
void rFriendChatWidget::addTextBubbleRow(const QString& text, QSharedPointer<RImMsg> message)
{
    QWidget* row = newRow(m_scrollContents, 12, 5);
    auto* layout = static_cast<QHBoxLayout*>(row->layout());
    auto* bubble = new rChatTextBrowser(message, row);
    // Registered like the other bubbles, so that it follows later changes of the window's width.
    m_bubbles.append(bubble);
    // The id comes from the sender's contact for live messages too, as this payload is split into
    // fields and carries none.
    bubble->setBubbleId(rContactManager::getInstance()->getContact(senderOf(message)).bubbleId);
    bubble->showHelloIcon();
    insertPeerText(bubble, text);
    QWidget* avatar = buildAvatar(senderOf(message));
    if (message->isSelf) {
        layout->addStretch(1);
        layout->addWidget(bubble, 0, Qt::AlignTop);
        layout->addWidget(avatar, 0, Qt::AlignTop);
    } else {
        layout->addWidget(avatar, 0, Qt::AlignTop);
        layout->addWidget(bubble, 0, Qt::AlignTop);
        layout->addStretch(1);
    }
    addToList(row);
    bubble->setMaxWidth(m_widgetBrowser->width() - 200);
}
