// The look shared by the warrior-cloak dialogs: a dark rounded frame with a
// gold edge, gold buttons and dark buttons in gold capsules.
#pragma once

#include <QMargins>
#include <QSize>
#include <QString>

class QDialog;
class QFrame;
class QLabel;
class QPushButton;
class QRect;
class QVBoxLayout;
class QWidget;

namespace cloakstyle {

QPushButton* goldButton(QWidget* parent, const char* name, const QString& text, QSize size);
// A dark button inside a gold capsule two pixels larger; the button comes
// back through `button`.
QFrame* darkCapsule(QWidget* parent, const char* frameName, const char* buttonName, const QString& text, QSize size,
    QPushButton** button);
// A row 40 pixels high for the buttons.
QFrame* buttonRow(QWidget* parent, const char* name, int spacing);
// Names, sizes and makes the dialog frameless and translucent, with the
// framed body (returned, its layout in `body`) and the white text line.
QFrame* setUpDialog(QDialog* dialog, const char* name, QSize size, int spacing, const QMargins& margins,
    QVBoxLayout** body, QLabel** text, const QString& defaultText);
// Fits the dialog to its contents and centres it on the area.
void centreOn(QDialog* dialog, const QRect& area);

} // namespace cloakstyle
