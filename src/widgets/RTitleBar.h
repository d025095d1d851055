// A title bar with minimise, maximise and close buttons that drags a window
// (RWindowDrag::byGrip).
#pragma once

#include <QPointer>
#include <QWidget>

class QPushButton;
class RWindowDrag;

class RTitleBar : public QWidget
{
    Q_OBJECT
public:
    explicit RTitleBar(QWidget* parent = nullptr);
    ~RTitleBar() override;

    void setMoveWidget(QWidget* widget);
    void hideMaxButton();
    void showMaxButton();

signals:
    void sigClose();
    void sigMax();
    void sigMin();
    void sigNormal();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QWidget> m_moveWidget;
    QPointer<RWindowDrag> m_drag;
    QPushButton* m_maxButton = nullptr;
};
