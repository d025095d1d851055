#include "RPCSkinMgr.h"

#include "RTableResource.h"

#include <QtDebug>

RPCSkinMgr::RPCSkinMgr(QObject* parent)
    : QObject(parent)
    , RKeyedTable(EDataTable::PCSkin, &RPCSkinInfo::location)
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

bool RPCSkinMgr::readRow(const QJsonObject& row, RPCSkinInfo& info) const
{
    info.location = toInt(row, "location", -1);
    info.imageName = str(row, "imageName");
    info.version = str(row, "version");
    if (info.location < 0 || info.imageName.isEmpty()) {
        return false;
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
