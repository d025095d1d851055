// The stamp page of the native gift panel: a grid of stamp cells, four to a
// row, over a bottom bar with the diamond balance, the recharge buttons and
// "盖章", which stamps the recipient chosen in the panel. Ordinary stamps and
// fun stamps (head stickers) are sent by different commands.
#pragma once

#include "room/gift/panel/rGiftPanelTypes.h"

#include <QButtonGroup>
#include <QList>
#include <QObjectCleanupHandler>
#include <QWidget>

class QAbstractButton;
class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class rGiftPanel;
struct StampInfo;

class rStampScroll : public QWidget
{
    Q_OBJECT
public:
    explicit rStampScroll(rGiftPanel* panel);
    ~rStampScroll() override;

    void clearStamps();
    void addStamp(const StampInfo& info);
    void addUserStamp(const QString& stampId);
    QWidget* makeFunStampCell(const StampInfo& info);
    void addStampWidget(QWidget* cell);
    void selectStamp(int index);
    void sendStamp(const QString& stampId);
    void sendFunStamp(const QString& stampId);
    void updateDiamond();

    QList<QWidget*> stampItems() const { return m_stampItems; }
    int stampCount() const { return m_nStampCount; }
    QButtonGroup* buttonGroup() { return &m_buttonGroup; }
    QGridLayout* grid() const { return ui.gridLayoutGift; }

public slots:
    void sltStampSelected(QAbstractButton* button);
    void sltSetStamp();
    void sltEverChargeChange();

private:
    void setupUi();

    struct Ui
    {
        QScrollArea* scrollArea = nullptr;
        QWidget* scrollAreaWidgetContents = nullptr;
        QGridLayout* gridLayoutGift = nullptr;
        QFrame* frame_bottom = nullptr;
        QLabel* label = nullptr;
        QLabel* label_diamond = nullptr;
        QPushButton* pushButton_charge = nullptr;
        QPushButton* pushButton_everCharge = nullptr;
        QPushButton* pushButton_confirm = nullptr;
    } ui;
    rGiftPanel* m_giftPanel = nullptr;
    int m_nStampCount = 0;
    QList<QWidget*> m_stampItems;
    QObjectCleanupHandler m_cellOwner;
    QButtonGroup m_buttonGroup;
};
