// The snow activity's task bar inside the gift panels: how far the selected
// gift receiver has come in collecting the activity's gifts (score of the
// next step's limit). Driven by the signal hub and the gift service only.
#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

class rSnowProgress : public QWidget
{
public:
    explicit rSnowProgress(QWidget* parent);
    ~rSnowProgress() override;

    // Asks for the selected user's progress and shows the bar at once.
    void requestProgress();
    void hideProgress();
    // Refreshes only while the bar is visible.
    void updateProgress();
    // Stores the user; refreshes when the bar was shown.
    void setSendUser(const QString& userId);

    QString sendUser() const { return m_sendUserId; }
    bool isProgressShown() const { return m_shown; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QLabel* m_board = nullptr;
    QLabel* m_text = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QLabel* m_icePic = nullptr;
    QString m_sendUserId;
    bool m_shown = false;
};
