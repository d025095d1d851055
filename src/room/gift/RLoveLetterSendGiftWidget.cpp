/*
 * Builds a fixed layout once in the constructor, then lets two mode slots switch what is visible
 * and which gift is on sale. showFor stores the room and receiver and enters normal mode by
 * calling sltNormalBtnClicked itself; clicks on the two mode buttons run the same kind of slot.
 * Both slots set m_giftId before updatePrice reads it, and m_templateIndex links the verse on
 * screen to the one that is sent. sltSendBtnClicked sends whatever these members hold at that
 * moment, so showFor has to run before the dialog is used.
 */
#include "room/gift/RLoveLetterSendGiftWidget.h"
#include "widgets/WindowPolicy.h"

#include "rglobal/RGiftListMgr.h"
#include "room/effects/RLoveConfessionSeasonEffectWidget.h"
#include "room/gift/rGiftManager.h"
#include "service/images/rUserImageInfo.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/OutsideText.h"
#include "widgets/RImageLabel.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

// A zero-based index into loveLetterTemplateTexts(), so the normal letter shows the sixth entry.
constexpr int kNormalTemplate = 5;
// Next runs through templates 1 to 9 and starts over at 1.
constexpr int kTemplateCount = 10;
const char* const kLetterNameStyle = "font-size: 11px;\nfont-weight: 400;\ncolor: #B34857;";

// Gives an empty string when there is no image info for the user, so callers need no null check of
// their own.
QString headUrlOf(const QString& userId)
{
    const QSharedPointer<rUserImageInfo> info = rUserImageInfoManager::getInstance()->getImageInfo(userId);
    return info ? info->getImageUrl(LoadHeadImage) : QString();
}

// One side's box: round head, framed, and the name beside it.
QWidget* personBox(QWidget* parent, const char* box, const QRect& geometry, const char* logo, const char* name,
    const QRect& nameGeometry, const QString& placeholder, const char* frame, RImageLabel** logoOut, QLabel** nameOut)
{
    // The parent owns the box and the box owns its labels, so the pointers handed out through
    // logoOut and nameOut stay valid only as long as the box does.
    auto* widget = new QWidget(parent);
    widget->setObjectName(QLatin1String(box));
    widget->setGeometry(geometry);
    *logoOut = new RImageLabel(widget);
    (*logoOut)->setObjectName(QLatin1String(logo));
    (*logoOut)->setGeometry(0, 0, 26, 26);
    *nameOut = new QLabel(placeholder, widget);
    (*nameOut)->setObjectName(QLatin1String(name));
    (*nameOut)->setGeometry(nameGeometry);
    (*nameOut)->setStyleSheet(QLatin1String(kLetterNameStyle));
    (*nameOut)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    (*nameOut)->setTextFormat(Qt::PlainText); // other users' names
    // Made after the head because later siblings stack higher: the frame has to lie over the
    // picture. Both are 26 x 26 at the box's corner and must change size together.
    auto* ring = new QLabel(widget);
    ring->setObjectName(QLatin1String(frame));
    ring->setGeometry(0, 0, 26, 26);
    ring->setStyleSheet(QStringLiteral("border-image: url(:/gift/gift/loveLettLogoFrame.png);"));
    return widget;
}

} // namespace

RLoveLetterSendGiftWidget::RLoveLetterSendGiftWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RLoveLetterSendGiftWidget"));
    setWindowTitle(QStringLiteral("RLoveLetterSendGiftWidget"));
    resize(368, 414);
    // The rules find the two mode buttons by object name and swap their image through the :checked
    // state, so renaming a button or making it not checkable loses its look.
    setStyleSheet(QStringLiteral("#pushButton_custom,#pushButton_normal\n{\n\tborder-image: "
                                 "url(:/gift/gift/but_wxz.png);\n\tfont-size: 12px;\n\t"
                                 "font-weight: 600;\n\tcolor: "
                                 "rgba(255,255,255,0.75);\n}\n#pushButton_custom:checked,#pushButton_normal:checked\n{"
                                 "\n\tborder-image: url(:/gift/gift/but_xz.png);\n\tcolor: rgba(255,255,255,1);\n}"));

    // Created bottom to top.
    auto* bg = new QLabel(this);
    bg->setObjectName(QStringLiteral("label_bg"));
    bg->setGeometry(0, 0, 368, 362);
    bg->setStyleSheet(QStringLiteral("border-image: url(:/gift/gift/pop_gbqs.png);"));
    m_next = new QPushButton(this);
    m_next->setObjectName(QStringLiteral("pushButton_next"));
    m_next->setGeometry(232, 47, 51, 18);
    m_next->setStyleSheet(
        QStringLiteral("background-color:transparent;\nborder-image: url(:/gift/gift/but_hyt.png);\n"));
    m_sender = personBox(this, "widget_send", QRect(185, 212, 180, 40), "label_sendLogo", "label_sendName",
        QRect(32, 0, 140, 26), QStringLiteral("送礼用户名称"), "label_sendLogoFrame", &m_sendLogo, &m_sendName);
    // A child of the sender's box, so the date appears and disappears with m_sender and needs no
    // hide or show of its own.
    m_sendTime = new QLabel(QStringLiteral("2023.5.20"), m_sender);
    m_sendTime->setObjectName(QStringLiteral("label_sendTime"));
    m_sendTime->setGeometry(51, 21, 115, 13);
    m_sendTime->setStyleSheet(QStringLiteral("font-size: 8px;\nfont-weight: 400;\ncolor: #B34857;"));
    m_recv = personBox(this, "widget_recv", QRect(90, 43, 141, 30), "label_recvLogo", "label_recvName",
        QRect(32, 0, 111, 30), QStringLiteral("收礼用户名称"), "label_recvLogoFrame", &m_recvLogo, &m_recvName);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("label_text"));
    m_text->setGeometry(4, 88, 364, 120);
    m_text->setAlignment(Qt::AlignCenter);
    // The verses carry markup (showTemplate edits a font size in it), so this label must interpret
    // rich text, unlike the name labels.
    m_text->setTextFormat(Qt::RichText);
    auto* normal = new QPushButton(QStringLiteral("普通情书"), this);
    normal->setObjectName(QStringLiteral("pushButton_normal"));
    normal->setGeometry(101, 253, 74, 31);
    normal->setCheckable(true);
    auto* custom = new QPushButton(QStringLiteral("定制情书"), this);
    custom->setObjectName(QStringLiteral("pushButton_custom"));
    custom->setGeometry(196, 253, 74, 31);
    custom->setCheckable(true);
    m_btnBg = new QWidget(this);
    m_btnBg->setObjectName(QStringLiteral("widget_btnBg"));
    m_btnBg->setGeometry(89, 350, 185, 50);
    m_btnBg->setStyleSheet(QStringLiteral("background-color:transparent;\nborder-image: url(:/gift/gift/but_pt.png);"));
    auto* layout = new QHBoxLayout(m_btnBg);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_send = new QPushButton(QStringLiteral("立即赠送"), m_btnBg);
    m_send->setObjectName(QStringLiteral("pushButton_send"));
    m_send->setStyleSheet(
        QStringLiteral("background-color:transparent;\nfont-size: 12px;\nfont-weight: 500;\ncolor: #FFFFFF;"));
    layout->addWidget(m_send);

    // As a Qt::Popup the dialog closes when the user presses the mouse outside it.
    setWindowFlags(Qt::FramelessWindowHint | Qt::Popup | Qt::NoDropShadowWindowHint);
    peltra::shapeToWhatItDraws(this);
    m_recv->hide();
    m_sender->hide();
    // Only marks the button: setChecked does not emit clicked, so no mode slot runs here and
    // m_giftId stays empty until showFor.
    normal->setChecked(true);
    // With the group exclusive, checking one mode unchecks the other. The group does not own the
    // buttons; the dialog does.
    m_modes.setExclusive(true);
    m_modes.addButton(custom);
    m_modes.addButton(normal);
    connect(m_next, &QPushButton::clicked, this, &RLoveLetterSendGiftWidget::sltNextBtnClicked);
    connect(normal, &QPushButton::clicked, this, &RLoveLetterSendGiftWidget::sltNormalBtnClicked);
    connect(custom, &QPushButton::clicked, this, &RLoveLetterSendGiftWidget::sltCustomBtnClicked);
    connect(m_send, &QPushButton::clicked, this, &RLoveLetterSendGiftWidget::sltSendBtnClicked);
}

// Searches the whole tree below the dialog by the object names given in the constructor, and
// returns null when none matches.
QWidget* RLoveLetterSendGiftWidget::child(const char* objectName) const
{
    return findChild<QWidget*>(QLatin1String(objectName));
}

QString RLoveLetterSendGiftWidget::shortName(const QString& name)
{
    // size() counts UTF-16 units. A name of exactly six stays whole; "abcdefg" becomes "abcdef…".
    return name.size() > 6 ? name.left(6) + QStringLiteral("…") : name;
}

void RLoveLetterSendGiftWidget::showFor(const QString& roomId, const QString& receiverId)
{
    m_roomId = roomId;
    m_receiverId = receiverId;
    // A reused dialog may still have the custom button checked. Checking this one in code emits no
    // clicked, hence the direct slot call that follows.
    if (auto* normal = findChild<QPushButton*>(QStringLiteral("pushButton_normal"))) {
        normal->setChecked(true);
    }
    sltNormalBtnClicked();
    show();
}

void RLoveLetterSendGiftWidget::showTemplate()
{
    const QStringList templates = loveLetterTemplateTexts();
    // An index outside the list leaves the previous verse on screen. The list's length is not tied
    // to kTemplateCount, so the two have to be kept in step.
    if (m_templateIndex < 0 || m_templateIndex >= templates.size()) {
        return;
    }
    QString text = templates.at(m_templateIndex);
    // Matches this exact spelling only; other sizes, or one written with a space after the colon,
    // stay as they are.
    text.replace(QLatin1String("font-size:20px"), QLatin1String("font-size:22px"));
    m_text->setText(text);
}

// Reads the price through m_giftId, so a mode slot has to set the id before calling this.
void RLoveLetterSendGiftWidget::updatePrice()
{
    const RGiftInfo gift = RGiftListMgr::getInstance()->getGiftInfoById(m_giftId);
    m_send->setText(QStringLiteral("立即赠送：%1蓝钻").arg(gift.price));
}

void RLoveLetterSendGiftWidget::sltNormalBtnClicked()
{
    // Undoes what custom mode may have shown, since both modes share the same widgets.
    m_recv->hide();
    m_sender->hide();
    m_giftId = rGiftManager::getInstance()->getLoveConfessionGiftId(QStringLiteral("loveBookNormalGiftId"));
    m_btnBg->setStyleSheet(QStringLiteral("border-image: url(:/gift/gift/but_pt.png);"));
    // Drops a verse picked in custom mode. With Next hidden the index stays at 5, which is also
    // what a normal letter sends.
    m_templateIndex = kNormalTemplate;
    m_next->hide();
    showTemplate();
    updatePrice();
}

// Does not touch m_templateIndex or the verse: coming from normal mode the letter starts at
// template 5, and the first click on Next shows 6.
void RLoveLetterSendGiftWidget::sltCustomBtnClicked()
{
    m_giftId = rGiftManager::getInstance()->getLoveConfessionGiftId(QStringLiteral("loveBookBestGiftId"));
    rUserInfoManager* users = rUserInfoManager::getInstance();
    // Without user info for the receiver this box is not shown, while the rest of the custom
    // letter still is. The same holds for the sender below.
    if (const QSharedPointer<rUserInfo> receiver = users->getUserInfo(m_receiverId)) {
        m_recv->show();
        outsidetext::setPlain(m_recvName, shortName(receiver->getNickName()));
        m_recvLogo->loadImage(headUrlOf(m_receiverId), m_receiverId);
    }
    if (const QSharedPointer<rUserInfo> me = users->getMyUserInfo()) {
        m_sender->show();
        outsidetext::setPlain(m_sendName, shortName(me->getNickName()));
        m_sendLogo->loadImage(headUrlOf(me->m_userId), me->m_userId);
    }
    // Taken anew on each switch to custom mode, replacing the date text set in the constructor.
    m_sendTime->setText(QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd")));
    m_btnBg->setStyleSheet(QStringLiteral("border-image: url(:/gift/gift/but_dz.png);"));
    m_next->show();
    updatePrice();
}

void RLoveLetterSendGiftWidget::sltNextBtnClicked()
{
    ++m_templateIndex;
    // From 8 the index goes to 9 and is shown; from 9 it reaches 10 and becomes 1. Entry 0 is
    // never reached this way.
    if (m_templateIndex >= kTemplateCount) {
        m_templateIndex = 1;
    }
    showTemplate();
}

void RLoveLetterSendGiftWidget::sltSendBtnClicked()
{
    // The reply can arrive after the dialog has been closed and deleted, so the handler checks a
    // guarded pointer instead of using this.
    QPointer<RLoveLetterSendGiftWidget> self(this);
    // The template index travels as text in the last argument. Success closes the dialog; a
    // failure leaves it open with the same letter.
    rGiftManager::getInstance()
        ->sendGift(m_receiverId, m_giftId, 1, m_roomId, 1, QString(), QString::number(m_templateIndex))
        .then([self] {
            if (self) {
                self->close();
            }
        })
        .fail([] {});
}
