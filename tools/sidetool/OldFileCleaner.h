// Removes files older than a given age from the client's log folder
// ("log/") and temporary folder ("res/temp/") under the current folder, and
// from nowhere else: a folder given to it must lie inside one of them once
// every "..", "." and symbolic link in its path is resolved. Symbolic links
// found inside are left alone, as are the folders themselves.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class OldFileCleaner
{
public:
    // The folders it may clear, relative to the current folder.
    static QStringList allowedRoots();

    explicit OldFileCleaner(const QDateTime& olderThan)
        : m_olderThan(olderThan)
    { }

    // Clears one folder; false (and nothing removed) when it doesn't exist or
    // lies outside the allowed folders. Without a folder, clears them all.
    bool clear(const QString& folder, QString* why = nullptr);
    bool clearAll();

    int removed() const { return m_removed; }
    int failed() const { return m_failed; }

private:
    void clearInside(const QString& realFolder, const QString& root);

    QDateTime m_olderThan;
    int m_removed = 0;
    int m_failed = 0;
};
