// Milliseconds of a steady clock, as the Windows tick count gives them.
#pragma once

#include <QtGlobal>

namespace peltra::os {

// Milliseconds since an arbitrary fixed point (the system's boot), never going
// backwards and not wrapping in practice.
quint64 tickCount();

} // namespace peltra::os
