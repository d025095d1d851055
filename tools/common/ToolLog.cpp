/*
 * Appends time-stamped lines to a dated file and repeats them on standard error.
 */
#include "ToolLog.h"

#include <QDate>
#include <QDateTime>
#include <QDir>

#include <cstdio>

ToolLog::ToolLog(const QString& prefix)
{
    QDir().mkpath(QStringLiteral("log"));
    // The date is taken once, so a run past midnight stays in its first file.
    m_file.setFileName(
        QStringLiteral("log/%1_%2.txt").arg(prefix, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
    m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
}

void ToolLog::line(const QString& text)
{
    const QByteArray line
        = QDateTime::currentDateTime().toString(QStringLiteral("hh:mm:ss.zzz ")).toUtf8() + text.toUtf8() + '\n';
    if (m_file.isOpen()) {
        m_file.write(line);
        // Keeps lines already written if the program crashes later.
        m_file.flush();
    }
    std::fputs(line.constData(), stderr);
}
