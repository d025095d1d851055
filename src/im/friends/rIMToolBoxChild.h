// The clickable header line of a friend-list section: the arrow that tells
// whether the section is open, the section's title and a small red dot while
// the section has unread private messages. The friend list also pins one over
// its top edge while it scrolls; that one knows its section's kind and
// reports it when clicked.
#pragma once

#include "widgets/E_ChatGroupType.h"

#include <QWidget>

class QLabel;

class rIMToolBoxChild : public QWidget
{
    Q_OBJECT

public:
    explicit rIMToolBoxChild(QWidget* parent = nullptr);
    ~rIMToolBoxChild() override;

    // The title of a section kind (1 strangers, 2 friends, 3 close friends);
    // empty for any other kind.
    static QString titleOf(int type);

    void setRedPointVisible(bool visible);
    void setExpanded(bool expanded);
    // Index 0, 1 or 2 names the section of kind 1, 2 or 3 (another index keeps
    // the kind); shows its title and the open arrow. From then on a click
    // reports the kind.
    void setGroupIndex(int index);
    void setText(const QString& text);

    int groupType() const { return m_groupType; }
    QString text() const;

signals:
    void sigMouseClicked();
    void sigMouseClickeds(E_ChatGroupType type);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QLabel* m_image = nullptr;
    QLabel* m_text = nullptr;
    QLabel* m_redPoint = nullptr;
    int m_groupType = 0;
    bool m_hasGroup = false;
};
