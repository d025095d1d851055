#include "room/gift/panel/GiftSendBar.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/rH5WebConfigMgr.h"
#include "widgets/SkinStyle.h"

#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

QLabel* setUpGiftSendBar(QWidget* page, QPushButton* everCharge, QComboBox* countBox, QScrollArea* area)
{
    QObject::connect(everCharge, &QPushButton::clicked, page, [] {
        const QString url = rH5WebConfigMgr::getInstance()->getURLByDefine(E_H5Web_RechargeLevel);
        emit RLiveMgr::getInstance()->sigOpenBrowser(url, false, false);
    });

    auto* view = new QListView(page);
    countBox->setView(view);
    view->setFixedWidth(136);
    if (QWidget* container = view->parentWidget()) {
        container->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
        container->setAttribute(Qt::WA_TranslucentBackground);
    }
    bool read = false;
    const QString sheet = peltra::readSkinStyleSheet(QStringLiteral("whiteScrollbar.qss"), &read);
    if (read) {
        view->setStyleSheet(sheet);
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
