// The frame shared by the chat safe-mode unlock windows: a frameless,
// translucent top-level window whose grid holds the dark panel "widget_bg"
// with the close and back buttons, the title, rounded input boxes, the
// gradient check button and an overlay toast.
#pragma once

#include "rnetwork/RRServerResponse.h"

#include <QRect>
#include <QString>
#include <QtPromise>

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
    static QString styleSheet(
        const QString& inputSelectors, const QString& afterCheck, const QString& disabledColor, bool toastPadding);

    // The check of the ID-card and order-date windows once its request is out:
    // the button waits ("请稍等", disabled); a reply of state 1 shows success and
    // holds the window (canClose false) until it closes itself; any failure
    // shows failure; then the button reads ready and is enabled again.
    struct CheckTexts
    {
        QString success;
        QString failure;
        QString ready;
    };
    static void runCheck(QWidget* window, RToast* toast, QPushButton* check, bool* canClose,
        const QtPromise::QPromise<RRServerResponse>& request, const CheckTexts& texts);

    QWidget* window = nullptr;
    QWidget* bg = nullptr;
    QPushButton* close = nullptr;
    QPushButton* back = nullptr;
    QLabel* title = nullptr;
};
