#include "RMessageMgr.h"

RMessageMgr::RMessageMgr(QObject* parent)
    : QObject(parent)
    , RDataTableBase(EDataTable::Message)
{ }

RMessageMgr* RMessageMgr::getInstance()
{
    static RMessageMgr* instance = new RMessageMgr();
    return instance;
}

bool RMessageMgr::loadMessageListTable(const QString& path)
{
    return load(path);
}

bool RMessageMgr::parseRows(const QJsonArray& rows)
{
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        RMessageInfo info;
        info.msgId = str(row, "msgId");
        if (info.msgId.isEmpty()) {
            continue;
        }
        info.groupCode = str(row, "groupCode");
        info.tabType = toInt(row, "tabType");
        info.templateText = str(row, "templateText");
        info.linkKind = toInt(row, "linkKind");
        info.linkText = str(row, "linkText");
        info.pagePath = str(row, "pagePath");
        // Suggestions of one group may repeat an id; the look-up keeps the first.
        if (!m_index.contains(info.msgId)) {
            m_index.insert(info.msgId, m_list.size());
        }
        m_list.append(info);
    }
    return true;
}

RMessageInfo RMessageMgr::getMessageInfoById(const QString& msgId) const
{
    const auto it = m_index.constFind(msgId);
    return it == m_index.cend() ? RMessageInfo() : m_list.at(it.value());
}

QHash<QString, RMessageInfo> RMessageMgr::getMessageMap() const
{
    QHash<QString, RMessageInfo> map;
    for (auto it = m_index.cbegin(); it != m_index.cend(); ++it) {
        map.insert(it.key(), m_list.at(it.value()));
    }
    return map;
}

QVector<RMessageInfo> RMessageMgr::getMessagelist() const
{
    return m_list;
}

int RMessageMgr::getMessageTabType(const QString& msgId) const
{
    return getMessageInfoById(msgId).tabType;
}
