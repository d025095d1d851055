// The holder of the two activity countdown badges: shows one at a time in a
// window of one badge's size, slides between them every three seconds while
// both run, hides some time after both have ended, and can be dragged.
#pragma once

#include <QPoint>
#include <QWidget>

class QTimer;
class rLoveBox;

class rLoveBoxPlayer : public QWidget
{
    Q_OBJECT
public:
    explicit rLoveBoxPlayer(QWidget* parent = nullptr);
    ~rLoveBoxPlayer() override;

    void setPlayers(rLoveBox* first, rLoveBox* second);
    void setBoxes(rLoveBox* first, rLoveBox* second) { setPlayers(first, second); }
    // Called after a badge was started.
    void showPlayer(rLoveBox* box);
    void showBox(rLoveBox* box) { showPlayer(box); }

    // Hides the holder and stops its rotation and end check, for a room that
    // is left (its badges are stopped by their owner).
    void reset();

    rLoveBox* currentBox() const { return m_current; }
    bool isRotating() const;
    int largestCountdown() const { return m_largest; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private slots:
    // Hides the holder once both badges are idle; the next badge then counts
    // afresh, whatever the largest countdown before was.
    void endCheck();

private:
    void switchStep();
    void slideStep();

    rLoveBox* m_first = nullptr;
    rLoveBox* m_second = nullptr;
    QTimer* m_switchTimer = nullptr;
    QTimer* m_slideTimer = nullptr;
    QTimer* m_endTimer = nullptr;
    rLoveBox* m_current = nullptr;
    rLoveBox* m_next = nullptr;
    QPoint m_pressOffset;
    bool m_pressed = false;
    int m_largest = 0;
};
