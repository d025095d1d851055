// The "joined the lucky dragon" button of the live room: opens the activity
// page as a half page.
#pragma once

#include <QString>
#include <QWidget>

class QPushButton;

class rDragonButton : public QWidget
{
    Q_OBJECT
public:
    explicit rDragonButton(QWidget* parent = nullptr);

    // Keeps the page address and shows the button.
    void showButton(const QString& url);
    QString url() const { return m_url; }

protected slots:
    void showDragonBegin();

private:
    QPushButton* m_button = nullptr;
    QString m_url;
};
