// Windows-only: file mappings become the toolkit's named shared memory; mappings of disk files are not offered.
#include "os/FileMapping.h"

#include <cstring>
#include <limits>

namespace peltra::os {

FileMapping::FileMapping(const QString& name)
    : m_memory(name)
{ }

FileMapping::~FileMapping()
{
    close();
}

bool FileMapping::create(qint64 size)
{
    if (m_memory.isAttached()) {
        return true;
    }
    if (size <= 0 || size > std::numeric_limits<int>::max()) {
        return false;
    }
    if (m_memory.create(int(size))) {
        m_memory.lock();
        std::memset(m_memory.data(), 0, size_t(m_memory.size()));
        m_memory.unlock();
        return true;
    }
    return m_memory.error() == QSharedMemory::AlreadyExists && m_memory.attach();
}

bool FileMapping::open()
{
    return m_memory.isAttached() || m_memory.attach();
}

void FileMapping::close()
{
    if (m_memory.isAttached()) {
        m_memory.detach();
    }
}

} // namespace peltra::os
