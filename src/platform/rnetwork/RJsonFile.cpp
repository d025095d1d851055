#include "rnetwork/RJsonFile.h"

#include <QDebug>
#include <QFile>
#include <QList>
#include <QMutex>
#include <QPair>

namespace {

struct StartupFiles
{
    QMutex mutex;
    QList<QPair<QString, QString>> damaged; // path, reason
};

StartupFiles& startupFiles()
{
    static StartupFiles* files = new StartupFiles();
    return *files;
}

} // namespace

QJsonDocument rReadJsonFile(const QString& path, const char* who, QString* reason)
{
    QString why;
    QJsonDocument doc;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        why = QStringLiteral("cannot be opened (%1)").arg(file.errorString());
    } else {
        const QByteArray content = file.readAll();
        QJsonParseError error;
        doc = QJsonDocument::fromJson(content, &error);
        if (content.trimmed().isEmpty()) {
            why = QStringLiteral("is empty");
            doc = QJsonDocument();
        } else if (doc.isNull()) {
            why = QStringLiteral("is not valid JSON (%1 at byte %2 of %3)")
                      .arg(error.errorString())
                      .arg(qMin(error.offset, content.size()))
                      .arg(content.size());
        }
    }
    if (!why.isEmpty()) {
        qWarning().noquote() << who << path << why;
    }
    if (reason) {
        *reason = why;
    }
    return doc;
}

void rNoteStartupFile(const QString& path, const QString& reason)
{
    StartupFiles& files = startupFiles();
    QMutexLocker lock(&files.mutex);
    for (int i = 0; i < files.damaged.size(); ++i) {
        if (files.damaged.at(i).first == path) {
            files.damaged.removeAt(i);
            break;
        }
    }
    if (!reason.isEmpty()) {
        files.damaged.append({ path, reason });
    }
}

QStringList rDamagedStartupFiles()
{
    StartupFiles& files = startupFiles();
    QMutexLocker lock(&files.mutex);
    QStringList list;
    for (const auto& entry : qAsConst(files.damaged)) {
        list.append(entry.first + QStringLiteral(": ") + entry.second);
    }
    return list;
}
