// A named block of memory shared between processes, standing in for a
// Windows file mapping backed by the paging file.
#pragma once

#include <QSharedMemory>
#include <QString>

namespace peltra::os {

class FileMapping
{
public:
    explicit FileMapping(const QString& name);
    ~FileMapping();

    FileMapping(const FileMapping&) = delete;
    FileMapping& operator=(const FileMapping&) = delete;

    // Creates the mapping with the given size, or opens it when another
    // process created it already (as CreateFileMapping does). A fresh mapping
    // is zero-filled.
    bool create(qint64 size);
    // Opens a mapping that exists (as OpenFileMapping does).
    bool open();
    void close();

    bool isOpen() const { return m_memory.isAttached(); }
    void* data() { return m_memory.data(); }
    const void* data() const { return m_memory.constData(); }
    qint64 size() const { return m_memory.size(); }
    bool lock() { return m_memory.lock(); }
    bool unlock() { return m_memory.unlock(); }
    QString errorString() const { return m_memory.errorString(); }

private:
    QSharedMemory m_memory;
};

} // namespace peltra::os
