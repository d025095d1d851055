// A file the test may not read, as any user but root meets it: tests run as
// root, whose rights pass over every file's permissions.
#pragma once

namespace peltra::test {

// Drops the rights to read and search any file whatever its permissions
// (root's CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH) from the calling thread
// while it lives, so that a file the thread may not read is unreadable to it
// as to any user. Threads started meanwhile start without them too, and stay
// so.
class WithoutReadOverride
{
public:
    WithoutReadOverride();
    ~WithoutReadOverride();
    WithoutReadOverride(const WithoutReadOverride&) = delete;
    WithoutReadOverride& operator=(const WithoutReadOverride&) = delete;

private:
    bool m_dropped = false;
    unsigned m_effective[2] = { 0, 0 };
};

} // namespace peltra::test
