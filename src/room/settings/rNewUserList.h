// The live room's side list: the room's members in the own room, or the
// channel's rooms with their members in a joined room, under a search line.
#pragma once

#include <QModelIndex>
#include <QString>
#include <QTimer>
#include <QWidget>

class QLabel;
class QListView;
class QStackedWidget;
class QTreeView;
class RRoomSearchComboBox;

class rNewUserList : public QWidget
{
    Q_OBJECT
public:
    explicit rNewUserList(QWidget* parent = nullptr);
    ~rNewUserList() override;

    // Shows the page of the current live mode with the room's member model.
    void refreshForRoom(const QString& roomId);
    // Empties the title and detaches both views from their models.
    void clearLists();
    // In the own room: the configured room's name and online count.
    void refreshRoomTitle();

    RRoomSearchComboBox* searchBox() const { return m_search; }
    QListView* liveView() const { return m_liveView; }
    QTreeView* treeView() const { return m_tree; }
    QStackedWidget* pages() const { return m_pages; }

protected:
    // Over the channel tree: the pointing hand on a room row's index icon
    // (x 12 to 30, outside member rows), the arrow elsewhere.
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void sltExpandUnionRoom();
    void sltIndexIcoClicked(QModelIndex index);
    void sltRoomClicked(QString roomId);
    void sltSelectRoomLiveItem(qint32 type, QString id, QString name, QString parentId);

private:
    QTimer m_repaintTimer;
    RRoomSearchComboBox* m_search = nullptr;
    QStackedWidget* m_pages = nullptr;
    QWidget* m_titleRow = nullptr; // the room's icon, name, people icon and count
    QLabel* m_title = nullptr;
    QLabel* m_onlines = nullptr;
    QListView* m_liveView = nullptr;
    QTreeView* m_tree = nullptr;
};
