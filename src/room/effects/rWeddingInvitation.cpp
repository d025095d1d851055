#include "room/effects/rWeddingInvitation.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "service/images/RCachePath.h"
#include "widgets/RImageLabel.h"

#include <QDateTime>
#include <QUrl>

namespace {

const char* const kDescForm
    = "<html><head/><body><p><span style=\" font-size:10pt; color:#0c0c0c;\">诚挚邀请：</span><span style=\" "
      "font-size:10pt; color:%2;\">%1 </span><span style=\" font-size:10pt; "
      "color:#0c0c0c;\">出席婚礼来分享我们的喜悦！</span></p></body></html>";

const QString kRedFlash = QStringLiteral("pop_eyqrj_zsqj.mp4");

QLabel* makeLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& style, const QString& text)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setStyleSheet(style);
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QString nameStyle(const QString& color)
{
    return QStringLiteral("font-size: 10px;font-family:Microsoft YaHei;color: %1;line-height: 14px;").arg(color);
}

} // namespace

rWeddingInvitation::rWeddingInvitation(QWidget* parent)
    : rCustomAnimationBase(parent)
{
    setObjectName(QStringLiteral("rWeddingInvitation"));
    setWindowTitle(QStringLiteral("Form"));
    resize(340, 340);
    const QString names = nameStyle(QStringLiteral("#C12BB8"));
    m_logo1 = new RImageLabel(this);
    m_logo1->setObjectName(QStringLiteral("widget_logo1"));
    m_logo1->setGeometry(115, 133, 38, 38);
    m_name1 = makeLabel(this, "label_name1", QRect(80, 175, 111, 15), names, QStringLiteral("七个字可爱昵称"));
    m_logo2 = new RImageLabel(this);
    m_logo2->setObjectName(QStringLiteral("widget_logo2"));
    m_logo2->setGeometry(188, 133, 38, 38);
    m_name2 = makeLabel(this, "label_name2", QRect(154, 175, 111, 15), names, QStringLiteral("七个字可爱昵称"));
    m_desc = makeLabel(this, "label_desc", QRect(90, 224, 166, 33),
        QStringLiteral("font-size: 10px;color: #6E0101;line-height: 14px;"), QString());
    m_desc->setWordWrap(true);
    m_desc->setTextFormat(Qt::RichText);
    m_date = makeLabel(this, "label_date", QRect(108, 195, 130, 15),
        QStringLiteral("font-size: 9px;color: #252525;line-height: 14px;"),
        QStringLiteral("时间：2024 年 1 月 1 日 9:00"));
    m_and = makeLabel(this, "label_name2_3", QRect(165, 175, 13, 15), names, QStringLiteral("&"));
    m_descTemplate = QString::fromUtf8(kDescForm).replace(QStringLiteral("pt"), QStringLiteral("px"));
}

rWeddingInvitation::~rWeddingInvitation() = default;

void rWeddingInvitation::setFlashInfo(const FlashQueueItem& item)
{
    if (QWidget* panel = RLiveMgr::getInstance()->m_livePanel) {
        move(panel->rect().center() - QPoint(270, 170));
    }
    const auto param = [&item](const char* key) { return item.params.value(QLatin1String(key)).toString(); };
    const qint64 dateTime = static_cast<qint64>(item.params.value(QStringLiteral("dateTime")).toDouble());
    setInvitationInfo(param("name1"), param("name2"), param("url1"), param("url2"), param("flashName"),
        param("inviteName"), dateTime);
}

void rWeddingInvitation::setInvitationInfo(const QString& name1, const QString& name2, const QString& url1,
    const QString& url2, const QString& flashName, const QString& inviteName, qint64 dateTime)
{
    m_name1->setText(name1);
    m_name2->setText(name2);
    m_logo1->loadImage(url1, QString());
    m_logo2->loadImage(url2, QString());

    auto* animation = new AnimationWidget(this);
    m_animation = animation;
    connect(animation, &AnimationWidget::onEvent, this, &rWeddingInvitation::sltAnimationOnEvent);
    animation->resize(340, 340);
    animation->show();
    const QString url = QStringLiteral("%1/app/logo/flash/%2")
                            .arg(RGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer")),
                                QString::fromLatin1(QUrl::toPercentEncoding(flashName)));
    const QString file
        = QStringLiteral("%1/%2_%3")
              .arg(QStringLiteral("res/flashext"), RCachePath::plainName(flashName), QStringLiteral("1"));
    animation->play(flashName, url, file, 0.5f, 1, false);
    animation->lower();

    m_date->setText(QDateTime::fromMSecsSinceEpoch(dateTime).toString(QStringLiteral("时间：yyyy年MM月dd日 hh:mm")));
    // The invited name is another user's text inside rich text.
    const QString invited = inviteName.toHtmlEscaped();
    const bool red = flashName == kRedFlash;
    const QString color = red ? QStringLiteral("#CC1210") : QStringLiteral("#C12BB8");
    for (QLabel* label : { m_name1, m_name2, m_and }) {
        label->setStyleSheet(nameStyle(color));
    }
    m_desc->setText(m_descTemplate.arg(invited, color));
    m_date->setStyleSheet(QStringLiteral("font-size: 9px;font-family:Microsoft YaHei;color: %1;line-height: 14px;")
                              .arg(red ? QStringLiteral("#BA4A06") : QStringLiteral("#252525")));
    show();
}

void rWeddingInvitation::sltAnimationOnEvent(AnimationEvent event)
{
    emit sigAnimationEvent(event);
    if (event == AnimationEvent_Finish) {
        hide();
        deleteLater();
    }
}
