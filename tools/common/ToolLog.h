// The log of a sibling program: "log/<prefix>_<yyyy-MM-dd>.txt" under the
// current folder, each line also on the standard error stream.
#pragma once

#include <QFile>
#include <QString>

class ToolLog
{
public:
    explicit ToolLog(const QString& prefix);
    void line(const QString& text);
    QString path() const { return m_file.fileName(); }

private:
    QFile m_file;
};
