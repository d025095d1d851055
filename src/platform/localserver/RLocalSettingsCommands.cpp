// Answers of the embedded server to room settings and administration (the
// private-chat minimum, welcome words, slogan, aspect ratio, blacklist, field
// control), to upload slots, reports and gift naming, and the HTTP endpoints
// of resource uploads and chat records, and to the anchor's room decoration
// (corner marks and room frames). Data comes from the world's
// "settings.json"; what the client changes (welcome words, the minimum spend,
// the blacklist, the decoration in use) is kept across restarts as the section
// "roomSettings" of the server's RLocalAccountState.
#include "localserver/RLocalAccountState.h"
#include "localserver/RLocalReply.h"
#include "localserver/RLocalServer.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>
#include <QSharedPointer>
#include <algorithm>
#include <climits>

namespace {

using localreply::failed;
using localreply::field;
using localreply::number;
using localreply::ok;

struct SettingsState
{
    // Holds the parsed settings.json and is only read once the server is set up. The hashes below
    // take precedence over it: a key they lack falls back to the value here.
    QJsonObject data;
    QHash<QString, int> speakSpend; // room id -> minimum spend
    QHash<QString, QStringList> welcomeWords; // user id -> words
    QHash<QString, QJsonArray> kicked; // room id -> blacklist rows, latest kick first
    // user id -> the corner marks and room frames the user owns, with isUse
    QHash<QString, QJsonArray> labels;
    QHash<QString, QJsonArray> frames;
    // One counter serves cover and report paths, so two paths handed out in the same run never
    // share a number. It is not part of the kept section and starts at 1 again after a restart.
    int nextUpload = 1;
    // Not kept across restarts either: a cover has to be uploaded and reported within the same
    // run.
    QHash<QString, int> uploads; // uploaded file path -> size
    RLocalAccountState* kept = nullptr;

    // Handlers call this after they alter something that keptSectionOf writes. It is const because
    // only the account state behind the pointer is told; this object stays as it is.
    void changed() const
    {
        if (kept) {
            kept->changed();
        }
    }
};

const QString kKeptSection = QStringLiteral("roomSettings");

// Serves the hashes whose values convert directly to a QJsonValue (int and QJsonArray). A
// QStringList does not, which is why the welcome words get their own loop in keptSectionOf.
template <typename T> QJsonObject keptObjectOf(const QHash<QString, T>& hash)
{
    QJsonObject object;
    for (auto it = hash.constBegin(); it != hash.constEnd(); ++it) {
        object.insert(it.key(), it.value());
    }
    return object;
}

// The section names written here have to match those restoreKeptSection reads, or the saved values
// are dropped at the next start.
QJsonObject keptSectionOf(const SettingsState& state)
{
    QJsonObject words;
    for (auto it = state.welcomeWords.constBegin(); it != state.welcomeWords.constEnd(); ++it) {
        words.insert(it.key(), QJsonArray::fromStringList(it.value()));
    }
    return { { QStringLiteral("welcomeWords"), words },
        { QStringLiteral("speakSpend"), keptObjectOf(state.speakSpend) },
        { QStringLiteral("blacklists"), keptObjectOf(state.kicked) },
        { QStringLiteral("anchorLabels"), keptObjectOf(state.labels) },
        { QStringLiteral("roomFrames"), keptObjectOf(state.frames) } };
}

// Arrays of objects of a kept section, by key; anything else is left out.
QHash<QString, QJsonArray> rowsOf(const QJsonValue& value)
{
    QHash<QString, QJsonArray> rows;
    const QJsonObject object = value.toObject();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        QJsonArray list;
        for (const QJsonValue& row : it.value().toArray()) {
            if (row.isObject()) {
                list.append(row);
            }
        }
        // An empty array still gets its key, while a value that is no array gets none. The
        // difference matters to kickedOf and ownedOf: a blacklist emptied by the user stays empty
        // after a restart, but a missing key is filled from the world's data again.
        if (it.value().isArray()) {
            rows.insert(it.key(), list);
        }
    }
    return rows;
}

// Fills a fresh state from the saved section and checks the type of each value, so a damaged entry
// is skipped without losing the others. It must run before a handler can touch the state, because
// the last three assignments replace whole hashes.
void restoreKeptSection(SettingsState& state, const QJsonObject& section)
{
    const QJsonObject words = section.value(QStringLiteral("welcomeWords")).toObject();
    for (auto it = words.constBegin(); it != words.constEnd(); ++it) {
        QStringList list;
        for (const QJsonValue& word : it.value().toArray()) {
            if (word.isString()) {
                list << word.toString();
            }
        }
        if (it.value().isArray()) {
            state.welcomeWords.insert(it.key(), list);
        }
    }
    const QJsonObject spends = section.value(QStringLiteral("speakSpend")).toObject();
    for (auto it = spends.constBegin(); it != spends.constEnd(); ++it) {
        double spend = 0;
        // The range is checked while the value is still a double, since converting one outside the
        // range of int is undefined behaviour. Negative values are left out just as the update
        // command refuses them.
        if (RLocalAccountState::plainNumber(it.value(), &spend) && spend >= 0 && spend <= INT_MAX) {
            state.speakSpend.insert(it.key(), int(spend));
        }
    }
    state.kicked = rowsOf(section.value(QStringLiteral("blacklists")));
    state.labels = rowsOf(section.value(QStringLiteral("anchorLabels")));
    state.frames = rowsOf(section.value(QStringLiteral("roomFrames")));
}

// Rows of one blacklist reply; the client asks for the next page with the
// operation time of the last row it has.
constexpr int kKickPageSize = 5;

// Gives the room's own blacklist, copied from the world's "kickInfos" at first use. Those rows
// name no room here, so each room without a saved list starts with the same ones, and from then on
// its copy changes alone. The reference points into the hash: use it before anything else is
// inserted there.
QJsonArray& kickedOf(SettingsState& state, const QString& roomId)
{
    if (!state.kicked.contains(roomId)) {
        QList<QJsonObject> rows;
        for (const QJsonValue& row : state.data.value(QStringLiteral("kickInfos")).toArray()) {
            rows << row.toObject();
        }
        // Newest first is the order kickPage relies on when it takes rows from the front. The
        // stable sort leaves rows of equal time in the order of the file.
        std::stable_sort(rows.begin(), rows.end(), [](const QJsonObject& a, const QJsonObject& b) {
            return a.value(QStringLiteral("operationTime")).toDouble()
                > b.value(QStringLiteral("operationTime")).toDouble();
        });
        QJsonArray sorted;
        for (const QJsonObject& row : rows) {
            sorted << row;
        }
        state.kicked.insert(roomId, sorted);
    }
    return state.kicked[roomId];
}

// Takes the first rows that are older than the cursor, up to the page size. With times 70, 60, 50,
// 40, 30, 20 and 10, cursor 0 gives 70 to 30; the client then sends 30 and gets 20 and 10. The
// comparison is strict so that the row the client already has is not sent twice.
QJsonArray kickPage(SettingsState& state, const QString& roomId, qint64 cursor)
{
    QJsonArray page;
    for (const QJsonValue& row : kickedOf(state, roomId)) {
        const qint64 time = qint64(row.toObject().value(QStringLiteral("operationTime")).toDouble());
        if ((cursor == 0 || time < cursor) && page.size() < kKickPageSize) {
            page << row;
        }
    }
    return page;
}

// Removes the first row of the user, which in a newest-first list is the latest kick. A user who
// is not listed changes nothing. The return right after removeAt matters, as the later indexes
// have shifted by then.
void liftKick(SettingsState& state, const QString& roomId, const QString& userId)
{
    QJsonArray& rows = kickedOf(state, roomId);
    for (int i = 0; i < rows.size(); ++i) {
        if (rows.at(i).toObject().value(QStringLiteral("userId")).toString() == userId) {
            rows.removeAt(i);
            return;
        }
    }
}

// Works like kickedOf, but by user: the first call copies the user's items from the object under
// key, and an unknown user gets an empty list. Once copied or restored, the list in the hash wins
// over settings.json. The reference is good until the next insertion into the hash.
QJsonArray& ownedOf(QHash<QString, QJsonArray>& owned, const QJsonObject& world, const char* key, const QString& userId)
{
    if (!owned.contains(userId)) {
        owned.insert(userId, world.value(QLatin1String(key)).toObject().value(userId).toArray());
    }
    return owned[userId];
}

// Puts one owned item into use (taking the others off) or takes it off.
bool setInUse(QJsonArray& items, const char* idKey, const QString& id, bool use)
{
    bool found = false;
    for (int i = 0; i < items.size(); ++i) {
        QJsonObject item = items.at(i).toObject();
        const bool mine = item.value(QLatin1String(idKey)).toString() == id;
        found = found || mine;
        // Putting an item into use has to touch all rows, taking one off only its own. With A in
        // use, use = true for B leaves A false and B true; use = false for B leaves A in use.
        if (mine || use) {
            item.insert(QStringLiteral("isUse"), mine && use);
        }
        // at(i).toObject() gave a copy, so the edit counts only once it is written back.
        items[i] = item;
    }
    return found;
}

// An empty string when the world has no picture for the user.
QString roomPictureOf(const SettingsState& state, const QString& userId)
{
    return state.data.value(QStringLiteral("roomPictures")).toObject().value(userId).toString();
}

// The two getters and the two setters work on the same arrays in the shared state, so a change of
// isUse shows in the next listing. The owner is the user of the request, not a field of the
// message.
void installDecorationCommands(RLocalServer& server, const QSharedPointer<SettingsState>& state)
{
    server.on(QStringLiteral("UserItemsCmd.getAnchorLabelInfo"), [state](const RLocalRequest& request) {
        return ok(request.command,
            { { QStringLiteral("roomUrl"), roomPictureOf(*state, request.userId) },
                { QStringLiteral("ownLabelInfos"),
                    ownedOf(state->labels, state->data, "anchorLabels", request.userId) } });
    });
    server.on(QStringLiteral("UserItemsCmd.getRoomFrameInfo"), [state](const RLocalRequest& request) {
        return ok(request.command,
            { { QStringLiteral("roomUrl"), roomPictureOf(*state, request.userId) },
                { QStringLiteral("ownRoomFrameInfos"),
                    ownedOf(state->frames, state->data, "roomFrames", request.userId) } });
    });
    server.on(QStringLiteral("MyCmd.setAnchorLabelInfo"), [state](const RLocalRequest& request) {
        // Starts as false and has false as its default, so a message without "use" takes the item
        // off.
        bool use = false;
        request.message->getBool(QStringLiteral("use"), use, false);
        QJsonArray& labels = ownedOf(state->labels, state->data, "anchorLabels", request.userId);
        if (!setInUse(labels, "labelId", field(request, "labelId"), use)) {
            return failed(2, QStringLiteral("角标不存在"));
        }
        state->changed();
        return ok(request.command);
    });
    server.on(QStringLiteral("MyCmd.setRoomFrameInfo"), [state](const RLocalRequest& request) {
        bool use = false;
        request.message->getBool(QStringLiteral("use"), use, false);
        QJsonArray& frames = ownedOf(state->frames, state->data, "roomFrames", request.userId);
        // The request calls the id "roomFrameId", the stored row "frameId"; both names are needed
        // here.
        if (!setInUse(frames, "frameId", field(request, "roomFrameId"), use)) {
            return failed(2, QStringLiteral("房间框不存在"));
        }
        state->changed();
        return ok(request.command);
    });
}

void installSettingsCommands(RLocalServer& server, const QSharedPointer<SettingsState>& state)
{
    server.on(QStringLiteral("RoomCmd.getLiveRoomSpeakSpend"), [state](const RLocalRequest& request) {
        // value() is used rather than operator[], which would insert an entry for each room asked
        // about and so fix today's default in the kept section. Without a saved value or a number
        // in settings.json the answer is 0.
        const int spend = state->speakSpend.value(
            field(request, "roomId"), state->data.value(QStringLiteral("speakSpend")).toInt());
        return ok(request.command, { { QStringLiteral("data"), spend } });
    });
    server.on(QStringLiteral("RoomCmd.updateLiveRoomSpeakSpend"), [state](const RLocalRequest& request) {
        // 0 is accepted and stored like other amounts; only negative ones are refused.
        if (number(request, "chatMinSend") < 0) {
            return failed(2, QStringLiteral("参数错误"));
        }
        state->speakSpend.insert(field(request, "roomId"), number(request, "chatMinSend"));
        state->changed();
        return ok(request.command);
    });
    server.on(QStringLiteral("RoomCmd.getPCRoomWeclcomeWord"), [state](const RLocalRequest& request) {
        // An anchor who never saved words has none: the reply says so with 3143.
        const QString userId = field(request, "userId");
        // Asks whether the key exists, not whether the list is empty: an anchor who saved an empty
        // list gets a successful reply with no words.
        if (!state->welcomeWords.contains(userId)) {
            return failed(3143, QStringLiteral("未设置欢迎词"));
        }
        return ok(request.command,
            { { QStringLiteral("infos"), QJsonArray::fromStringList(state->welcomeWords.value(userId)) } });
    });
    // The new list replaces the old one as a whole; words are not merged.
    server.on(QStringLiteral("RoomCmd.updatePCRoomWclcomeWord"), [state](const RLocalRequest& request) {
        state->welcomeWords.insert(
            field(request, "userId"), request.message->getRepeatedString(QStringLiteral("words")));
        state->changed();
        return ok(request.command);
    });
    // Only the length is checked and nothing is stored. size() counts UTF-16 units, so 64 pass, 65
    // fail, and a character outside the basic plane counts as two.
    server.on(QStringLiteral("MyCmd.setSlogan"), [](const RLocalRequest& request) {
        return field(request, "slogan").size() > 64 ? failed(2, QStringLiteral("签名过长")) : ok(request.command);
    });
    // Acknowledged without keeping the ratio, so no later reply depends on it.
    server.on(QStringLiteral("LiveRoomCmd.updateRoomAspectRatioType"),
        [](const RLocalRequest& request) { return ok(request.command); });
    // The handler holds the server as a plain pointer, without ownership, and so must not outlive
    // it.
    RLocalServer* self = &server;
    server.on(QStringLiteral("RoomCmd.listKickMember"), [state, self](const RLocalRequest& request) {
        // A cursor of 0 asks for the first page, a row's operation time for
        // the rows kicked before it. A kicked person of the world is called
        // by the world's name.
        qint64 cursor = 0;
        request.message->getInt64(QStringLiteral("operationTime"), cursor, 0);
        // The page is a copy, so the names put in below reach this reply only and not the kept
        // blacklist.
        QJsonArray page = kickPage(*state, field(request, "roomId"), cursor);
        for (int i = 0; i < page.size(); ++i) {
            QJsonObject row = page.at(i).toObject();
            const QString name = self->world()
                                     .user(row.value(QStringLiteral("userId")).toString())
                                     .value(QStringLiteral("nickName"))
                                     .toString();
            // A person the world does not know keeps the name stored in the row.
            if (!name.isEmpty()) {
                row.insert(QStringLiteral("userName"), name);
                page.replace(i, row);
            }
        }
        return ok(request.command, { { QStringLiteral("kickInfos"), page } });
    });
}

void installUploadCommands(RLocalServer& server, const QSharedPointer<SettingsState>& state)
{
    // First step of a cover change: the client gets a path, posts the picture to /resource/upload
    // under it, then reports it with reportNewRoomLogoUrl. For target 9 the first path of a run is
    // "app/rr/roomLogo/9/1.png".
    server.on(QStringLiteral("ResourceCmd.createLogoUploadInfo"), [state](const RLocalRequest& request) {
        const QString filePath
            = QStringLiteral("app/rr/roomLogo/%1/%2.png").arg(field(request, "target")).arg(state->nextUpload++);
        return ok(request.command,
            { { QStringLiteral("logoType"), QStringLiteral("rr_img") }, { QStringLiteral("filePath"), filePath } });
    });
    server.on(QStringLiteral("ResourceCmd.reportNewRoomLogoUrl"), [state](const RLocalRequest& request) {
        const int review = state->data.value(QStringLiteral("coverReviewState")).toInt(1);
        // The reported newUrl is looked up as it stands, so it has to equal the filePath of an
        // accepted upload.
        if (!state->uploads.contains(field(request, "newUrl"))) {
            return failed(2, QStringLiteral("封面未上传"));
        }
        // Built by hand because the state comes from settings.json (1 when it is missing there);
        // only the message is taken from an ordinary ok() reply.
        return RRServerResponse(review, review, ok(request.command).message, QString(), QString());
    });
    server.on(QStringLiteral("ResourceCmd.createUploadChannel"), [state](const RLocalRequest& request) {
        QJsonArray infos;
        // Between none and nine paths per request: 12 gives nine, -3 gives an empty list. Each
        // path uses up one number of the shared counter.
        for (int i = 0; i < qBound(0, number(request, "targetNum"), 9); ++i) {
            infos.append(QJsonObject { { QStringLiteral("logoType"), QStringLiteral("rr_img") },
                { QStringLiteral("filePath"),
                    QStringLiteral("app/rr/report/%1/%2.png")
                        .arg(field(request, "target"))
                        .arg(state->nextUpload++) } });
        }
        return ok(request.command, { { QStringLiteral("infos"), infos } });
    });
    // Needs only a non-empty illegalId; the report itself is not stored.
    server.on(QStringLiteral("MyCmd.reportUserWarn"), [](const RLocalRequest& request) {
        return field(request, "illegalId").isEmpty() ? failed(2, QStringLiteral("举报对象不存在"))
                                                     : ok(request.command);
    });
    // Without "giftNaming" in the world's data the reply carries an empty list.
    server.on(QStringLiteral("BagCmd.getActGiftNamingInfo"), [state](const RLocalRequest& request) {
        return ok(request.command,
            { { QStringLiteral("giftNamingDetail"), state->data.value(QStringLiteral("giftNaming")).toArray() } });
    });
    server.on(QStringLiteral("LiveRoomCmd.changeLiveCover"),
        [](const RLocalRequest& request) { return ok(request.command); });

    // The upload answer is a number: 0 accepted, 1 refused.
    static const QRegularExpression signForm(QStringLiteral("^[0-9A-F]{32}$"));
    server.http().on(
        QStringLiteral("POST"), QStringLiteral("/resource/upload"), [state](const RLocalHttpRequest& request) {
            RLocalHttpResponse response;
            response.contentType = QByteArrayLiteral("text/plain;charset=UTF-8");
            // Fully decoded, so that a path sent with "%2F" for its slashes is stored in the form
            // createLogoUploadInfo gave out and the later report finds it.
            const QString filePath = request.query.queryItemValue(QStringLiteral("filePath"), QUrl::FullyDecoded);
            const bool complete = !request.query.queryItemValue(QStringLiteral("userId")).isEmpty()
                && !filePath.isEmpty()
                && signForm.match(request.query.queryItemValue(QStringLiteral("sign"))).hasMatch()
                && !request.body.isEmpty();
            if (complete) {
                // Only the size is recorded, the picture's bytes are not. A second upload to the
                // same path replaces the entry.
                state->uploads.insert(filePath, request.body.size());
            }
            // A refusal is told by the body alone; the HTTP status is left at the response's
            // default.
            response.body = complete ? QByteArrayLiteral("0") : QByteArrayLiteral("1");
            return response;
        });
}

} // namespace

// The order matters: the world's data and the saved section are loaded before the snapshot
// function and the handlers are registered, so neither meets a half-filled state. The lambdas
// share ownership of the state, which keeps it alive after this function returns.
void installLocalSettingsCommands(RLocalServer& server)
{
    auto state = QSharedPointer<SettingsState>::create();
    bool found = false;
    const QByteArray bytes = server.world().readFile(QStringLiteral("settings.json"), &found);
    // Text that is not a JSON object also ends up as an empty object, and the handlers then answer
    // with their built-in defaults.
    state->data = found ? QJsonDocument::fromJson(bytes).object() : QJsonObject();
    state->kept = RLocalAccountState::of(server);
    restoreKeptSection(*state, state->kept->restored(kKeptSection).toObject());
    // Taken on the server's thread, where the handlers change the state.
    state->kept->keep(kKeptSection, [state] { return QJsonValue(keptSectionOf(*state)); });
    installSettingsCommands(server, state);
    installUploadCommands(server, state);
    installDecorationCommands(server, state);
    // A kick lifted by the room action 16 leaves the room's blacklist. The
    // action itself is answered with the other room actions; this runs on the
    // server's thread before the reply goes out.
    RLocalServer* self = &server;
    // The direct connection runs the lambda inside the emit. If it were queued, a blacklist
    // request handled in between could still list the person.
    QObject::connect(
        self, &RLocalServer::sigReplied, self,
        [state](const RLocalRequest& request, const RRServerResponse& response) {
            // A refused action must leave the blacklist alone, hence the check of the response as
            // well as of the command and action type.
            if (request.command != QLatin1String("RoomCmd.action") || !response.isSuccess()
                || number(request, "actType") != 16) {
                return;
            }
            liftKick(*state, field(request, "roomId"), field(request, "targetId"));
            state->changed();
        },
        Qt::DirectConnection);
}
