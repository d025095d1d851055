// A list view that announces focus loss and mouse presses.
#pragma once

#include <QListView>

class RListView : public QListView
{
    Q_OBJECT
public:
    explicit RListView(QWidget* parent = nullptr);
    ~RListView() override;

signals:
    void sigHidePopup();
    void sigMousePress();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
