/*
 * Shows a grade image that unfolds into a progress strip, and keeps the two in step with the
 * server's answers. setupUi() lays everything out at full width; after that the widget switches
 * between the collapsed width and m_unfoldedWidth, with the strip hidden or shown to match.
 * Hovering, pressing and releasing on the grade image arrive through eventFilter(), which unfolds
 * the strip and asks for fresh numbers. An answer runs through showCurrentLevel() into
 * setProgress() and setLevel(). The amounts are kept in m_progressText so that fitProgressText()
 * can lay them out again whenever the bar's width changes.
 */
#include "live/panel/rLiveGradeButton.h"

#include "live/manager/RLiveMgr.h"
#include "live/manager/RLiveRequest.h"
#include "room/gift/rGiftManager.h"

#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>

// Read again by each expand(), so a new value takes effect from the next unfolding on.
int rLiveGradeButton::s_collapseMs = 5000;

namespace {

// The grade image takes x 0 to 24, so the folded button shows it whole with one pixel to spare.
constexpr int kCollapsedWidth = 26;
// The strip's left edge in the button, and its bar's left edge and width in
// the strip; a narrowed strip keeps only a small margin right of its bar.
constexpr int kStripX = 11;
constexpr int kBarX = 7;
constexpr int kBarWidth = 110;
constexpr int kNarrowedBarRightMargin = 3;
// The narrowest the button unfolds to: a bar of a few pixels.
constexpr int kNarrowestUnfolded = kStripX + kBarX + kNarrowedBarRightMargin + 8;
// The amounts' size, and the smallest they shrink to in a narrow bar.
constexpr int kProgressTextPx = 10;
// Taken without measuring once the sizes above it have failed; the text is then elided if need be.
constexpr int kSmallestProgressTextPx = 7;
// What the bar keeps free around its text (its rounded ends).
constexpr int kProgressTextInset = 3;

// The size goes through the style sheet because a font set there wins over one given with
// setFont().
QString progressStyle(int pixelSize)
{
    return QStringLiteral(
        "QProgressBar{border-radius:7px;font-family:\"PingFang-SC-Bold\";font-size:%1px;color:#FFFFFF;"
        "background:#882110;}QProgressBar::chunk{border-radius:7px;background:#B103FF;}")
        .arg(pixelSize);
}

} // namespace

rLiveGradeButton::rLiveGradeButton(QWidget* parent)
    : QWidget(parent)
    , m_collapseTimer(new QTimer())
{
    setupUi();
    // Must stand between setupUi(), which resizes to 145, and the fixed collapsed width below;
    // read later, the full width would be 26 and the strip could not unfold.
    m_fullWidth = width();
    m_unfoldedWidth = m_fullWidth;
    m_labelLevel->installEventFilter(this);
    m_widgetProgress->hide();
    setFixedWidth(kCollapsedWidth);
    m_collapseTimer->setInterval(s_collapseMs);
    m_collapseTimer->setSingleShot(true);
    // Folds without asking whether the strip is visible, so the width also goes back when a parent
    // window is hidden at that moment.
    connect(m_collapseTimer, &QTimer::timeout, this, [this] {
        m_widgetProgress->hide();
        setFixedWidth(kCollapsedWidth);
    });
}

rLiveGradeButton::~rLiveGradeButton()
{
    // The timer was made without a parent, so nobody else deletes it.
    delete m_collapseTimer;
}

void rLiveGradeButton::setupUi()
{
    if (objectName().isEmpty()) {
        setObjectName(QStringLiteral("LiveLevelClass"));
    }
    setWindowTitle(QStringLiteral("LiveLevel"));
    resize(145, 22);

    m_widgetProgress = new QWidget(this);
    m_widgetProgress->setObjectName(QStringLiteral("widgetProgress"));
    m_widgetProgress->setGeometry(11, 1, 134, 20);
    m_stripImage = new QLabel(m_widgetProgress);
    m_stripImage->setObjectName(QStringLiteral("labelImage"));
    m_stripImage->setGeometry(0, 0, 134, 20);
    m_stripImage->setPixmap(QPixmap(QStringLiteral(":/dengji_bg.png")));
    m_stripImage->setScaledContents(true);
    m_progressBar = new QProgressBar(m_widgetProgress);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setGeometry(kBarX, 3, kBarWidth, 14);
    m_progressBar->setStyleSheet(progressStyle(kProgressTextPx));
    // With minimum and maximum both 0 Qt treats the bar as busy and gives it no text;
    // setProgress() ends that by setting the maximum to 100.
    m_progressBar->setMaximum(0);
    m_progressBar->setValue(0);
    m_progressBar->setAlignment(Qt::AlignCenter);
    m_progressBar->setTextVisible(true);
    m_progressBar->setFormat(QStringLiteral("%v/%m"));
    auto* text = new QLabel(QStringLiteral("用户赠送礼物，可助你升级"), m_widgetProgress);
    text->setObjectName(QStringLiteral("labelText"));
    text->setGeometry(26, 24, 131, 16);
    text->setStyleSheet(QStringLiteral("font-family:\"PingFangSC-Regular\";font-size:11px;color:#FFFFFF;"));

    m_labelLevel = new QLabel(this);
    m_labelLevel->setObjectName(QStringLiteral("labelLevel"));
    m_labelLevel->setGeometry(0, -2, 25, 26);
    m_labelLevel->setPixmap(QPixmap(QStringLiteral(":/grade.png")));
    m_labelLevel->setScaledContents(true);
    m_labelLevel->setToolTip(QStringLiteral("赠送礼物助TA升级"));
    // The image overlaps the strip from x 11 to 24 and has to lie on top; fitProgressText() counts
    // on the part of the bar it covers.
    m_labelLevel->raise();
}

void rLiveGradeButton::refresh()
{
    RLiveMgr* live = RLiveMgr::getInstance();
    m_labelLevel->setToolTip(
        live->m_isInRoom ? QStringLiteral("赠送礼物助TA升级") : QStringLiteral("用户赠送礼物，可助你升级"));
    collapse();
    // Leaves "0/0" as the bar's text, which the hover handling takes as nothing to unfold for.
    setProgress(0, 0);
    setLevel(0);
    const bool visible
        = !live->m_isInRoom || live->m_liveMode == 1 || (live->m_liveMode == 2 && !live->m_liveAnchorId.isEmpty());
    setVisible(visible);
}

// The bar runs in whole percent while the text carries the real amounts: 30 of 120 fills it to 25
// and reads "30/120".
void rLiveGradeButton::setProgress(int receivedMoney, int requireMoney)
{
    m_progressBar->setMaximum(100);
    m_progressText = QStringLiteral("%1/%2").arg(receivedMoney).arg(requireMoney);
    fitProgressText();
    int value = 0;
    // More than required fills the bar without dividing, which also covers a requirement of 0 with
    // something received. 0 of 0 passes both branches and stays at 0.
    if (receivedMoney > requireMoney) {
        value = 100;
    } else if (requireMoney != 0) {
        value = receivedMoney * 100 / requireMoney;
    }
    m_progressBar->setValue(value);
}

// The path is relative, so the picture is looked up from the working directory. Level 3 gives
// "ui//levels/liveLevel/44px/3.png", where the doubled slash counts as one.
void rLiveGradeButton::setLevel(int level)
{
    // A skin picture; the prefix ends with a slash of its own.
    const QString path = QStringLiteral("%1/levels/liveLevel/44px/%2.png").arg(QStringLiteral("ui/")).arg(level);
    // A level without a picture (0: no grade) shows none, not the last one.
    if (QFileInfo::exists(path)) {
        m_labelLevel->setPixmap(QPixmap(path));
    } else {
        m_labelLevel->setPixmap(QPixmap());
    }
}

// Starting a running timer begins its time anew, so repeated calls keep the strip open longer.
// Once the mouse enters the image the timer stops, and leaving the image folds the strip.
void rLiveGradeButton::expand()
{
    m_collapseTimer->start(s_collapseMs);
    m_widgetProgress->show();
    setFixedWidth(m_unfoldedWidth);
}

void rLiveGradeButton::setUnfoldedWidthLimit(int width)
{
    // Limits run from 29 to the full 145. A limit of 100 gives a strip of 89 and a bar of 79; down
    // to 131 only the margin right of the bar shrinks, and the bar keeps its 110.
    m_unfoldedWidth = qBound(kNarrowestUnfolded, width, m_fullWidth);
    const int strip = m_unfoldedWidth - kStripX;
    m_widgetProgress->resize(strip, m_widgetProgress->height());
    m_stripImage->resize(strip, m_stripImage->height());
    m_progressBar->resize(qMin(kBarWidth, strip - kBarX - kNarrowedBarRightMargin), m_progressBar->height());
    fitProgressText();
    // A folded button keeps its width; the next expand() or hover takes up the new one.
    if (m_widgetProgress->isVisible()) {
        setFixedWidth(m_unfoldedWidth);
    }
}

void rLiveGradeButton::fitProgressText()
{
    if (m_progressText.isEmpty()) {
        return; // no amounts yet: the form's own format
    }
    // The text is centred in the bar; the grade image covers the bar's left
    // end, so the text keeps as much room free at each end.
    const int covered = m_labelLevel->geometry().right() + 1 - m_progressBar->mapTo(this, QPoint(0, 0)).x();
    // The image ends at x 25 and the bar begins at 11 + 7 = 18, so 7 pixels are covered; a bar of
    // 110 leaves 110 - 2 * 7 = 96 for the text.
    const int room = m_progressBar->width() - 2 * qMax(kProgressTextInset, covered);
    // Before polishing, font() may not yet carry the style sheet's family, and the widths would be
    // measured in another font.
    m_progressBar->ensurePolished();
    QFont font = m_progressBar->font();
    int size = kProgressTextPx;
    for (; size > kSmallestProgressTextPx; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).horizontalAdvance(m_progressText) <= room) {
            break;
        }
    }
    // When no size fitted, the loop leaves the font at 8 pixels while size is already 7; this
    // brings them together before eliding.
    font.setPixelSize(size);
    // Too narrow even for the smallest size: the amounts are cut, visibly.
    const QString shown = QFontMetrics(font).elidedText(m_progressText, Qt::ElideRight, qMax(0, room));
    const QString style = progressStyle(size);
    // A new style sheet makes Qt style the bar again, so it is set only when the size has changed.
    if (m_progressBar->styleSheet() != style) {
        m_progressBar->setStyleSheet(style);
    }
    m_progressBar->setFormat(shown);
}

void rLiveGradeButton::collapse()
{
    // isVisible() is also false while a parent is hidden; the timer and the width then stay as
    // they are.
    if (!m_widgetProgress->isVisible()) {
        return;
    }
    m_collapseTimer->stop();
    m_widgetProgress->hide();
    setFixedWidth(kCollapsedWidth);
}

void rLiveGradeButton::requestCurrentLevel()
{
    // The answer may come after the button is gone, so the callback holds a guarded pointer. A
    // failed request is dropped and the last level stays on show.
    QPointer<rLiveGradeButton> self(this);
    RLiveMgr::getInstance()
        ->getCurrentAnchorLevel()
        .then([self](const RRServerResponse& response) {
            if (self) {
                self->showCurrentLevel(response);
            }
        })
        .fail([] {});
}

bool rLiveGradeButton::showCurrentLevel(const RRServerResponse& response)
{
    // Checked before any setter runs, so a refused answer leaves no half-changed display. A good
    // one does not unfold the strip: amounts that arrive after a hover over "0/0" wait for the
    // next hover or expand().
    if (response.state != RRServerResponse::kStateSuccess || !response.message) {
        return false;
    }
    qint32 received = 0;
    qint32 required = 0;
    qint32 level = 0;
    const RProtoMsgPtr& msg = response.message;
    msg->getInt32(QStringLiteral("receivedMoney"), received, 0);
    msg->getInt32(QStringLiteral("requireMoney"), required, 0);
    msg->getInt32(QStringLiteral("level"), level, 0);
    setProgress(received, required);
    setLevel(level);
    return true;
}

// Acts on the image's events without consuming them: the base class returns false, so the label
// still gets each one.
bool rLiveGradeButton::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_labelLevel) {
        RLiveMgr* live = RLiveMgr::getInstance();
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (live->m_liveMode == 1) {
                requestCurrentLevel();
            } else if (live->m_liveMode == 2) {
                emit sigUnionGrade();
            }
            break;
        case QEvent::Enter:
            // A hover takes over from expand(): without this stop, a running timer would fold the
            // strip under the mouse.
            m_collapseTimer->stop();
            if (m_progressBar->format() != QLatin1String("0/0")) {
                m_widgetProgress->show();
                setFixedWidth(m_unfoldedWidth);
            }
            // Asked after unfolding, so the strip opens at once with the last known amounts and
            // changes when the answer comes.
            if (live->m_liveMode == 1) {
                requestCurrentLevel();
            } else if (live->m_liveMode == 2) {
                live->getAnchorsLevel(true);
            }
            break;
        case QEvent::Leave:
            m_collapseTimer->stop();
            m_widgetProgress->hide();
            setFixedWidth(kCollapsedWidth);
            break;
        // A click therefore does two things: the press asks for the grade, and the release, of
        // whichever mouse button, opens the gift panel.
        case QEvent::MouseButtonRelease:
            emit rGiftManager::getInstance()->sigShowGiftPanel();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
