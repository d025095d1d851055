/*
 * Decides which table files are out of date, downloads those, and routes each table type to the
 * manager that holds its rows. An update compares the file on disk with the announced version,
 * fetches the table if they differ, checks the text and replaces the file; it does not touch rows
 * already in memory. Loading is a separate step that reads whatever is on disk, so it has to
 * follow a settled update for new rows to show. The switches in loadTable() and table() map the
 * same enumeration and have to be changed together. Running downloads are shared through
 * m_running, so a table is not fetched twice at once.
 */
#include "RDataTableMgr.h"

#include "RAwardEffectMgr.h"
#include "RBannerMgr.h"
#include "RBubbleConfigMgr.h"
#include "RDataTableBase.h"
#include "RDoutuMgr.h"
#include "RFlashConfigMgr.h"
#include "RFunLevelMgr.h"
#include "RGiftLabelMgr.h"
#include "RGiftListMgr.h"
#include "RImageCarInfoListMgr.h"
#include "RImageFrameInfoListMgr.h"
#include "RMedalMgr.h"
#include "RMessageMgr.h"
#include "RNobilityListMgr.h"
#include "RPCSkinMgr.h"
#include "RPublicConfigMgr.h"
#include "RRecreationMgr.h"
#include "RSystemConfigMgr.h"
#include "RTableResource.h"
#include "RUserStampMgr.h"
#include "rFirstRechargeBox.h"
#include "rFunStampMgr.h"
#include "rH5WebConfigMgr.h"
#include "rNoblePrivilegeMgr.h"
#include "rutility/RRPromiseError.h"

#include <QDir>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QSharedPointer>
#include <QUrl>
#include <QUrlQuery>
#include <QtDebug>

using QtPromise::QPromise;

namespace {

// Upper limit for one downloaded table, 33554432 bytes; fetch() aborts a reply that grows beyond
// it.
constexpr qint64 kMaxTableBytes = 32 * 1024 * 1024;

// A table the client reads only as a whole (web pages ask for its text): kept as rows.
class RJsonRowsTable : public RDataTableBase
{
public:
    explicit RJsonRowsTable(EDataTable::EDataTableType type)
        : RDataTableBase(type)
    { }
    QJsonArray rows;

protected:
    void clearRows() override { rows = QJsonArray(); }
    bool parseRows(const QJsonArray& r) override
    {
        // No field is read here, so such a table is refused only for its outer object, not for the
        // contents of a row.
        rows = r;
        return true;
    }
    int countRows() const override { return rows.size(); }
};

RJsonRowsTable* anchorLevelTable()
{
    // Created on first use and not deleted, so the pointer that table() hands out stays valid.
    // loadTable() and table() must share this one object, or the rows loaded would not be the rows
    // found.
    static RJsonRowsTable* table = new RJsonRowsTable(EDataTable::AnchorLevel);
    return table;
}

RJsonRowsTable* charmLevelTable()
{
    static RJsonRowsTable* table = new RJsonRowsTable(EDataTable::CharmLevel);
    return table;
}

QMetaEnum tableEnum()
{
    // The enumerator names serve as table keys and, with ".json" added, as file names. Renaming an
    // enumerator therefore changes which file is read and which "table" entry is accepted.
    return QMetaEnum::fromType<EDataTable::EDataTableType>();
}

// Loads one table with its manager and runs the manager's follow-up.
bool loadTable(int type, const QString& path)
{
    using namespace EDataTable;
    // A new enumerator needs a case here; without one it falls to the default, gives false and
    // makes loadAllTables() answer false.
    switch (type) {
    case PublicConfig:
        return RPublicConfigMgr::getInstance()->loadListTable(path);
    case SystemConfig:
        return RSystemConfigMgr::getInstance()->loadListTable(path);
    case NobleConsume:
        return RNobilityListMgr::getInstance()->loadNobleConsumeInfoListTable(path);
    case NobleConfig:
        return RNobilityListMgr::getInstance()->loadNobleConfigInfoListTable(path);
    case FlashConfig: {
        const bool ok = RFlashConfigMgr::getInstance()->loadListTable(path);
        // The follow-up runs only after a successful load, unlike the picture steps of several
        // tables below, which run whatever the outcome. The result reports the load alone in both
        // forms.
        if (ok) {
            RFlashConfigMgr::getInstance()->loadFlash();
        }
        return ok;
    }
    case AnchorLevel:
        // This table has no manager, so the shared rows object is loaded directly.
        return anchorLevelTable()->load(path);
    case UserStamp:
        return RUserStampMgr::getInstance()->loadUserStampTable(path);
    case BubbleConfig: {
        const bool ok = RBubbleConfigMgr::getInstance()->loadListTable(path);
        RBubbleConfigMgr::getInstance()->loadBubbleImages();
        return ok;
    }
    case NoblePrivilege: {
        const bool ok = rNoblePrivilegeMgr::getInstance()->loadListTable(path);
        if (ok) {
            rNoblePrivilegeMgr::getInstance()->loadNobilityImages();
            rNoblePrivilegeMgr::getInstance()->loadGreyNobilityImages();
        }
        return ok;
    }
    case H5WebConfig:
        return rH5WebConfigMgr::getInstance()->loadListTable(path);
    case Message:
        return RMessageMgr::getInstance()->loadMessageListTable(path);
    case GiftList: {
        const bool ok = RGiftListMgr::getInstance()->loadGiftListTable(path);
        RGiftListMgr::getInstance()->loadGiftImages();
        return ok;
    }
    case ImageCar:
        return RImageCarInfoListMgr::getInstance()->loadImageCarInfoListTable(path);
    case Medal:
        return RMedalMgr::getInstance()->loadListTable(path);
    case ImageFrame:
        return RImageFrameInfoListMgr::getInstance()->loadImageFrameInfoListTable(path);
    case Doutu: {
        const bool ok = RDoutuMgr::getInstance()->loadListTable(path);
        // After a failed load the manager holds no rows, so this step finds no pictures to ask
        // for.
        RDoutuMgr::getInstance()->loadDoutuImages();
        return ok;
    }
    case Recreation: {
        const bool ok = RRecreationMgr::getInstance()->loadListTable(path);
        RRecreationMgr::getInstance()->loadRecreationAnimations();
        return ok;
    }
    case GiftLabel:
        return RGiftLabelMgr::getInstance()->loadListTable(path);
    case Banner: {
        const bool ok = RBannerMgr::getInstance()->loadBannerListTable(path);
        RBannerMgr::getInstance()->loadBannerImages();
        return ok;
    }
    case AwardEffect:
        return RAwardEffectMgr::getInstance()->loadListTable(path);
    case FunLevel:
        return RFunLevelMgr::getInstance()->loadFunLevelInfoListTable(path);
    case CharmLevel:
        return charmLevelTable()->load(path);
    case PCSkin: {
        const bool ok = RPCSkinMgr::getInstance()->loadListTable(path);
        RPCSkinMgr::getInstance()->loadPCSkinImages();
        return ok;
    }
    case FirstRechargeBox:
        return rFirstRechargeBox::getInstance()->loadListTable(path);
    case FunStamp:
        return rFunStampMgr::getInstance()->loadListTable(path);
    default:
        return false;
    }
}

} // namespace

RDataTableMgr::RDataTableMgr(QObject* parent)
    : QObject(parent)
{ }

RDataTableMgr* RDataTableMgr::getInstance()
{
    // Not deleted while the program runs, which is why the download handlers can capture this
    // without a guard.
    static RDataTableMgr* instance = new RDataTableMgr();
    return instance;
}

QList<int> RDataTableMgr::allTableTypes()
{
    QList<int> types;
    const QMetaEnum e = tableEnum();
    for (int i = 0; i < e.keyCount(); ++i) {
        types << e.value(i);
    }
    return types;
}

QString RDataTableMgr::tableKey(int type)
{
    // valueToKey() gives null for a value outside the enumeration; that becomes an empty key,
    // which getTableFileName() passes on as an empty name.
    const char* key = tableEnum().valueToKey(type);
    return key ? QString::fromLatin1(key) : QString();
}

int RDataTableMgr::tableTypeFromKey(const QString& key)
{
    if (key.isEmpty()) {
        return -1;
    }
    bool ok = false;
    // The match is exact and case-sensitive: "GiftList" is found, "giftlist" gives -1.
    const int value = tableEnum().keyToValue(key.toUtf8().constData(), &ok);
    return ok ? value : -1;
}

bool RDataTableMgr::isTableType(int type) const
{
    return tableEnum().valueToKey(type) != nullptr;
}

RDataTableBase* RDataTableMgr::table(int type) const
{
    using namespace EDataTable;
    // The objects belong to their managers and must not be deleted by the caller. One manager can
    // hold two tables, as the nobility manager does, so a type stands for a table and not for a
    // manager.
    switch (type) {
    case PublicConfig:
        return RPublicConfigMgr::getInstance();
    case SystemConfig:
        return RSystemConfigMgr::getInstance();
    case NobleConsume:
        return RNobilityListMgr::getInstance()->consumeTable();
    case NobleConfig:
        return RNobilityListMgr::getInstance()->configTable();
    case FlashConfig:
        return RFlashConfigMgr::getInstance();
    case AnchorLevel:
        return anchorLevelTable();
    case UserStamp:
        return RUserStampMgr::getInstance();
    case BubbleConfig:
        return RBubbleConfigMgr::getInstance();
    case NoblePrivilege:
        return rNoblePrivilegeMgr::getInstance();
    case H5WebConfig:
        return rH5WebConfigMgr::getInstance();
    case Message:
        return RMessageMgr::getInstance();
    case GiftList:
        return RGiftListMgr::getInstance();
    case ImageCar:
        return RImageCarInfoListMgr::getInstance();
    case Medal:
        return RMedalMgr::getInstance();
    case ImageFrame:
        return RImageFrameInfoListMgr::getInstance();
    case Doutu:
        return RDoutuMgr::getInstance();
    case Recreation:
        return RRecreationMgr::getInstance();
    case GiftLabel:
        return RGiftLabelMgr::getInstance();
    case Banner:
        return RBannerMgr::getInstance();
    case AwardEffect:
        return RAwardEffectMgr::getInstance();
    case FunLevel:
        return RFunLevelMgr::getInstance();
    case CharmLevel:
        return charmLevelTable();
    case PCSkin:
        return RPCSkinMgr::getInstance();
    case FirstRechargeBox:
        return rFirstRechargeBox::getInstance();
    case FunStamp:
        return rFunStampMgr::getInstance();
    default:
        return nullptr;
    }
}

bool RDataTableMgr::setTableVersion(int type, int version, bool bServer)
{
    if (!isTableType(type)) {
        return false;
    }
    // The two versions are kept apart because isFileCurrent() compares them; storing an announced
    // version as a local one would hide that the file is old.
    if (bServer) {
        m_serverVersions.insert(type, version);
    } else {
        m_localVersions.insert(type, version);
    }
    return true;
}

int RDataTableMgr::getTableVersion(int type) const
{
    if (!isTableType(type)) {
        return 0;
    }
    // An announced version wins even when the file on disk is older or missing, so the answer does
    // not tell what is loaded.
    if (m_serverVersions.contains(type)) {
        return m_serverVersions.value(type);
    }
    if (m_localVersions.contains(type)) {
        return m_localVersions.value(type);
    }
    // Reached only while neither version is recorded. This parses the whole file, so a readable
    // result is stored for later calls; a failure is not stored, and the next call tries the disk
    // again.
    const int onDisk = RDataTableBase::readFileVersion(
        static_cast<EDataTable::EDataTableType>(type), tableFolder() + getTableFileName(type));
    if (onDisk >= 0) {
        // The method is const for its callers and only fills a cache here. The cast is valid
        // because the single instance is not a const object.
        const_cast<RDataTableMgr*>(this)->m_localVersions.insert(type, onDisk);
        return onDisk;
    }
    return 0;
}

QString RDataTableMgr::getTableFileName(int type) const
{
    const QString key = tableKey(type);
    // Without this test an unknown type would give the name ".json".
    return key.isEmpty() ? QString() : key + QStringLiteral(".json");
}

bool RDataTableMgr::isFileCurrent(int type) const
{
    // Reads the disk each time instead of trusting m_localVersions, so a file that was deleted or
    // damaged since then is noticed.
    const int onDisk = RDataTableBase::readFileVersion(
        static_cast<EDataTable::EDataTableType>(type), tableFolder() + getTableFileName(type));
    if (onDisk < 0) {
        return false;
    }
    const_cast<RDataTableMgr*>(this)->m_localVersions.insert(type, onDisk);
    // The versions must be equal, not merely high enough: with 5 announced, a file of version 7 is
    // not current and is fetched again.
    return !m_serverVersions.contains(type) || m_serverVersions.value(type) == onDisk;
}

QPromise<QByteArray> RDataTableMgr::fetch(const QString& url)
{
    return QPromise<QByteArray>([url](const QtPromise::QPromiseResolve<QByteArray>& resolve,
                                    const QtPromise::QPromiseReject<QByteArray>& reject) {
        QNetworkRequest request { QUrl(url) };
        RTableResource::prepareRequest(request);
        QNetworkReply* reply = RTableResource::network()->get(request);
        // Counting the bytes received works even when the server does not tell the total size. The
        // abort ends the reply with an error, so the finished handler below rejects the promise.
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
            if (received > kMaxTableBytes) {
                reply->abort();
            }
        });
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply, resolve, reject] {
            // This runs inside a signal of the reply, so it must not be deleted directly;
            // deleteLater() waits for the event loop, and the reply can still be read below.
            reply->deleteLater();
            if (reply->error() != QNetworkReply::NoError) {
                reject(RRPromiseError(reply->errorString(), -1));
                return;
            }
            resolve(reply->readAll());
        });
    });
}

QPromise<void> RDataTableMgr::updateDataTable(int type)
{
    if (!isTableType(type)) {
        return QPromise<void>::reject(RRPromiseError(QStringLiteral("unknown table %1").arg(type), -1));
    }
    const auto runningIt = m_running.find(type);
    // Asked before the file is checked: during a download the disk still holds the old file, and a
    // second request would start. Later callers get the same promise and the same outcome.
    if (runningIt != m_running.end()) {
        return runningIt->second;
    }
    if (isFileCurrent(type)) {
        return QPromise<void>::resolve();
    }
    QString base = RTableResource::configValue(QStringLiteral("ResURLServer"));
    // Trailing slashes are removed because the path added below starts with one. A setting made up
    // only of slashes becomes empty and is refused like a missing one.
    while (base.endsWith(QLatin1Char('/'))) {
        base.chop(1);
    }
    const QString key = tableKey(type);
    if (base.isEmpty()) {
        qWarning().noquote() << "[DataTable]" << key << "not updated: no table server configured";
        return QPromise<void>::reject(RRPromiseError(QStringLiteral("no table server"), -1));
    }
    const QString fileName = getTableFileName(type);
    QUrl url(base + QStringLiteral("/dataTable/") + fileName);
    // With version 12 announced for the gift table, the request ends in
    // "GiftList.json?version=12"; with none announced it has no query.
    if (m_serverVersions.contains(type)) {
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("version"), QString::number(m_serverVersions.value(type)));
        url.setQuery(query);
    }
    qInfo().noquote() << "[DataTable] downloading" << key << "from" << url.toString();

    const auto tableType = static_cast<EDataTable::EDataTableType>(type);
    QPromise<void> running
        = fetch(url.toString())
              .then([this, type, tableType, key, fileName](const QByteArray& body) {
                  int version = 0;
                  QString error;
                  // The body is checked before anything is written, so an error page or a table of
                  // another type cannot replace a readable file.
                  if (!RDataTableBase::parseTableText(tableType, body, nullptr, &version, &error)) {
                      throw RRPromiseError(QStringLiteral("table %1 from the server: %2").arg(key, error), -2);
                  }
                  // QSaveFile does not create missing folders, so on a first run the open below
                  // would fail without this.
                  QDir().mkpath(tableFolder());
                  QSaveFile out(tableFolder() + fileName);
                  // QSaveFile writes to a temporary file and replaces the target only in commit().
                  // If opening, writing or committing fails, the previous table file stays as it
                  // was.
                  if (!out.open(QIODevice::WriteOnly) || out.write(body) != body.size() || !out.commit()) {
                      throw RRPromiseError(QStringLiteral("cannot write %1").arg(fileName), -3);
                  }
                  // Records the version found in the body, since that is what the disk now holds,
                  // whatever was announced.
                  m_localVersions.insert(type, version);
                  // A version other than the announced one is logged and still counts as a
                  // success. isFileCurrent() goes on answering false while the two differ, so a
                  // later update asks the server again.
                  if (m_serverVersions.contains(type) && m_serverVersions.value(type) != version) {
                      qInfo().noquote() << "[DataTable]" << key << "server sent version" << version << "for announced"
                                        << m_serverVersions.value(type);
                  }
                  qInfo().noquote() << "[DataTable]" << key << "updated to version" << version;
              })
              .fail([key](const RRPromiseError& e) {
                  qWarning().noquote() << "[DataTable]" << key << "update failed:" << e.getText();
                  // Thrown again so that the caller's promise is rejected too; a handler that
                  // returned normally would turn the failure into a success.
                  throw e;
              })
              .finally([this, type] { m_running.erase(type); });
    // QtPromise runs handlers later, from the event loop, so the erase above cannot come before
    // this insertion even if the promise is already settled.
    m_running.emplace(type, running);
    return running;
}

QPromise<void> RDataTableMgr::updateAllDataTable()
{
    struct Outcome
    {
        bool failed = false;
        RRPromiseError first;
    };
    // Shared because the handlers run after this function has returned.
    auto outcome = QSharedPointer<Outcome>::create();
    QVector<QPromise<void>> settled;
    for (int type : allTableTypes()) {
        // Each failure is caught and noted here, so the promises given to all() do not reject.
        // Otherwise all() would reject at the first failure while other downloads were still
        // running. The loop does not wait, so the downloads run side by side.
        settled << updateDataTable(type)
                       .fail([outcome](const RRPromiseError& e) {
                           // First means first in time, not in table order; later failures are
                           // only logged by updateDataTable().
                           if (!outcome->failed) {
                               outcome->failed = true;
                               outcome->first = e;
                           }
                       })
                       .fail([outcome] {
                           // Catches exceptions of other types, which the handler above lets
                           // through.
                           if (!outcome->failed) {
                               outcome->failed = true;
                               outcome->first = RRPromiseError(QStringLiteral("table update failed"), -1);
                           }
                       });
    }
    return QtPromise::all(settled).then([outcome] {
        if (outcome->failed) {
            // Throwing here rejects the returned promise, now that all the updates have settled.
            throw outcome->first;
        }
    });
}

bool RDataTableMgr::loadAllTables()
{
    bool all = true;
    int loaded = 0;
    QStringList counts;
    const QList<int> types = allTableTypes();
    for (int type : types) {
        const QString path = tableFolder() + getTableFileName(type);
        // A failure does not stop the loop, so one bad file leaves the other tables usable.
        const bool ok = loadTable(type, path);
        RDataTableBase* t = table(type);
        // The log line shows -1 for a table that failed, which sets it apart from a table that was
        // read but has no rows, shown as 0.
        counts << QStringLiteral("%1=%2").arg(tableKey(type)).arg(ok && t ? t->rowCount() : -1);
        if (ok) {
            ++loaded;
        } else {
            all = false;
        }
    }
    qInfo().noquote() << "[DataTable] tables loaded:" << loaded << "of" << types.size() << "-"
                      << counts.join(QLatin1Char(' '));
    return all;
}

bool RDataTableMgr::loadGiftTable()
{
    // Goes through loadTable() so that the pictures are asked for as well, even when reading the
    // file failed.
    return loadTable(EDataTable::GiftList, tableFolder() + getTableFileName(EDataTable::GiftList));
}
