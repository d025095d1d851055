/*
 * Shows up to two found anchors in a row and carries out the switch into an anchor's room. A click
 * goes through enterAnchorRoom, which refuses or starts switchToAnchorRoom; that searches for the
 * anchor again, checks the access verdict of the room found and finally writes the pending entry
 * in RLiveMgr before closing the current room. These steps are asynchronous, so a guard object is
 * checked after each wait. Head images take a separate path: loadLogo returns a picture at once
 * and a finished download is broadcast through rSignalsMgr to RAnchorLogoCache and the rows.
 */
#include "room/connectmic/RAnchorMicRow.h"
#include "service/MessageFields.h"
#include "widgets/WindowPolicy.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RRServerResponse.h"
#include "room/audience/rUserInfoPanelManager.h"
#include "room/settings/RRoomPassword.h"
#include "rutility/RRPromiseError.h"
#include "rutility/rrUtility.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/requests/getResponseErrorText.h"
#include "service/rooms/rRoomInfoManager.h"
#include "widgets/MyMessageBox.h"
#include "widgets/SkinStyle.h"
#include "widgets/rFlashButton.h"
#include "widgets/rSignalsMgr.h"

#include <QDebug>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmapCache>
#include <QPointer>
#include <QPushButton>
#include <QtPromise>

using QtPromise::QPromise;

namespace {

// Up while an enter flow's anchor search runs, for every row of the process.
bool s_switching = false;

const QString kDefaultLogo = QStringLiteral(":/default.jpg");

QPixmap roundMicLogo(const QPixmap& picture)
{
    // The 48 matches the side of the logo label set up in buildHalf.
    return generatePixmap(picture, QRect(0, 0, 48, 48), 48, false, 0, Qt::white);
}

// Made round once; the pixmap cache keeps it (and drops it with the application).
QPixmap defaultLogo()
{
    static const QString key = QStringLiteral("RAnchorMicRow/defaultLogo");
    QPixmap round;
    // Copies taken from the cache share one cacheKey, by which RAnchorLogoCache::logoFor
    // recognises the default picture.
    if (!QPixmapCache::find(key, &round)) {
        round = roundMicLogo(QPixmap(kDefaultLogo));
        QPixmapCache::insert(key, round);
    }
    return round;
}

// The head image the image cache has for the anchor, made round; the default
// one while the download this starts runs.
QPixmap loadLogo(const stAnchorMicInfo& info)
{
    rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
    images->setImageUrl(info.anchorId, info.headUrl, LoadHeadImage);
    // Without an id there is nothing to look up or download under, so the default picture is
    // final.
    if (info.anchorId.isEmpty()) {
        return defaultLogo();
    }
    const QString path = images->getImagePath(info.anchorId, LoadHeadImage);
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        // A file that exists but fails the size check, or can't be decoded below, gives the
        // default picture without starting a download.
        if (!rrUtility::checkImageSize(path, QSize(128, 128))) {
            qInfo() << "主播连麦头像图片不存在" << path;
            return defaultLogo();
        }
        const QPixmap picture(path);
        return picture.isNull() ? defaultLogo() : roundMicLogo(picture);
    }
    const QString anchorId = info.anchorId;
    // The callback captures only the id, not a row or label, so it may run after the asking row is
    // gone or shows someone else. Whoever still shows or caches the anchor picks the picture up
    // from the signal.
    images->requestLoadImage(anchorId, LoadHeadImage, true).then([anchorId]() {
        const QString loaded = rUserImageInfoManager::getInstance()->getImagePath(anchorId, LoadHeadImage);
        if (rrUtility::checkImageSize(loaded, QSize(128, 128))) {
            emit rSignalsMgr::getInstance()->sigSetAnchorLogo(anchorId, loaded);
        } else {
            qInfo() << "主播连麦头像异步图片不存在" << loaded;
        }
    });
    return defaultLogo();
}

using peltra::text;

// The room of the anchor as the search answers now; the anchor has gone
// offline when no entry names it.
struct FoundRoom
{
    // Kept apart from the ids, since an entry can name the anchor and still carry an empty room
    // id.
    bool found = false;
    QString roomId;
    QString unionId;
};

// Last step of a switch, reached once access is granted. The order matters: the caller's hook runs
// first, then the pending entry is filled in completely, and only then is the current room closed,
// so that a receiver of sigCloseLiveRoom already finds the new target.
void finishSwitch(const QString& anchorId, const FoundRoom& room, int verdict, const AnchorRoomSwitch& how)
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    if (how.beforeSwitch) {
        how.beforeSwitch();
    }
    stPendingEntry& pending = mgr->m_pendingEntry;
    // Starts from a fresh entry so that nothing of an earlier pending switch is carried over.
    pending = stPendingEntry();
    pending.pending = true;
    pending.anchorId = anchorId;
    pending.roomId = room.roomId;
    pending.unionId = room.unionId;
    pending.bCheckFightRoom = false;
    // Only verdict 3 took the user through the password dialog; with another verdict no password
    // is passed on.
    pending.password = verdict == 3 ? mgr->m_roomPassword : QString();
    leaveMicAndCloseRoom();
    if (how.afterLeave) {
        how.afterLeave(room.roomId, room.unionId);
    }
}

// Asks for the channel's details and acts on enterState: 0 and 2 end with a tip, 3 goes on only
// after the password dialog is accepted, and other values go straight on. With 1, for example, the
// stored password is cleared and finishSwitch runs. The promise made here is not returned, so the
// one from switchToAnchorRoom does not wait for it.
void checkAccessAndSwitch(const QString& anchorId, const FoundRoom& room, const AnchorRoomSwitch& how)
{
    // QPointer turns null when the object dies. The separate guarded flag is needed because a
    // caller without a guard also has a null pointer, and its switch must go on.
    QPointer<QObject> guard(how.guard);
    const bool guarded = how.guarded;
    RLiveMgr::getInstance()
        ->getUnionInfo(room.unionId, room.roomId)
        .then([guard, guarded, anchorId, room, how](const stChannelDetail& detail) {
            // Also protects the raw passwordDialog pointer used below: a row deletes its dialog in
            // its destructor, and the row is the guard.
            if (guarded && !guard) {
                return;
            }
            RLiveMgr* mgr = RLiveMgr::getInstance();
            switch (detail.enterState) {
            case 0:
                // The channel lookup failed: nothing says the room is open.
                qInfo() << "getUnionInfo verdict 0" << anchorId << room.roomId << room.unionId;
                MyMessageBox::showTip(QStringLiteral("数据异常，换个主播试试吧"));
                return;
            case 2:
                MyMessageBox::showTip(QStringLiteral("管理员设置游客不能访问这个频道,您无法进入"));
                return;
            case 3:
                if (!how.passwordDialog) {
                    return;
                }
                how.passwordDialog->setRoomId(room.roomId, false);
                // exec() handles events while the dialog is open, so the guard can die in the
                // meantime and is checked again. A result of 0 or less means the user gave up.
                if (how.passwordDialog->exec() <= 0 || (guarded && !guard)) {
                    return;
                }
                break;
            default:
                // Drops a password typed for an earlier room.
                mgr->m_roomPassword.clear();
                break;
            }
            finishSwitch(anchorId, room, detail.enterState, how);
        })
        .fail([] { MyMessageBox::showTip(QStringLiteral("数据异常，换个主播试试吧")); });
}

} // namespace

void leaveMicAndCloseRoom()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    // The own mic position is the connect-mic type the user holds or asked for.
    const int ownPosition = mgr->m_connectMicType;
    // A position of 0 or less means there is neither a mic to leave nor an application to
    // withdraw; only the closing signals below are sent.
    if (ownPosition > 0) {
        const QString self = RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
        // If the connected user is the own account, the running connection is ended. Otherwise the
        // position is merely applied for, and the application is withdrawn with refuseMic.
        if (!mgr->m_connectMicUserId.isEmpty() && mgr->m_connectMicUserId == self) {
            mgr->disconnectMic(mgr->m_connectMicUserId, mgr->m_connectMicPosition, false, true);
        } else {
            emit mgr->sigCloseConnectMicBroadCast();
            mgr->refuseMic(self, ownPosition, true);
        }
    }
    emit mgr->sigCloseConnectMicBroadCastFull();
    emit mgr->sigCloseLiveRoom(true);
}

// The room id a caller may hold can be outdated, so the room is taken from a new search. Each
// failure ends in a tip and is handled here, so callers can attach their cleanup without handling
// errors themselves.
QPromise<void> switchToAnchorRoom(const QString& anchorId, const AnchorRoomSwitch& how)
{
    QPointer<QObject> guard(how.guard);
    const bool guarded = how.guarded;
    return RLiveMgr::searchAnchorList(anchorId, 1, 1000)
        .then([anchorId](const RRServerResponse& response) {
            // The two failures are thrown as different types, RRPromiseError and QString, and each
            // is picked up by the fail handler for its type further down.
            if (response.state != 1) {
                const QString text = getResponseErrorText(response);
                qInfo() << "getAnchorMicSearch2 fail1 error" << text << response.state << anchorId;
                throw RRPromiseError(text, response.state);
            }
            if (!response.message) {
                qInfo() << "getAnchorMicSearch2 fail2 null" << response.state << anchorId;
                throw QStringLiteral("ProtoMessage is null, state = %1").arg(response.state);
            }
            const QVector<RProtoMsgPtr> list = response.message->getMutableRepeatedPtrField(QStringLiteral("dataList"));
            qInfo() << "getAnchorMicSearch2 succeed size:" << list.size() << anchorId;
            FoundRoom room;
            for (const RProtoMsgPtr& entry : list) {
                // The search may return several anchors, and only an exact id counts: when looking
                // for 123, an entry 1234 is passed over. The first match wins.
                if (text(entry, "anchorId") == anchorId) {
                    room.found = true;
                    room.roomId = text(entry, "roomId");
                    room.unionId = text(entry, "unionId");
                    break;
                }
            }
            if (!room.found) {
                qInfo() << "getAnchorMicSearch2 no match" << list.size() << anchorId;
            }
            // Not finding the anchor is a normal result here, not an error; the next step turns it
            // into the offline tip.
            return room;
        })
        .then([guard, guarded, anchorId, how](const FoundRoom& room) {
            // The window may have been closed while the search ran; then nothing more is shown or
            // switched.
            if (guarded && !guard) {
                return;
            }
            if (!room.found) {
                MyMessageBox::showTip(QStringLiteral("主播已下线，换个主播试试吧"));
                return;
            }
            checkAccessAndSwitch(anchorId, room, how);
        })
        .fail([](const RRPromiseError& error) {
            qInfo() << "getAnchorMicSearch2 fail1" << error.getText() << error.getCode();
            MyMessageBox::showTip(QStringLiteral("主播已下线，换个主播试试吧"));
        })
        .fail([](const QString& text) {
            qInfo() << "getAnchorMicSearch2 fail2" << text;
            MyMessageBox::showTip(QStringLiteral("主播已下线，换个主播试试吧"));
        })
        .fail([] { MyMessageBox::showTip(QStringLiteral("主播已下线，换个主播试试吧")); });
}

RAnchorLogoCache::RAnchorLogoCache(QObject* parent)
    : QObject(parent)
    , m_entries(2000)
{
    connect(rSignalsMgr::getInstance(), &rSignalsMgr::sigSetAnchorLogo, this, &RAnchorLogoCache::sltSetAnchorLogo);
}

// An entry is reused only while the head URL is unchanged; a new URL for the same anchor loads
// again and replaces the entry. While a download runs, the entry holds the default picture and is
// marked pending, so showing the anchor again does not start a second one.
QPixmap RAnchorLogoCache::logoFor(const stAnchorMicInfo& info)
{
    // Anchors without an id would all share one key, so they are neither cached nor counted.
    if (info.anchorId.isEmpty()) {
        return loadLogo(info);
    }
    const Entry* kept = m_entries.object(info.anchorId);
    if (kept && kept->headUrl == info.headUrl) {
        return kept->logo;
    }
    auto* entry = new Entry;
    entry->headUrl = info.headUrl;
    // A download that starts now answers through sltSetAnchorLogo.
    ++m_loads;
    entry->logo = loadLogo(info);
    // Equal cache keys mean that loadLogo returned the default picture. That covers a running
    // download as well as a file it rejected, so both are tried again after
    // forgetPendingDownloads.
    entry->pending = entry->logo.cacheKey() == defaultLogo().cacheKey();
    // Copied out first, because insert hands ownership of the entry to the cache.
    const QPixmap logo = entry->logo;
    m_entries.insert(info.anchorId, entry);
    return logo;
}

QPixmap RAnchorLogoCache::cachedLogo(const QString& anchorId) const
{
    const Entry* kept = m_entries.object(anchorId);
    // A pending entry counts as none, so a row never takes the default picture for the downloaded
    // one.
    return kept && !kept->pending ? kept->logo : QPixmap();
}

void RAnchorLogoCache::forgetPendingDownloads()
{
    // Works on a copy of the keys, since entries are removed during the loop. The next logoFor for
    // a removed anchor loads it afresh.
    const QList<QString> ids = m_entries.keys();
    for (const QString& id : ids) {
        const Entry* kept = m_entries.object(id);
        if (kept && kept->pending) {
            m_entries.remove(id);
        }
    }
}

void RAnchorLogoCache::sltSetAnchorLogo(QString anchorId, QString logoPath)
{
    // Only anchors that already have an entry are updated; the signal adds none.
    Entry* kept = anchorId.isEmpty() || logoPath.isEmpty() ? nullptr : m_entries.object(anchorId);
    if (!kept) {
        return;
    }
    const QPixmap picture(logoPath);
    // An unreadable file leaves the entry pending, so it is still dropped and retried with the
    // next search.
    if (!picture.isNull()) {
        kept->logo = roundMicLogo(picture);
        kept->pending = false;
    }
}

RAnchorMicRow::RAnchorMicRow(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RAnchorMicRow"));
    setWindowTitle(QStringLiteral("RAnchorMicRow"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    peltra::shapeToWhatItDraws(this);
    setFixedSize(494, 72);

    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* background = new QWidget(this);
    background->setObjectName(QStringLiteral("widget_bg"));
    background->setAttribute(Qt::WA_StyledBackground);
    layout->addWidget(background);
    setStyleSheet(QStringLiteral(
        "#widget_bg{background:rgba(13,12,26,1);border-bottom:1px solid rgba(216,216,216,0.06);}"
        "QLabel[role=\"name\"]{font:14px \"微软雅黑\";color:#FFFFFF;}"
        "QLabel[role=\"id\"]{font:12px \"微软雅黑\";color:#FFFFFF;}"
        "QPushButton[role=\"enter\"]{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 rgba(255,37,215,1),"
        "stop:1 rgba(255,31,107,1));border-radius:12px;font:12px \"微软雅黑\";color:#FFFFFF;}"
        "QPushButton[role=\"enter\"]:hover{background:rgba(255,31,107,1);}"
        "QPushButton[role=\"info\"]{background:transparent;border:none;}"
        "QPushButton[role=\"info\"]:hover{background:transparent;}"));

    m_first = buildHalf(background, QStringLiteral("first"), 0);
    // Each half is 232 wide. The second starts at 262, leaving a gap of 30, and ends at 262 + 232
    // = 494, the fixed width of the row.
    m_second = buildHalf(background, QStringLiteral("second"), 262);
    // A hidden half is a free half: addAnchor uses this state to find room, so both must start
    // hidden.
    m_first.widget->hide();
    m_second.widget->hide();

    const QString folder = QStringLiteral("%1/flash/yuanjiaozhibo").arg(QLatin1String(peltra::skinFolder()));
    m_first.enter->playLocalFlash(QStringLiteral("yuanjiaozhibo"), folder);
    m_second.enter->playLocalFlash(QStringLiteral("yuanjiaozhibo"), folder);

    connect(rSignalsMgr::getInstance(), &rSignalsMgr::sigSetAnchorLogo, this, &RAnchorMicRow::sltSetAnchorLogo);
    connect(m_first.info, &QPushButton::clicked, this, &RAnchorMicRow::sltPushButtonInfoFirst);
    connect(m_second.info, &QPushButton::clicked, this, &RAnchorMicRow::sltPushButtonInfoSecond);
    connect(m_first.enter, &QPushButton::clicked, this, &RAnchorMicRow::sltPushButtonEnterFirst);
    connect(m_second.enter, &QPushButton::clicked, this, &RAnchorMicRow::sltPushButtonEnterSecond);
}

RAnchorMicRow::~RAnchorMicRow()
{
    // The dialog is created without a parent, so Qt doesn't delete it along with the row. It stays
    // null if nobody entered through this row.
    delete m_password;
}

RAnchorMicRow::Half RAnchorMicRow::buildHalf(QWidget* parent, const QString& suffix, int x)
{
    Half half;
    half.widget = new QWidget(parent);
    half.widget->setObjectName(QStringLiteral("widget_") + suffix);
    half.widget->setGeometry(x, 0, 232, 72);

    half.logo = new QLabel(half.widget);
    half.logo->setObjectName(QStringLiteral("label_logo_") + suffix);
    half.logo->setGeometry(0, 12, 48, 48);
    half.logo->setPixmap(QPixmap(kDefaultLogo));
    half.logo->setScaledContents(true);
    half.logo->setAlignment(Qt::AlignCenter);

    half.name = new QLabel(QStringLiteral("宝宝"), half.widget);
    half.name->setObjectName(QStringLiteral("label_name_") + suffix);
    // The style sheet of the row selects by this role property, since the object names differ
    // between the halves.
    half.name->setProperty("role", QStringLiteral("name"));
    half.name->setGeometry(60, 15, 84, 20);
    // Rich text is needed for the font tag from highlightKeyword, which is why everything shown
    // here has to pass through its escaping.
    half.name->setTextFormat(Qt::RichText);

    half.id = new QLabel(QStringLiteral("12345678"), half.widget);
    half.id->setObjectName(QStringLiteral("label_id_") + suffix);
    half.id->setProperty("role", QStringLiteral("id"));
    half.id->setGeometry(60, 39, 84, 17);
    half.id->setTextFormat(Qt::RichText);

    half.enter = new rFlashButton(half.widget);
    half.enter->setObjectName(QStringLiteral("pushButton_enter_") + suffix);
    half.enter->setProperty("role", QStringLiteral("enter"));
    half.enter->setGeometry(159, 24, 72, 25);
    half.enter->setCursor(Qt::PointingHandCursor);
    half.enter->setFlat(true);
    half.enter->setText(QStringLiteral("     房间"));

    half.info = new QPushButton(half.widget);
    half.info->setObjectName(QStringLiteral("pushButton_info_") + suffix);
    half.info->setProperty("role", QStringLiteral("info"));
    // Transparent and created last, so it lies over the picture and the texts and makes them one
    // click area. It ends at 144, short of the enter button at 159.
    half.info->setGeometry(0, 0, 144, 72);
    half.info->setCursor(Qt::PointingHandCursor);
    half.info->setFlat(true);
    return half;
}

bool RAnchorMicRow::isSwitching()
{
    return s_switching;
}

bool RAnchorMicRow::addAnchor(const stAnchorMicInfo& info, const QString& keyword)
{
    const Half* half = nullptr;
    // isHidden tells whether the half itself was hidden, so this also works while the row is not
    // on screen yet.
    if (m_first.widget->isHidden()) {
        half = &m_first;
    } else if (m_second.widget->isHidden()) {
        half = &m_second;
    } else {
        return false;
    }
    half->widget->show();
    // Halves fill from the first to the second and are emptied together, so index 0 in m_anchors
    // is always the first half and index 1 the second. The button slots depend on this.
    m_anchors.append(info);
    m_logos.insert(info.anchorId, half->logo);
    showAnchor(info, keyword, *half);
    return true;
}

void RAnchorMicRow::showAnchor(const stAnchorMicInfo& info, const QString& keyword, const Half& half)
{
    // m_logoCache is a QPointer, so a row that outlives its cache falls back to loading the
    // picture itself.
    half.logo->setPixmap(m_logoCache ? m_logoCache->logoFor(info) : loadLogo(info));

    // Shortened before marking, so the tags don't count towards the 84 pixels of the label. A
    // keyword that falls into the part cut off is not marked.
    const QString name = half.name->fontMetrics().elidedText(info.nickName, Qt::ElideRight, 84, Qt::TextShowMnemonic);
    half.name->setText(highlightKeyword(name, keyword));
    half.id->setText(highlightKeyword(info.anchorIdCute.isEmpty() ? info.anchorId : info.anchorIdCute, keyword));
}

void RAnchorMicRow::clearAnchors()
{
    m_first.widget->hide();
    m_second.widget->hide();
    // Forgetting the anchors along with the labels keeps a late picture of a former anchor from
    // landing on a half that shows someone else.
    m_anchors.clear();
    m_logos.clear();
}

// Finds the keyword in the raw text and escapes the pieces afterwards; searching escaped text
// could match inside an entity such as &lt;. For the text Hello<3 and the keyword LO the match is
// at 3: Hel stays plain, lo is marked in the text's own casing, and <3 becomes &lt;3. An empty
// keyword marks nothing.
QString RAnchorMicRow::highlightKeyword(const QString& text, const QString& keyword)
{
    // Names and keywords come from other users: every piece is escaped so
    // that only the marking tag is markup.
    const int at = keyword.isEmpty() ? -1 : text.indexOf(keyword, 0, Qt::CaseInsensitive);
    if (at < 0) {
        return text.toHtmlEscaped();
    }
    return text.left(at).toHtmlEscaped() + QStringLiteral("<font color=#3E9AFF>")
        + text.mid(at, keyword.length()).toHtmlEscaped() + QStringLiteral("</font>")
        + text.mid(at + keyword.length()).toHtmlEscaped();
}

void RAnchorMicRow::sltSetAnchorLogo(QString anchorId, QString logoPath)
{
    if (anchorId.isEmpty() || logoPath.isEmpty()) {
        return;
    }
    // Every row hears the signal; those not showing this anchor stop here.
    QLabel* label = m_logos.value(anchorId, nullptr);
    if (!label) {
        return;
    }
    // The window's cache has made it round already (it hears the signal first).
    const QPixmap cached = m_logoCache ? m_logoCache->cachedLogo(anchorId) : QPixmap();
    if (!cached.isNull()) {
        label->setPixmap(cached);
        return;
    }
    // Reached without a cache, or when the cache holds no finished picture for the anchor; the row
    // then decodes the file itself.
    const QPixmap picture(logoPath);
    if (!picture.isNull()) {
        label->setPixmap(roundMicLogo(picture));
    }
}

void RAnchorMicRow::openCard(int index)
{
    // With a single anchor, index 1 fails the size check and nothing opens.
    if (m_anchors.size() > index && !m_anchors.at(index).anchorId.isEmpty()) {
        rUserInfoPanelManager::getInstance()->showUserInfoPanel(m_anchors.at(index).anchorId, false, 0);
    }
}

void RAnchorMicRow::sltPushButtonInfoFirst()
{
    openCard(0);
}

void RAnchorMicRow::sltPushButtonInfoSecond()
{
    openCard(1);
}

void RAnchorMicRow::enterAt(int index)
{
    QString anchorId;
    QString roomId;
    QString unionId;
    // getAnchorAt counts from 1 while the halves count from 0.
    getAnchorAt(index + 1, anchorId, roomId, unionId);
    qInfo() << (index == 0 ? "主播连麦1" : "主播连麦2") << anchorId << roomId << unionId;
    enterAnchorRoom(anchorId, roomId, unionId);
}

void RAnchorMicRow::sltPushButtonEnterFirst()
{
    enterAt(0);
}

void RAnchorMicRow::sltPushButtonEnterSecond()
{
    enterAt(1);
}

void RAnchorMicRow::sltInputRoomPassword(QString roomPassword)
{
    // Kept in the live manager, where finishSwitch reads it after the dialog has been accepted.
    RLiveMgr::getInstance()->m_roomPassword = roomPassword;
}

// Refuses in turn while another search runs, when the user is already with this anchor, and while
// the user is live without being in a room. The room id passed in serves only for the second
// check; the switch itself uses the room the new search finds.
void RAnchorMicRow::enterAnchorRoom(const QString& anchorId, const QString& roomId, const QString& unionId)
{
    Q_UNUSED(unionId)
    RLiveMgr* mgr = RLiveMgr::getInstance();
    if (s_switching) {
        emit mgr->sigShowToast(QStringLiteral("正在进入房间，无法进入其他房间"));
        return;
    }
    if (!roomId.isEmpty() && roomId == mgr->m_roomId
        && rRoomInfoManager::getInstance()->isUserInRoom(roomId, anchorId)) {
        closeToLivePanel();
        emit mgr->sigShowToast(QStringLiteral("您已在房间中~"));
        return;
    }
    if (mgr->m_liveStatus != 0 && !mgr->m_isInRoom) {
        closeToLivePanel();
        emit mgr->sigShowToast(QStringLiteral("正在开播，无法进入其他房间"));
        return;
    }
    // Result lists hold many rows; each makes its password dialog when first
    // entering through it.
    if (!m_password) {
        m_password = new RRoomPassword(nullptr);
        connect(m_password, &RRoomPassword::sigInputRoomPassword, this, &RAnchorMicRow::sltInputRoomPassword);
    }
    // Raised only after the checks that return early, since nothing but the finally below lowers
    // it again.
    s_switching = true;
    AnchorRoomSwitch how;
    // The row guards its own switch: if it is destroyed during a wait, for instance when the
    // search window closes, the switch stops.
    how.guard = this;
    how.guarded = true;
    how.passwordDialog = m_password;
    QPointer<RAnchorMicRow> self(this);
    how.beforeSwitch = [self] {
        if (self) {
            self->closeToLivePanel();
        }
    };
    // Runs on success and failure alike and captures nothing, so the flag is lowered even when the
    // row is gone.
    switchToAnchorRoom(anchorId, how).finally([] { s_switching = false; });
}

// Positions start at 1, so a row with two anchors accepts 1 and 2, while 0 and 3 return false. The
// outputs are cleared first and never keep old values after a failure.
bool RAnchorMicRow::getAnchorAt(int index, QString& anchorId, QString& roomId, QString& unionId) const
{
    anchorId.clear();
    roomId.clear();
    unionId.clear();
    if (index < 1 || index > m_anchors.size()) {
        return false;
    }
    const stAnchorMicInfo& info = m_anchors.at(index - 1);
    anchorId = info.anchorId;
    roomId = info.roomId;
    unionId = info.unionId;
    return true;
}

void RAnchorMicRow::closeToLivePanel()
{
    // The search window is told to close before the live panel is asked to show.
    emit sigCloseAnchorMic();
    emit RLiveMgr::getInstance()->sigShowVlivePanel();
}
