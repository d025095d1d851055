// The medal wall of a user card: the user's head image, nickname and medal
// count over a scrolling grid of medal tiles, each with its grade, picture
// and description.
#pragma once

#include "service/users/rrMedalInfo.h"

#include <QSharedPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;
class RImageLabel;

// The text of a medal grade: "普通", "稀有", "完美", "传说", "神话"; "普通" for any other.
QString medalGradeName(int level);

class rMedalWallWidgetItem : public QWidget
{
    Q_OBJECT

public:
    explicit rMedalWallWidgetItem(QWidget* parent = nullptr);
    ~rMedalWallWidgetItem() override;

    void setMedalInfo(const rrMedalInfo& medal);

private:
    QLabel* m_level = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_icon = nullptr;
};

class rMedalWallWidget : public QWidget
{
    Q_OBJECT

public:
    explicit rMedalWallWidget(QWidget* parent = nullptr);
    ~rMedalWallWidget() override;

    // Loads the user's medals and fills the wall once they arrive.
    void requestMedals(const QString& userId);
    // The empty wall.
    void resetWall();

private:
    void initWidget();

    RImageLabel* m_logo = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_value = nullptr;
    QPushButton* m_close = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    QWidget* m_contents = nullptr;
};
