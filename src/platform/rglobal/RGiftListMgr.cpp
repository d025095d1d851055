/*
 * Stores the gift table and answers lookups by gift id: texts, local paths, download addresses and
 * checks on time, state and family. parseRows keeps the gifts in table order in m_gifts and
 * records each position in m_index, and find() joins the two for the getters. An unknown id yields
 * an empty result or false. Paths and addresses are derived from the record on each call, so
 * loadGiftImages can pair them up for download once the table is loaded.
 */
#include "RGiftListMgr.h"

#include "RTableResource.h"

#include <QtDebug>

namespace {
const QString kGiftFolder = QStringLiteral("res/gift/");
const QString kTabIconFolder = QStringLiteral("res/gift/tabIcon/");
const QString kMp4Folder = QStringLiteral("res/mp4/");
const QString kWebpFolder = QStringLiteral("res/webp/");
const QString kFlashFolder = QStringLiteral("res/flashext/");

// Tells movies from Flash packages by the file ending, ignoring case, so "Rose.MP4" counts as a
// movie. A name without either ending is taken as a Flash package.
bool isMovie(const QString& name)
{
    return name.endsWith(QLatin1String(".mp4"), Qt::CaseInsensitive)
        || name.endsWith(QLatin1String(".webp"), Qt::CaseInsensitive);
}

// Local folder of an animation: movies share one cache folder, Flash packages get their own.
QString animationPath(const QString& name, const QString& version)
{
    if (name.isEmpty()) {
        return QString();
    }
    if (isMovie(name)) {
        // Just the folder is returned for a movie, without name or version: "rose.webp" gives
        // "res/webp/". Flash "rose" with version "3" gives "res/flashext/rose_3/".
        return name.endsWith(QLatin1String(".webp"), Qt::CaseInsensitive) ? kWebpFolder : kMp4Folder;
    }
    return RTableResource::localFile(kFlashFolder, name, version, QString()) + QLatin1Char('/');
}

// Movie names already carry their ending, while Flash names need ".zip" added: "rose.mp4" leads to
// "app/movie/rose.mp4" and "rose" to "app/flash/rose.zip".
QString animationUrl(const QString& name)
{
    if (name.isEmpty()) {
        return QString();
    }
    if (isMovie(name)) {
        return RTableResource::imageUrl(QStringLiteral("app/movie/") + name);
    }
    return RTableResource::imageUrl(QStringLiteral("app/flash/") + name + QStringLiteral(".zip"));
}
} // namespace

RGiftListMgr::RGiftListMgr(QObject* parent)
    : QObject(parent)
    , RDataTableBase(EDataTable::GiftList)
{ }

RGiftListMgr* RGiftListMgr::getInstance()
{
    static RGiftListMgr* instance = new RGiftListMgr();
    return instance;
}

bool RGiftListMgr::loadGiftListTable(const QString& path)
{
    return load(path);
}

void RGiftListMgr::clearRows()
{
    // Both containers must be emptied together, since m_index holds positions in m_gifts.
    m_gifts.clear();
    m_index.clear();
}

bool RGiftListMgr::parseRows(const QJsonArray& rows)
{
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        RGiftInfo g;
        g.giftId = str(row, "giftId");
        // The first row with an id wins; later duplicates and rows without an id are skipped. A
        // value that isn't an object turns into an empty one and is dropped here too.
        if (g.giftId.isEmpty() || m_index.contains(g.giftId)) {
            continue;
        }
        g.giftName = str(row, "giftName");
        g.giftKind = toInt(row, "giftKind");
        g.price = toInt(row, "price");
        g.giftDesc = str(row, "giftDesc");
        g.probabilityDesc = str(row, "probabilityDesc");
        g.linkUrl = str(row, "linkUrl");
        g.startTime = toInt64(row, "startTime");
        g.endTime = toInt64(row, "endTime");
        g.state = toInt(row, "state");
        g.labelId = toInt(row, "labelId");
        // -1 stands for a label time the row doesn't give, the same value a default record has.
        g.labelStartTime = toInt64(row, "labelStartTime", -1);
        g.labelEndTime = toInt64(row, "labelEndTime", -1);
        // A row that doesn't mention isShow is shown, whereas the default record of an unknown id
        // has it false. The scale below differs likewise: 1.0 for a row without it, 0.0 for an
        // unknown id.
        g.isShow = toBool(row, "isShow", true);
        g.maxGroupNum = toInt(row, "maxGroupNum", -1);
        g.sendInterval = toInt(row, "sendInterval");
        g.areaCode = toInt(row, "areaCode");
        g.filterCode = toInt(row, "filterCode");
        g.sortFlag = toInt(row, "sortFlag");
        g.prankFlag = toInt(row, "prankFlag");
        g.panelTab = toInt(row, "panelTab");
        g.giftFamily = toInt(row, "giftFamily");
        g.voteEnabled = toBool(row, "voteEnabled");
        g.imageName = str(row, "imageName");
        g.showTabIcon = str(row, "showTabIcon");
        g.animationName = str(row, "animationName");
        g.bgImage = str(row, "bgImage");
        g.bgAnimationName = str(row, "bgAnimationName");
        g.bgAndAnimationName = str(row, "bgAndAnimationName");
        g.senderPhrase = str(row, "senderPhrase");
        g.receiverPhrase = str(row, "receiverPhrase");
        g.version = str(row, "version");
        g.scale = toDouble(row, "scale", 1.0);
        g.fullScreen = toBool(row, "fullScreen");
        // The size is read before the append, so it equals the position the gift is about to take:
        // the third accepted gift gets index 2.
        m_index.insert(g.giftId, m_gifts.size());
        m_gifts.append(g);
    }
    // Bad rows are skipped rather than failing the load, so even an array without a usable row
    // returns true.
    return true;
}

// The pointer leads into m_gifts and holds until the table is cleared or refilled, so callers use
// it at once and hand out copies.
const RGiftInfo* RGiftListMgr::find(const QString& giftId) const
{
    const auto it = m_index.constFind(giftId);
    return it == m_index.cend() ? nullptr : &m_gifts.at(it.value());
}

RGiftInfo RGiftListMgr::getGiftInfoById(const QString& giftId) const
{
    const RGiftInfo* g = find(giftId);
    return g ? *g : RGiftInfo();
}

bool RGiftListMgr::hasGift(const QString& giftId) const
{
    return find(giftId) != nullptr;
}

QVector<RGiftInfo> RGiftListMgr::getGiftList() const
{
    return m_gifts;
}

QString RGiftListMgr::getGiftNameById(const QString& giftId) const
{
    const RGiftInfo* g = find(giftId);
    return g ? g->giftName : QString();
}

QString RGiftListMgr::getGiftImagePathById(const QString& giftId) const
{
    const RGiftInfo* g = find(giftId);
    return g ? RTableResource::localFile(kGiftFolder, g->giftId, g->version, g->imageName) : QString();
}

QString RGiftListMgr::getGiftImageUrlById(const QString& giftId) const
{
    const RGiftInfo* g = find(giftId);
    return g && !g->imageName.isEmpty() ? RTableResource::imageUrl(QStringLiteral("app/images/gift/") + g->imageName)
                                        : QString();
}

QString RGiftListMgr::getGiftShowTabIconPathById(const QString& giftId) const
{
    const RGiftInfo* g = find(giftId);
    if (!g) {
        return QString();
    }
    // A gift without a tab icon still gets a path, built with "icon.png", while its address stays
    // empty. A non-empty path therefore doesn't mean that the table names an icon.
    return RTableResource::localFile(
        kTabIconFolder, g->giftId, g->version, g->showTabIcon.isEmpty() ? QStringLiteral("icon.png") : g->showTabIcon);
}

QString RGiftListMgr::getGiftShowTabIconUrlById(const QString& giftId) const
{
    const RGiftInfo* g = find(giftId);
    return g && !g->showTabIcon.isEmpty()
        ? RTableResource::imageUrl(QStringLiteral("app/images/gift/tab/") + g->showTabIcon)
        : QString();
}

QString RGiftListMgr::getGiftAnimationNameById(const QString& giftId) const
{
    const RGiftInfo* g = find(giftId);
    return g ? g->animationName : QString();
}

QString RGiftListMgr::getGiftAnimationPathById(const QString& giftId) const
{
    const RGiftInfo* g = find(giftId);
    // The background animations below go through the same two helpers and share the gift's
    // version, so a new version moves all its Flash folders at once.
    return g ? animationPath(g->animationName, g->version) : QString();
}

QString RGiftListMgr::getGiftAnimationUrlById(const QString& giftId) const
{
    const RGiftInfo* g = find(giftId);
    return g ? animationUrl(g->animationName) : QString();
}

QString RGiftListMgr::getGiftBGImageUrlById(const QString& giftId) const
{
    const RGiftInfo* g = find(giftId);
    return g && !g->bgImage.isEmpty() ? RTableResource::imageUrl(QStringLiteral("app/images/gift/bg/") + g->bgImage)
                                      : QString();
}

QString RGiftListMgr::getGiftBGAnimationPathById(const QString& giftId) const
{
    const RGiftInfo* g = find(giftId);
    return g ? animationPath(g->bgAnimationName, g->version) : QString();
}

QString RGiftListMgr::getGiftBGAnimationUrlById(const QString& giftId) const
{
    const RGiftInfo* g = find(giftId);
    return g ? animationUrl(g->bgAnimationName) : QString();
}

QString RGiftListMgr::getGiftBGAndAnimationPathById(const QString& giftId) const
{
    const RGiftInfo* g = find(giftId);
    return g ? animationPath(g->bgAndAnimationName, g->version) : QString();
}

QString RGiftListMgr::getGiftBGAndAnimationUrlById(const QString& giftId) const
{
    const RGiftInfo* g = find(giftId);
    return g ? animationUrl(g->bgAndAnimationName) : QString();
}

bool RGiftListMgr::checkGiftTimeValid(const QString& giftId, qint64 serverTime) const
{
    const RGiftInfo* g = find(giftId);
    if (!g) {
        return false;
    }
    // Both ends of the window are included, and an end of 0 or less is open. With startTime 100
    // and endTime 200, the times 100 and 200 pass while 99 and 201 fail; with endTime 0, any time
    // from 100 on passes.
    if (g->startTime > 0 && serverTime < g->startTime) {
        return false;
    }
    if (g->endTime > 0 && serverTime > g->endTime) {
        return false;
    }
    return true;
}

bool RGiftListMgr::checkGiftValid(const QString& giftId, qint64 serverTime) const
{
    const RGiftInfo* g = find(giftId);
    // Just state 1 blocks a gift, so state 2 passes like state 0. The null test comes first
    // because the rest reads the record.
    return g && g->state != 1 && checkGiftTimeValid(giftId, serverTime);
}

bool RGiftListMgr::checkGiftValidForVote(const QString& giftId, qint64 serverTime) const
{
    const RGiftInfo* g = find(giftId);
    return g && g->voteEnabled && checkGiftValid(giftId, serverTime);
}

bool RGiftListMgr::checkGiftFamilyEq(const QString& giftId, int family) const
{
    const RGiftInfo* g = find(giftId);
    return g && g->giftFamily == family;
}

void RGiftListMgr::loadGiftImages()
{
    QList<QPair<QString, QString>> files;
    for (const RGiftInfo& g : qAsConst(m_gifts)) {
        files.append({ getGiftImageUrlById(g.giftId), getGiftImagePathById(g.giftId) });
        const QString tabUrl = getGiftShowTabIconUrlById(g.giftId);
        // The address decides, because the path is filled in even for a gift without a tab icon.
        if (!tabUrl.isEmpty()) {
            files.append({ tabUrl, getGiftShowTabIconPathById(g.giftId) });
        }
    }
    // The signal is sent from the completion callback, so code that needs the pictures should wait
    // for sigDownloadImages rather than for this method to return.
    RTableResource::fetchMissing(this, files, [this](int written) {
        qInfo().noquote() << "[DataTable] gift pictures downloaded:" << written;
        emit sigDownloadImages();
    });
}
