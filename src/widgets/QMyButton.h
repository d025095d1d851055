// A flat button that announces mouse enter, leave and double click.
#pragma once

#include <QPushButton>

class QMyButton : public QPushButton
{
    Q_OBJECT
public:
    explicit QMyButton(QWidget* parent = nullptr);
    ~QMyButton() override;

    void applyDefaultStyle();

signals:
    void WidgetShow();
    void WidgetHide();
    void doubleClicked();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
