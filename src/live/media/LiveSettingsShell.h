// The frame the two live settings dialogs (open-live options and picture
// quality) share: a container filling the window, a title bar with its
// gradient band, name and hide button, and the body below it. Each dialog
// sizes and styles the parts its own way.
#pragma once

class QLabel;
class QPushButton;
class QRect;
class QString;
class QWidget;

struct LiveSettingsShell
{
    QWidget* container = nullptr;
    QWidget* titleBar = nullptr;
    QLabel* band = nullptr;
    QLabel* name = nullptr;
    QPushButton* hideButton = nullptr;
    QWidget* body = nullptr;

    static LiveSettingsShell build(QWidget* window, const QString& title, int titleHeight);
    // A plain label of the body.
    static QLabel* label(const QString& text, const QString& objectName, QWidget* parent, const QRect& geometry);
};
