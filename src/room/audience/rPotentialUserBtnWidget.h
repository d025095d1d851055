// The floating entry button of the potential-user library: an animated logo
// behind the caption and a small arrow. A click anywhere on it emits
// sigPotentialUserChicked.
#pragma once

#include <QWidget>

class QPushButton;
class WidgetFlash;

class rPotentialUserBtnWidget : public QWidget
{
    Q_OBJECT
public:
    explicit rPotentialUserBtnWidget(QWidget* parent = nullptr);
    ~rPotentialUserBtnWidget() override;

    // Starts the animated logo.
    void initFlash();
    // Stops it and hides the animation view.
    void stopFlash();

    WidgetFlash* flashWidget() const { return m_flash; }

signals:
    void sigPotentialUserChicked();

private:
    QPushButton* m_button = nullptr;
    WidgetFlash* m_flash = nullptr;
};
