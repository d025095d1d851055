/*
 * Runs the mention popup, from its painted user rows to the names that go out with a message. A
 * left click on a row passes through the delegate to RLiveMgr::sigInsertAtChat, which the popup's
 * own slot receives, so any other sender of that signal inserts a mention the same way. The slot
 * writes the label into the text box given to setTextEdit and records the user in three parallel
 * lists. getAtUsers later compares those lists with the text and leaves them as they are; clearAll
 * empties them. A placeholder instance has no model, delegate or signal connection and just closes
 * when clicked.
 */
#include "room/chat/RAtChatList.h"
#include "widgets/WindowPolicy.h"

#include "live/manager/RLiveMgr.h"
#include "rutility/rrUtility.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/rooms/rRoomInfoManager.h"
#include "service/rooms/rUserListModel.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/SkinStyle.h"

#include <QDebug>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>

namespace { }

// The row's display text is the user id. Name and picture are looked up again at each paint, so a
// row shows whatever the caches hold at that moment, and a user who is not cached leaves the row
// blank.
void RAtChatDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString userId = index.data(Qt::DisplayRole).toString();
    const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(userId);
    if (!user)
        return;
    painter->save();
    const int x = option.rect.x();
    const int y = option.rect.y();
    QString name;
    int position = x + 4;
    // A cloaked user's row shows a fixed picture and a fixed name. This branch does not ask for
    // the user's own picture or names.
    if (user->m_cloak) {
        painter->drawPixmap(x + 4, y + 6,
            rrUtility::generatePixmap(
                QPixmap(QStringLiteral(":/Activity/Activity/annual_logo.png")), QSize(24, 24), 24));
        painter->setPen(QColor(34, 35, 36, 255));
        name = QString::fromUtf8(rUserInfo::kCloakedName);
        position = x + 28;
    } else {
        rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
        QString path = images->getImagePath(userId, LoadHeadImage);
        bool drawn = false;
        // Captures position by reference, so it must run before position moves past the picture.
        // With x at 0 the picture covers 4 to 28 and the name then starts at 36.
        const auto drawHead = [painter, &position, y](const QPixmap& head) {
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
            painter->drawPixmap(
                position, y + 6, generatePixmap(head, QRect(0, 0, 24, 24), 24, false, 0, QColor(Qt::white)));
        };
        if (!path.isEmpty() && QFileInfo::exists(path)) {
            // A failed size check is only logged; the file is still loaded and drawn.
            if (!rrUtility::checkImageSize(path, QSize(128, 128)))
                qInfo() << "at图片不存在" << path;
            QPixmap head;
            if (head.load(path)) {
                drawHead(head);
                drawn = true;
            }
        } else {
            // No file is there yet: ask for the picture and draw the row with a fallback for now.
            images->reloadImageLimited(userId, LoadHeadImage, true);
        }
        if (!drawn) {
            if (path.isEmpty())
                path = QStringLiteral(":/default.jpg");
            QPixmap head;
            if (head.load(path))
                drawHead(head);
            else if (head.load(QStringLiteral(":/default.jpg")))
                drawHead(head);
        }
        position += 24 + 8;
        painter->setPen(Qt::white);
        name = user->getRemarkName().isEmpty() ? user->getNickName() : user->getRemarkName();
    }
    painter->setFont(QFont(QStringLiteral("微软雅黑"), 9, QFont::Normal));
    // The row ends at 230, as in sizeHint, and the name gets what is left. At x 0 a name after a
    // picture starts at 36 and has 194 pixels; a cloaked one starts at 28 and has 202.
    const int width = 230 - position;
    painter->drawText(QRect(position, y + 10, width, 17), Qt::TextWordWrap,
        painter->fontMetrics().elidedText(name, Qt::ElideRight, width));
    painter->restore();
}

// RChatList works out the popup's height from 36 pixels a row, so the two must change together.
QSize RAtChatDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(230, 36);
}

// Acts on the release of the left button. The other events are answered with true as well, which
// tells the view that they are dealt with. A user who is not cached is sent with empty names, and
// the receiving slot then falls back to the id.
bool RAtChatDelegate::editorEvent(
    QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem&, const QModelIndex& index)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const QString userId = index.data(Qt::DisplayRole).toString();
        QString nickName;
        QString remarkName;
        if (const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(userId)) {
            nickName = user->getNickName();
            remarkName = user->getRemarkName();
        }
        emit RLiveMgr::getInstance()->sigInsertAtChat(userId, nickName, remarkName);
    }
    return true;
}

RAtChatList::RAtChatList(QWidget* parent, bool placeholder)
    : QWidget(parent)
    , m_placeholder(placeholder)
{
    setObjectName(QStringLiteral("RAtChatList"));
    setWindowTitle(QStringLiteral("RAtChatList"));
    resize(254, 202);
    setStyleSheet(QStringLiteral("#RAtChatList\n{\n\tbackground-color: #2C2B3D;\n\tborder-radius: 10px;\n}\n\n"
                                 "#listView_atchatlist\n{\n\tborder-radius: 10px;\n\tbackground-color:#0D0C1A;\n"
                                 "\tpadding: 8px;\n}"));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_listView = new QListView(this);
    m_listView->setObjectName(QStringLiteral("listView_atchatlist"));
    m_listView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(m_listView);
    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("widget"));
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setObjectName(QStringLiteral("horizontalLayout"));
    bottomLayout->setSpacing(0);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->addSpacerItem(new QSpacerItem(12, 6, QSizePolicy::Fixed, QSizePolicy::Minimum));
    auto* pointer = new QLabel(bottom);
    pointer->setObjectName(QStringLiteral("label_shanjiao"));
    pointer->setFixedSize(15, 6);
    pointer->setPixmap(QPixmap(QStringLiteral(":/bg_shanjiao.png")));
    pointer->setScaledContents(true);
    bottomLayout->addWidget(pointer);
    bottomLayout->addSpacerItem(new QSpacerItem(40, 6, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addWidget(bottom);

    // Qt::Popup makes this a window of its own although it has a parent, so it is moved in screen
    // coordinates and closes on a click outside it.
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    peltra::shapeToWhatItDraws(this);

    if (m_placeholder) {
        // The list lets mouse events through, so a click anywhere on the placeholder reaches
        // mousePressEvent below, which hides it.
        m_listView->setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedHeight(58);
        return;
    }
    m_listView->setModel(rRoomInfoManager::getInstance()->getChatUserListModel());
    m_listView->setSelectionMode(QAbstractItemView::NoSelection);
    m_listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view does not take ownership of the delegate, which is a member of the popup.
    m_listView->setItemDelegate(&m_delegate);
    peltra::appendSkinStyleSheet(m_listView->verticalScrollBar(), QStringLiteral("blackScrollbar.qss"));
    connect(RLiveMgr::getInstance(), SIGNAL(sigInsertAtChat(QString, QString, QString)), this,
        SLOT(sltInsertAtChat(QString, QString, QString)));
    // Asks for a repaint every second, because names and pictures can reach the caches without a
    // change in the model.
    m_refreshTimer.setInterval(1000);
    connect(&m_refreshTimer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    m_refreshTimer.start();
}

RAtChatList::~RAtChatList() = default;

// The text box is borrowed, not owned. Null is allowed: nothing is inserted then, and getAtUsers
// works on an empty text.
void RAtChatList::setTextEdit(QTextEdit* textEdit)
{
    m_textEdit = textEdit;
}

// The label prefers the remark name, then the nickname, then the id: remark "Bo" and nickname
// "Bobby" give "@Bo".
void RAtChatList::sltInsertAtChat(QString userId, QString nickName, QString remarkName)
{
    qInfo() << "sltInsertAtChat" << userId << nickName << remarkName
            << (m_textEdit ? m_textEdit->toPlainText().length() : 0);
    if (!m_textEdit || userId.isEmpty())
        return;
    // Hiding runs hideEvent, which also clears the manager's mark that the list is open.
    hide();
    m_textEdit->setFocus();
    QString label = !remarkName.isEmpty() ? remarkName : (!nickName.isEmpty() ? nickName : userId);
    if (label.isEmpty())
        return;
    label.prepend(QLatin1Char('@'));
    const bool found = m_textEdit->toPlainText().contains(label, Qt::CaseSensitive);
    const int listed = m_userIds.indexOf(userId);
    // The mention is recorded and its label is in the text, so a second click on the same user
    // adds nothing.
    if (found && listed >= 0)
        return;
    // The user is recorded but the label was deleted from the text: refresh the names in place, so
    // that the id keeps a single entry. In the other case all three lists grow together, since one
    // index must stand for the same user in each.
    if (!found && listed >= 0) {
        m_nickNames[listed] = nickName;
        m_remarkNames[listed] = remarkName;
    } else {
        m_userIds.append(userId);
        m_nickNames.append(nickName);
        m_remarkNames.append(remarkName);
    }
    // Only the text gets the cloaked name; the lists keep the names that came with the signal.
    const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(userId);
    if (user && user->m_cloak)
        label = QLatin1Char('@') + QString::fromUtf8(rUserInfo::kCloakedName);
    m_textEdit->textCursor().insertText(label + QLatin1Char(' '));
    m_textEdit->setFocus();
}

// Works on copies of the recorded lists. With remark "Bo", nickname "Bobby" and the text "@Bo hi",
// plainText stays "@Bo hi", sendText becomes "@Bobby hi" and atShownNames holds "Bo".
void RAtChatList::getAtUsers(
    QString& sendText, QString& plainText, QStringList& atIds, QStringList& atNickNames, QStringList& atShownNames)
{
    plainText = m_textEdit ? m_textEdit->toPlainText().simplified() : QString();
    sendText = plainText;
    atIds = m_userIds;
    atNickNames = m_nickNames;
    atShownNames.clear();
    QList<int> removed;
    for (int i = 0; i < m_remarkNames.size(); ++i) {
        const QString remark = m_remarkNames.at(i);
        const bool hasNick = i < m_nickNames.size();
        const QString nick = hasNick ? m_nickNames.at(i) : QString();
        if (!remark.isEmpty()) {
            const QString shown = QLatin1Char('@') + remark;
            // Only the first match is replaced for an entry. An entry with a remark but no
            // nickname is dropped, as there is nothing to put in the remark's place.
            const int at = sendText.indexOf(shown, 0, Qt::CaseSensitive);
            if (!nick.isEmpty() && at >= 0)
                sendText.replace(at, shown.length(), QLatin1Char('@') + nick);
            else
                removed.append(i);
            atShownNames.append(remark);
        } else {
            if (nick.isEmpty() || !sendText.contains(QLatin1Char('@') + nick, Qt::CaseSensitive))
                removed.append(i);
            atShownNames.append(nick);
        }
    }
    // The indexes are in rising order, so removing from the end keeps the earlier ones valid: for
    // 0 and 2 out of three entries, 2 goes first, then 0, and the middle entry remains.
    for (int k = removed.size() - 1; k >= 0; --k) {
        const int i = removed.at(k);
        if (i < atIds.size())
            atIds.removeAt(i);
        if (i < atNickNames.size())
            atNickNames.removeAt(i);
        if (i < atShownNames.size())
            atShownNames.removeAt(i);
    }
}

void RAtChatList::clearAll()
{
    m_userIds.clear();
    m_nickNames.clear();
    m_remarkNames.clear();
}

// Runs however the popup was closed, a click outside included. The placeholder leaves the mark
// alone, because opening it does not set the mark.
void RAtChatList::hideEvent(QHideEvent* event)
{
    if (!m_placeholder)
        RLiveMgr::getInstance()->setProperty(kAtListShownProperty, false);
    QWidget::hideEvent(event);
}

void RAtChatList::mousePressEvent(QMouseEvent* event)
{
    if (m_placeholder)
        hide();
    QWidget::mousePressEvent(event);
}
