/*
 * Adds up the entry count and unpacked sizes a ZIP archive declares, and lets
 * RGlobalConfig::unZipFile write into the folder only when both stay within FlashPackage's limits.
 */
#include "kestra/FlashPackage.h"

#include "rnetwork/RGlobalConfig.h"
#include "rutility/Fail.h"

#include <QFile>

#include <unzip.h>

namespace kestra {

namespace {

using peltra::fail;

// The sizes an archive declares; the unpacker never writes more than an entry declares.
bool checkSizes(const QString& archivePath, QString* error)
{
    unzFile zip = unzOpen64(QFile::encodeName(archivePath).constData());
    if (!zip) {
        return fail(error, QStringLiteral("not a ZIP archive: %1").arg(archivePath));
    }
    qint64 total = 0;
    int entries = 0;
    int rc = unzGoToFirstFile(zip);
    for (; rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
        unz_file_info64 info {};
        if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
            // rc is still UNZ_OK here, so the check after the loop reports the archive as broken.
            break;
        }
        total += qint64(info.uncompressed_size);
        // Tested after each entry, so the walk ends at the first one over a limit; exactly 10000
        // entries still pass.
        if (++entries > FlashPackage::kMaxEntries || total > FlashPackage::kMaxUnpackedBytes) {
            unzClose(zip);
            return fail(error, QStringLiteral("archive too large when unpacked: %1").arg(archivePath));
        }
    }
    unzClose(zip);
    // Only a walk that reached the end of the list counts; an archive without entries is refused
    // too.
    if (rc != UNZ_END_OF_LIST_OF_FILE || entries == 0) {
        return fail(error, QStringLiteral("empty or broken archive: %1").arg(archivePath));
    }
    return true;
}

} // namespace

bool FlashPackage::unpack(const QString& archivePath, const QString& folder, QString* error)
{
    if (!checkSizes(archivePath, error)) {
        return false;
    }
    if (!RGlobalConfig::unZipFile(archivePath, folder)) {
        return fail(
            error, QStringLiteral("archive refused or broken (an entry outside its folder?): %1").arg(archivePath));
    }
    return true;
}

} // namespace kestra
