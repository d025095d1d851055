#include "RPCSkinMgr.h"

#include "RTableResource.h"

#include <QtDebug>

RPCSkinMgr::RPCSkinMgr(QObject* parent)
    : QObject(parent)
    , RDataTableBase(EDataTable::PCSkin)
{ }

RPCSkinMgr* RPCSkinMgr::getInstance()
{
    static RPCSkinMgr* instance = new RPCSkinMgr();
    return instance;
}

bool RPCSkinMgr::loadListTable(const QString& path)
{
    return load(path);
}

bool RPCSkinMgr::parseRows(const QJsonArray& rows)
{
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        RPCSkinInfo info;
        info.location = toInt(row, "location", -1);
        info.imageName = str(row, "imageName");
        info.version = str(row, "version");
        if (info.location < 0 || info.imageName.isEmpty()) {
            continue;
        }
        m_items.insert(info.location, info);
    }
    return true;
}

QString RPCSkinMgr::getSkinPath(int location) const
{
    const auto it = m_items.constFind(location);
    if (it == m_items.cend()) {
        return QString();
    }
    return RTableResource::localFile(
        QStringLiteral("res/skin/"), QString::number(location), it->version, it->imageName);
}

QString RPCSkinMgr::getSkinUrl(int location) const
{
    const auto it = m_items.constFind(location);
    return it == m_items.cend() ? QString()
                                : RTableResource::imageUrl(QStringLiteral("app/images/skin/") + it->imageName);
}

void RPCSkinMgr::loadPCSkinImages()
{
    QList<QPair<QString, QString>> files;
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        files.append({ getSkinUrl(it.key()), getSkinPath(it.key()) });
    }
    RTableResource::fetchMissing(this, files, [this](int written) {
        qInfo().noquote() << "[DataTable] skin pictures downloaded:" << written;
        emit sigDownloadImages();
    });
}
