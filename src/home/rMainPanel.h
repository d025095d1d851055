// The anchor's home window after sign-in.
#pragma once

#include <QWidget>

class QPushButton;

class rMainPanel : public QWidget
{
    Q_OBJECT
public:
    explicit rMainPanel(QWidget* parent = nullptr);
    ~rMainPanel() override;

    QPushButton* startLiveButton() const { return m_startLive; }

private slots:
    void sltStartLive();

private:
    QPushButton* m_startLive = nullptr;
};
