// What the dark PK dialogs the host opens from the PK button (the online
// anchors' list, the challenge) share: their frameless shell with its title
// strip and close button, and how they follow the PK button while open.
#pragma once

#include <QSize>
#include <QString>

class FramelessShell;
class QWidget;

namespace pkdialog {

// The form of one dialog: its fixed size, its own style sheet (the body's
// rules; the strip's and the close button's come from here), and its title
// strip (the strip's text, its left padding and its upper corners' radius).
struct Form
{
    QSize size;
    QString style;
    QString title;
    int titlePadding = 0;
    int cornerRadius = 0;
};

// Makes the dialog a frameless, minimisable window of the form's size, with
// the form's style and the strip's and close button's rules; the caller adds
// the frame to the shell it gives.
FramelessShell* shell(QWidget* dialog, const Form& form);
// On the shell's frame: the title strip ("label", 370 x 48 at the frame's
// corner, the window dragged by it) and the close button ("pushButton_close"
// at 340, 10).
void addTitle(FramelessShell* shell, const Form& form);

// While shown, the dialog comes before the host again (centred on the main
// screen) when the host presses the PK button, and closes with the other PK
// dialogs.
void followPkButton(QWidget* dialog);

} // namespace pkdialog
