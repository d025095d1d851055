// The pictures of the common widgets live in a resource file compiled into a
// static library; its registration runs only when something linked calls it.
#pragma once

namespace peltra {

// Registers the ":/" pictures of the common widgets once; cheap to call again.
void initWidgetResources();

} // namespace peltra
