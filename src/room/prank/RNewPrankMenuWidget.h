// The viewer prank menu: the tiles of an anchor's prank menu, one of which the
// viewer picks and buys by sending its gift to the anchor; the prank text then
// goes into the room chat. One window per opening, made by the live window.
#pragma once

#include "room/prank/NewPrankInfo.h"

#include <QList>
#include <QPoint>
#include <QWidget>

class FlowLayout;
class QLabel;
class QPushButton;
class QStackedWidget;

// One tile of the menu.
class RNewPrankShowItem : public QWidget
{
    Q_OBJECT
public:
    explicit RNewPrankShowItem(QWidget* parent = nullptr);

    void setPrankInfo(const NewPrankInfo& info, int index);
    bool isSelected() const { return m_selected; }

signals:
    void sigOnePrankItemSelected(int index);

public slots:
    void sltHasPrankItemSelected(int index);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setLook(bool selected);

    QWidget* m_bg = nullptr;
    QLabel* m_text = nullptr;
    QLabel* m_number = nullptr;
    QLabel* m_price = nullptr;
    int m_index = -1;
    bool m_selected = false;
    bool m_invalid = false;
};

class RNewPrankMenuWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RNewPrankMenuWidget(QWidget* parent = nullptr);

    // Shows the live manager's prank model as the menu of that anchor.
    void loadPrankItems(const QString& anchorId);
    // The selected item; a default record when nothing valid is selected.
    NewPrankInfo selectedPrankInfo() const;
    QList<RNewPrankShowItem*> showItems() const { return m_showItems; }

signals:
    void sigHasPrankItemSelected(int index);

protected slots:
    void sltSendPrankMenu();
    void sltOnePrankItemSelected(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPushButton* m_sendButton = nullptr;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_listPage = nullptr;
    QWidget* m_list = nullptr;
    FlowLayout* m_flowLayout = nullptr;
    QList<RNewPrankShowItem*> m_showItems;
    QList<NewPrankInfo> m_menuItems;
    QString m_anchorId;
    int m_selectedIndex = -1;
    QPoint m_dragOffset;
    bool m_dragging = false;
};
