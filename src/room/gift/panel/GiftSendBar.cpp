#include "room/gift/panel/GiftSendBar.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/rH5WebConfigMgr.h"
#include "widgets/SkinStyle.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListView>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

QString setUpComboPopup(QAbstractItemView* view, int width)
{
    view->setFixedWidth(width);
    if (QWidget* container = view->parentWidget()) {
        container->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
        container->setAttribute(Qt::WA_TranslucentBackground);
    }
    bool read = false;
    const QString sheet = peltra::readSkinStyleSheet(QStringLiteral("whiteScrollbar.qss"), &read);
    if (!read) {
        return QString();
    }
    view->setStyleSheet(sheet);
    return sheet;
}

QLabel* setUpGiftSendBar(QWidget* page, QPushButton* everCharge, QComboBox* countBox, QScrollArea* area)
{
    QObject::connect(everCharge, &QPushButton::clicked, page, [] {
        const QString url = rH5WebConfigMgr::getInstance()->getURLByDefine(E_H5Web_RechargeLevel);
        emit RLiveMgr::getInstance()->sigOpenBrowser(url, false, false);
    });

    auto* view = new QListView(page);
    countBox->setView(view);
    const QString sheet = setUpComboPopup(view, 136);
    if (!sheet.isEmpty()) {
        area->verticalScrollBar()->setStyleSheet(sheet);
    }

    auto* label = new QLabel(countBox);
    label->setObjectName(QStringLiteral("label_count"));
    label->setGeometry(0, 0, countBox->width() - 20, countBox->height());
    label->setStyleSheet(QStringLiteral("QLabel { font:12px Microsoft YaHei UI; color:white; padding-left: 5px;}"));
    label->setEnabled(false);
    label->setAlignment(Qt::AlignCenter);
    label->show();
    QObject::connect(
        countBox, QOverload<int>::of(&QComboBox::currentIndexChanged), label,
        [countBox, label](int index) {
            if (index >= 0) {
                label->setText(QString::number(countBox->itemData(index).toInt()));
            }
        },
        Qt::QueuedConnection);
    return label;
}

GiftBottomBar makeGiftBottomBar(QWidget* page, const GiftBottomBarStyle& style)
{
    GiftBottomBar bar;
    bar.frame = new QFrame(page);
    bar.frame->setObjectName(QStringLiteral("frame_bottom"));
    bar.frame->setFixedHeight(45);
    bar.frame->setLineWidth(0);
    if (!style.frame.isEmpty()) {
        bar.frame->setStyleSheet(style.frame);
    }
    bar.layout = new QHBoxLayout(bar.frame);
    bar.layout->setObjectName(QStringLiteral("horizontalLayout"));
    bar.layout->setSpacing(8);
    bar.layout->setContentsMargins(8, 0, 8, 0);
    bar.icon = new QLabel(bar.frame);
    bar.icon->setObjectName(QStringLiteral("label"));
    bar.icon->setFixedSize(16, 16);
    bar.icon->setPixmap(QPixmap(style.diamondIcon));
    bar.icon->setScaledContents(true);
    bar.layout->addWidget(bar.icon);
    bar.diamond = new QLabel(QStringLiteral("0"), bar.frame);
    bar.diamond->setObjectName(QStringLiteral("label_diamond"));
    bar.diamond->setStyleSheet(style.diamond);
    bar.layout->addWidget(bar.diamond);
    bar.charge = new QPushButton(QStringLiteral("充值  "), bar.frame);
    bar.charge->setObjectName(QStringLiteral("pushButton_charge"));
    bar.charge->setFixedSize(48, 22);
    bar.charge->setCursor(Qt::PointingHandCursor);
    bar.charge->setLayoutDirection(Qt::RightToLeft);
    bar.charge->setIcon(QIcon(QStringLiteral(":/gift/gift/ic_cz.png")));
    bar.charge->setStyleSheet(style.charge);
    bar.layout->addWidget(bar.charge);
    bar.everCharge = new QPushButton(bar.frame);
    bar.everCharge->setObjectName(QStringLiteral("pushButton_everCharge"));
    bar.everCharge->setFixedSize(30, 30);
    bar.everCharge->setCursor(Qt::PointingHandCursor);
    bar.layout->addWidget(bar.everCharge);
    bar.layout->addStretch(1);
    bar.action = new QPushButton(style.actionText, bar.frame);
    bar.action->setObjectName(style.actionName);
    if (style.actionGrows) {
        bar.action->setMinimumSize(64, 25);
    } else {
        bar.action->setFixedSize(64, 25);
    }
    bar.action->setCursor(Qt::PointingHandCursor);
    bar.action->setStyleSheet(style.action);
    bar.layout->addWidget(bar.action);
    return bar;
}

GiftSendPair makeGiftSendPair(const GiftBottomBar& bar, const QString& countStyle, const QString& sendStyle)
{
    GiftSendPair pair;
    pair.frame = new QFrame(bar.frame);
    pair.frame->setObjectName(QStringLiteral("frame_send"));
    pair.frame->setFixedSize(144, 25);
    pair.frame->setLineWidth(0);
    auto* layout = new QHBoxLayout(pair.frame);
    layout->setObjectName(QStringLiteral("horizontalLayout_2"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    pair.count = new QComboBox(pair.frame);
    pair.count->setObjectName(QStringLiteral("comboBoxNum"));
    pair.count->setFixedSize(72, 25);
    pair.count->setCursor(Qt::PointingHandCursor);
    pair.count->setStyleSheet(countStyle);
    layout->addWidget(pair.count);
    pair.send = new QPushButton(QStringLiteral("赠送"), pair.frame);
    pair.send->setObjectName(QStringLiteral("pushButton_send"));
    pair.send->setFixedSize(72, 25);
    pair.send->setCursor(Qt::PointingHandCursor);
    pair.send->setStyleSheet(sendStyle);
    layout->addWidget(pair.send);
    bar.layout->addWidget(pair.frame);
    return pair;
}
