// The client's ":/" pictures (drawn by the artwork generator at build time) are
// a resource compiled into a static library; its registration runs only when
// something linked calls it.
#pragma once

namespace peltra {

// Registers the client's ":/" pictures once; cheap to call again.
void initWidgetResources();

} // namespace peltra
