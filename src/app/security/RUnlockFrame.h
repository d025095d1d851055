// The frame shared by the chat safe-mode unlock windows: a frameless,
// translucent top-level window whose grid holds the dark panel "widget_bg"
// with the close and back buttons, the title, rounded input boxes, the
// gradient check button and an overlay toast.
#pragma once

#include <QRect>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class RToast;

class RUnlockFrame
{
public:
    // Builds the window's frame and returns it; the window gets its object
    // name (when still empty), title, size, translucency and frameless flag.
    RUnlockFrame(QWidget* window, const QString& objectName, const QString& title, int width, int height,
                 const QRect& titleGeometry);

    QLineEdit* addLineEdit(const char* name, const QRect& geometry, const QString& placeholder) const;
    QPushButton* addButton(const char* name, const QRect& geometry, const QString& text) const;
    QLabel* addRichLabel(const char* name, const QRect& geometry, const QString& text, const QString& highlight,
                         const QString& tail) const;
    // The overlay toast covering the whole window, with the frame's label style.
    RToast* makeToast() const;

    // The form's style sheet. inputSelectors: the rule's selector list for the
    // input boxes; afterCheck: rules placed right after "#pushButton_check";
    // disabledColor: colour of the disabled check button, empty for no such rule;
    // toastPadding: the toast rule ends with left and right padding.
    static QString styleSheet(const QString& inputSelectors, const QString& afterCheck,
                              const QString& disabledColor, bool toastPadding);

    QWidget* window = nullptr;
    QWidget* bg = nullptr;
    QPushButton* close = nullptr;
    QPushButton* back = nullptr;
    QLabel* title = nullptr;
};
