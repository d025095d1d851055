/*
 * Carries a red packet from its detail request to the picture of what was won, for dialogs that
 * supply their own widgets and callbacks. Replies pass through one state check that turns a
 * refusal into a rejected promise, and are then read into plain records. A grab first settles the
 * cloak and the follow, then sends the open request and hands the outcome to one of the caller's
 * answers. Replies arrive later, so the continuations hold guarded pointers and do nothing to a
 * widget that has gone.
 */
#include "activity/RRedPacketShared.h"

#include "activity/rCloakPopup.h"
#include "live/manager/RLiveMgr.h"
#include "rglobal/RBubbleConfigMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "rglobal/RImageCarInfoListMgr.h"
#include "rglobal/RImageFrameInfoListMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/RRPromiseError.h"
#include "service/ConfigValue.h"
#include "service/images/RCachePath.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/requests/RedPacketCmd.h"
#include "service/requests/getResponseErrorText.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/FramelessShell.h"
#include "widgets/GIFLabel.h"

#include <QDebug>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

namespace redpacket {

namespace {

using peltra::config;

QString textOf(const RProtoMsgPtr& message, const char* name)
{
    QString value;
    message->getString(QLatin1String(name), value, QString());
    return value;
}

// Like textOf, it passes a default to the getter, here 0, so callers get a plain value without
// checking for the field.
qint32 numberOf(const RProtoMsgPtr& message, const char* name)
{
    qint32 value = 0;
    message->getInt32(QLatin1String(name), value, 0);
    return value;
}

// Throwing inside the continuation rejects the returned promise, so callers handle a refused reply
// in the same fail branch as other RRPromiseError failures. A successful reply may still hold a
// null message, which the callers test for.
QtPromise::QPromise<RProtoMsgPtr> messageOf(QtPromise::QPromise<RRServerResponse> request)
{
    return request.then([](const RRServerResponse& response) {
        if (response.state != RRServerResponse::kStateSuccess) {
            throw RRPromiseError(getResponseErrorText(response), response.state);
        }
        return response.message;
    });
}

// A downloaded picture as the label's pixmap while the label exists.
void showPixmap(QLabel* label, QtPromise::QPromise<QString> download)
{
    // The label may be destroyed before the download ends; the QPointer then reads as null and the
    // picture is dropped. A failed download leaves the label as it was.
    QPointer<QLabel> guard(label);
    download
        .then([guard](const QString& path) {
            if (guard) {
                guard->setPixmap(QPixmap(path));
            }
        })
        .fail([] {});
}

} // namespace

QString imageUrl(const QString& url)
{
    // The server address and the path are joined without a separator. An empty url yields the bare
    // server address, so loadAwardImage tests for an empty address before calling this.
    return url.startsWith(QLatin1String("http")) ? url : config("ImageResServer") + url;
}

stRedPacketDetail readDetail(const RProtoMsgPtr& message)
{
    stRedPacketDetail detail;
    detail.id = textOf(message, "id");
    detail.sender = textOf(message, "sender");
    detail.headUrl = textOf(message, "headUrl");
    detail.anchorId = textOf(message, "anchorId");
    detail.anchor = textOf(message, "anchor");
    detail.anchorHeadUrl = textOf(message, "anchorHeadUrl");
    detail.moral = textOf(message, "moral");
    message->getBool(QStringLiteral("canOpen"), detail.canOpen, true);
    return detail;
}

stRedPacketAward readAward(const RProtoMsgPtr& message, bool withSenderId)
{
    stRedPacketAward award;
    message->getBool(QStringLiteral("succeed"), award.succeed, false);
    award.sender = textOf(message, "sender");
    award.headUrl = textOf(message, "headUrl");
    award.giftName = textOf(message, "giftName");
    award.giftId = textOf(message, "giftId");
    award.giftType = numberOf(message, "giftType");
    award.value = numberOf(message, "value");
    award.text = textOf(message, "text");
    award.awardUrl = textOf(message, "awardUrl");
    // Without the request for it, senderId stays empty even if the reply carries one.
    if (withSenderId) {
        award.senderId = textOf(message, "senderId");
    }
    return award;
}

QtPromise::QPromise<RProtoMsgPtr> requestDetail(const QString& redPacketId)
{
    return messageOf(RedPacketCmd_getRedPacketDetail(redPacketId));
}

QtPromise::QPromise<RProtoMsgPtr> requestOpen(const QString& redPacketId)
{
    return messageOf(RedPacketCmd_openRedPacket(redPacketId));
}

bool prepareOpen(QWidget* dialog, const stRedPacketDetail& detail)
{
    rUserInfoManager* users = rUserInfoManager::getInstance();
    // The question comes before the follow and the open request, so cancelling leaves the cloak on
    // and sends nothing.
    if (users->isMyCloakOn()) {
        rCloakPopup popup(dialog);
        const int answer = popup.execWithText(
            QStringLiteral("您当前为身披勇士斗篷的“隐身状态”，领取红包将自动关闭勇士斗篷，是否继续领取红包？"),
            QStringLiteral("领取红包"), QString());
        if (answer == QMessageBox::Cancel) {
            return false;
        }
        users->updateWarriorCloak(false);
    }
    // A false canOpen triggers the follow. Its result is not awaited and its failure is swallowed,
    // so the open request goes out either way.
    if (!detail.canOpen) {
        RLiveMgr::getInstance()->addFollow(detail.anchorId, true).fail([] {});
    }
    return true;
}

void fetchDetail(QWidget* dialog, const QString& redPacketId, std::function<void(const stRedPacketDetail&)> apply)
{
    if (redPacketId.isEmpty()) {
        return;
    }
    QPointer<QWidget> guard(dialog);
    requestDetail(redPacketId)
        .then([guard, apply](const RProtoMsgPtr& message) {
            // A reply without a message leaves the dialog unchanged and shows no toast.
            if (guard && message) {
                apply(readDetail(message));
            }
        })
        .fail([guard](const RRPromiseError& error) {
            if (guard) {
                emit RLiveMgr::getInstance()->sigShowToast(error.getText());
            }
        })
        .fail([] {});
}

void grab(QWidget* dialog, QPushButton* open, const stRedPacketDetail& detail, bool withSenderId, GrabAnswers answers)
{
    if (!prepareOpen(dialog, detail)) {
        return;
    }
    // Reached only once the cloak question is settled, so a cancelled grab leaves the button
    // enabled.
    qInfo().noquote() << "请求打开红包宝箱" << detail.id;
    QPointer<QWidget> guard(dialog);
    QPointer<QPushButton> button(open);
    // One grab at a time: the button comes back when the grab failed.
    open->setEnabled(false);
    // Captured by value into the continuations below. The button has its own guard because it can
    // be deleted separately from the dialog.
    const auto giveBack = [button] {
        if (button) {
            button->setEnabled(true);
        }
    };
    requestOpen(detail.id)
        .then([guard, giveBack, answers, withSenderId](const RProtoMsgPtr& message) {
            if (!guard) {
                return;
            }
            // A missing message counts as a failure without text: the button returns, but no
            // answer runs.
            if (!message) {
                giveBack();
                return;
            }
            const stRedPacketAward award = readAward(message, withSenderId);
            // Neither outcome gives the button back: after a win or an empty packet it stays
            // disabled, and the answer decides what the dialog shows next.
            if (award.succeed) {
                answers.award(award);
            } else {
                answers.gone();
            }
        })
        .fail([guard, giveBack, answers](const RRPromiseError& error) {
            if (guard) {
                giveBack();
                answers.toast(error.getText());
            }
        })
        .fail([guard, giveBack] {
            // Takes the rejections that are not RRPromiseError; they have no text to toast, so
            // only the button is restored.
            if (guard) {
                giveBack();
            }
        });
}

void setupGrabFrame(QWidget* dialog, std::initializer_list<QPushButton*> closeButtons, QWidget* toast)
{
    auto* shell = new FramelessShell(dialog, dialog->windowFlags(), FramelessShell::Translucent);
    shell->setDragLeftButtonOnly(true);
    shell->dragBy(dialog);
    for (QPushButton* close : closeButtons) {
        QObject::connect(close, &QPushButton::clicked, dialog, &QWidget::close);
    }
    // setParent puts the toast at the parent's origin and hides it, so the placing has to come
    // afterwards.
    toast->setParent(dialog);
    toast->hide();
    // Centres a 200 by 200 box using the dialog's current size, so the dialog must have its final
    // size by now. For a 400 by 600 dialog, center() is (199, 299) and the toast's corner lands at
    // (99, 199).
    toast->setGeometry(QRect(0, 0, 200, 200).translated(dialog->rect().center() - QPoint(100, 100)));
}

QLabel* plainLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& style)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    // A default QRect has zero width and height and is not valid, so the label keeps its place for
    // a layout to set.
    if (geometry.isValid()) {
        label->setGeometry(geometry);
    }
    label->setStyleSheet(style);
    return label;
}

QPushButton* button(QWidget* parent, const char* name, const QRect& geometry, const QString& style)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(geometry);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(style);
    return b;
}

GIFLabel* headLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& style)
{
    auto* label = new GIFLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setLineWidth(0);
    label->setAlignment(Qt::AlignCenter);
    if (!style.isEmpty()) {
        label->setStyleSheet(style);
    }
    return label;
}

void loadHead(GIFLabel* label, const QString& url, int radius, int borderWidth)
{
    QPointer<GIFLabel> guard(label);
    rUserImageInfoManager::getInstance()
        ->requestTempImage(imageUrl(url))
        .then([guard, radius, borderWidth](const QString& path) {
            if (!guard) {
                return;
            }
            guard->setImage(path);
            guard->setRadius(radius);
            // The default of -1 keeps the label's own border, while 0 is passed on as an explicit
            // width.
            if (borderWidth >= 0) {
                guard->setBorderWidth(borderWidth);
            }
        })
        .fail([] {});
}

void loadAwardImage(QLabel* label, const stRedPacketAward& award)
{
    rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
    // An address in the reply wins over the kind, so the lookups by giftType run only without one.
    if (!award.awardUrl.isEmpty()) {
        showPixmap(label, images->requestTempImage(imageUrl(award.awardUrl)));
        return;
    }
    switch (award.giftType) {
    case 1: // entry car
        showPixmap(label, images->requestTempImage(RImageCarInfoListMgr::getInstance()->getCarUrlById(award.giftId)));
        break;
    case 4: { // gift
        const RGiftListMgr* gifts = RGiftListMgr::getInstance();
        // The local path and the download address both come from the gift list, keyed by the same
        // id.
        showPixmap(label,
            images->requestImageFile(
                gifts->getGiftImagePathById(award.giftId), gifts->getGiftImageUrlById(award.giftId), true));
        break;
    }
    case 5: // chat bubble, drawn from the local table files
        // The bubble needs no download: the suffix is appended to the table's path, so a path
        // ending in "bubble12" becomes "bubble12_thumb_enable".
        label->setStyleSheet(QStringLiteral("QLabel { image:url(%1_thumb_enable); }")
                                 .arg(RBubbleConfigMgr::getInstance()->getImagePathById(award.giftId)));
        break;
    case 8: // medal; the id names one file of the medal folder
        // The id becomes part of the file name in the address below; one that is not a plain name
        // leaves the label without a picture.
        if (!RCachePath::isPlainName(award.giftId)) {
            break;
        }
        showPixmap(label,
            images->requestTempImage(
                config("RRResServer") + QStringLiteral("app/images/activity/tags/medal_%1_big.png").arg(award.giftId)));
        break;
    case 9: { // avatar frame
        const RImageFrameInfoListMgr* frames = RImageFrameInfoListMgr::getInstance();
        // Frames are looked up by number, and toInt gives 0 for an id that is not numeric.
        const int frameId = award.giftId.toInt();
        showPixmap(
            label, images->requestImageFile(frames->getFramePathById(frameId), frames->getFrameUrlById(frameId), true));
        break;
    }
    default:
        break;
    }
}

} // namespace redpacket
