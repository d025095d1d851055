#pragma once

#include <QString>
#include <QVariant>

class QSettings;

// A settings file in Qt's INI format (UTF-8 read, texts written escaped), relative to the working folder.
// Values live under a group (the signed-in user's id, "System", ...) and a key, and
// every write reaches the file at once, so a plain QSettings on the same file reads it.
// A write that fails (a full disk) leaves the file as it was and is told to
// the host once (RKeptFile).
class IniSettings
{
public:
    IniSettings();
    explicit IniSettings(const QString& fileName);
    ~IniSettings();
    IniSettings(const IniSettings&) = delete;
    IniSettings& operator=(const IniSettings&) = delete;

    void settings_init(const QString& fileName);
    QString fileName() const;

    QString getValue(const QString& group, const QString& key, const QString& defaultValue = QString()) const;
    QVariant value(const QString& group, const QString& key, const QVariant& defaultValue = QVariant()) const;
    void setValue(const QString& group, const QString& key, const QVariant& value);
    void remove(const QString& group, const QString& key);
    bool contains(const QString& group, const QString& key) const;
    // Writes what changed now; false when the file could not be written.
    bool sync();

private:
    QSettings* m_settings = nullptr;
};
