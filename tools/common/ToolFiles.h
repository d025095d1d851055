// Folder checks and waiting, shared by the sibling programs.
#pragma once

#include <QString>

namespace toolfiles {

// The real (canonical) path of an existing folder; empty when it doesn't exist.
QString realFolder(const QString& path);

// True when path (real) is root itself or lies below it (both real paths).
bool isInside(const QString& root, const QString& path);

// Waits until the process has ended or timeoutMs has passed (checking every
// 100 ms). True when it has ended.
bool waitForProcessEnd(qint64 pid, int timeoutMs);

} // namespace toolfiles
