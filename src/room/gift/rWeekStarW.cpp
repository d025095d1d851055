#include "room/gift/rWeekStarW.h"
#include "widgets/WindowPolicy.h"

#include "rglobal/RGiftListMgr.h"
#include "rnetwork/RRServerResponse.h"
#include "rutility/RRPromiseError.h"
#include "rutility/RUrlCodec.h"
#include "rutility/rrUtility.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/requests/BagCmd.h"
#include "widgets/OutsideText.h"
#include "widgets/PlacedLabel.h"

#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSpacerItem>

namespace {

QString styleOf(const char* name, const char* body)
{
    return QStringLiteral("#%1\n{\n%2}").arg(QLatin1String(name), QString::fromUtf8(body));
}

} // namespace

rWeekStarW::rWeekStarW(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rWeekStar"));
    setWindowTitle(QStringLiteral("Form"));
    resize(256, 205);
    setMinimumSize(256, 205);
    setStyleSheet(QStringLiteral("#frame\n{\nbackground: #F7F7F7;\nborder-radius: 6px;\n}"));
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    grid->addWidget(frame, 0, 0);

    QLabel* image = peltra::placedLabel(frame, "label_giftImage", QRect(22, 17, 36, 36));
    image->setFixedSize(36, 36);
    image->setScaledContents(true);
    auto* info = new QWidget(frame);
    info->setObjectName(QStringLiteral("widget_giftInfo"));
    info->setGeometry(67, 17, 129, 20);
    info->setFixedHeight(20);
    info->setStyleSheet(
        QStringLiteral("#label_giftName\n{\n\tfont-size:12px;\n\tfont-family:微软雅黑;\n\tcolor:#1E1E20;\n}"
                       "\n\n#label_price\n{\n\tfont-size:10px;\n\tfont-family:微软雅黑;\n\tcolor:rgba("
                       "0,165,255,1);\n}"));
    auto* infoLayout = new QHBoxLayout(info);
    infoLayout->setObjectName(QStringLiteral("horizontalLayout"));
    infoLayout->setSpacing(6);
    infoLayout->setContentsMargins(0, 0, 0, 0);
    auto* name = new QLabel(info);
    name->setObjectName(QStringLiteral("label_giftName"));
    auto* price = new QLabel(QStringLiteral("10钻石"), info);
    price->setObjectName(QStringLiteral("label_price"));
    infoLayout->addWidget(name);
    infoLayout->addWidget(price);
    infoLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    QLabel* icon1 = peltra::styledLabel(frame, "label_icon1", QRect(200, 20, 45, 15),
        styleOf("label_icon1", "\tborder-image: url(:/gift/gift/Rectangle0.png);\n"));
    icon1->setFixedSize(45, 15);
    icon1->setAlignment(Qt::AlignCenter);
    QLabel* text = peltra::styledLabel(frame, "label_giftTxt", QRect(67, 41, 170, 42),
        styleOf("label_giftTxt", "\tfont-size:9px;\n\tfont-family:微软雅黑;\n\tcolor:rgba(30,30,32,0.6);\n") + "\n");
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setWordWrap(true);

    m_main = new QWidget(frame);
    m_main->setObjectName(QStringLiteral("widget_main"));
    m_main->setGeometry(0, 80, 256, 121);
    m_main->setFixedWidth(256);
    const char* nameStyle = "\tfont-size:12px;\n\tfont-family:微软雅黑;\n\tcolor:#1E1E20;\n";
    const char* numStyle = "\tfont-size:9px;\n\tfont-family:微软雅黑;\n\tcolor:rgba(30,30,32,0.6);\n";
    peltra::styledLabel(m_main, "label_charmFrame", QRect(24, 5, 33, 39),
        styleOf("label_charmFrame", "\tborder-image: url(:/gift/gift/Crown.png);\n"));
    peltra::placedLabel(m_main, "label_charmUserLogo", QRect(25, 13, 30, 30));
    peltra::styledLabel(
        m_main, "label_charmUserName", QRect(67, 9, 125, 16), styleOf("label_charmUserName", nameStyle));
    peltra::styledLabel(m_main, "label_charmUserNum", QRect(67, 28, 170, 13), styleOf("label_charmUserNum", numStyle));
    peltra::styledLabel(m_main, "label_icon2", QRect(200, 10, 45, 15),
        styleOf("label_icon2", "\tborder-image: url(:/gift/gift/Rectangle1.png);\n"))
        ->setFixedSize(45, 15);
    peltra::styledLabel(m_main, "label_richFrame", QRect(24, 60, 33, 39),
        styleOf("label_richFrame", "\tborder-image: url(:/gift/gift/Crown.png);\n"));
    peltra::placedLabel(m_main, "label_richUserLogo", QRect(25, 68, 30, 30));
    peltra::styledLabel(m_main, "label_richUserName", QRect(67, 66, 134, 16), styleOf("label_richUserName", nameStyle));
    peltra::styledLabel(m_main, "label_richUserNum", QRect(67, 85, 170, 13), styleOf("label_richUserNum", numStyle));
    peltra::styledLabel(m_main, "label_icon3", QRect(209, 67, 36, 15),
        styleOf("label_icon3", "\tborder-image: url(:/gift/gift/Rectangle2.png);\n"))
        ->setFixedSize(36, 15);
    for (QLabel* l : findChildren<QLabel*>()) {
        l->setTextFormat(Qt::PlainText); // names are other users' texts
    }

    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    peltra::shapeToWhatItDraws(this);
}

QLabel* rWeekStarW::label(const char* objectName) const
{
    return findChild<QLabel*>(QLatin1String(objectName));
}

void rWeekStarW::resetUsers()
{
    label("label_charmUserName")->setText(QStringLiteral("暂无"));
    label("label_richUserName")->setText(QStringLiteral("暂无"));
    label("label_charmUserNum")->setText(QStringLiteral("敬请期待!"));
    label("label_richUserNum")->setText(QStringLiteral("敬请期待!"));
    for (const char* name : { "label_charmUserLogo", "label_richUserLogo" }) {
        QLabel* logo = label(name);
        logo->setPixmap(QPixmap(QStringLiteral(":/Gift/Gift/live_ic_tuhao.png"))
                            .scaled(logo->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
}

void rWeekStarW::showLogo(QLabel* logo, const QString& userId, const QString& headUrl)
{
    QPointer<rWeekStarW> self(this);
    QPointer<QLabel> target(logo);
    rUserImageInfoManager::getInstance()
        ->requestUserLogoPath(userId, headUrl, true)
        .then([self, target](const QString& path) {
            if (!self || !target || path.isEmpty()) {
                return;
            }
            if (!rrUtility::checkImageSize(path, QSize(256, 256))) {
                return;
            }
            target->setPixmap(rrUtility::generatePixmap(QPixmap(path), QSize(30, 30), 30));
        })
        .fail([] {});
}

void rWeekStarW::showWeekStarInfo(const QString& giftId)
{
    resetUsers();
    qInfo() << "BagCmd_getWeekStarGiftInfo获取周星列表" << giftId;
    QPointer<rWeekStarW> self(this);
    auto finish = [self, giftId] {
        if (self) {
            self->setGiftInfo(giftId);
            self->show();
        }
    };
    BagCmd_getWeekStarGiftInfo(giftId)
        .then([self, finish](const RRServerResponse& response) {
            if (self && response.state == RRServerResponse::kStateSuccess && response.message) {
                QString fields[8];
                const char* names[8]
                    = { "charmId", "charmName", "charmHead", "charmNum", "richId", "richName", "richHead", "richNum" };
                for (int i = 0; i < 8; ++i) {
                    response.message->getString(QLatin1String(names[i]), fields[i]);
                }
                fields[1] = urlDecode(fields[1]);
                fields[5] = urlDecode(fields[5]);
                if (!fields[2].isEmpty()) {
                    self->showLogo(self->label("label_charmUserLogo"), fields[0], fields[2]);
                }
                if (!fields[6].isEmpty()) {
                    self->showLogo(self->label("label_richUserLogo"), fields[4], fields[6]);
                }
                self->setWeekStarUsers(fields[0], fields[1], fields[3], fields[4], fields[5], fields[7]);
            }
            finish();
        })
        .fail([finish, giftId] {
            qInfo().noquote() << QStringLiteral("BagCmd_getWeekStarGiftInfo过程出现错误: %1").arg(giftId);
            finish();
        });
}

void rWeekStarW::setWeekStarUsers(const QString& charmId, const QString& charmName, const QString& charmNum,
    const QString& richId, const QString& richName, const QString& richNum)
{
    auto elided = [](QLabel* l, const QString& text) {
        l->ensurePolished();
        return l->fontMetrics().elidedText(text, Qt::ElideRight, 120, Qt::TextShowMnemonic);
    };
    if (!charmId.isEmpty()) {
        QLabel* name = label("label_charmUserName");
        name->setText(elided(name, charmName));
        label("label_charmUserNum")->setText(QStringLiteral("上周共收到%1个").arg(charmNum));
    }
    if (!richId.isEmpty()) {
        QLabel* name = label("label_richUserName");
        name->setText(elided(name, richName));
        label("label_richUserNum")->setText(QStringLiteral("上周共送出%1个").arg(richNum));
    }
}

void rWeekStarW::setGiftInfo(const QString& giftId)
{
    RGiftListMgr* gifts = RGiftListMgr::getInstance();
    const RGiftInfo gift = gifts->getGiftInfoById(giftId);
    label("label_price")->setText(QStringLiteral("%1钻石").arg(gift.price));
    outsidetext::setPlain(label("label_giftName"), gift.giftName);
    label("label_giftImage")->setPixmap(QPixmap(gifts->getGiftImagePathById(giftId)));
    outsidetext::setPlain(label("label_giftTxt"), gift.giftDesc);
    adjustToText(gift.giftDesc);
}

void rWeekStarW::adjustToText(const QString& text)
{
    QLabel* txt = label("label_giftTxt");
    txt->ensurePolished();
    const int width = qMax(1, txt->width());
    const int lines = txt->fontMetrics().boundingRect(text).width() / width;
    if (lines == 0) {
        m_main->move(0, 65);
        setFixedSize(256, 190);
    } else if (lines == 1) {
        m_main->move(0, 75);
        setFixedSize(256, 200);
    } else {
        m_main->move(0, 85);
        setFixedSize(256, 205);
    }
}
