// The scrolling column of the home window's friend-list sections, top to
// bottom in the order they are added, followed by empty space. While the list
// is scrolled down, a copy of the header of the section that reaches the top
// floats over the list's top edge; clicking it scrolls back to the top and
// asks the home window (through the signal hub) to open or close that section.
#pragma once

#include "im/friends/IMToolStretch.h"

#include <QHash>
#include <QWidget>

class QScrollArea;
class QVBoxLayout;
class rIMToolBoxChild;

class IMFriendListWidget : public QWidget
{
    Q_OBJECT

public:
    // How long the floating header stays after the list is back at its top.
    static int s_hideDelayMs;

    explicit IMFriendListWidget(QWidget* parent = nullptr);
    ~IMFriendListWidget() override;

    // Adds the section under the ones added before. Sections are expected in
    // the order of their kinds: strangers, friends, close friends.
    void addItem(QWidget* section);
    void addStretch();
    QScrollArea* scrollArea() const { return m_scrollArea; }
    QVBoxLayout* sectionLayout() const { return m_layout; }
    rIMToolBoxChild* floatingHeader() const { return m_floatingHeader; }

public slots:
    void sltValueChanged(int value);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeFloatingHeader();

    QVBoxLayout* m_layout = nullptr;
    QWidget* m_content = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    IMToolStretch m_stretch;
    QHash<int, QWidget*> m_sections;
    int m_nextId = 0;
    rIMToolBoxChild* m_floatingHeader = nullptr;
};
