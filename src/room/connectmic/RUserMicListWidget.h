// The connect-mic request list: a tab header "连麦申请(n)" above a scroll area
// whose content widget takes the rows (the owner puts the layout on it).
#pragma once

#include <QWidget>

class QRadioButton;
class QScrollArea;

class RUserMicListWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RUserMicListWidget(QWidget* parent = nullptr);

    // The tab button whose text carries the number of requests.
    QRadioButton* getMicListButton() const { return m_micButton; }
    // The scroll area's content widget that holds the rows.
    QWidget* getMicListContent() const { return m_content; }

private:
    QRadioButton* m_micButton = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    QWidget* m_content = nullptr;
};
