/*
 * Wraps one QSettings object and addresses each value by group and key, so key "k" in group
 * "System" is stored as "System/k". Until settings_init() has run there is no object: reads return
 * the default, writes do nothing and sync() answers false. setValue() and remove() end in sync(),
 * which hands the write and the report of a failure to RKeptFile.
 */
#include "IniSettings.h"

#include "rutility/RKeptFile.h"

#include <QFileInfo>
#include <QSettings>

IniSettings::IniSettings() = default;

IniSettings::IniSettings(const QString& fileName)
{
    settings_init(fileName);
}

IniSettings::~IniSettings()
{
    delete m_settings;
}

void IniSettings::settings_init(const QString& fileName)
{
    delete m_settings;
    // Read and written as the INI format is, each write checked: a full disk
    // leaves the file as it was.
    m_settings = new QSettings(fileName, RKeptFile::iniFormat());
}

QString IniSettings::fileName() const
{
    return m_settings ? m_settings->fileName() : QString();
}

QVariant IniSettings::value(const QString& group, const QString& key, const QVariant& defaultValue) const
{
    if (!m_settings) {
        return defaultValue;
    }
    // The group must be closed again before returning, or the next call's keys would land beneath
    // it.
    m_settings->beginGroup(group);
    const QVariant v = m_settings->value(key, defaultValue);
    m_settings->endGroup();
    return v;
}

QString IniSettings::getValue(const QString& group, const QString& key, const QString& defaultValue) const
{
    return value(group, key, defaultValue).toString();
}

void IniSettings::setValue(const QString& group, const QString& key, const QVariant& value)
{
    if (!m_settings) {
        return;
    }
    m_settings->beginGroup(group);
    m_settings->setValue(key, value);
    m_settings->endGroup();
    sync();
}

void IniSettings::remove(const QString& group, const QString& key)
{
    if (!m_settings) {
        return;
    }
    m_settings->beginGroup(group);
    m_settings->remove(key);
    m_settings->endGroup();
    sync();
}

bool IniSettings::contains(const QString& group, const QString& key) const
{
    if (!m_settings) {
        return false;
    }
    m_settings->beginGroup(group);
    const bool has = m_settings->contains(key);
    m_settings->endGroup();
    return has;
}

bool IniSettings::sync()
{
    if (!m_settings) {
        return false;
    }
    // The user-facing label carries the bare file name, without its folder.
    return RKeptFile::sync(*m_settings, QStringLiteral("设置（%1）").arg(QFileInfo(m_settings->fileName()).fileName()));
}
