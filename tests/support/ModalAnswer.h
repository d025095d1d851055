// Answers a modal box or dialog that the code under test opens with exec().
#pragma once

#include <QString>
#include <QStringList>

namespace peltra::test {

// Arms a watcher: as soon as a modal widget is active, presses its child button
// whose object name or text is `button`. Call it before the code that opens
// the modal box. Gives up after timeoutMs; returns nothing, check the effect.
void answerNextModal(const QString& button, int timeoutMs = 5000);

// True when the watcher armed last has pressed its button.
bool lastModalAnswered();

// The texts of the labels of the modal widget that watcher answered, read
// right before it pressed the button; empty until then.
QStringList lastModalTexts();

} // namespace peltra::test
