// The noble centre: one frameless page with a row of noble-level tabs, the
// level's privileges and, in a bottom bar, what the level means for the user.
// The one page of the process is reached through rGlobalWidgetManager.
#pragma once

#include "service/users/E_DataUpdateType.h"
#include "widgets/RMonLayer.h"

#include <QButtonGroup>
#include <QObjectCleanupHandler>
#include <QPoint>
#include <QWidget>

class LabelToast;
class NoblePayment;
class NoblePreview;
class rNobleImageWidget;
class rNobleInfoWidge;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPushButton;

class rNobleMainWidget : public QWidget
{
    Q_OBJECT
public:
    explicit rNobleMainWidget(QWidget* parent = nullptr);
    ~rNobleMainWidget() override;

    // Refreshes the signed-in user's noble record, then shows the page on the
    // level (0: the user's own); `pay` then opens the purchase sheet of it.
    void showNobleLevel(int level, bool pay);
    NoblePayment* payment() const { return m_payment; }
    // Shows the preview picture of a privilege over the page.
    void openPrivilegePreview(int privilegeId);

    int nobleLevel() const { return m_nNobleLevel; }
    QString anchorId() const { return m_strAnchorId; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

protected slots:
    void sltOpenNobilityWidget();
    void sltPayForNoble();
    void sltSetAutoCheck(bool status);
    void sltUserInfoUpdate(QString userId, E_DataUpdateType type);
    void sltButtonClicked(int id, bool toggled);

private:
    void setupUi();
    void initNobleButtons();
    void showNobleInfo(int level);
    void showExtraNobleInfo();
    void setAnchorId(const QString& anchorId);

    struct Ui
    {
        QWidget* widget_top = nullptr;
        QLabel* label_top = nullptr;
        QPushButton* pushButton_more = nullptr;
        QPushButton* pushButton_close = nullptr;
        QWidget* widget_button = nullptr;
        QHBoxLayout* horizontalLayout = nullptr;
        rNobleImageWidget* widget_images = nullptr;
        LabelToast* labelToast = nullptr;
        QLabel* labelOwn = nullptr;
        QWidget* widget_bottom = nullptr;
        QLabel* label_nums = nullptr;
        QLabel* label_info1 = nullptr;
        QPushButton* pushButtonBuy = nullptr;
        QWidget* widgetNotPurchased = nullptr;
        QLabel* label_info2 = nullptr;
        QLabel* label = nullptr;
        QLabel* labelTarget = nullptr;
        QWidget* widgetPurchased = nullptr;
        QLabel* label_4 = nullptr;
        QCheckBox* checkBoxAuto = nullptr;
    } ui;
    int m_nNobleLevel = 0;
    NoblePayment* m_payment = nullptr; // a child of the page
    NoblePreview* m_preview = nullptr; // a child of the page
    rNobleInfoWidge* m_infoWidget = nullptr; // a window of its own
    RMonLayer m_monLayer;
    QString m_strAnchorId;
    QButtonGroup m_buttonGroup;
    QObjectCleanupHandler m_cleanupHandler;
};
