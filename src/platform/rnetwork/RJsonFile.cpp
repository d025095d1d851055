#include "rnetwork/RJsonFile.h"

#include <QDebug>
#include <QFile>

QJsonDocument rReadJsonFile(const QString& path, const char* who)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << who << "cannot open" << path;
        return QJsonDocument();
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (doc.isNull()) {
        qWarning().noquote() << who << "cannot parse" << path << error.errorString();
    }
    return doc;
}
