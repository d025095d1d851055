// The middle of the noble centre: the shown level's emblem, its exclusive
// mount, and the grid of every noble privilege, six to a row, lit where the
// level holds it and grey with a lock where it does not.
#pragma once

#include "membership/rNobleImageItem.h"

#include <QMap>
#include <QObjectCleanupHandler>
#include <QPointer>
#include <QWidget>

class QGridLayout;
class QLabel;
class QScrollArea;

class rNobleImageWidget : public QWidget
{
    Q_OBJECT
public:
    explicit rNobleImageWidget(QWidget* parent = nullptr);
    ~rNobleImageWidget() override;

    // Makes the cells anew from the privilege table.
    void initItems();
    // Shows a level (its id as decimal text); returns how many privileges it
    // holds.
    int showLevel(const QString& level);

    rNobleImageItem* item(int privilegeId) const { return m_items.value(privilegeId); }

private:
    void setupUi();
    void sortItems(const QString& level);
    void showCar(const QString& level);
    void placeItem(rNobleImageItem* item);

    struct Ui
    {
        QWidget* widget_icon = nullptr;
        QLabel* label_3 = nullptr;
        QWidget* widget_car = nullptr;
        QLabel* label_2 = nullptr;
        QLabel* label_description = nullptr;
        QLabel* label_car = nullptr;
        QLabel* label_car_tray = nullptr;
        QLabel* label_icon_tray = nullptr;
        QLabel* label_icon = nullptr;
        QWidget* widget = nullptr;
        QWidget* widget_title = nullptr;
        QWidget* widget_title_bg = nullptr;
        QLabel* label_title = nullptr;
        QScrollArea* scrollArea = nullptr;
        QWidget* scrollAreaWidgetContents = nullptr;
        QGridLayout* gridLayout = nullptr;
    } ui;
    int m_nCount = 0;
    QObjectCleanupHandler m_cleanupHandler;
    QMap<int, QPointer<rNobleImageItem>> m_items;
};
