#include "RBannerMgr.h"

#include "RTableResource.h"

#include <QtDebug>

RBannerMgr::RBannerMgr(QObject* parent)
    : QObject(parent)
    , RDataTableBase(EDataTable::Banner)
{ }

RBannerMgr* RBannerMgr::getInstance()
{
    static RBannerMgr* instance = new RBannerMgr();
    return instance;
}

bool RBannerMgr::loadBannerListTable(const QString& path)
{
    const bool ok = load(path);
    emit sigUpdate();
    return ok;
}

bool RBannerMgr::parseRows(const QJsonArray& rows)
{
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        RBannerInfo info;
        info.id = toInt(row, "id");
        if (info.id <= 0 || find(info.id)) {
            continue;
        }
        info.type = toInt(row, "type");
        info.pageUrl = str(row, "pageUrl");
        info.jumpKind = toInt(row, "jumpKind");
        info.link = str(row, "link");
        info.startTime = toInt64(row, "startTime");
        info.endTime = toInt64(row, "endTime");
        info.platform = toInt(row, "platform");
        info.half = toInt(row, "half");
        info.cefOpen = toInt(row, "cefOpen");
        info.imageName = str(row, "imageName");
        info.version = str(row, "version");
        m_items.append(info);
    }
    return true;
}

const RBannerInfo* RBannerMgr::find(int id) const
{
    for (const RBannerInfo& info : m_items) {
        if (info.id == id) {
            return &info;
        }
    }
    return nullptr;
}

QVector<RBannerInfo> RBannerMgr::getList() const
{
    return m_items;
}

QString RBannerMgr::getBannerImagePathById(int id) const
{
    const RBannerInfo* info = find(id);
    if (!info || info->imageName.isEmpty()) {
        return QString();
    }
    return RTableResource::localFile(
        QStringLiteral("res/banner/"), QString::number(id), info->version, info->imageName);
}

QString RBannerMgr::getBannerImageUrlById(int id) const
{
    const RBannerInfo* info = find(id);
    return info && !info->imageName.isEmpty()
        ? RTableResource::imageUrl(QStringLiteral("app/images/banner/") + info->imageName)
        : QString();
}

void RBannerMgr::loadBannerImages()
{
    QList<QPair<QString, QString>> files;
    for (const RBannerInfo& info : qAsConst(m_items)) {
        files.append({ getBannerImageUrlById(info.id), getBannerImagePathById(info.id) });
    }
    RTableResource::fetchMissing(this, files, [this](int written) {
        qInfo().noquote() << "[DataTable] banner pictures downloaded:" << written;
        emit sigDownloadImages();
    });
}
