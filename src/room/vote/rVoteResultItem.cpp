/*
 * Lays a name and a ticket count over a percentage bar, with a medal, a head image and a
 * contribution tag that appear only when they apply. A caller sets the vote type first, which
 * fixes the geometry, and then the option data, which spreads to the ticket, name and contribution
 * setters. The head image is loaded asynchronously and filled in later. The text and state getters
 * read the child widgets directly, so they report what the row displays and not the raw option.
 */
#include "room/vote/rVoteResultItem.h"

#include "room/audience/rUserInfoPanelManager.h"
#include "rutility/rrUtility.h"
#include "service/images/rUserImageInfoManager.h"

#include <QColor>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QtPromise>

rVoteResultItem::rVoteResultItem(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("voteResultItem"));
    setFixedSize(310, 51);
    auto* background = new QWidget(this);
    background->setObjectName(QStringLiteral("widget_bg"));
    background->setGeometry(0, 0, 310, 51);
    // The bar is created before m_image and shares its rectangle, so the border and texts of
    // m_image are painted on top of it. Both rectangles have to be moved together, as setVoteType
    // does.
    m_bar = new QProgressBar(background);
    m_bar->setObjectName(QStringLiteral("progressBar"));
    m_bar->setGeometry(61, 9, 241, 40);
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);
    m_bar->setStyleSheet(QStringLiteral("#progressBar{border: none;}#progressBar::chunk{background-color:#FFCBC1;}"));
    m_logo = new QLabel(background);
    m_logo->setObjectName(QStringLiteral("label_logo"));
    m_logo->setGeometry(11, 9, 40, 40);
    m_logo->setCursor(Qt::PointingHandCursor);
    m_logo->setAlignment(Qt::AlignCenter);
    // A radius of 20 on a 40 px square gives a circle.
    m_logo->setStyleSheet(QStringLiteral("border-radius:20px;border:2px solid #222222;"));
    m_image = new QWidget(background);
    m_image->setObjectName(QStringLiteral("widget_image"));
    m_image->setGeometry(61, 9, 241, 40);
    m_image->setStyleSheet(QStringLiteral("#widget_image{border:1px solid rgba(34,34,34,0.15);border-radius:6px;}"));
    auto* row = new QHBoxLayout(m_image);
    row->setSpacing(3);
    row->setContentsMargins(16, 0, 16, 0);
    const QString text = QStringLiteral("font-size:14px;font-family:微软雅黑;color:rgb(34,34,34);");
    m_name = new QLabel(m_image);
    m_name->setObjectName(QStringLiteral("label_nickName"));
    // Option text is shown literally; without this, QLabel would render text that looks like HTML
    // as rich text.
    m_name->setTextFormat(Qt::PlainText);
    m_name->setStyleSheet(text);
    m_number = new QLabel(m_image);
    m_number->setObjectName(QStringLiteral("label_number"));
    m_number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_number->setStyleSheet(text);
    row->addWidget(m_name);
    row->addStretch();
    row->addWidget(m_number);
    m_myself = new QLabel(background);
    m_myself->setObjectName(QStringLiteral("label_myself"));
    m_myself->setGeometry(235, 3, 69, 23);
    m_myself->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_myself->setStyleSheet(QStringLiteral("#label_myself{background-color:#FFE36F;border-radius:8px;"
                                           "font-size:10px;font-family:微软雅黑;color:rgb(34,34,34);}"));
    m_rank = new QLabel(background);
    m_rank->setObjectName(QStringLiteral("label_rank"));
    m_rank->setGeometry(1, -2, 26, 26);
    m_rank->hide();
    m_myself->hide();
    // QLabel has no clicked signal, so presses on the head image are picked up in eventFilter.
    m_logo->installEventFilter(this);
}

// Type 2 has a head image at the left; type 1 hides it and lets the bar take its room. The right
// edge stays at 302 in both cases (61 + 241 and 11 + 291). Other values leave the geometry as it
// is.
void rVoteResultItem::setVoteType(int subjectType)
{
    m_voteType = subjectType;
    if (subjectType == 2) {
        m_logo->show();
        m_bar->setGeometry(61, 9, 241, 40);
        m_image->setGeometry(61, 9, 241, 40);
    } else if (subjectType == 1) {
        m_logo->hide();
        m_bar->setGeometry(11, 9, 291, 40);
        m_image->setGeometry(11, 9, 291, 40);
    }
}

void rVoteResultItem::setOptionData(const VoteOptionInfo& option, qint64 totalTicket)
{
    // Only for type 2 is the option id used as a user id. For other types m_userId isn't set here,
    // and while it is empty a press on the head image opens nothing.
    if (m_voteType == 2) {
        m_userId = option.optionId;
        rUserImageInfoManager::getInstance()->setImageUrl(m_userId, option.headUrl, LoadHeadImage);
        loadHeadImage(m_userId);
    }
    // Has to come before the name is cut, because it updates m_numberWidth. On a new type 2 row
    // with a number 30 px wide, the name gets 241 - 30 - 65 = 146 px.
    setTicket(totalTicket, option.optionTicket, option.rank);
    m_name->setText(
        QFontMetrics(m_name->font()).elidedText(option.content, Qt::ElideRight, m_image->width() - m_numberWidth - 65));
    setJoinTicket(option.userJoinTicket);
}

void rVoteResultItem::setTicket(qint64 totalTicket, qint64 optionTicket, int rank)
{
    static const char* const colours[] = { "218,218,218", "255,203,193", "220,207,255", "194,241,255" };
    // Entry 0 is the colour for ranks outside 1 to 3, and the range check keeps the index inside
    // the table. Rank 2 gives 220,207,255, rank 5 gives 218,218,218.
    const QLatin1String colour(colours[rank >= 1 && rank <= 3 ? rank : 0]);
    // The medal also needs at least one ticket: an option ranked 1 with no tickets gets the rank
    // colour on its bar but no medal.
    if (rank >= 1 && rank <= 3 && optionTicket > 0) {
        // The medal: a disc in the rank's colour with the rank on it.
        m_rank->setText(QString::number(rank));
        m_rank->setAlignment(Qt::AlignCenter);
        m_rank->setStyleSheet(QStringLiteral("background-color:rgb(%1);border-radius:13px;font-size:12px;"
                                             "font-weight:bold;color:rgb(34,34,34);")
                                  .arg(colour));
        m_rank->show();
    }
    m_bar->setStyleSheet(
        QStringLiteral("#progressBar{border: none;}#progressBar::chunk{background-color:rgba(%1,0.5);}").arg(colour));
    // Guards the division; with a total of 0 the bar keeps its value, which is 0 on a new row.
    // Multiplying first keeps the integer percentage: 1 of 3 tickets gives 100 / 3 = 33, whereas 1
    // / 3 would already be 0. The result is capped at 100.
    if (totalTicket > 0)
        m_bar->setValue(static_cast<int>(qMin<qint64>(100, 100 * optionTicket / totalTicket)));
    const QString number = rrUtility::createNumber(optionTicket);
    m_number->setText(number);
    // Repeats the family and pixel size of the number label's style sheet so that the measured
    // width fits the drawn text; change both together.
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(14);
    m_numberWidth += QFontMetrics(font).horizontalAdvance(number);
}

void rVoteResultItem::setJoinTicket(qint64 userJoinTicket)
{
    // Without own tickets the tag stays hidden, as the constructor left it.
    if (userJoinTicket <= 0)
        return;
    m_myself->show();
    const QString number = rrUtility::createNumber(userJoinTicket);
    const int w = QFontMetrics(m_myself->font()).horizontalAdvance(number);
    // A wide number grows the tag to the left while its right edge stays at 304: w = 80 gives x
    // 215 and width 89, and the default is 235 + 69.
    if (w > 60)
        m_myself->setGeometry(295 - w, 3, w + 9, 23);
    else
        m_myself->setGeometry(235, 3, 69, 23);
    m_myself->setText(QStringLiteral("贡献%1").arg(number));
}

// The row may be deleted while the image loads, hence the guard. The path is looked up only after
// loading has finished. A picture that fails the size check or can't be read leaves the logo
// without an image, and a failed request is ignored silently.
void rVoteResultItem::loadHeadImage(const QString& userId)
{
    QPointer<rVoteResultItem> guard(this);
    rUserImageInfoManager::getInstance()
        ->requestLoadImage(userId, LoadHeadImage, true)
        .then([guard, userId] {
            if (!guard)
                return;
            const QString path = rUserImageInfoManager::getInstance()->getImagePath(userId, LoadHeadImage);
            if (!rrUtility::checkImageSize(path, QSize(128, 128)))
                return;
            const QPixmap picture(path);
            if (picture.isNull())
                return;
            // 36 px is the 40 px logo less its 2 px border on each side.
            guard->m_logo->setPixmap(generatePixmap(picture, QRect(0, 0, 36, 36), 36, false, 0, QColor(Qt::white)));
        })
        .fail([] {});
}

// The event type is tested before the cast, since only then is the event known to be a mouse
// event. The press isn't consumed here; the base class decides the result.
bool rVoteResultItem::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_logo && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !m_userId.isEmpty()) {
        rUserInfoPanelManager::getInstance()->showUserInfoPanel(m_userId, false, 0);
    }
    return QWidget::eventFilter(watched, event);
}

// Returns the text after cutting, so a long option ends in an ellipsis here.
QString rVoteResultItem::nameText() const
{
    return m_name->text();
}

QString rVoteResultItem::numberText() const
{
    return m_number->text();
}

QString rVoteResultItem::myselfText() const
{
    // isHidden tells whether the tag itself was hidden explicitly, so the answer is right even
    // before the popup is on screen; isVisible would be false then. isMedalShown relies on the
    // same.
    return m_myself->isHidden() ? QString() : m_myself->text();
}

bool rVoteResultItem::isMedalShown() const
{
    return !m_rank->isHidden();
}

int rVoteResultItem::barValue() const
{
    return m_bar->value();
}
