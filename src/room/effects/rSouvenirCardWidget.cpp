/*
 * Builds the card from fixed-position children and fills it in two steps. setCardInfo sets names,
 * heads, time and button and shows the window; playCardEffect adds the background or animations
 * and the words. Text and geometry are set at once, while the button's picture may arrive after
 * the card is visible. A click on the button reports sigGoLook and ends the card's life.
 */
#include "room/effects/rSouvenirCardWidget.h"

#include "room/effects/REffectStyle.h"
#include "service/images/rUserImageInfoManager.h"
#include "widgets/FramelessShell.h"
#include "widgets/RImageLabel.h"
#include "widgets/RImageLabelNormal.h"
#include "widgets/WidgetFlash.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtPromise>

namespace {

const QString kDefaultNameColour = QStringLiteral("#6E0101");
const QString kGoLookPicture = QStringLiteral(":/Activity/Activity/diaryValentine/goLook.png");
// The dress animation that comes with the heart picture.
const QString kHeartDress = QStringLiteral("pop_fjdc_rjqrj02");

// The label belongs to the parent, which deletes it. Children made later lie above earlier ones,
// so the order of these calls in the constructor is also the stacking order.
QLabel* cardLabel(QWidget* parent, const QRect& geometry, const QString& style, const QString& text,
    Qt::Alignment alignment = Qt::AlignCenter)
{
    auto* result = new QLabel(text, parent);
    result->setObjectName(QString());
    result->setGeometry(geometry);
    result->setStyleSheet(style);
    result->setAlignment(alignment);
    // Names and words come from users: shown as they are, never as markup.
    result->setTextFormat(Qt::PlainText);
    return result;
}

QWidget* souvenirPicture(QWidget* parent, const QRect& geometry, const QString& style)
{
    auto* result = new QWidget(parent);
    result->setGeometry(geometry);
    result->setAttribute(Qt::WA_StyledBackground);
    result->setStyleSheet(style);
    return result;
}

// Gives the complete style, since setStyleSheet replaces the old sheet: setting the colour alone
// would lose the font. The colour is inserted unchecked, so callers check it first.
QString nameStyle(const QString& colour)
{
    return QStringLiteral("font-size: 10px;font-family:Microsoft YaHei;font-weight: 500;color: %1;").arg(colour);
}

} // namespace

rSouvenirCardWidget::rSouvenirCardWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rSouvenirCardWidget"));
    resize(310, 264);
    // A window of its own: the task bar and the window switcher show this.
    setWindowTitle(QStringLiteral("纪念卡"));
    // Dragged from anywhere with the left button alone.
    auto* shell = new FramelessShell(this, windowFlags(), FramelessShell::Translucent);
    shell->dragBy(this);
    shell->setDragLeftButtonOnly(true);

    m_background = new RImageLabelNormal(this);
    m_background->setObjectName(QStringLiteral("widget_bg"));
    m_background->setGeometry(0, 0, 310, 175);
    // The rule names the object, so the picture applies to this label and is not passed on to
    // widgets placed inside it.
    m_background->setStyleSheet(
        QStringLiteral("#widget_bg{\nimage: url(:/Activity/Activity/diaryValentine/cardBg.png);\n}"));

    m_goLook = new QPushButton(this);
    m_goLook->setObjectName(QStringLiteral("pushButton_goLook"));
    m_goLook->setGeometry(88, 185, 132, 41);
    m_goLook->setCursor(Qt::PointingHandCursor);
    m_goLook->setStyleSheet(QStringLiteral("border:0;\nimage: url(%1);").arg(kGoLookPicture));

    m_labelTime = cardLabel(this, QRect(119, 34, 66, 18),
        QStringLiteral("font-size: 12px;font-family:Microsoft YaHei;color: #FEFF40;"), QStringLiteral("2023.12.25"));
    // A radius of 24 is half of the 48 pixel side and makes the ring a circle. The 2 pixel border
    // leaves 44 by 44 inside, which is where the head images go: 47 + 2 = 49 on the left, 203 + 2
    // = 205 on the right. Move a ring and its image together.
    const QString ring = QStringLiteral("border-radius:24;\nborder:2px solid white;");
    souvenirPicture(this, QRect(47, 59, 48, 48), ring);
    souvenirPicture(this, QRect(203, 59, 48, 48), ring);
    m_labelName1 = cardLabel(this, QRect(16, 109, 111, 15), nameStyle(kDefaultNameColour), QString());
    m_labelName2 = cardLabel(this, QRect(173, 109, 111, 15), nameStyle(kDefaultNameColour), QString());
    const QString wordStyle
        = QStringLiteral("font-size: 10px;font-family:Microsoft YaHei;font-weight: 600;color: #FFFFFF;");
    m_labelRightWord = cardLabel(
        this, QRect(170, 127, 91, 16), wordStyle, QStringLiteral("四下皆是你"), Qt::AlignLeft | Qt::AlignVCenter);
    m_labelLeftWord = cardLabel(
        this, QRect(54, 127, 81, 16), wordStyle, QStringLiteral("入目无别人"), Qt::AlignRight | Qt::AlignVCenter);
    m_logo1 = new RImageLabel(this);
    m_logo1->setGeometry(49, 61, 44, 44);
    m_logo2 = new RImageLabel(this);
    m_logo2->setGeometry(205, 61, 44, 44);
    souvenirPicture(
        this, QRect(48, 38, 73, 10), QStringLiteral("image: url(:/Activity/Activity/diaryValentine/left.png);"));
    souvenirPicture(
        this, QRect(182, 39, 73, 10), QStringLiteral("image: url(:/Activity/Activity/diaryValentine/right.png);"));
    m_heart = souvenirPicture(
        this, QRect(60, 126, 181, 23), QStringLiteral("image: url(:/Activity/Activity/diaryValentine/cartHeart.png);"));

    // The signal goes out first, while the card still exists for its receivers. deleteLater waits
    // for the event loop, so the button is not destroyed inside its own click. Whoever made the
    // card must not delete it again after this.
    connect(m_goLook, &QPushButton::clicked, this, [this] {
        emit sigGoLook();
        close();
        deleteLater();
    });
}

rSouvenirCardWidget::~rSouvenirCardWidget() = default;

void rSouvenirCardWidget::setCardInfo(const QString& cardTime, const QString& leftUserName,
    const QString& rightUserName, const QString& leftHeadUrl, const QString& rightHeadUrl, const QString& btnImg,
    const QString& nameColor)
{
    // The colour goes into a style sheet: only a colour QColor understands.
    const QString style = nameStyle(effectstyle::validColour(nameColor, kDefaultNameColour));
    m_labelName1->setStyleSheet(style);
    m_labelName2->setStyleSheet(style);
    m_labelName1->setText(leftUserName);
    m_labelName2->setText(rightUserName);
    // An empty address loads nothing: the ring stays empty.
    if (!leftHeadUrl.isEmpty()) {
        m_logo1->loadImage(leftHeadUrl, QString());
    }
    if (!rightHeadUrl.isEmpty()) {
        m_logo2->loadImage(rightHeadUrl, QString());
    }
    m_labelTime->setText(cardTime);
    // An empty address puts the built-in picture back, in case an earlier call set another one.
    // Otherwise the button keeps its current picture until the download ends, and also when it
    // fails or gives no path.
    if (btnImg.isEmpty()) {
        m_goLook->setStyleSheet(QStringLiteral("border:0;image: url(%1);").arg(kGoLookPicture));
    } else {
        // The card can be closed and deleted during the download, so the callback holds the button
        // weakly and does nothing once it is gone.
        QPointer<QPushButton> button(m_goLook);
        rUserImageInfoManager::getInstance()
            ->requestTempImage(btnImg)
            .then([button](const QString& path) {
                if (button && !path.isEmpty()) {
                    button->setStyleSheet(QStringLiteral("border:0;image: url(%1);").arg(path));
                }
            })
            .fail([] {});
    }
    show();
}

// A dress animation wins over a background address: when both are given, the address is not
// loaded. The animation widgets are made anew on each call and belong to the card, which deletes
// them with itself.
void rSouvenirCardWidget::playCardEffect(const QString& cardBgUrl, const QString& dressFile, const QString& loveFlash,
    const QString& leftWord, const QString& rightWord)
{
    // Animations are looked up by name in the animation table: an unknown
    // name plays nothing.
    if (!dressFile.isEmpty()) {
        m_background->hide();
        auto* dress = new WidgetFlash(this);
        dress->setGeometry(m_background->geometry());
        // A new child starts on top of its siblings and would cover the names and heads. The
        // hidden background still holds its place at the bottom of the stack, and the dress goes
        // just beneath it.
        dress->stackUnder(m_background);
        dress->show();
        dress->playFlash(dressFile, 0.428f, 0);
    } else if (!cardBgUrl.isEmpty()) {
        m_background->loadImage(cardBgUrl, QString(), Qt::IgnoreAspectRatio);
    }
    if (!loveFlash.isEmpty()) {
        // Left on top, where a new child starts, so this animation plays over the rest of the
        // card.
        auto* love = new WidgetFlash(this);
        love->setGeometry(99, 46, 105, 75);
        love->show();
        love->playFlash(loveFlash, 0.4375f, 0);
    }
    // The words from the constructor remain only on a card for which this method is not called; an
    // empty word here hides its label.
    m_labelLeftWord->setText(leftWord);
    m_labelLeftWord->setVisible(!leftWord.isEmpty());
    m_labelRightWord->setText(rightWord);
    m_labelRightWord->setVisible(!rightWord.isEmpty());
    // An exact comparison: any other dress, or none, hides the heart, which is otherwise visible
    // from the start.
    m_heart->setVisible(dressFile == kHeartDress);
}
