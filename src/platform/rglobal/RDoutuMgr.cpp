/*
 * Holds sticker entries in one list per group, sorted by their "index" field, and builds picture
 * paths and addresses from them. Lookups take a position in the sorted list, not the field's
 * value. The pictures can be fetched only after a load has filled the groups.
 */
#include "RDoutuMgr.h"

#include "RTableResource.h"

#include <QtDebug>
#include <algorithm>

RDoutuMgr::RDoutuMgr(QObject* parent)
    : QObject(parent)
    , RDataTableBase(EDataTable::Doutu)
{ }

RDoutuMgr* RDoutuMgr::getInstance()
{
    static RDoutuMgr* instance = new RDoutuMgr();
    return instance;
}

bool RDoutuMgr::loadListTable(const QString& path)
{
    return load(path);
}

bool RDoutuMgr::parseRows(const QJsonArray& rows)
{
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        RDoutuInfo info;
        info.group = toInt(row, "group", -1);
        info.index = toInt(row, "index", -1);
        info.imageName = str(row, "imageName");
        info.version = str(row, "version");
        // A row without a usable group, index or picture name is skipped and the rest of the file
        // is still accepted. A row that is not an object reads as empty and is skipped too.
        if (info.group < 0 || info.index < 0 || info.imageName.isEmpty()) {
            continue;
        }
        m_groups[info.group].append(info);
    }
    for (auto& list : m_groups) {
        // The stable sort keeps rows with equal indexes in file order.
        std::stable_sort(
            list.begin(), list.end(), [](const RDoutuInfo& a, const RDoutuInfo& b) { return a.index < b.index; });
    }
    return true;
}

int RDoutuMgr::countRows() const
{
    int n = 0;
    for (const auto& list : m_groups) {
        n += list.size();
    }
    return n;
}

QMap<int, QVector<RDoutuInfo>> RDoutuMgr::getMessageMap() const
{
    return m_groups;
}

const RDoutuInfo* RDoutuMgr::find(int group, int index) const
{
    const auto it = m_groups.constFind(group);
    if (it == m_groups.cend() || index < 0 || index >= it->size()) {
        return nullptr;
    }
    // With fields 1, 2 and 5 in a group, position 2 gives the entry whose field is 5. The pointer
    // leads into m_groups, so it must not be kept across a load.
    return &it->at(index);
}

QString RDoutuMgr::getImagePathById(int group, int index) const
{
    const RDoutuInfo* info = find(group, index);
    if (!info) {
        return QString();
    }
    return RTableResource::localFile(
        QStringLiteral("res/doutu/%1/").arg(group), QString::number(info->index), info->version, info->imageName);
}

QString RDoutuMgr::getImageUrlById(int group, int index) const
{
    const RDoutuInfo* info = find(group, index);
    return info ? RTableResource::imageUrl(QStringLiteral("app/images/doutu/") + info->imageName) : QString();
}

void RDoutuMgr::loadDoutuImages()
{
    QList<QPair<QString, QString>> files;
    for (auto it = m_groups.cbegin(); it != m_groups.cend(); ++it) {
        // Counts positions, as find() expects, so gaps between index fields do not matter.
        for (int i = 0; i < it->size(); ++i) {
            files.append({ getImageUrlById(it.key(), i), getImagePathById(it.key(), i) });
        }
    }
    RTableResource::fetchMissing(this, files, [this](int written) {
        qInfo().noquote() << "[DataTable] sticker pictures downloaded:" << written;
        emit sigDownloadImages();
    });
}
