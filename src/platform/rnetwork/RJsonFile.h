#pragma once

#include <QJsonDocument>
#include <QString>
#include <QStringList>

// Reads a JSON file. A file that cannot be opened or parsed gives a null
// document and a warning naming the reader (who), the path and the reason
// with its position ("is not valid JSON (unterminated object at byte 713 of
// 2048)"); reason, when given, receives that text (empty when it was read).
QJsonDocument rReadJsonFile(const QString& path, const char* who, QString* reason = nullptr);

// Start-up files that did not load, so that the start can stop with a message
// that names each one with its reason. A later sound load of the same path
// takes it off the list (reason empty).
void rNoteStartupFile(const QString& path, const QString& reason);
// "<path>: <reason>" for each damaged start-up file, in the order found.
QStringList rDamagedStartupFiles();
