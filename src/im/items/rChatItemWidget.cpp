/*
 * Keeps one conversation row in step with the chat manager, the user manager and the message
 * model. A changed user record enters through onUserInfoChanged, which requests the chat details
 * and redraws when they arrive; a conversation event goes straight to updateInfo. Both drop calls
 * about other users, since the connected signals are not limited to this row's peer. The close
 * button and the unread counter share one spot and swap on hover.
 */
#include "im/items/rChatItemWidget.h"

#include "im/chat/rFriendChatManager.h"
#include "imvex/RImMgr.h"
#include "rutility/RUrlCodec.h"
#include "rutility/rrUtility.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtPromise>

namespace {

const QString kServiceName = QStringLiteral("24小时在线客服");

} // namespace

// The source type follows the flag given here, 1 for a potential user and 2 otherwise. The flag
// may change later from fetched details; the source type does not, so request and lookup use the
// same value.
rChatItemWidget::rChatItemWidget(const QString& userId, bool isPotentialUser, QWidget* parent)
    : QWidget(parent)
    , m_userId(userId)
    , m_isPotentialUser(isPotentialUser)
    , m_sourceType(isPotentialUser ? 1 : 2)
{
    setObjectName(QStringLiteral("rChatItemWidget"));
    resize(200, 64);
    setStyleSheet(QStringLiteral("QWidget{font-family:微软雅黑;}"));

    m_labelLogo = new QLabel(this);
    m_labelLogo->setObjectName(QStringLiteral("labelLogo"));
    m_labelLogo->setGeometry(16, 12, 40, 40);
    m_labelLogo->setScaledContents(true);
    m_labelName = new QLabel(this);
    m_labelName->setObjectName(QStringLiteral("labelName"));
    m_labelName->setGeometry(64, 12, 110, 16);
    m_labelName->setTextFormat(Qt::PlainText);
    m_labelName->setStyleSheet(QStringLiteral("font-size:14px;color:white;"));
    m_labelContent = new QLabel(this);
    m_labelContent->setObjectName(QStringLiteral("labelContent"));
    m_labelContent->setGeometry(64, 35, 90, 16);
    m_labelContent->setTextFormat(Qt::PlainText);
    m_labelContent->setStyleSheet(QStringLiteral("font-size:12px;color:rgba(255,255,255,0.6);"));
    m_pushButtonClose = new QPushButton(QStringLiteral("X"), this);
    m_pushButtonClose->setObjectName(QStringLiteral("pushButtonClose"));
    m_pushButtonClose->setGeometry(168, 36, 16, 16);
    m_pushButtonClose->setCursor(Qt::PointingHandCursor);
    m_pushButtonClose->setFocusPolicy(Qt::NoFocus);
    m_pushButtonClose->setStyleSheet(
        QStringLiteral("QPushButton{background:rgb(164,164,164);border-radius:8px;font-size:8px;color:white;}"
                       "QPushButton:hover{background:#FF0F4A;}"));
    m_pushButtonRemain = new QPushButton(this);
    m_pushButtonRemain->setObjectName(QStringLiteral("pushButtonRemain"));
    m_pushButtonRemain->setGeometry(168, 36, 16, 16);
    m_pushButtonRemain->setFocusPolicy(Qt::NoFocus);
    // The counter sits in the same rectangle as the close button. Its disabled style is
    // transparent, so a count of zero vanishes by being disabled, while hide() and show() are left
    // to hovering.
    m_pushButtonRemain->setEnabled(false);
    m_pushButtonRemain->setStyleSheet(
        QStringLiteral("QPushButton{background:#FF0F4A;border-radius:8px;font-size:8px;color:white;}"
                       "QPushButton:disabled{background:transparent;color:transparent;}"));

    m_pushButtonClose->hide();
    m_pushButtonRemain->show();
    connect(rUserInfoManager::getInstance(), &rUserInfoManager::sigUserInfoDataChanged, this,
        &rChatItemWidget::onUserInfoChanged);
    // A conversation event changes the counter and the preview, not the chat details, so it skips
    // the request and redraws with the flag known so far.
    connect(RImMgr::getInstance(), &RImMgr::sigNotifyConvEvent, this, [this](const QString& convId) {
        if (convId == m_userId) {
            updateInfo(convId, 1, m_isPotentialUser);
        }
    });
    connect(m_pushButtonClose, &QPushButton::clicked, this, [this] {
        if (!m_userId.isEmpty()) {
            emit sigDeleteItem(m_userId);
        }
    });
    // The first fill takes the same path as a later change, so the labels start out blank.
    onUserInfoChanged(m_userId, DataUpdateProfile);
}

rChatItemWidget::~rChatItemWidget() = default;

void rChatItemWidget::onUserInfoChanged(const QString& userId, E_DataUpdateType type)
{
    if (type == DataUpdateOnline || userId.isEmpty() || userId != m_userId) {
        return;
    }
    // The row can be closed before the reply comes; the guarded pointer is then null and the
    // callback stops without touching the labels.
    QPointer<rChatItemWidget> self(this);
    rFriendChatManager* chats = rFriendChatManager::getInstance();
    chats->requestChatUserInfo(userId, m_sourceType)
        .then([self, userId, type] {
            if (!self) {
                return;
            }
            const ChatUserInfo info = rFriendChatManager::getInstance()->getChatUserInfo(userId, self->m_sourceType);
            if (!info.userId.isEmpty()) {
                // The nickname comes URL-encoded. A potential user keeps this name on the label;
                // for anyone else updateInfo replaces the label text, while the window title keeps
                // the nickname.
                const QString name = urlDecode(info.nickName);
                self->setWindowTitle(name);
                self->m_labelName->setText(name);
                self->m_isPotentialUser = info.isPotentialUser;
            }
            self->updateInfo(userId, type, self->m_isPotentialUser);
        })
        .fail([] {});
}

// Repeats the caller's guard because conversation events come here directly. Without a user record
// it returns early, leaving name, counter, preview and picture as they were.
void rChatItemWidget::updateInfo(const QString& userId, int type, bool isPotentialUser)
{
    if (type == DataUpdateOnline || userId.isEmpty() || userId != m_userId) {
        return;
    }
    rUserInfoManager* users = rUserInfoManager::getInstance();
    const QSharedPointer<rUserInfo> user = users->getUserInfo(userId);
    if (!user) {
        return;
    }
    // A potential user's name was set from the chat details in onUserInfoChanged and must not be
    // overwritten here.
    if (!isPotentialUser) {
        if (users->isCustomerServiceId(userId)) {
            m_labelName->setText(kServiceName);
        } else {
            // A remark name wins over the nickname. The result is cut to the label's 110 pixels
            // and ends in an ellipsis when too long.
            const QString name = user->getRemarkName().isEmpty() ? user->getNickName() : user->getRemarkName();
            m_labelName->setText(m_labelName->fontMetrics().elidedText(name, Qt::ElideRight, m_labelName->width()));
        }
    }

    const QSharedPointer<RImMsgModel> model = RImMgr::getInstance()->getImMsgModelById(userId);
    // No message model counts as zero unread, which disables the counter and so makes it
    // invisible.
    const quint64 unread = model ? model->getUnReadNum() : 0;
    m_pushButtonRemain->setText(QString::number(unread));
    m_pushButtonRemain->setEnabled(unread != 0);

    rFriendChatManager* chats = rFriendChatManager::getInstance();
    const QString brief = chats->getBriefText(chats->getLastMsg(userId));
    m_labelContent->setText(m_labelContent->fontMetrics().elidedText(brief, Qt::ElideRight, m_labelContent->width()));

    const QString head = rUserImageInfoManager::getInstance()->getImagePath(userId, LoadHeadImage);
    if (rrUtility::checkImageSize(head, QSize(256, 256))) {
        m_labelLogo->setPixmap(generatePixmap(QPixmap(head), QRect(0, 0, 40, 40), 40, false, 0, Qt::white));
    }
}

// Swaps the two buttons as a pair; leaveEvent restores the state the constructor set, with the
// counter showing.
void rChatItemWidget::enterEvent(QEvent* event)
{
    m_pushButtonClose->show();
    m_pushButtonRemain->hide();
    QWidget::enterEvent(event);
}

void rChatItemWidget::leaveEvent(QEvent* event)
{
    m_pushButtonClose->hide();
    m_pushButtonRemain->show();
    QWidget::leaveEvent(event);
}
