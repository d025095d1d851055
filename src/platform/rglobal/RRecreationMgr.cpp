#include "RRecreationMgr.h"

#include "RTableResource.h"
#include "kestra/FlashAnimation.h"
#include "kestra/FlashPackage.h"

#include <QFile>
#include <QFileInfo>
#include <QtDebug>

namespace {

QString packageFile(const QString& folder, const QString& name)
{
    return folder + QFileInfo(name).fileName() + QStringLiteral(".zip");
}

} // namespace

RRecreationMgr::RRecreationMgr(QObject* parent)
    : QObject(parent)
    , RKeyedTable(EDataTable::Recreation, &RRecreationInfo::recreationId)
{ }

RRecreationMgr* RRecreationMgr::getInstance()
{
    static RRecreationMgr* instance = new RRecreationMgr();
    return instance;
}

bool RRecreationMgr::loadListTable(const QString& path)
{
    return load(path);
}

bool RRecreationMgr::readRow(const QJsonObject& row, RRecreationInfo& info) const
{
    info.recreationId = str(row, "recreationId");
    if (info.recreationId.isEmpty()) {
        return false;
    }
    info.name = str(row, "name");
    info.animationName = str(row, "animationName");
    info.playType = str(row, "playType");
    info.version = str(row, "version");
    return true;
}

RRecreationInfo RRecreationMgr::getInfoById(const QString& id) const
{
    return m_items.value(id);
}

QString RRecreationMgr::getRecreationAnimationNameById(const QString& id) const
{
    return m_items.value(id).animationName;
}

QString RRecreationMgr::getRecreationAnimationPathById(const QString& id) const
{
    const RRecreationInfo info = m_items.value(id);
    if (info.animationName.isEmpty()) {
        return QString();
    }
    return RTableResource::localFile(QStringLiteral("res/flashext/"), info.animationName, info.version, QString())
        + QLatin1Char('/');
}

QString RRecreationMgr::getRecreationPlayType(const QString& id) const
{
    return m_items.value(id).playType;
}

QString RRecreationMgr::getRecreationAnimationUrlById(const QString& id) const
{
    const QString name = m_items.value(id).animationName;
    if (name.isEmpty()) {
        return QString();
    }
    return RTableResource::imageUrl(QStringLiteral("app/flash/") + name + QStringLiteral(".zip"));
}

void RRecreationMgr::loadRecreationAnimations()
{
    // folder -> animation name
    QList<QPair<QString, QString>> animations;
    QList<QPair<QString, QString>> files;
    for (const RRecreationInfo& info : qAsConst(m_items)) {
        const QString folder = getRecreationAnimationPathById(info.recreationId);
        kestra::FlashAnimation animation;
        QString error;
        if (folder.isEmpty() || kestra::FlashAnimation::load(folder, info.animationName, &animation, &error)) {
            continue;
        }
        animations.append({ folder, info.animationName });
        files.append({ getRecreationAnimationUrlById(info.recreationId), packageFile(folder, info.animationName) });
    }
    RTableResource::fetchMissing(this, files, [this, animations](int written) {
        int unpacked = 0;
        for (const auto& animation : animations) {
            const QString archive = packageFile(animation.first, animation.second);
            QString error;
            if (!QFileInfo::exists(archive)) {
                continue;
            }
            if (kestra::FlashPackage::unpack(archive, animation.first, &error)) {
                ++unpacked;
            } else {
                // fetched again next time
                QFile::remove(archive);
                qInfo().noquote() << "[DataTable] magic emoticon package not unpacked:" << error;
            }
        }
        qInfo().noquote() << "[DataTable] magic emoticon packages downloaded:" << written << "unpacked:" << unpacked;
        emit sigAnimationsLoaded();
    });
}
