#include "room/prank/PrankItemLook.h"

#include "rglobal/RGiftListMgr.h"
#include "service/images/rUserImageInfoManager.h"

#include <QBoxLayout>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QtPromise>

namespace prankitem {

namespace {

void setIcon(QLabel* icon, const QString& path)
{
    const QPixmap picture(path);
    if (!picture.isNull()) {
        icon->setPixmap(picture.scaled(44, 44, Qt::KeepAspectRatio, Qt::FastTransformation));
    }
}

} // namespace

void loadGiftIcon(QLabel* icon, const QString& giftId)
{
    RGiftListMgr* gifts = RGiftListMgr::getInstance();
    const QString path = gifts->getGiftImagePathById(giftId);
    if (!path.isEmpty() && QFile::exists(path)) {
        setIcon(icon, path);
        return;
    }
    const QString url = gifts->getGiftImageUrlById(giftId);
    if (url.isEmpty()) {
        return;
    }
    QPointer<QLabel> guard(icon);
    rUserImageInfoManager::getInstance()
        ->requestTempImage(url)
        .then([guard](const QString& local) {
            if (guard && !local.isEmpty()) {
                setIcon(guard, local);
            }
        })
        .fail([] {}); // no picture
}

void fitRow(QWidget* row, int room, QLabel* text, QLabel* icon, QLabel* number, QLabel* price, QBoxLayout* second)
{
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(16);
    const QFontMetrics metrics(font);
    const int left = room - metrics.horizontalAdvance(text->text());
    const int numberWidth = metrics.horizontalAdvance(number->text());
    const int priceWidth = metrics.horizontalAdvance(price->text());
    if (left < numberWidth + 45) {
        for (QLabel* moved : { icon, number, price }) {
            second->addWidget(moved);
        }
        row->setMinimumHeight(77);
    } else if (left < priceWidth + numberWidth + 53) {
        second->addWidget(price);
        row->setMinimumHeight(77);
    }
}

QLabel* warningLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("label_warning"));
    label->setPixmap(QPixmap(QStringLiteral(":/Prank/Prank/warning14.png")));
    label->adjustSize();
    label->hide();
    return label;
}

QString styleSheet(const QString& objectName, Look look)
{
    const QString name = QLatin1Char('#') + objectName;
    switch (look) {
    case Look::Selected:
        return QStringLiteral("%1 { border-radius: 23px; background: qlineargradient(x1:0, y1:0, x2:1, y2:1, "
                              "stop:0 rgba(18, 141, 255, 1), stop:1 rgba(51, 180, 255, 1)); }")
            .arg(name);
    case Look::Withdrawn:
        return QStringLiteral("%1 { border-radius: 23px; background: rgba(0, 0, 0, 125); }").arg(name);
    case Look::Normal:
    default:
        return QStringLiteral("%1 { border-radius: 23px; background: rgba(255, 255, 255, 0.15); }\n"
                              "%1:hover { background: rgba(255, 255, 255, 0.25); }")
            .arg(name);
    }
}

} // namespace prankitem
