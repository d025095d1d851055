/*
 * Keeps the avatar frames by their number and derives the local path and the download address of a
 * frame's picture. The getters take a parameter called frameId, but it is matched against
 * frameNum, not against the text field frameId.
 */
#include "RImageFrameInfoListMgr.h"

#include "RTableResource.h"

RImageFrameInfoListMgr::RImageFrameInfoListMgr(QObject* parent)
    : QObject(parent)
    , RKeyedTable(EDataTable::ImageFrame, &RImageFrameInfo::frameNum)
{ }

RImageFrameInfoListMgr* RImageFrameInfoListMgr::getInstance()
{
    static RImageFrameInfoListMgr* instance = new RImageFrameInfoListMgr();
    return instance;
}

bool RImageFrameInfoListMgr::loadImageFrameInfoListTable(const QString& path)
{
    return load(path);
}

bool RImageFrameInfoListMgr::readRow(const QJsonObject& row, RImageFrameInfo& info) const
{
    info.frameNum = toInt(row, "frameNum");
    if (info.frameNum <= 0) {
        return false;
    }
    // A row without a frameId gets its number as text, so frameNum 7 gives "7".
    info.frameId = str(row, "frameId", QString::number(info.frameNum));
    info.frameName = str(row, "frameName");
    info.frameImage = str(row, "frameImage");
    info.frameDesc = str(row, "frameDesc");
    info.frameKind = toInt(row, "frameKind");
    info.flashName = str(row, "flashName");
    return true;
}

RImageFrameInfo RImageFrameInfoListMgr::getInfoById(int frameId) const
{
    return m_items.value(frameId);
}

QString RImageFrameInfoListMgr::getFramePathById(int frameId) const
{
    const auto it = m_items.constFind(frameId);
    if (it == m_items.cend() || it->frameImage.isEmpty()) {
        return QString();
    }
    QString image = it->frameImage;
    // Slashes become underscores so that the picture stays a single file in the frame folder:
    // frame 7 with "gold/a.png" ends in "7_gold_a.png". The download address keeps the slash.
    image.replace(QLatin1Char('/'), QLatin1Char('_'));
    return QStringLiteral("%1/frame/%2_%3").arg(QStringLiteral("res/logo/")).arg(it->frameNum).arg(image);
}

QString RImageFrameInfoListMgr::getFrameUrlById(int frameId) const
{
    const auto it = m_items.constFind(frameId);
    if (it == m_items.cend() || it->frameImage.isEmpty()) {
        return QString();
    }
    return RTableResource::imageUrl(QStringLiteral("app/images/frame/") + it->frameImage);
}
