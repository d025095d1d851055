// The chat window's send paths: the gate of checks every text or picture
// passes, the composition of text, faces and pictures into IM messages, and
// the greeting, finger-guessing game and biu requests.
#include "im/chat/rFriendChatWidget.h"

#include "im/chat/rChatTimings.h"
#include "im/chat/rContactManager.h"
#include "im/chat/rFriendChatManager.h"
#include "imvex/RImMsg.h"
#include "imvex/VUZConvType.h"
#include "live/manager/RLiveMgr.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoBufMessage.h"
#include "room/chat/EmojiFace.h"
#include "rutility/RRPromiseError.h"
#include "service/requests/ActivityCmd.h"
#include "service/requests/InteractiveCmd.h"
#include "service/requests/MessageCmd.h"
#include "service/requests/MyCmd.h"
#include "service/requests/PotentialUserCmd.h"
#include "service/rooms/rUserListModel.h"
#include "service/users/rPhoneBinding.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/PicturesFolder.h"

#include <QFileDialog>
#include <QPointer>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QtPromise>

namespace {

const QString kEmptyText = QStringLiteral("发送内容不能为空");
const QString kStrangerError = QStringLiteral("发送陌生人消息错误");
// The system configuration entry whose third text "0" asks for a bound phone number.
// MyCmd.canSendMsg's refusal that is not told to the user.
const int kSilentRefusal = 4013;

using peltra::faceIndexOf;

} // namespace

// --- the gate ---

bool rFriendChatWidget::checkCanChat()
{
    // The mute check comes first, so a muted user who also lacks a bound phone gets only the mute
    // toast. Both refusals are told to the user here, so callers just stop on false.
    rUserInfoManager* users = rUserInfoManager::getInstance();
    if (users->hasMuteMsg()) {
        rFriendChatManager::toast(users->getMuteMsg());
        return false;
    }
    if (rPhoneBinding::isRequired(E_SysConfig_PrivateChatNoPhone)) {
        rPhoneBinding::show();
        return false;
    }
    return true;
}

// Runs the stages in a fixed order: the local checks, the binding if m_chatKind is 1, the server's
// permission, then the stranger check. Each stage starts only after the previous one has passed,
// and lastStep runs at most once. The later stages are asynchronous, so nothing has been sent yet
// when this returns, and the input or the window may have changed by the time lastStep runs.
void rFriendChatWidget::runSendGate(int kind, std::function<void()> lastStep)
{
    if (!checkCanChat()) {
        return;
    }
    if (m_chatKind != 1) {
        checkPermission(kind, std::move(lastStep));
        return;
    }
    // The reply can arrive after the window is gone. The QPointer then reads as null and the send
    // ends there. A failed binding also ends it, without a toast.
    QPointer<rFriendChatWidget> self(this);
    PotentialUserCmd_bindPotentialUser(m_userId)
        .then([self, kind, lastStep](const RRServerResponse&) {
            if (self) {
                self->checkPermission(kind, lastStep);
            }
        })
        .fail([] {});
}

// State 1 lets the message through. kSilentRefusal stops it without a word, and any other state
// stops it with the server's text as a toast.
void rFriendChatWidget::checkPermission(int kind, std::function<void()> lastStep)
{
    QPointer<rFriendChatWidget> self(this);
    MyCmd_canSendMsg(kind, m_userId, QString())
        .then([self, lastStep](const RRServerResponse& response) {
            if (!self || response.state == kSilentRefusal) {
                return;
            }
            if (response.state != 1) {
                rFriendChatManager::toast(response.text);
                return;
            }
            // This inner promise is not returned to the outer chain, so it needs its own fail
            // handler. Errors reaching that handler were already toasted inside checkStrangerMsg,
            // and an answer of false drops the message with no toast from here.
            self->checkStrangerMsg()
                .then([self, lastStep](bool allowed) {
                    if (allowed && self) {
                        lastStep();
                    }
                })
                .fail([] {});
        })
        .fail([] {});
}

// Friends and close friends resolve to true at once without a request. For anyone else the server
// decides, and the promise carries its answer or is rejected after one toast.
QtPromise::QPromise<bool> rFriendChatWidget::checkStrangerMsg()
{
    RLiveMgr* live = RLiveMgr::getInstance();
    if (rUserListModel::holds(live->getFriendListModel(), m_userId)
        || rUserListModel::holds(live->getCloseFriendListModel(), m_userId)) {
        return QtPromise::QPromise<bool>::resolve(true);
    }
    const QString userId = m_userId;
    return QtPromise::QPromise<bool>(
        [userId](const QtPromise::QPromiseResolve<bool>& resolve, const QtPromise::QPromiseReject<bool>& reject) {
            // The handlers go from the most specific error type to the catch-all. A typed handler
            // lets other types pass on to the next one, and since reject does not throw, a handled
            // error skips the remaining handlers. A timeout is neither an RRPromiseError nor a
            // QString, so it ends in the last one with kStrangerError.
            RLiveMgr::getInstance()
                ->addStrangerMsg(userId)
                .timeout(rChatTimings::strangerCheckMs)
                .then([resolve](bool canSend) { resolve(canSend); })
                .fail([reject](const RRPromiseError& error) {
                    rFriendChatManager::toast(error.getText());
                    reject(error);
                })
                .fail([reject](const QString& text) {
                    rFriendChatManager::toast(text);
                    reject(text);
                })
                .fail([reject] {
                    rFriendChatManager::toast(kStrangerError);
                    reject(kStrangerError);
                });
        });
}

// --- text ---

void rFriendChatWidget::sltSendMsgText()
{
    // In the plain text a picture stands as an object replacement character, which trimmed()
    // keeps, so an input holding only faces passes this check.
    if (m_inputEdit->toPlainText().trimmed().isEmpty()) {
        rFriendChatManager::toast(kEmptyText);
        return;
    }
    QPointer<rFriendChatWidget> self(this);
    runSendGate(1, [self] {
        if (self) {
            self->sendTextMsg();
        }
    });
}

// Reads the input only now, after the gate, so what goes out is the content at this moment and not
// at the click. Items are added in document order, with text, line breaks and faces kept apart.
void rFriendChatWidget::sendTextMsg()
{
    if (m_userId.isEmpty()) {
        qInfo() << "发送消息失败，用户ID为空";
        return;
    }
    const QString payload = rContactManager::getInstance()->buildUserDataJson(false, false);
    // The message is shared with the asynchronous send. When the last reference goes, deleteLater
    // leaves the deletion to the event loop.
    QSharedPointer<RImMsg> message(new RImMsg(nullptr), &QObject::deleteLater);
    message->convId = m_userId;
    message->senderId = RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    message->convType = kVUZConv_C2C;
    bool noText = true;
    int blockNumber = 0;
    for (QTextBlock block = m_inputEdit->document()->begin(); block.isValid(); block = block.next(), ++blockNumber) {
        // A line break goes before each block except the first, so "a" and "b" on two lines become
        // the three items "a", "\n" and "b".
        if (blockNumber > 0) {
            message->addCustomItem(payload, QStringLiteral("\n"), RImMsg::kKindText);
            noText = false;
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) {
                continue;
            }
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat()) {
                const int face = faceIndexOf(format.toImageFormat().name());
                if (face >= 0) {
                    // Neighbouring pictures with the same format are merged into one fragment with
                    // one character per picture. Three equal faces in a row thus give a length of
                    // 3 and need three face items.
                    for (int i = 0; i < fragment.length(); ++i) {
                        message->addFaceItem(face);
                    }
                }
            }
            // An image format is also a character format, so face fragments come through here too.
            // Removing the replacement characters leaves them empty, and no stray text item is
            // added.
            if (format.isCharFormat()) {
                QString text = fragment.text();
                text.remove(QChar::ObjectReplacementCharacter);
                if (!text.isEmpty()) {
                    message->addCustomItem(payload, text, RImMsg::kKindText);
                    noText = false;
                }
            }
        }
    }
    // The first check does not cover everything: a picture that faceIndexOf does not know passes
    // it but adds no item, and the input may have been emptied while the gate was waiting.
    if (message->imMsgToBriefMsg().trimmed().isEmpty()) {
        rFriendChatManager::toast(kEmptyText);
        return;
    }
    // The payload travels with the text items. A message made of faces alone has none, so an empty
    // user data item carries it instead.
    if (noText) {
        message->addCustomItem(payload, QString(), RImMsg::kKindUserData);
    }
    // Cleared only once the message is fully built, so the early returns above leave the typed
    // content in place.
    m_inputEdit->clear();
    m_inputEdit->document()->clear();
    m_pushButtonSend->setEnabled(false);
    QPointer<rFriendChatWidget> self(this);
    const auto enable = [self] {
        if (self) {
            self->m_pushButtonSend->setEnabled(true);
        }
    };
    // The rethrow keeps the chain rejected after the toast. Since enable is given for both
    // outcomes, the send button comes back whether or not the message went out.
    RLiveMgr::getInstance()
        ->sendFriendMsg(message)
        .fail([](const RRPromiseError& error) {
            rFriendChatManager::toast(error.getText());
            throw error;
        })
        .then(enable, enable);
}

// --- pictures ---

void rFriendChatWidget::sltSendMsgImage(QString path, bool check)
{
    QPointer<rFriendChatWidget> self(this);
    // The permission kind is 3 with check set and 2 without it, while text uses 1.
    runSendGate(2 + (check ? 1 : 0), [self, path, check] {
        if (self) {
            self->sendImageMsg(path, check);
        }
    });
}

void rFriendChatWidget::sendImageMsg(const QString& path, bool check)
{
    const QString payload = rContactManager::getInstance()->buildUserDataJson(!check, m_isPotentialChat);
    QSharedPointer<RImMsg> message(new RImMsg(nullptr), &QObject::deleteLater);
    message->convId = m_userId;
    message->convType = kVUZConv_C2C;
    message->addImageItem(path);
    // The picture item holds no payload, so a user data item with empty text always accompanies
    // it.
    message->addCustomItem(payload, QString(), RImMsg::kKindUserData);
    m_pushButtonSend->setEnabled(false);
    QPointer<rFriendChatWidget> self(this);
    const auto enable = [self] {
        if (self) {
            self->m_pushButtonSend->setEnabled(true);
        }
    };
    // Unlike the text path, this catches an error of any type and shows one fixed text for it,
    // then rethrows. The button is enabled again on both outcomes.
    RLiveMgr::getInstance()
        ->sendFriendMsg(message)
        .fail([] {
            rFriendChatManager::toast(QStringLiteral("消息发送失败"));
            throw QStringLiteral("消息发送失败");
        })
        .then(enable, enable);
}

void rFriendChatWidget::sltPhotoClicked()
{
    // A filter must end with its closing parenthesis: the dialog reads
    // "images(*.png ...);" as the bare patterns "images(*.png" ... "*.jpg);",
    // which hide every PNG and JPG picture.
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("打开"), peltra::picturesFolder(), QStringLiteral("images(*.png *.jpeg *.bmp *.jpg)"));
    // The dialog returns an empty path when the user cancels.
    if (path.isEmpty()) {
        return;
    }
    if (m_chatKind != 1) {
        sltSendMsgImage(path, true);
        return;
    }
    QPointer<rFriendChatWidget> self(this);
    // With m_chatKind 1 the picture goes on only after the binding has succeeded. It still has to
    // pass runSendGate after that.
    PotentialUserCmd_bindPotentialUser(m_userId)
        .then([self, path](const RRServerResponse&) {
            if (self) {
                self->sltSendMsgImage(path, true);
            }
        })
        .fail([] {});
}

// --- greeting, game and biu ---

void rFriendChatWidget::sendGreeting()
{
    QPointer<rFriendChatWidget> self(this);
    // Shared by both routes below: called directly, or as the continuation of the binding. It
    // checks the window itself because the second route may reach it late.
    const auto greet = [self] {
        if (!self) {
            return;
        }
        MessageCmd_sendRandomPrivateMsg(self->m_userId)
            .then([self](const RRServerResponse& response) {
                if (self && response.state != 1) {
                    rFriendChatManager::toast(response.text);
                }
            })
            .fail([] {});
    };
    if (m_chatKind != 1) {
        greet();
        return;
    }
    PotentialUserCmd_bindPotentialUser(m_userId).then([greet](const RRServerResponse&) { greet(); }).fail([] {});
}

// Only a refusal is shown here; a reply with state 1 changes nothing in this window.
void rFriendChatWidget::sendGame()
{
    QPointer<rFriendChatWidget> self(this);
    ActivityCmd_getRecreations(QStringLiteral("R002"), QString(), m_userId, true)
        .then([self](const RRServerResponse& response) {
            if (self && response.state != 1) {
                rFriendChatManager::toast(response.text);
            }
        })
        .fail([] {});
}

void rFriendChatWidget::sendBiu()
{
    QPointer<rFriendChatWidget> self(this);
    InteractiveCmd_sendIntimate(m_userId)
        .then([self](const RRServerResponse& response) {
            if (!self) {
                return;
            }
            if (response.state != 1) {
                rFriendChatManager::toast(response.text);
                return;
            }
            // A reply with state 1 may come without a message body, and then no intimacy is shown.
            if (response.message) {
                qint32 number = 0;
                response.message->getInt32(QStringLiteral("data"), number, 0);
                self->showIntimacy(number, true);
            }
        })
        .fail([] {});
    // Starts as soon as the request is issued, without waiting for its reply, so the notice does
    // not depend on the result.
    m_biuTimer.start(rChatTimings::biuNoticeMs);
}

void rFriendChatWidget::sltTimerBiu()
{
    const QString userId = m_userId;
    // Holds a copy of the user id instead of the widget, so the call itself needs nothing from the
    // window.
    const auto notice = [userId] { InteractiveCmd_sendIntimateNoticBroadcast(userId).fail([] {}); };
    if (m_chatKind != 1) {
        notice();
        return;
    }
    QPointer<rFriendChatWidget> self(this);
    PotentialUserCmd_bindPotentialUser(m_userId)
        .then([self, notice](const RRServerResponse&) {
            if (self) {
                notice();
            }
        })
        .fail([] {});
}
