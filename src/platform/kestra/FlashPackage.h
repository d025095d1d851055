// Unpacking a downloaded animation package (a ZIP archive) into its folder.
#pragma once

#include <QString>

namespace kestra {

class FlashPackage
{
public:
    // Unpacks the archive into folder (created when missing). Entries that
    // would land outside the folder (absolute names, "..") make the whole
    // package refused, as do archives larger than the limits below; nothing of
    // a refused or broken package stays behind.
    static bool unpack(const QString& archivePath, const QString& folder, QString* error);

    static constexpr qint64 kMaxUnpackedBytes = 256LL * 1024 * 1024;
    static constexpr int kMaxEntries = 10000;
};

} // namespace kestra
