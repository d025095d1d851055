// The shared body of the two channel choosers: a union column and a channel
// column filled from the live manager's host union list, and a start button
// that is enabled once a channel of the chosen union is picked.
#pragma once

#include <QWidget>

class QListWidget;
class QListWidgetItem;
class QPushButton;

class RUnionChooserBase : public QWidget
{
    Q_OBJECT
public:
    // Rows into the host union list as it was when the panel was last shown;
    // -1 until clicked. Kept when the panel is shown again.
    int m_unionRow = -1;
    int m_channelRow = -1;

    // The start button ("开始直播" or "进入直播间").
    QPushButton* startButton() const { return m_start; }
    QListWidget* unionList() const { return m_unions; }
    QListWidget* channelList() const { return m_channels; }

    // A click in the union list: lists that union's channels.
    void selectUnion(QListWidgetItem* item);

protected:
    struct Names
    {
        QString form;
        QString title;
        QString back;
        QString start;
        QString startText;
    };
    RUnionChooserBase(const Names& names, QWidget* parent);
    void showEvent(QShowEvent* event) override;

private:
    void selectChannel(QListWidgetItem* item);

    QListWidget* m_unions = nullptr;
    QListWidget* m_channels = nullptr;
    QPushButton* m_start = nullptr;
};
