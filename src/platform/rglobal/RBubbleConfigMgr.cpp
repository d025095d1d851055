#include "RBubbleConfigMgr.h"

#include "RTableResource.h"

#include <QtDebug>

namespace {
const QString kBubbleFolder = QStringLiteral("res/bubble/");
}

RBubbleConfigMgr::RBubbleConfigMgr(QObject* parent)
    : QObject(parent)
    , RDataTableBase(EDataTable::BubbleConfig)
{ }

RBubbleConfigMgr* RBubbleConfigMgr::getInstance()
{
    static RBubbleConfigMgr* instance = new RBubbleConfigMgr();
    return instance;
}

bool RBubbleConfigMgr::loadListTable(const QString& path)
{
    return load(path);
}

bool RBubbleConfigMgr::parseRows(const QJsonArray& rows)
{
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        RBubbleConfigInfo info;
        info.bubbleId = str(row, "bubbleId");
        if (info.bubbleId.isEmpty()) {
            continue;
        }
        info.bubbleType = str(row, "bubbleType");
        info.name = str(row, "name");
        info.showTips = str(row, "showTips");
        info.extra = str(row, "extra");
        info.borderWidth = str(row, "borderWidth", QStringLiteral("17"));
        info.padding = str(row, "padding", QStringLiteral("-10"));
        m_items.insert(info.bubbleId, info);
        m_files.insert(info.bubbleId, Files { str(row, "thumbImage"), str(row, "chatImage"), str(row, "version") });
    }
    return true;
}

RBubbleConfigInfo RBubbleConfigMgr::getInfoById(const QString& bubbleId) const
{
    return m_items.value(bubbleId);
}

QString RBubbleConfigMgr::getImagePathById(const QString& bubbleId) const
{
    if (!m_files.contains(bubbleId)) {
        return QString();
    }
    return RTableResource::localFile(kBubbleFolder, bubbleId, m_files.value(bubbleId).version, QString());
}

QString RBubbleConfigMgr::getImageUrlById(const QString& bubbleId) const
{
    const Files files = m_files.value(bubbleId);
    return files.thumbImage.isEmpty()
        ? QString()
        : RTableResource::imageUrl(QStringLiteral("app/images/bubble/") + files.thumbImage);
}

QString RBubbleConfigMgr::getChatPathById(const QString& bubbleId) const
{
    if (!m_files.contains(bubbleId)) {
        return QString();
    }
    const Files files = m_files.value(bubbleId);
    return RTableResource::localFile(kBubbleFolder + QStringLiteral("chat/"), bubbleId, files.version,
        files.chatImage.isEmpty() ? QStringLiteral("chat.png") : files.chatImage);
}

QString RBubbleConfigMgr::getChatUrlById(const QString& bubbleId) const
{
    const Files files = m_files.value(bubbleId);
    return files.chatImage.isEmpty() ? QString()
                                     : RTableResource::imageUrl(QStringLiteral("app/images/bubble/") + files.chatImage);
}

void RBubbleConfigMgr::loadBubbleImages()
{
    QList<QPair<QString, QString>> files;
    for (auto it = m_files.cbegin(); it != m_files.cend(); ++it) {
        const QString prefix = getImagePathById(it.key());
        if (!prefix.isEmpty()) {
            files.append({ getImageUrlById(it.key()), prefix + QStringLiteral("_thumb_enable") });
        }
        files.append({ getChatUrlById(it.key()), getChatPathById(it.key()) });
    }
    RTableResource::fetchMissing(this, files, [this](int written) {
        qInfo().noquote() << "[DataTable] bubble pictures downloaded:" << written;
        emit sigBubbleLoadFinish();
    });
}
