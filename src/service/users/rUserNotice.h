// A notice (title, text) the user caches show in a message box. The message
// boxes live on a higher floor, which registers the box at start; until then a
// notice is only logged.
#pragma once

#include <QString>

#include <functional>

namespace rUserNotice {

void setHook(std::function<void(const QString& title, const QString& text)> hook);
void show(const QString& title, const QString& text);

} // namespace rUserNotice
