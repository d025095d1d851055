#include "kestra/FlashPackage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <unzip.h>

#include <memory>

namespace kestra {

namespace {

bool fail(QString* error, const QString& why)
{
    if (error) {
        *error = why;
    }
    return false;
}

bool safeEntryName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QLatin1Char(':'))) {
        return false;
    }
    for (const QString& part : name.split(QLatin1Char('/'))) {
        if (part == QLatin1String("..")) {
            return false;
        }
    }
    return true;
}

struct ZipCloser
{
    void operator()(void* zip) const { unzClose(zip); }
};

} // namespace

bool FlashPackage::unpack(const QString& archivePath, const QString& folder, QString* error)
{
    std::unique_ptr<void, ZipCloser> zip(unzOpen64(QFile::encodeName(archivePath).constData()));
    if (!zip) {
        return fail(error, QStringLiteral("not a ZIP archive: %1").arg(archivePath));
    }
    // First pass: check every entry before anything is written.
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(zip.get(), &global) != UNZ_OK || global.number_entry == 0
        || global.number_entry > ZPOS64_T(kMaxEntries)) {
        return fail(error, QStringLiteral("empty or oversized archive: %1").arg(archivePath));
    }
    qint64 total = 0;
    int rc = unzGoToFirstFile(zip.get());
    while (rc == UNZ_OK) {
        unz_file_info64 info{};
        char name[1024] = {};
        if (unzGetCurrentFileInfo64(zip.get(), &info, name, sizeof(name) - 1, nullptr, 0, nullptr, 0) != UNZ_OK) {
            return fail(error, QStringLiteral("broken archive: %1").arg(archivePath));
        }
        const QString entry = QString::fromUtf8(name);
        if (!safeEntryName(entry)) {
            return fail(error, QStringLiteral("archive entry outside its folder refused: %1").arg(entry));
        }
        total += qint64(info.uncompressed_size);
        if (total > kMaxUnpackedBytes) {
            return fail(error, QStringLiteral("archive too large when unpacked: %1").arg(archivePath));
        }
        rc = unzGoToNextFile(zip.get());
    }
    if (rc != UNZ_END_OF_LIST_OF_FILE) {
        return fail(error, QStringLiteral("broken archive: %1").arg(archivePath));
    }

    const QDir root(folder);
    if (!QDir().mkpath(root.absolutePath())) {
        return fail(error, QStringLiteral("can't create %1").arg(folder));
    }
    QStringList written;
    auto undo = [&written] {
        for (const QString& path : written) {
            QFile::remove(path);
        }
    };
    qint64 unpacked = 0;
    rc = unzGoToFirstFile(zip.get());
    while (rc == UNZ_OK) {
        char name[1024] = {};
        unz_file_info64 info{};
        unzGetCurrentFileInfo64(zip.get(), &info, name, sizeof(name) - 1, nullptr, 0, nullptr, 0);
        const QString entry = QString::fromUtf8(name);
        const QString target = root.absoluteFilePath(entry);
        if (entry.endsWith(QLatin1Char('/'))) {
            QDir().mkpath(target);
        } else {
            QDir().mkpath(QFileInfo(target).absolutePath());
            QFile out(target);
            if (unzOpenCurrentFile(zip.get()) != UNZ_OK || !out.open(QIODevice::WriteOnly)) {
                undo();
                return fail(error, QStringLiteral("can't unpack %1").arg(entry));
            }
            written << target;
            char buffer[64 * 1024];
            int read = 0;
            while ((read = unzReadCurrentFile(zip.get(), buffer, sizeof(buffer))) > 0) {
                unpacked += read;
                if (unpacked > kMaxUnpackedBytes || out.write(buffer, read) != read) {
                    read = -1;
                    break;
                }
            }
            const bool crcOk = unzCloseCurrentFile(zip.get()) == UNZ_OK;
            if (read < 0 || !crcOk) {
                undo();
                return fail(error, QStringLiteral("broken or oversized entry %1").arg(entry));
            }
        }
        rc = unzGoToNextFile(zip.get());
    }
    return true;
}

} // namespace kestra
