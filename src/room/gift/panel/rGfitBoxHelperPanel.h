// The small dark popup that explains what a gift box is. It closes on any
// press outside it; a popup below it gets that press too.
#pragma once

#include <QWidget>

class QLabel;

class rGfitBoxHelperPanel : public QWidget
{
    Q_OBJECT
public:
    explicit rGfitBoxHelperPanel(QWidget* parent = nullptr);
    ~rGfitBoxHelperPanel() override;

    QLabel* label() const { return m_label; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QLabel* m_label = nullptr;
};
