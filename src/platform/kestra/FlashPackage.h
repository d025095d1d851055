// Unpacking a downloaded animation package (a ZIP archive) into its folder.
#pragma once

#include <QString>

namespace kestra {

class FlashPackage
{
public:
    // Unpacks the archive into folder (created when missing) through the
    // network library's unpacker, which refuses entries that would land
    // outside the folder. Archives with more entries or more unpacked bytes
    // than the limits below are refused before anything is written.
    static bool unpack(const QString& archivePath, const QString& folder, QString* error);

    static constexpr qint64 kMaxUnpackedBytes = 256LL * 1024 * 1024;
    static constexpr int kMaxEntries = 10000;
};

} // namespace kestra
