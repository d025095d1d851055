/*
 * Shows a match between the own user and a peer: two tilted portraits and a degree bar that stay
 * visible, and an information block of up to three text lines. setMatch only stores the data;
 * loadLogos and updateView then read it, so they have to be called after it. Closing the block
 * writes the current day to an ini file under the two user ids, and updateView does not bring the
 * block back on a day recorded there. A link in a line asks the live manager to enter the room
 * whose id is stored on the label.
 */
#include "im/chat/FriendMatchItem.h"
#include "service/ConfigValue.h"
#include "widgets/WindowPolicy.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/IniSettings.h"
#include "rutility/rrUtility.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/RoundedWidget.h"
#include "widgets/rProgressBar.h"

#include <QDateTime>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtMath>
#include <QtPromise>

namespace {

const QString kMatchFile = QStringLiteral("match.ini");
const char* const kLineStyle = "color: #171717;\nfont: 12px \"Microsoft YaHei UI\";";
// Equals the card width of 343 less the text layout's margins of 25 and 33, the style sheet's side
// margins of 6 and 6 and its borders of 2 and 2. setLine counts wrapped lines with it, so a change
// to any of those belongs here too.
const int kLineWidth = 269;

using peltra::ownUserId;

QLabel* lineLabel(QWidget* parent, const char* name, const QString& sample)
{
    auto* label = new QLabel(sample, parent);
    label->setObjectName(QLatin1String(name));
    label->setStyleSheet(QString::fromUtf8(kLineStyle));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

} // namespace

FriendMatchItem::FriendMatchItem(QWidget* parent)
    : QWidget(parent)
{
    // Creates m_frameWidget and the labels, which the lines below use as parent and sender.
    buildForm();
    peltra::shapeToWhatItDraws(this);
    connect(m_label1, &QLabel::linkActivated, this, &FriendMatchItem::onLinkActivated);

    // The two bubbles and the close button are placed by hand, outside the layout. Being created
    // after the card's frames, they are stacked above them. The card starts at y = 60 + 15 = 75,
    // the heights of the two frames over it, so these sit near its top edge.
    m_leftBubble = new QLabel(m_frameWidget);
    m_leftBubble->setGeometry(6, 80, 27, 28);
    m_leftBubble->setPixmap(QPixmap(QStringLiteral(":/Chat/FriendChat/bg_zs_pc.png")));
    m_rightBubble = new QLabel(m_frameWidget);
    m_rightBubble->setGeometry(306, 79, 32, 32);
    m_rightBubble->setPixmap(QPixmap(QStringLiteral(":/Chat/FriendChat/bg_ys_pc.png")));
    m_closeButton = new QPushButton(m_frameWidget);
    m_closeButton->setObjectName(QStringLiteral("pushButton_matchClose"));
    m_closeButton->setGeometry(315, 80, 22, 22);
    m_closeButton->setCursor(Qt::PointingHandCursor);
    m_closeButton->setStyleSheet(QStringLiteral("background:transparent;"));
    connect(m_closeButton, &QPushButton::clicked, this, &FriendMatchItem::sltButtonClose);

    // Stand in until loadLogos has real pictures, and remain if a user has no picture address or
    // the download fails. The angles are the ones loadLogos passes, so a portrait does not change
    // its tilt when it is replaced.
    const QPixmap fallback = rrUtility::checkImageSize(QStringLiteral(":/default.jpg"), QSize(128, 128), false);
    if (!fallback.isNull()) {
        m_logo1->setRotation(-10.0);
        m_logo2->setRotation(5.0);
        m_logo1->setPixmap(fallback, QSize(50, 50));
        m_logo2->setPixmap(fallback, QSize(50, 50));
    }
    // The block stays hidden until updateView finds that it may be shown today.
    setInfoVisible(false);
}

FriendMatchItem::~FriendMatchItem() = default;

void FriendMatchItem::buildForm()
{
    setObjectName(QStringLiteral("FriendMatchItem"));
    resize(475, 260);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_5"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_frameMain = new QFrame(this);
    m_frameMain->setObjectName(QStringLiteral("frame_main"));
    m_frameMain->setStyleSheet(QStringLiteral("#frame_main\n{\n\tbackground:transparent;\n}"));
    outer->addWidget(m_frameMain);
    auto* mainLayout = new QVBoxLayout(m_frameMain);
    mainLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    mainLayout->setSpacing(0);
    mainLayout->setContentsMargins(20, 0, 0, 0);
    m_frameWidget = new QFrame(m_frameMain);
    m_frameWidget->setObjectName(QStringLiteral("frame_widget"));
    m_frameWidget->setStyleSheet(
        QStringLiteral("#frame_widget\n{\nborder-bottom-left-radius:12px;\nborder-bottom-right-radius:12px;\n}"));
    mainLayout->addWidget(m_frameWidget);
    auto* cardLayout = new QVBoxLayout(m_frameWidget);
    cardLayout->setObjectName(QStringLiteral("verticalLayout_4"));
    cardLayout->setSpacing(0);
    cardLayout->setContentsMargins(0, 0, 0, 20);

    m_frameTop = new QFrame(m_frameWidget);
    m_frameTop->setObjectName(QStringLiteral("frame_top"));
    m_frameTop->setFixedHeight(60);
    m_logo1 = new RoundedWidget(m_frameTop);
    m_logo1->setObjectName(QStringLiteral("logo1"));
    m_logo1->setGeometry(0, 0, 60, 60);
    m_logo2 = new RoundedWidget(m_frameTop);
    m_logo2->setObjectName(QStringLiteral("logo2"));
    m_logo2->setGeometry(50, 0, 60, 60);
    m_progressBar = new rProgressBar(m_frameTop);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setGeometry(140, 20, 100, 22);
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(false);
    // The icon and the label after it are created later than the bar and overlap it, so they are
    // drawn on top; the bar's own text is switched off.
    auto* icon = new QLabel(m_frameTop);
    icon->setObjectName(QStringLiteral("label"));
    icon->setGeometry(150, 24, 14, 14);
    icon->setPixmap(QPixmap(QStringLiteral(":/Chat/FriendChat/ic_ppd.png")));
    m_labelProgress = new QLabel(QStringLiteral("匹配度:0%"), m_frameTop);
    m_labelProgress->setObjectName(QStringLiteral("label_progress"));
    m_labelProgress->setGeometry(166, 20, 70, 20);
    m_labelProgress->setStyleSheet(QStringLiteral("color: #FFFFFF;\nfont: 12px \"Microsoft YaHei UI\";"));
    m_labelProgress->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    cardLayout->addWidget(m_frameTop);

    m_frameMiddle = new QFrame(m_frameWidget);
    m_frameMiddle->setObjectName(QStringLiteral("frame_middle"));
    m_frameMiddle->setFixedHeight(15);
    auto* arrow = new QLabel(m_frameMiddle);
    arrow->setObjectName(QStringLiteral("label_sanjiao"));
    arrow->setGeometry(27, 6, 14, 9);
    arrow->setScaledContents(true);
    arrow->setPixmap(QPixmap(QStringLiteral(":/Chat/FriendChat/ic_sj.png")));
    cardLayout->addWidget(m_frameMiddle);

    m_frameBg = new QFrame(m_frameWidget);
    m_frameBg->setObjectName(QStringLiteral("frame_bg"));
    // kLineWidth depends on this width.
    m_frameBg->setFixedWidth(343);
    m_frameBg->setStyleSheet(
        QStringLiteral("#frame_bg\n{\n\tbackground:rgba(255, 255, 255, 0.9);\n\tborder-radius:12px;\n}"));
    auto* bgLayout = new QVBoxLayout(m_frameBg);
    bgLayout->setObjectName(QStringLiteral("verticalLayout"));
    bgLayout->setSpacing(0);
    bgLayout->setContentsMargins(0, 6, 0, 4);
    m_frameText = new QFrame(m_frameBg);
    m_frameText->setObjectName(QStringLiteral("frame_text"));
    m_frameText->setStyleSheet(QStringLiteral("#frame_text\n{\nborder-radius: 8px 8px 8px 12px;\nborder: 2px solid "
                                              "rgba(0, 0, 0, 0.1);\nmargin-left:6;\nmargin-right:6;\n}"));
    auto* textLayout = new QVBoxLayout(m_frameText);
    textLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    textLayout->setSpacing(8);
    textLayout->setContentsMargins(25, 16, 33, 16);
    // The digits are placeholders that setLine clears before it puts in a real line.
    m_label1 = lineLabel(m_frameText, "label1", QStringLiteral("1"));
    m_label2 = lineLabel(m_frameText, "label2", QStringLiteral("2"));
    m_label3 = lineLabel(m_frameText, "label3", QStringLiteral("3"));
    textLayout->addWidget(m_label1);
    textLayout->addWidget(m_label2);
    textLayout->addWidget(m_label3);
    bgLayout->addWidget(m_frameText);
    auto* bottom = new QLabel(m_frameBg);
    bottom->setObjectName(QStringLiteral("label_bottom"));
    bottom->setFixedHeight(8);
    bottom->setStyleSheet(QStringLiteral("padding-left:-20;"));
    bottom->setPixmap(QPixmap(QStringLiteral(":/Chat/FriendChat/infcard_bg.png")));
    bgLayout->addWidget(bottom);
    cardLayout->addWidget(m_frameBg);
}

void FriendMatchItem::setUserId(const QString& userId)
{
    Q_UNUSED(userId);
}

void FriendMatchItem::setMatch(const QString& userId, int matchDegree, const QVector<MatchLine>& lines)
{
    m_userId = userId;
    m_matchDegree = matchDegree;
    m_lines = lines;
}

void FriendMatchItem::loadLogos()
{
    // The own portrait goes on the left, the peer's on the right. The peer's id comes from
    // setMatch.
    showLogo(m_logo1, ownUserId(), -10.0);
    showLogo(m_logo2, m_userId, 5.0);
}

void FriendMatchItem::showLogo(RoundedWidget* logo, const QString& userId, double rotation)
{
    const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(userId);
    // The user may be unknown, which gives a null pointer. That and an empty address both leave
    // the current picture in place.
    QString url = user ? user->m_strThirdIconUrl : QString();
    if (url.isEmpty()) {
        return;
    }
    rUserImageInfoManager::getFullImageUrl(url);
    // The picture arrives later, when the card or the logo may already have been destroyed, so
    // both are held in guarded pointers.
    QPointer<FriendMatchItem> self(this);
    QPointer<RoundedWidget> target(logo);
    rUserImageInfoManager::getInstance()
        ->requestTempImage(url)
        .then([self, target, rotation](const QString& path) {
            if (!self || !target) {
                return;
            }
            const QPixmap picture = rrUtility::checkImageSize(path, QSize(128, 128), false);
            // A file that cannot be read as a picture leaves the earlier portrait untouched.
            if (!picture.isNull()) {
                target->setRotation(rotation);
                target->setPixmap(picture, QSize(50, 50));
            }
        })
        .fail([] {});
}

void FriendMatchItem::updateView()
{
    m_labelProgress->setText(QStringLiteral("匹配度:%1%").arg(m_matchDegree));
    m_progressBar->setValue(m_matchDegree);
    // The degree above is refreshed in either case. When the block was already closed today, its
    // lines and visibility are left as they are.
    if (!canShowToday()) {
        return;
    }
    // value() returns a default MatchLine past the end, so fewer than three entries are no error
    // and a line with empty text hides its label. Entries after the third are not shown.
    setLine(m_lines.value(0), m_label1);
    setLine(m_lines.value(1), m_label2);
    setLine(m_lines.value(2), m_label3);
    setInfoVisible(true);
}

void FriendMatchItem::setLine(const MatchLine& line, QLabel* label)
{
    label->clear();
    // The line's text is shown as it stands; only the link is our markup.
    QString shown = line.text;
    // Kept beside the displayed text for measuring: it holds the words the user sees, without the
    // markup, which would make the line count too high.
    QString plain = line.text;
    // Set on each call because the labels are reused, and an earlier line with a link may have
    // left RichText behind.
    label->setTextFormat(Qt::PlainText);
    if (line.type == 1) {
        // The label switches to rich text for the link, so the text is escaped first; otherwise a
        // < in it would be read as the start of a tag.
        shown = line.text.toHtmlEscaped()
            + QStringLiteral(" <a style='text-decoration:underline;' href=跟随进房>跟随进房</a>");
        plain += QStringLiteral(" 跟随进房");
        label->setTextFormat(Qt::RichText);
    }
    // onLinkActivated reads both properties back from the label: the type to accept the click, the
    // id as the room to enter.
    label->setProperty("type", line.type);
    label->setProperty("id", line.id);
    // Cannot happen for type 1, which has at least the link text. A hidden label takes no space in
    // the layout, so the remaining lines move together.
    if (shown.isEmpty()) {
        label->hide();
        return;
    }
    label->setText(shown);
    label->show();
    const QFontMetrics metrics(label->font());
    // A text 300 pixels wide gives 300 / 269 = 1.12, rounded up to 2 lines; one of exactly 269
    // gives 1. The division must be in double, as an integer division would drop the fraction
    // before the rounding.
    const int lines = qCeil(metrics.horizontalAdvance(plain) / double(kLineWidth));
    label->setFixedHeight(metrics.lineSpacing() * lines);
}

QString FriendMatchItem::today()
{
    // Takes the time from the server, so a wrong clock on the computer does not shift the day. The
    // conversion uses the local time zone, so the day changes at local midnight.
    return QDateTime::fromSecsSinceEpoch(RLiveMgr::getInstance()->getServerTime())
        .toString(QStringLiteral("yyyy-MM-dd"));
}

bool FriendMatchItem::canShowToday() const
{
    // Without a peer there is no key to look up, so the block stays hidden.
    if (m_userId.isEmpty()) {
        return false;
    }
    // Compares for equality only: a date stored on an earlier day does not hold the block back.
    return IniSettings(kMatchFile).getValue(ownUserId(), m_userId) != today();
}

void FriendMatchItem::markShownToday()
{
    if (!m_userId.isEmpty()) {
        // Uses the same two ids that canShowToday reads, so closing the block for one peer does
        // not affect the others.
        IniSettings(kMatchFile).setValue(ownUserId(), m_userId, today());
    }
}

void FriendMatchItem::setInfoVisible(bool visible)
{
    // The bubbles and the button are not children of the hidden frames, so each has to be switched
    // itself. The casts give the list a single element type.
    for (QWidget* widget :
        { static_cast<QWidget*>(m_frameBg), static_cast<QWidget*>(m_frameMiddle), static_cast<QWidget*>(m_leftBubble),
            static_cast<QWidget*>(m_rightBubble), static_cast<QWidget*>(m_closeButton) }) {
        widget->setVisible(visible);
    }
}

void FriendMatchItem::sltButtonClose()
{
    setInfoVisible(false);
    // The day is recorded on closing, not on showing, so a block that was shown but not closed can
    // come back with the next updateView.
    markShownToday();
}

void FriendMatchItem::onLinkActivated(const QString& link)
{
    Q_UNUSED(link);
    // sender() is set only while a signal is being delivered, so a direct call of this slot ends
    // at the check below.
    const QObject* label = sender();
    if (!label || label->property("type").toInt() != 1) {
        return;
    }
    stEnterRoom entry;
    // The room comes from the label's property; the link's own target is ignored.
    entry.roomId = label->property("id").toString();
    entry.bConfirmSwitch = true;
    // Emits the live manager's signal on its behalf, so the card does not need to know who handles
    // entering a room.
    emit RLiveMgr::getInstance()->sigEnterRoomByPanel(entry);
}
