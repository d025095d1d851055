// The love-confession entry of the live room: a love-letter button with a red
// count badge; a click opens the anchor's love-confession page as a half page.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

class RLoveConfessionWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RLoveConfessionWidget(QWidget* parent = nullptr);

    // Keeps the page address, shows the count and shows the entry.
    void setConfessionInfo(QString url, int count);
    QString url() const { return m_url; }
    QString countText() const;

private slots:
    void sltBtnClicked();

private:
    QPushButton* m_button = nullptr;
    QLabel* m_num = nullptr;
    QString m_url;
};
