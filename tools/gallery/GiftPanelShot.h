// The gallery's second shot: the native gift panel filled from the embedded
// local server, one picture per page.
#pragma once

#include <functional>

class QString;

namespace gallery {

// Starts the embedded local server (signed in as the demo account), builds
// the gift panel, opens it and saves "<base>-giftpanel-<page>.png" for each of
// its pages beside the output; then calls done with whether every picture
// was saved.
void shootGiftPanel(const QString& output, const QString& worldFolder, std::function<void(bool)> done);

} // namespace gallery
