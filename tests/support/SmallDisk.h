// A small file system of its own (tmpfs) mounted on a folder, that a test can
// fill to the last byte and free again; unmounted when it goes. Mounting needs
// the rights the tests run with (root); mounted() says whether it worked.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace peltra::test {

class SmallDisk
{
public:
    SmallDisk(const QString& folder, const QByteArray& size)
        : m_folder(QDir(folder).absolutePath())
    {
        QDir().mkpath(m_folder);
        const QByteArray options = "size=" + size;
        m_mounted = ::mount("tmpfs", QFile::encodeName(m_folder).constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted) {
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }
    QString folder() const { return m_folder; }

    // Writes a file until the disk has no room left, then gives back `room`
    // bytes of it; true when the disk was full.
    bool fill(qint64 room = 0)
    {
        const int fd = ::open(QFile::encodeName(fillerPath()).constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd < 0) {
            return false;
        }
        const QByteArray block(4096, 'x');
        bool full = false;
        for (;;) {
            const ssize_t written = ::write(fd, block.constData(), size_t(block.size()));
            if (written < 0) {
                full = errno == ENOSPC;
                break;
            }
            if (written < block.size()) {
                continue; // the last bytes went; the next write finds the disk full
            }
        }
        if (full && room > 0) {
            const off_t size = ::lseek(fd, 0, SEEK_END);
            full = ::ftruncate(fd, size > room ? size - room : 0) == 0;
        }
        ::close(fd);
        return full;
    }
    void free() { QFile::remove(fillerPath()); }

private:
    QString fillerPath() const { return m_folder + QStringLiteral("/filler"); }

    QString m_folder;
    bool m_mounted = false;
};

} // namespace peltra::test
