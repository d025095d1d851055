/*
 * Lowers the calling thread's effective capabilities on construction and puts the saved ones back
 * on destruction, if the drop succeeded.
 */
#include "support/ReadRights.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace peltra::test {

namespace {

bool capabilities(bool set, __user_cap_data_struct (&data)[2])
{
    // Pid 0 means the calling thread; this version splits the capability sets over two 32-bit
    // elements.
    __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
    return ::syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

} // namespace

WithoutReadOverride::WithoutReadOverride()
{
    __user_cap_data_struct data[2] {};
    if (!capabilities(false, data)) {
        return;
    }
    m_effective[0] = data[0].effective;
    m_effective[1] = data[1].effective;
    // The permitted set is left alone, which lets the destructor raise these bits again.
    data[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    m_dropped = capabilities(true, data);
}

WithoutReadOverride::~WithoutReadOverride()
{
    __user_cap_data_struct data[2] {};
    if (!m_dropped || !capabilities(false, data)) {
        return;
    }
    data[0].effective = m_effective[0];
    data[1].effective = m_effective[1];
    capabilities(true, data);
}

} // namespace peltra::test
