// The live manager's prank menu requests: the anchor's edits of the menu, the
// menu lists, and the announcements of the menu and a chosen item in the room.
#include "live/manager/RLiveMgr.h"

#include "live/manager/RLiveRequest.h"
#include "rglobal/RGiftListMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/prank/NewPrankInfo.h"
#include "room/prank/rNewPrankModel.h"
#include "rutility/RUrlCodec.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"

#include <QUrl>

using QtPromise::QPromise;

namespace {

// The prank text travels as percent-encoded UTF-8 (unreserved characters kept).
QString encodePrankText(const QString& text)
{
    // The encoder takes the UTF-8 bytes of the text and returns plain ASCII, so the Latin-1
    // conversion loses nothing. "a b" leaves as "a%20b".
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// Counterpart of encodePrankText. readPrankItem runs it on the text of a received item, so the
// models and the edit requests work with plain text and the encoding stays at the edge of the
// protocol.
QString decodePrankText(const QString& text)
{
    return urlDecode(text);
}

// Builds one menu item from one element of a list reply. The third argument of the getters is the
// member's present value, so the default for a field is the one NewPrankInfo starts with.
NewPrankInfo readPrankItem(const RProtoBufMessage& element, bool withRecommend)
{
    NewPrankInfo info;
    element.getString(QStringLiteral("id"), info.id, info.id);
    QString content;
    // The text is read into a local because it arrives encoded. prankContent is overwritten when
    // the getter reports the field, and otherwise keeps its initial value.
    if (element.getString(QStringLiteral("prankContent"), &content)) {
        info.prankContent = decodePrankText(content);
    }
    element.getString(QStringLiteral("giftId"), info.giftId, info.giftId);
    element.getInt32(QStringLiteral("giftNum"), info.giftNum, info.giftNum);
    // Rows of "list" are read with this flag on. The popular and recommended rows are read with it
    // off, so their info.recommend stays at its initial value.
    if (withRecommend) {
        element.getInt32(QStringLiteral("recommend"), info.recommend, info.recommend);
    }
    element.getInt64(QStringLiteral("diamond"), info.diamond, info.diamond);
    element.getInt32(QStringLiteral("giftValid"), info.giftValid, info.giftValid);
    return info;
}

// The three failure steps of the prank requests: the error step, the text step
// and the catch-all step, each logging its tag and the request's values before
// its own effect.
struct PrankFailure
{
    // The code is put in before the text, so "%2" is the marker left for the text: code 5 with
    // "busy" ends the line in "===>5 busy".
    QString errorTag; // "%1" the code, "%2" the text
    QString textTag; // "%1" the text
    QString unknownTag;
    // Printed after the tag in each of the three steps, to show which item the failure concerns.
    // The list request has nothing to add and leaves it empty.
    QStringList values;
    // The three callbacks may be empty. A request that leaves them so, such as deletePrank, has
    // its failure logged and nothing more.
    std::function<void(const RRPromiseError&)> onError;
    std::function<void(const QString&)> onText;
    std::function<void()> onUnknown;
};

// Hangs the failure steps on a request chain. QtPromise picks the handler by the type of the
// rejection: RRPromiseError goes to the first, QString to the second, anything else to the last,
// which therefore has to stay last. The handlers return normally, so the branch made here ends
// resolved.
template <typename T> void attachPrankFailure(const QPromise<T>& chain, const PrankFailure& steps)
{
    // The lambdas take their own copy of the steps, because the callers pass a temporary that is
    // gone before the reply arrives.
    chain
        .fail([steps](const RRPromiseError& error) {
            qInfo().noquote() << steps.errorTag.arg(error.getCode()).arg(error.getText()) << steps.values;
            if (steps.onError) {
                steps.onError(error);
            }
        })
        .fail([steps](const QString& text) {
            qInfo().noquote() << steps.textTag.arg(text) << steps.values;
            if (steps.onText) {
                steps.onText(text);
            }
        })
        .fail([steps] {
            qInfo().noquote() << steps.unknownTag << steps.values;
            if (steps.onUnknown) {
                steps.onUnknown();
            }
        });
}

} // namespace

// Created on first use and then kept, so the edits, the list replies and the panel's count work on
// one and the same model.
rNewPrankModel* RLiveMgr::getNewPrankModel()
{
    if (!m_newPrankModel) {
        m_newPrankModel = new rNewPrankModel(this);
    }
    return m_newPrankModel;
}

// Adds an item on the server and then reloads the whole menu instead of inserting a row locally:
// the request carries no id, so the new row comes from the server's list. Success and failure are
// both reported through sigNewPrankAction.
void RLiveMgr::addPrank(NewPrankInfo info, QString insertToId)
{
    RLiveRequest request(QStringLiteral("PrankCmd.addPrank"));
    request->setString(QStringLiteral("prankContent"), encodePrankText(info.prankContent));
    request->setString(QStringLiteral("giftId"), info.giftId);
    request->setInt32(QStringLiteral("giftNum"), info.giftNum);
    // The position is optional. With an empty id the field is left out of the request altogether.
    if (!insertToId.isEmpty()) {
        request->setString(QStringLiteral("insertToId"), insertToId);
    }
    RLiveMgr* self = this;
    // The info is captured by value, since the reply comes after this method has returned.
    const auto chain = request.send().then([self, info](const RRServerResponse& response) {
        RLiveRequest::checkState(response);
        qInfo() << "增加新整蛊项成功" << info.prankContent;
        // The reload is started but not waited for, and its rejection is absorbed here. The
        // success signal below is therefore sent even when the list cannot be fetched.
        self->getPrankList(RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")), 0).fail([] {
        }); // its own failure steps log it
        emit self->sigNewPrankAction(true, QStringLiteral("添加成功"));
    });
    // Each kind of failure ends in sigNewPrankAction(false, ...): with the error's own text where
    // there is one, and with a fixed sentence where the rejection carries none.
    attachPrankFailure(chain,
        { QStringLiteral("增加新整蛊项失败===>%1 %2"), QStringLiteral("增加新整蛊项失败===>%1"),
            QStringLiteral("增加新整蛊项失败===>unknown error"), { info.prankContent },
            [self](const RRPromiseError& error) { emit self->sigNewPrankAction(false, error.getText()); },
            [self](const QString& text) { emit self->sigNewPrankAction(false, text); },
            [self] { emit self->sigNewPrankAction(false, QStringLiteral("增加新整蛊项错误")); } });
}

// Changes an existing item, and the row in the model after the server has agreed. The info is a
// private copy because its diamond value is worked out anew: a gift price of 10 with giftNum 3
// gives 30. The price is widened to 64 bits before the multiplication, so a large product does not
// overflow an int.
void RLiveMgr::updatePrank(NewPrankInfo info)
{
    // Without an id there is no item to address: no request is sent and no signal is emitted.
    if (info.id.isEmpty()) {
        return;
    }
    RLiveRequest request(QStringLiteral("PrankCmd.updatePrank"));
    request->setString(QStringLiteral("id"), info.id);
    request->setString(QStringLiteral("prankContent"), encodePrankText(info.prankContent));
    request->setString(QStringLiteral("giftId"), info.giftId);
    request->setInt32(QStringLiteral("giftNum"), info.giftNum);
    // The model shows the new price once the server has taken the change.
    info.diamond = static_cast<qint64>(RGiftListMgr::getInstance()->getGiftInfoById(info.giftId).price) * info.giftNum;
    RLiveMgr* self = this;
    const auto chain = request.send().then([self, info](const RRServerResponse& response) {
        RLiveRequest::checkState(response);
        qInfo() << "修改新整蛊项成功" << info.id << info.prankContent;
        // The row is replaced from the copy that was sent, with its text still unencoded, so no
        // reload is needed.
        self->getNewPrankModel()->updatePrankItem(info);
        emit self->sigNewPrankAction(true, QStringLiteral("修改成功"));
    });
    attachPrankFailure(chain,
        { QStringLiteral("修改新整蛊项失败===>%1 %2"), QStringLiteral("修改新整蛊项失败===>%1"),
            QStringLiteral("修改新整蛊项失败===>unknown error"), { info.id, info.prankContent },
            [self](const RRPromiseError& error) { emit self->sigNewPrankAction(false, error.getText()); },
            [self](const QString& text) { emit self->sigNewPrankAction(false, text); },
            [self] { emit self->sigNewPrankAction(false, QStringLiteral("修改新整蛊项错误")); } });
}

// Removes an item on the server and then from the model. The id is what the server gets; the text
// is there for the log. An empty id ends the call silently, and a failure is logged without a
// signal, leaving the row in place.
void RLiveMgr::deletePrank(NewPrankInfo info)
{
    if (info.id.isEmpty()) {
        return;
    }
    RLiveRequest request(QStringLiteral("PrankCmd.deletePrank"));
    request->setString(QStringLiteral("id"), info.id);
    RLiveMgr* self = this;
    const auto chain = request.send().then([self, info](const RRServerResponse& response) {
        RLiveRequest::checkState(response);
        qInfo() << "删除新整蛊项成功" << info.id << info.prankContent;
        // The row is looked up by id and not by a position remembered earlier, as the list may
        // have been reloaded or reordered while the request was on its way.
        self->getNewPrankModel()->removePrankItem(info.id);
    });
    attachPrankFailure(chain,
        { QStringLiteral("删除新整蛊项失败===>%1 %2"), QStringLiteral("删除新整蛊项失败===>%1"),
            QStringLiteral("删除新整蛊项失败===>unknown error"), { info.id, info.prankContent }, {}, {}, {} });
}

// Moves one item relative to another. Both ids must be set, otherwise the call ends with a log
// line. The model moves the row after the server has accepted, so a failed request leaves the
// shown order as it was.
void RLiveMgr::changePrankOrder(NewPrankInfo change, NewPrankInfo target)
{
    if (change.id.isEmpty() || target.id.isEmpty()) {
        qInfo() << "交换新整蛊项目失败，id为空";
        return;
    }
    RLiveRequest request(QStringLiteral("PrankCmd.changePrankOrder"));
    request->setString(QStringLiteral("changeId"), change.id);
    request->setString(QStringLiteral("targetId"), target.id);
    RLiveMgr* self = this;
    const auto chain = request.send().then([self, change, target](const RRServerResponse& response) {
        RLiveRequest::checkState(response);
        qInfo() << "交换新整蛊项成功" << change.id << target.id;
        self->getNewPrankModel()->movePrankItem(change.id, target.id);
    });
    attachPrankFailure(chain,
        { QStringLiteral("交换新整蛊项失败===>%1 %2"), QStringLiteral("交换新整蛊项失败===>%1"),
            QStringLiteral("交换新整蛊项失败===>unknown error"), { change.id, target.id }, {}, {}, {} });
}

// Fetches a user's menu and fills the model from it. The returned promise is settled by hand:
// resolved once the lists are in the model, rejected with an RRPromiseError whatever the kind of
// failure, so callers meet one error type.
QPromise<void> RLiveMgr::getPrankList(const QString& userId, int prankListType)
{
    // The user id is a reference parameter, so it is copied into the lambdas that outlive the
    // call.
    return QPromise<void>([this, userId, prankListType](const QtPromise::QPromiseResolve<void>& resolve,
                              const QtPromise::QPromiseReject<void>& reject) {
        RLiveRequest request(QStringLiteral("PrankCmd.getPrankList"));
        request->setString(QStringLiteral("userId"), userId);
        // Type 0 is expressed by leaving the field out of the request.
        if (prankListType != 0) {
            request->setInt32(QStringLiteral("prankListType"), prankListType);
        }
        const auto chain = request.send().then([this, userId, resolve](const RRServerResponse& response) {
            // The state is checked before the model is cleared, so a refused request keeps the
            // menu that was there.
            RLiveRequest::checkState(response);
            rNewPrankModel* model = getNewPrankModel();
            // Cleared ahead of the message test: an accepted reply without a message means an
            // empty menu.
            model->clearItems();
            if (response.message) {
                // The anchor's own menu keeps items whose gift is gone; another
                // anchor's menu drops them.
                const bool own = RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")) == userId;
                // Shared by the three lists. Capturing by reference works because the lambda is
                // used up inside this handler and is not stored.
                const auto readList = [&](const QString& field, bool withRecommend,
                                          const std::function<void(const NewPrankInfo&)>& add) {
                    if (response.message->getFiledSize(field) <= 0) {
                        return;
                    }
                    for (const RProtoMsgPtr& element : response.message->getMutableRepeatedPtrField(field)) {
                        if (!element) {
                            continue;
                        }
                        const NewPrankInfo info = readPrankItem(*element, withRecommend);
                        // A row with giftValid 0 is added when the own menu is loaded and skipped
                        // for another user's menu.
                        if (own || info.giftValid != 0) {
                            add(info);
                        }
                    }
                };
                readList(QStringLiteral("list"), true,
                    [model](const NewPrankInfo& info) { model->addPrankItem(info, QString()); });
                readList(QStringLiteral("popularList"), false,
                    [model](const NewPrankInfo& info) { model->addPopularItem(info); });
                readList(QStringLiteral("recommendList"), false,
                    [model](const NewPrankInfo& info) { model->addRecommendItem(info); });
            }
            qInfo() << "新整蛊列表更新" << model->rowCount();
            // Resolved after the rows are in, so a chained step such as the count in
            // getPrankListForPanel sees the new list.
            resolve();
        });
        attachPrankFailure(chain,
            { QStringLiteral("请求新整蛊列表失败===>%1 %2"), QStringLiteral("请求新整蛊列表失败===>%1"),
                QStringLiteral("请求新整蛊列表失败===>unknown error"), {},
                [reject](const RRPromiseError& error) { reject(error); },
                [reject](const QString& text) { reject(RRPromiseError(text, 0)); },
                [reject] { reject(RRPromiseError(QStringLiteral("getNewPrankList fail unknown"), 0)); } });
    });
}

// Reloads the own menu and tells the panel how many items have an invalid gift. This works because
// the list request keeps such rows for the own user id. Nothing is emitted when the count is zero,
// the user record is unknown or the request failed.
void RLiveMgr::getPrankListForPanel()
{
    const QString userId = RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    getPrankList(userId, 0)
        .then([this, userId] {
            const int count = getNewPrankModel()->invalidGiftCount();
            if (count <= 0) {
                return;
            }
            const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(userId);
            if (!user) {
                return;
            }
            const QString name = user->getNickName();
            // The tip shows the nickname, or the user id when the nickname is empty.
            emit sigPrankGiftInvalidTip(name.isEmpty() ? userId : name, count);
        })
        .fail([] {}); // the list request has logged its failure
}

// Announces a chosen item as an ordinary room chat message. The marker in front sets it apart from
// typed text, and a failed send is dropped.
void RLiveMgr::sendPrankMsg(const QString& text)
{
    sendRoomChatMsg(kPrankItemMarker + text).fail([] {});
}

// Announces the menu by sending the marker followed by the own user id. The items themselves are
// not in the message.
void RLiveMgr::sendPrankMenu()
{
    getInstance()
        ->sendRoomChatMsg(kPrankMenuMarker + RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")))
        .fail([] {});
}
