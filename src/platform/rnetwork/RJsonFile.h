#pragma once

#include <QJsonDocument>
#include <QString>

// Reads a JSON file. A file that cannot be opened or parsed gives a null
// document and a warning naming the reader (who) and the path.
QJsonDocument rReadJsonFile(const QString& path, const char* who);
