// Stands in for the Windows-only parts (file version resources, the process mixer volume) with portable equivalents.
#include "RUtilityLib.h"

#include "RLog.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFileInfo>
#include <QtDebug>

namespace {
// Atomic, so one thread can set the volume while another reads it without a lock. It starts at
// full volume.
QAtomicInt g_volume(100);
}

void uninitNano()
{
    uninitRLog();
}

void ChangeDaRizuVolume(int volume)
{
    g_volume.storeRelaxed(qBound(0, volume, 100));
}

int getDaRizuVolume()
{
    return g_volume.loadRelaxed();
}

bool GetFileVersionAttr(const std::string& filePath, std::string& out, int kind)
{
    out.clear();
    if (!QFileInfo::exists(QString::fromStdString(filePath))) {
        return false;
    }
    QString version = QCoreApplication::applicationVersion();
    if (version.isEmpty()) {
        version = QStringLiteral("1.0.0");
    }
    if (kind != 9 && version.count(QLatin1Char('.')) < 3) {
        version += QStringLiteral(".0");
    }
    out = version.toStdString();
    return true;
}
