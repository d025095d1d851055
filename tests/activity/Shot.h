// Keeps a picture of a window for a person to look at: saved into the folder
// that PELTRA_SHOTS names, as <name>.png; nothing when it is not set.
#pragma once

#include <QDir>
#include <QString>
#include <QWidget>

namespace peltra::test {

inline void keepShot(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("PELTRA_SHOTS");
    if (folder.isEmpty() || !window) {
        return;
    }
    QDir().mkpath(folder);
    window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace peltra::test
