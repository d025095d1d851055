/*
 * Builds the card once with placeholder texts, then fills and starts it in setInvitationInfo(),
 * which setFlashInfo() also ends in after placing the card and unpacking the queue's JSON. The
 * animation's name decides both what plays and which colours the texts take. From then on the
 * AnimationWidget's events drive the card: each is passed on as sigAnimationEvent, and a finish
 * also hides the card and schedules its deletion. One instance therefore serves one showing, and a
 * pointer to it must not be kept past the finish.
 */
#include "room/effects/rWeddingInvitation.h"
#include "widgets/WindowPolicy.h"

#include "live/manager/RLiveMgr.h"
#include "room/effects/RCherryCertificateEffect.h"
#include "widgets/OutsideText.h"
#include "widgets/RImageLabel.h"

#include <QDateTime>
#include <QLabel>

namespace {

// The invitation's animation with its red look; every other one has the violet look.
const QString kRedWedding = QStringLiteral("pop_eyqrj_zsqj.mp4");

QLabel* inviteLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& style, const QString& text)
{
    auto* result = new QLabel(text, parent);
    result->setObjectName(QString::fromLatin1(name));
    result->setGeometry(geometry);
    result->setStyleSheet(style);
    result->setAlignment(Qt::AlignCenter);
    return result;
}

QString inviteNameStyle(const QString& colour)
{
    return QStringLiteral("font-size: 10px;font-family:Microsoft YaHei;color: %1;line-height: 14px;").arg(colour);
}

QString dateStyle(const QString& colour)
{
    return QStringLiteral("font-size: 9px;font-family:Microsoft YaHei;color: %1;line-height: 14px;").arg(colour);
}

} // namespace

rWeddingInvitation::rWeddingInvitation(QWidget* parent)
    : rCustomAnimationBase(parent)
{
    setObjectName(QStringLiteral("rWeddingInvitation"));
    resize(340, 340);
    setWindowTitle(QStringLiteral("Form"));
    peltra::shapeToWhatItDraws(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);

    m_logo1 = new RImageLabel(this);
    m_logo1->setObjectName(QStringLiteral("widget_logo1"));
    m_logo1->setGeometry(115, 133, 38, 38);
    m_logo2 = new RImageLabel(this);
    m_logo2->setObjectName(QStringLiteral("widget_logo2"));
    m_logo2->setGeometry(188, 133, 38, 38);

    // The two name labels are 111 wide and overlap from x 154 to 190, where the "&" sits. With
    // centred text each name still stands under its own head image: the left one centres near x
    // 135, its image at 134.
    const QString violetName = inviteNameStyle(QStringLiteral("#C12BB8"));
    // Names come from users: shown as they are, never as markup.
    m_labelName1
        = inviteLabel(this, "label_name1", QRect(80, 175, 111, 15), violetName, QStringLiteral("七个字可爱昵称"));
    m_labelName1->setTextFormat(Qt::PlainText);
    m_labelName2
        = inviteLabel(this, "label_name2", QRect(154, 175, 111, 15), violetName, QStringLiteral("七个字可爱昵称"));
    m_labelName2->setTextFormat(Qt::PlainText);
    m_labelAnd = inviteLabel(this, "label_name2_3", QRect(165, 175, 13, 15), violetName, QStringLiteral("&"));
    m_labelAnd->setTextFormat(Qt::PlainText);
    m_labelDesc = inviteLabel(this, "label_desc", QRect(90, 224, 166, 33),
        QStringLiteral("font-size: 10px;color: #6E0101;line-height: 14px;"), QString());
    m_labelDesc->setWordWrap(true);
    m_labelDesc->setTextFormat(Qt::RichText);
    m_labelDate = inviteLabel(this, "label_date", QRect(108, 195, 130, 15), dateStyle(QStringLiteral("#252525")),
        QStringLiteral("时间：2024 年 1 月 1 日 9:00"));
    m_labelDate->setTextFormat(Qt::PlainText);

    m_descTemplate = QStringLiteral(
        "<html><head/><body><p><span style=\" font-size:10pt; color:#0c0c0c;\">诚挚邀请：</span><span style=\" "
        "font-size:10pt; color:%2;\">%1 </span><span style=\" font-size:10pt; "
        "color:#0c0c0c;\">出席婚礼来分享我们的喜悦！</span></p></body></html>");
    // Done on the template before any name is filled in, so a "pt" inside a user's name is left
    // alone.
    m_descTemplate.replace(QStringLiteral("pt"), QStringLiteral("px"));
}

rWeddingInvitation::~rWeddingInvitation() = default;

void rWeddingInvitation::setFlashInfo(const FlashQueueItem& item)
{
    if (QWidget* panel = RLiveMgr::getInstance()->m_livePanel) {
        // The card is 340 wide and high, so 170 centres it vertically while 270 puts it 100 pixels
        // left of the centre. In a 1000 x 600 panel the centre is (499, 299) and the card goes to
        // (229, 129).
        move(panel->rect().center() - QPoint(270, 170));
    }
    // A parameter that is missing or not a string gives an empty text.
    const auto text = [&item](const char* key) { return item.params.value(QLatin1String(key)).toString(); };
    // JSON numbers are doubles, which hold millisecond times exactly. A missing value becomes 0,
    // shown as the start of 1970 in local time.
    const qint64 dateTime = static_cast<qint64>(item.params.value(QStringLiteral("dateTime")).toDouble());
    setInvitationInfo(
        text("name1"), text("name2"), text("url1"), text("url2"), text("flashName"), text("inviteName"), dateTime);
}

void rWeddingInvitation::setInvitationInfo(const QString& name1, const QString& name2, const QString& url1,
    const QString& url2, const QString& flashName, const QString& inviteName, qint64 dateTime)
{
    m_labelName1->setText(name1);
    m_labelName2->setText(name2);
    m_logo1->loadImage(url1, QString());
    m_logo2->loadImage(url2, QString());

    m_animation = new AnimationWidget(this);
    // Connected before play(), because the movie view can report a finish from inside that call,
    // for instance for an empty url.
    connect(m_animation, &AnimationWidget::onEvent, this, &rWeddingInvitation::sltAnimationOnEvent);
    m_animation->resize(340, 340);
    m_animation->show();
    m_animation->play(flashName, RCherryCertificateEffect::roomFlashUrl(flashName),
        RCherryCertificateEffect::roomFlashFile(flashName), 0.5f, 1, false);
    // A new child is stacked above its siblings, so without this the animation would cover the
    // head images and texts.
    m_animation->lower();

    m_labelDate->setText(
        QDateTime::fromMSecsSinceEpoch(dateTime).toString(QStringLiteral("时间：yyyy年MM月dd日 hh:mm")));

    const bool red = flashName == kRedWedding;
    // Also fills %2 of the description template. Both values go into one arg() call, so a "%2"
    // typed in the invited user's name is not taken for a placeholder.
    const QString colour = red ? QStringLiteral("#CC1210") : QStringLiteral("#C12BB8");
    for (QLabel* name : { m_labelName1, m_labelName2, m_labelAnd }) {
        name->setStyleSheet(inviteNameStyle(colour));
    }
    // The invited user's name goes into the rich text: escaped, so it stays a name.
    m_labelDesc->setText(m_descTemplate.arg(outsidetext::escaped(inviteName), colour));
    m_labelDate->setStyleSheet(dateStyle(red ? QStringLiteral("#BA4A06") : QStringLiteral("#252525")));
    show();
}

void rWeddingInvitation::sltAnimationOnEvent(AnimationEvent event)
{
    // Passed on first, so listeners hear of the finish while the card is still visible and alive.
    emit sigAnimationEvent(event);
    if (event == AnimationEvent_Finish) {
        hide();
        // This slot runs inside a signal of the child m_animation; deleting the card directly
        // would destroy the sender in the middle of its own call.
        deleteLater();
    }
}
