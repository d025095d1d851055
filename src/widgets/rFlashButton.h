// A push button with a small Flash animation on it.
#pragma once

#include <QPushButton>

class WidgetFlash;

class rFlashButton : public QPushButton
{
    Q_OBJECT
public:
    explicit rFlashButton(QWidget* parent = nullptr);
    ~rFlashButton() override;

    void playLocalFlash(QString name, QString folder);
    WidgetFlash* flashWidget() const { return m_flashWidget; }

private:
    WidgetFlash* m_flashWidget = nullptr;
};
