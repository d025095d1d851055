// The scrolling column of the home window's friend-list sections, top to
// bottom in the order they are added, followed by empty space.
#pragma once

#include <QWidget>

class QScrollArea;
class QVBoxLayout;

class IMFriendListWidget : public QWidget
{
    Q_OBJECT

public:
    explicit IMFriendListWidget(QWidget* parent = nullptr);
    ~IMFriendListWidget() override;

    // Adds the widget as the next section, above the trailing stretch.
    void addItem(QWidget* item);
    void addStretch();
    QScrollArea* scrollArea() const { return m_scroll; }

private:
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_column = nullptr;
};
