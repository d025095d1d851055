// The search line over the live room's member and channel list: matching
// members and rooms of the local caches are listed in a popup as the anchor
// types; choosing one makes the list select it. Nothing is asked of the server.
#pragma once

#include "room/settings/RRoomSearchResult.h"

#include <QVector>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

class RRoomSearchComboBox : public QWidget
{
    Q_OBJECT
public:
    // The popup is a child of the live panel the live manager keeps (no
    // parent when there is none yet).
    explicit RRoomSearchComboBox(QWidget* parent = nullptr);
    ~RRoomSearchComboBox() override;

    RRoomSearchResult* searchResult() { return &m_searchResult; }
    QLineEdit* lineEdit() const { return m_edit; }
    QPushButton* goButton() const { return m_go; }
    bool isSearching() const { return m_bSearching; }
    const QVector<QWidget*>& items() const { return m_items; }

    void setSearchActive(bool on);

signals:
    void sigRealTimeSearch(QString strSearch);

public slots:
    void sltTextChanged(QString text);
    void sltRealTimeSearch(QString strSearch);
    void sltPushButtonGo();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clearResults();
    void search(const QString& text, QVBoxLayout* layout, bool roomsToo);
    void chooseFirst();

    RRoomSearchResult m_searchResult;
    QVector<QWidget*> m_items;
    bool m_bSearching = false;
    QWidget* m_background = nullptr;
    QLabel* m_icon = nullptr;
    QLineEdit* m_edit = nullptr;
    QPushButton* m_go = nullptr;
};
