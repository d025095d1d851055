// The live manager's room vote requests: the running vote, the vote history,
// and votes cast with free tickets or with gifts.
#include "live/manager/RLiveMgr.h"
#include "records/VoteRecordInfo.h"

#include "live/manager/RLiveRequest.h"
#include "records/VoteRecordDataModel.h"
#include "service/requests/getResponseErrorText.h"
#include "widgets/voteKindName.h"

using QtPromise::QPromise;

namespace {

// A reply state that getRoomVoteSubjectInfo takes as a normal answer: its promise resolves for it,
// where other non-success states reject.
constexpr int kStateRoomVoteNotExist = 3246;

// Gift tickets are appended to info while the plain fields are overwritten, so info has to arrive
// with an empty giftTickets list; readVotingInfo passes a newly made one.
void readVoteConfig(const RProtoBufMessage& config, stVotingInfo& info)
{
    config.getString(QStringLiteral("voteId"), info.voteId, info.voteId);
    config.getString(QStringLiteral("roomId"), info.roomId, info.roomId);
    config.getInt32(QStringLiteral("subjectType"), info.subjectType, info.subjectType);
    config.getString(QStringLiteral("title"), info.title, info.title);
    config.getInt32(QStringLiteral("votingType"), info.votingType, info.votingType);
    config.getInt32(QStringLiteral("mulipleLimit"), info.mulipleLimit, info.mulipleLimit);
    for (const RProtoMsgPtr& element : config.getMutableRepeatedPtrField(QStringLiteral("giftTickets"))) {
        if (!element) {
            continue;
        }
        stVoteGiftTicket ticket;
        element->getString(QStringLiteral("giftId"), ticket.giftId, ticket.giftId);
        element->getInt32(QStringLiteral("ticket"), ticket.ticket, ticket.ticket);
        info.giftTickets.append(ticket);
    }
    config.getInt64(QStringLiteral("diamondThreshold"), info.diamondThreshold, info.diamondThreshold);
    config.getInt64(QStringLiteral("diamondTicket"), info.diamondTicket, info.diamondTicket);
    config.getInt32(QStringLiteral("freeTicket"), info.freeTicket, info.freeTicket);
    config.getInt32(QStringLiteral("autoOverDuration"), info.autoOverDuration, info.autoOverDuration);
    config.getInt32(QStringLiteral("status"), info.status, info.status);
    config.getInt64(QStringLiteral("createTime"), info.createTime, info.createTime);
    config.getInt64(QStringLiteral("planOverTime"), info.planOverTime, info.planOverTime);
    config.getInt64(QStringLiteral("realOverTime"), info.realOverTime, info.realOverTime);
}

// The "options" of a running vote's reply or of a finished vote, appended to
// options (stVoteOption or VoteOptionInfo): the id and text inside each
// entry's "option", its tickets, rank and picture beside it.
template <typename Options> void readVoteOptions(const RProtoBufMessage& vote, Options& options)
{
    for (const RProtoMsgPtr& entry : vote.getMutableRepeatedPtrField(QStringLiteral("options"))) {
        if (!entry) {
            continue;
        }
        // Taking the element type from the list lets one reader serve both option types, as long
        // as the two keep the same member names for the fields read here.
        typename Options::value_type option;
        // An entry without an inner "option" is still appended: its id and content stay at their
        // defaults, but its tickets, picture and rank are read.
        if (entry->hasField(QStringLiteral("option"))) {
            if (const RProtoMsgPtr inner = entry->getMutableMessage(QStringLiteral("option"))) {
                inner->getString(QStringLiteral("optionId"), option.optionId, option.optionId);
                inner->getString(QStringLiteral("content"), option.content, option.content);
            }
        }
        entry->getInt64(QStringLiteral("optionTicket"), option.optionTicket, option.optionTicket);
        entry->getInt64(QStringLiteral("userJoinTicket"), option.userJoinTicket, option.userJoinTicket);
        entry->getString(QStringLiteral("headUrl"), option.headUrl, option.headUrl);
        entry->getInt32(QStringLiteral("rank"), option.rank, option.rank);
        options.append(option);
    }
}

// The highest ticket and the highest distinct ticket below it (ties for first
// place do not count as second).
void leadingTickets(stVotingInfo& info)
{
    // Both start at 0, so a vote without options, or one where no option has a ticket yet, ends
    // with 0 for both. Tickets 5, 9, 9, 7 run as follows: 5 becomes max; 9 becomes max and hands 5
    // down to second; the other 9 is skipped as a tie; 7 beats 5. The result is max 9, second 7.
    qint64 max = 0;
    qint64 second = 0;
    for (const stVoteOption& option : qAsConst(info.options)) {
        if (option.optionTicket == max) {
            continue;
        }
        qint64 candidate = option.optionTicket;
        if (option.optionTicket > max) {
            // The dethroned leader becomes the candidate for second place. Without this swap,
            // tickets 5 then 9 would leave second at 0 instead of 5.
            candidate = max;
            max = option.optionTicket;
        }
        if (candidate > second) {
            second = candidate;
        }
    }
    info.maxTicket = max;
    info.secondTicket = second;
}

// Builds the whole state from a default stVotingInfo, so nothing of an earlier vote can leak in.
// The order matters: the type name needs the subject and voting type from the config, and
// leadingTickets needs the options already read.
stVotingInfo readVotingInfo(const RProtoBufMessage& reply)
{
    stVotingInfo info;
    if (reply.hasField(QStringLiteral("config"))) {
        if (const RProtoMsgPtr config = reply.getMutableMessage(QStringLiteral("config"))) {
            readVoteConfig(*config, info);
        }
    }
    readVoteOptions(reply, info.options);
    reply.getInt32(QStringLiteral("voteMore"), info.voteMore, info.voteMore);
    reply.getInt32(QStringLiteral("lessFreeTicket"), info.lessFreeTicket, info.lessFreeTicket);
    reply.getInt64(QStringLiteral("totalTicket"), info.totalTicket, info.totalTicket);
    reply.getInt32(QStringLiteral("totalJoinNum"), info.totalJoinNum, info.totalJoinNum);
    info.typeName = voteKindName(info.subjectType, info.votingType);
    leadingTickets(info);
    // Whether a vote exists is decided by its kind alone: if voteKindName gives an empty text for
    // the two types, the info counts as no vote even when options were read.
    info.hasVote = !info.typeName.isEmpty();
    return info;
}

// The reply of a vote: the state only, logged either way with the request's values.
void checkVoteReply(const RRServerResponse& response, const QString& tag, const QStringList& values)
{
    if (response.state != RRServerResponse::kStateSuccess) {
        const QString text = getResponseErrorText(response);
        qInfo().noquote() << tag + QStringLiteral(" fail") << text << response.state << values;
        // The throw lands in the first failure step of settleVote, which logs once more. A refused
        // free vote therefore leaves two lines, "subjectVote fail" from here and "subjectVote
        // fail2" from there, and the caller receives this text and state.
        throw RRPromiseError(text, response.state);
    }
    qInfo().noquote() << tag + QStringLiteral(" success") << values;
}

// The standard and the text failure step with the request's values logged after
// the error; the returned promise always settles, rejecting with an RRPromiseError.
QPromise<void> settleVote(
    const QPromise<void>& chain, const QString& errorTag, const QString& textTag, const QStringList& values)
{
    // Each failure step rejects the outer promise and then returns normally, which ends the
    // failure on the inner chain, so the later steps do not run for it. The step without an
    // argument takes any failure and has to stay last, or it would swallow the two typed ones.
    // Tags and values are captured by copy because the steps run after the caller's arguments are
    // gone.
    return QPromise<void>([chain, errorTag, textTag, values](const QtPromise::QPromiseResolve<void>& resolve,
                              const QtPromise::QPromiseReject<void>& reject) {
        chain.then([resolve] { resolve(); })
            .fail([errorTag, values, reject](const RRPromiseError& error) {
                qInfo().noquote() << errorTag << error.getText() << error.getCode() << values;
                reject(error);
            })
            .fail([textTag, values, reject](const QString& text) {
                // The tag and the text are joined into one string with nothing between them, which
                // is why the text tags passed in end with a space.
                qInfo().noquote() << textTag + text << values;
                // A thrown text carries no server state, so the code is 0; a caller can tell it
                // from a refused request, which keeps its state as the code.
                reject(RRPromiseError(text, 0));
            })
            .fail([errorTag, values, reject] {
                qInfo().noquote() << errorTag << "unexpected failure" << values;
                reject(RRPromiseError(errorTag, 0));
            });
    });
}

} // namespace

// The result is not handed over through the promise: it is stored in m_votingInfo, to be read once
// the promise resolves. On a rejection m_votingInfo keeps what it held before.
QPromise<void> RLiveMgr::getRoomVoteSubjectInfo(QString roomId)
{
    RLiveRequest request(QStringLiteral("RoomCmd.getRoomVoteSubjectInfo"));
    request->setString(QStringLiteral("roomId"), roomId);
    const auto chain = request.send().then([this, roomId](const RRServerResponse& response) {
        const QString text = getResponseErrorText(response);
        // Tested before the general check, which would turn this state into a rejection. Only
        // hasVote is cleared; the other fields still describe the earlier vote, so hasVote has to
        // be looked at before them.
        if (response.state == kStateRoomVoteNotExist) {
            qInfo() << "getRoomVoteSubjectInfo RoomVoteNotExist" << text << response.state << roomId;
            m_votingInfo.hasVote = false;
            return;
        }
        if (response.state != RRServerResponse::kStateSuccess) {
            qInfo() << "getRoomVoteSubjectInfo fail" << text << response.state << roomId;
            throw RRPromiseError(text, response.state);
        }
        if (!response.message) {
            qInfo() << "getRoomVoteSubjectInfo fail null" << roomId;
            // Thrown as a QString rather than an RRPromiseError, so it takes the text step of
            // settleVote: logged under "fail3" and passed on with code 0.
            throw QStringLiteral("ProtoMessage is null, state = %1").arg(response.state);
        }
        qInfo() << "getRoomVoteSubjectInfo success" << roomId;
        m_votingInfo = readVotingInfo(*response.message);
    });
    return settleVote(chain, QStringLiteral("getRoomVoteSubjectInfo fail2"),
        QStringLiteral("getRoomVoteSubjectInfo fail3 "), { roomId });
}

// Adds one page of finished votes to m_voteRecordModel, without clearing what the model holds. The
// promise carries no count, so a caller learns what arrived from the model itself.
QPromise<void> RLiveMgr::getRoomVoteSubjectInfosHistory(const QString& roomId, bool showHidden, QString lastId, int num)
{
    RLiveRequest request(QStringLiteral("RoomCmd.getRoomVoteSubjectInfosHistory"));
    request->setString(QStringLiteral("roomId"), roomId);
    request->setString(QStringLiteral("lastId"), lastId);
    request->setInt32(QStringLiteral("num"), num);
    request->setBool(QStringLiteral("showHidden"), showHidden);
    const auto chain = request.send().then([this](const RRServerResponse& response) {
        // Throws on a refused reply or a null message, and settleVote turns either into the
        // rejection; past this line msg can be used without a check.
        const RProtoMsgPtr msg = RLiveRequest::checkedMessage(response);
        // A page without votes is a success: the promise resolves and the model stays as it is.
        if (msg->getFiledSize(QStringLiteral("votes")) <= 0) {
            return;
        }
        for (const RProtoMsgPtr& element : msg->getMutableRepeatedPtrField(QStringLiteral("votes"))) {
            if (!element) {
                continue;
            }
            // Made anew for each element because readVoteRecord appends options; a shared record
            // would collect the options of the votes before it.
            VoteRecordInfo record;
            readVoteRecord(*element, record);
            // Pages may overlap. With A and B in the model, a reply of B and C adds only C, and
            // the B already held is kept, not refreshed.
            if (!m_voteRecordModel->containsRecord(record.voteId)) {
                m_voteRecordModel->addRecord(record);
            }
        }
    });
    return settleVote(
        chain, QStringLiteral("getRoomVoteSubjectInfosHistory fail"), QStringLiteral("获取投票记录列表失败: "), {});
}

// Casts a vote with free tickets. Only the reply's state is checked, and m_votingInfo is left
// alone, so new ticket counts show up there after another getRoomVoteSubjectInfo.
QPromise<void> RLiveMgr::subjectVote(QString roomId, QString optionId)
{
    RLiveRequest request(QStringLiteral("RoomCmd.subjectVote"));
    request->setString(QStringLiteral("roomId"), roomId);
    request->setString(QStringLiteral("optionId"), optionId);
    // The same list goes to the reply check and to settleVote, so success and failure lines can be
    // matched to one request.
    const QStringList values { roomId, optionId };
    const auto chain = request.send().then([values](const RRServerResponse& response) {
        checkVoteReply(response, QStringLiteral("subjectVote"), values);
    });
    return settleVote(chain, QStringLiteral("subjectVote fail2"), QStringLiteral("subjectVote fail3 "), values);
}

// The gift counterpart of subjectVote, with the same handling of the reply: a resolved promise
// means the server accepted the request, and m_votingInfo is not updated.
QPromise<void> RLiveMgr::subjectGiftVote(
    QString roomId, QString receiverId, QString giftId, int giftNum, QString optionId)
{
    RLiveRequest request(QStringLiteral("RoomCmd.subjectGiftVote"));
    request->setString(QStringLiteral("roomId"), roomId);
    request->setString(QStringLiteral("receiverId"), receiverId);
    request->setString(QStringLiteral("giftId"), giftId);
    request->setInt32(QStringLiteral("giftNum"), giftNum);
    request->setString(QStringLiteral("optionId"), optionId);
    const QStringList values { roomId, receiverId, giftId, QString::number(giftNum), optionId };
    const auto chain = request.send().then([values](const RRServerResponse& response) {
        checkVoteReply(response, QStringLiteral("subjectGiftVote"), values);
    });
    return settleVote(chain, QStringLiteral("subjectGiftVote fail2"), QStringLiteral("subjectGiftVote fail3 "), values);
}

// Fills a history record from one "votes" element, reading only four fields of the config, unlike
// readVoteConfig. Without a config the record keeps the voteId it came with, while totals and
// options are still read. The options are appended, so the record should arrive with none.
void readVoteRecord(const RProtoBufMessage& element, VoteRecordInfo& record)
{
    if (element.hasField(QStringLiteral("config"))) {
        if (const RProtoMsgPtr config = element.getMutableMessage(QStringLiteral("config"))) {
            config->getString(QStringLiteral("voteId"), record.voteId, record.voteId);
            config->getInt32(QStringLiteral("subjectType"), record.subjectType, record.subjectType);
            config->getString(QStringLiteral("title"), record.title, record.title);
            config->getInt64(QStringLiteral("realOverTime"), record.realOverTime, record.realOverTime);
        }
    }
    element.getInt32(QStringLiteral("voteMore"), record.voteMore, record.voteMore);
    element.getInt64(QStringLiteral("totalTicket"), record.totalTicket, record.totalTicket);
    element.getBool(QStringLiteral("isHidden"), record.isHidden, record.isHidden);
    readVoteOptions(element, record.options);
}
