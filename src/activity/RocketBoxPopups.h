// The two answers to opening a rocket box: the prize with a link to the bag,
// or the "try again" card. Top-level windows that only hide when closed.
#pragma once

#include "records/LiveMgrTypes.h"

#include <QWidget>

class QLabel;
class QPushButton;

class RocketBoxSuccessWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RocketBoxSuccessWidget(QWidget* parent = nullptr);
    ~RocketBoxSuccessWidget() override;

    // Shows the prize's gift name, count and picture.
    void setInfo(const RocketBoxOpenInfo& info);

signals:
    // The user followed the link to the bag.
    void sigMoveToPackage();

private slots:
    void sltButtonClose();
    void sltHyperLinkClicked(QString link);

private:
    QLabel* m_labelImage = nullptr;
    QLabel* m_labelGift = nullptr;
    // Counts the prizes shown, so a late picture of an earlier one is dropped.
    quint64 m_infoSerial = 0;
};

class RocketBoxFialedWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RocketBoxFialedWidget(QWidget* parent = nullptr);
    ~RocketBoxFialedWidget() override;

private slots:
    void sltButtonClose();
};
