// The anchor's grade in the live room: a grade image that unfolds into a
// progress strip (received and required amount) while hovered or for five
// seconds after a change.
#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;
class QProgressBar;
struct RRServerResponse;

class rLiveGradeButton : public QWidget
{
    Q_OBJECT
public:
    explicit rLiveGradeButton(QWidget* parent = nullptr);
    ~rLiveGradeButton() override;

    // Resets the button for the current room.
    void refresh();
    void setProgress(int receivedMoney, int requireMoney);
    void setLevel(int level);
    void expand();
    void collapse();
    // The widest the button may unfold (the room left on the panel it stands
    // on); the strip narrows to it, and its amounts take a smaller size where
    // they would not fit the narrower bar.
    void setUnfoldedWidthLimit(int width);
    // Asks the server for the anchor's current level and shows it.
    void requestCurrentLevel();
    // Shows the level and progress of an answer to that question; false (and
    // nothing changes) when it is no success.
    bool showCurrentLevel(const RRServerResponse& response);

    // How long an expanded strip stays open without the mouse (shortened by tests).
    static int s_collapseMs;

signals:
    void sigUnionGrade();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setupUi();
    // The bar's text at the largest size that fits the bar.
    void fitProgressText();

    QTimer* m_collapseTimer = nullptr;
    int m_fullWidth = 0; // the form's width
    int m_unfoldedWidth = 0; // what it unfolds to, at most the form's width
    QLabel* m_labelLevel = nullptr;
    QWidget* m_widgetProgress = nullptr;
    QLabel* m_stripImage = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QString m_progressText; // the amounts, "received/required"
};
