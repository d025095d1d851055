// The panel, top bar, title and close button that the recharge popups share.
#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

struct rPaymentPopupFrame
{
    QWidget* frame = nullptr; // the panel, parent of the body's widgets
    QLabel* title = nullptr;
    QPushButton* close = nullptr;
    QVBoxLayout* body = nullptr; // below the top bar
};

// Builds the 492 x 459 frame on the popup, with the window title and the title text.
rPaymentPopupFrame buildPaymentPopupFrame(QWidget* popup, const QString& windowTitle, const QString& title);
