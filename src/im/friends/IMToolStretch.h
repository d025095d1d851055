// The scroll area's widget of the friend list: its content at the top and a
// stretch under it that takes the height the content leaves.
#pragma once

#include <QWidget>

class QVBoxLayout;

class IMToolStretch : public QWidget
{
    Q_OBJECT

public:
    explicit IMToolStretch(QWidget* parent = nullptr);
    ~IMToolStretch() override;

    // Adds the widget under what is there, followed by a stretch.
    void addContent(QWidget* content);

private:
    QVBoxLayout* m_layout = nullptr;
};
