// The way a check that answers false says why: the reason goes into an
// optional out-parameter.
#pragma once

#include <QString>

namespace peltra {

// Puts why into *error when the caller asked for a reason; always false.
inline bool fail(QString* error, const QString& why)
{
    if (error) {
        *error = why;
    }
    return false;
}

} // namespace peltra
