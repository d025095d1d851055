// Entering the live room where a booked show is playing: the message centre's
// show links and the home window's subscription line both go through here.
#pragma once

#include <QString>

#include <functional>

namespace showroom {

// Asks the server which room the show of this configuration plays in and
// enters it. A show the user has not booked opens the show page with the
// server's text as its tip; a show that is not live yet hands the text to
// notLive; any other refusal is logged.
void enterShowRoom(int configId, std::function<void(const QString& text)> notLive);

} // namespace showroom
