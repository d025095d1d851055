/*
 * Draws one option of a running vote as a clickable row and turns a click into the signal that
 * suits the vote's kind. Data enters through setOption, which first ends or hands over a running
 * "+n", then stores the vote's fields and refreshes labels, picture and bar. Later steps read
 * those stored fields: paintEvent draws the bar from share and rank, and sltVote picks a toast, a
 * free ticket or a gift record. Mouse input passes through a press and release pair, apart from
 * left presses on the anchor picture, which eventFilter takes first. The "+n" runs on its own
 * timer, and its step and number also tell setOption whether something is left to carry over.
 */
#include "room/vote/rVotingItem.h"

#include "room/audience/rUserInfoPanelManager.h"
#include "rutility/rrUtility.h"
#include "service/images/rUserImageInfoManager.h"

#include <QDebug>
#include <QFileInfo>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

// Milliseconds between two opacity steps. Step 0 is drawn at once and eight ticks follow, so a
// full "+n" lasts about 8 x 62 = 496 ms.
int rVotingItem::s_showFreeStepMs = 62;

namespace {

const QString kSingle = QStringLiteral("主题单选");
const QString kMultiple = QStringLiteral("主题多选");
const QString kThemeGift = QStringLiteral("主题礼物");
const QString kAnchorGift = QStringLiteral("主播单礼");
const QString kAnchorGifts = QStringLiteral("主播多礼");
const QString kDiamond = QStringLiteral("主播钻石");

// In these kinds the option is an anchor: its optionId doubles as the user id for the head picture
// and the user card.
bool isAnchorKind(const QString& kind)
{
    return kind == kAnchorGift || kind == kAnchorGifts || kind == kDiamond;
}

// The head picture as the row shows it: 36 x 36, round.
QPixmap roundLogo(const QPixmap& picture)
{
    return generatePixmap(picture, QRect(0, 0, 36, 36), 36, false, 0, QColor(Qt::white));
}

} // namespace

rVotingItem::rVotingItem(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rVotingItem"));
    setFixedSize(300, 44);
    setCursor(Qt::PointingHandCursor);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 0, 14, 0);
    label_anchor_logo = new QLabel(this);
    label_anchor_logo->setObjectName(QStringLiteral("label_anchor_logo"));
    label_anchor_logo->setFixedSize(40, 40);
    label_anchor_logo->setAlignment(Qt::AlignCenter);
    label_anchor_logo->setCursor(Qt::PointingHandCursor);
    // The 2 px border inside the fixed 40 x 40 label leaves 36 x 36 for the picture, the size
    // roundLogo produces. The radius of 20 is half the label's side, so change these numbers
    // together.
    label_anchor_logo->setStyleSheet(
        QStringLiteral("#label_anchor_logo{border-radius:20px;border:2px solid #222222;}"));
    label_anchor_logo->installEventFilter(this);
    label_anchor_logo->hide();
    label_select = new QLabel(this);
    label_select->setObjectName(QStringLiteral("label_select"));
    label_select->setFixedSize(20, 20);
    label_select->setStyleSheet(QStringLiteral("border-image:url(:/vote/vote/gouxuan.png);"));
    label_select->hide();
    label_content = new QLabel(this);
    label_content->setObjectName(QStringLiteral("label_content"));
    // Option text is shown literally. With QLabel's default format, text that looks like markup
    // would be rendered as rich text.
    label_content->setTextFormat(Qt::PlainText);
    label_content->setStyleSheet(QStringLiteral("font-size:14px;color:#232129;"));
    label_myself = new QLabel(this);
    label_myself->setObjectName(QStringLiteral("label_myself"));
    label_myself->setStyleSheet(QStringLiteral("font-size:10px;color:#222222;"));
    label_myself->hide();
    label_ticket = new QLabel(this);
    label_ticket->setObjectName(QStringLiteral("label_ticket"));
    label_ticket->setStyleSheet(QStringLiteral("font-size:14px;color:#444444;"));
    layout->addWidget(label_anchor_logo);
    layout->addWidget(label_select);
    layout->addWidget(label_content, 1);
    layout->addWidget(label_myself);
    layout->addWidget(label_ticket);
    // Kept out of the layout so that it can float over the row; sltShowVoteFree places it each
    // time it runs.
    widget_showFree = new QLabel(this);
    widget_showFree->setObjectName(QStringLiteral("widget_showFree"));
    widget_showFree->setStyleSheet(QStringLiteral("font-size:14px;font-weight:bold;color:#FF5A36;"));
    widget_showFree->setGeometry(180, 12, 58, 20);
    widget_showFree->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_opacityEffect = new QGraphicsOpacityEffect(widget_showFree);
    m_opacityEffect->setOpacity(0);
    // The label takes ownership of the effect here, so m_opacityEffect is only a QPointer and
    // turns null when the label goes.
    widget_showFree->setGraphicsEffect(m_opacityEffect);
    // Mouse events over these labels go straight to the row. label_anchor_logo is left out because
    // eventFilter has to see its presses.
    for (QLabel* label : { label_select, label_content, label_myself, label_ticket })
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timerShowFree.setInterval(s_showFreeStepMs);
    connect(&m_timerShowFree, &QTimer::timeout, this, &rVotingItem::sltTimerShowFree);
}

rVotingItem::~rVotingItem()
{
    m_timerShowFree.stop();
}

// Two decimals are kept once a unit applies: 9999 stays "9999票", 12345 becomes "1.23W票" and
// 250000000 becomes "2.50E票". The larger limit has to be tested first, since such counts also pass
// the smaller one.
QString rVotingItem::formatTicketText(qint64 count, bool prefix)
{
    count = qMax<qint64>(0, count);
    QString text = prefix ? QStringLiteral("贡献") : QString();
    if (count >= 100000000)
        text += QString::number(count / 100000000.0, 'f', 2) + QStringLiteral("E票");
    else if (count >= 10000)
        text += QString::number(count / 10000.0, 'f', 2) + QStringLiteral("W票");
    else
        text += QString::number(count) + QStringLiteral("票");
    return text;
}

// Ends a running "+n" when the row is about to show something else. It compares the new data with
// the members of the old option, so it has to run before setOption overwrites them.
void rVotingItem::takeShowFree(const stVotingInfo& info, const stVoteOption& option, stShowFreeCarry* carry)
{
    // Near its end (step 7 or later) the animation finishes where it is.
    if (m_showFreeNumber <= 0 || m_showFreeStep >= 7)
        return;
    // A refresh of the same option in the same vote leaves the animation running undisturbed.
    if (info.voteId == m_voteId && option.optionId == m_option.optionId)
        return;
    // The stored step is the next one to draw, so a row that resumes from it neither repeats nor
    // skips an opacity.
    if (carry) {
        carry->voteId = m_voteId;
        carry->optionId = m_option.optionId;
        carry->number = m_showFreeNumber;
        carry->step = m_showFreeStep;
    }
    // Running the last step by hand sets the opacity to 0, clears the number and stops the timer,
    // which leaves the same state as a normal end.
    m_showFreeStep = 8;
    sltTimerShowFree();
}

void rVotingItem::setOption(const stVotingInfo& info, const stVoteOption& option, stShowFreeCarry* carry)
{
    takeShowFree(info, option, carry);
    const bool themeSelect = info.typeName == kSingle || info.typeName == kMultiple;
    m_voteId = info.voteId;
    m_typeName = info.typeName;
    m_option = option;
    // Limits and counts that do not belong to the vote's kind are zeroed, so nothing from an
    // earlier vote survives when a row is reused. Choice votes keep the limit and used count; the
    // other kinds keep free tickets and gifts.
    m_mulipleLimit = themeSelect ? info.mulipleLimit : 0;
    m_voteMore = themeSelect ? info.voteMore : 0;
    m_lessFreeTicket = themeSelect ? 0 : info.lessFreeTicket;
    m_giftTickets = themeSelect ? QList<stVoteGiftTicket>() : info.giftTickets;
    const bool anchor = info.subjectType == 2;
    m_topTicket = anchor ? info.maxTicket : 0;
    m_secondTicket = anchor ? info.secondTicket : 0;
    // Share in thousandths, rounded down: 1 of 3 tickets gives 333. A total of 0 gives 0 instead
    // of dividing by it, and the bounds keep the bar within the row if the two counts disagree.
    m_shareMille
        = info.totalTicket > 0 ? int(qBound<qint64>(0, option.optionTicket * 1000 / info.totalTicket, 1000)) : 0;
    const bool anchorRow = isAnchorKind(info.typeName);
    label_anchor_logo->setVisible(anchorRow);
    if (anchorRow)
        loadAnchorLogo(option.optionId);
    label_select->setVisible(themeSelect && option.userJoinTicket > 0);
    label_myself->setVisible(!themeSelect && option.userJoinTicket > 0);
    label_myself->setText(option.userJoinTicket > 0 ? formatTicketText(option.userJoinTicket, true) : QString());
    const QString tickets = formatTicketText(option.optionTicket, false);
    label_ticket->setText(tickets);
    // Works out the width left for the option text: the row, less both 14 px margins, the ticket
    // text and a gap. The labels' texts and visibility must be set before this point because they
    // are measured here.
    int room = width() - 28 - label_ticket->fontMetrics().horizontalAdvance(tickets) - 8;
    // isVisibleTo(this) is used since a row may be filled before it is shown; isVisible() would
    // then be false for every label and too much room would be left.
    if (label_myself->isVisibleTo(this))
        room -= label_myself->fontMetrics().horizontalAdvance(label_myself->text()) + 6;
    if (label_select->isVisibleTo(this))
        room -= label_select->width() + 6;
    if (label_anchor_logo->isVisibleTo(this))
        room -= label_anchor_logo->width() + 6;
    label_content->setText(label_content->fontMetrics().elidedText(option.content, Qt::ElideRight, qMax(room, 0)));
    // The tooltip keeps the full text, as the label may hold a shortened one.
    setToolTip(option.content);
    update();
}

void rVotingItem::loadAnchorLogo(const QString& anchorId)
{
    // Refreshes with the same anchor stop here. The default picture also counts as a held one, so
    // it does not lead to another request on each refresh.
    if (anchorId == m_logoFor && !label_anchor_logo->pixmap(Qt::ReturnByValue).isNull())
        return;
    m_logoFor = anchorId;
    if (!anchorId.isEmpty()) {
        rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
        const QString path = images->getImagePath(anchorId, LoadHeadImage);
        if (!path.isEmpty() && QFileInfo::exists(QFileInfo(path).absoluteFilePath())) {
            // A file that exists but fails the size check or does not load falls through to the
            // default picture; a request is started only when there is no file.
            if (rrUtility::checkImageSize(path, QSize(128, 128))) {
                const QPixmap picture(path);
                if (!picture.isNull()) {
                    label_anchor_logo->setPixmap(roundLogo(picture));
                    return;
                }
            } else {
                qInfo().noquote() << QStringLiteral("投票选项头像图片不存在") << path;
            }
        } else {
            // The row can be deleted before the download ends, so the callback holds a guarded
            // pointer. It also compares the anchor again, because a reused row may have moved on
            // to another option.
            QPointer<rVotingItem> guard(this);
            images->requestLoadImage(anchorId, LoadHeadImage, true)
                .then([guard, anchorId] {
                    const QString loaded = rUserImageInfoManager::getInstance()->getImagePath(anchorId, LoadHeadImage);
                    if (!rrUtility::checkImageSize(loaded, QSize(128, 128))) {
                        qInfo().noquote() << QStringLiteral("投票选项头像异步图片不存在") << loaded;
                        return;
                    }
                    const QPixmap picture(loaded);
                    // Only while the row still shows that anchor.
                    if (!guard || picture.isNull() || guard->m_option.optionId != anchorId
                        || !guard->label_anchor_logo->isVisibleTo(guard))
                        return;
                    guard->label_anchor_logo->setPixmap(roundLogo(picture));
                })
                .fail([] {});
        }
    }
    // Reached with no anchor id, with an unusable file, and while a download runs, whose callback
    // then replaces this picture.
    const QPixmap fallback(QStringLiteral(":/default.jpg"));
    if (!fallback.isNull())
        label_anchor_logo->setPixmap(roundLogo(fallback));
}

bool rVotingItem::eventFilter(QObject* watched, QEvent* event)
{
    // A press on the anchor's picture opens the anchor's card and is kept
    // from the row, so it does not vote.
    if (watched == label_anchor_logo && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !m_option.optionId.isEmpty()) {
        rUserInfoPanelManager::getInstance()->showUserInfoPanel(m_option.optionId, false, 0);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QString rVotingItem::barColour() const
{
    switch (m_option.rank) {
    case 1:
        return QStringLiteral("rgba(255,203,193,0.5)");
    case 2:
        return QStringLiteral("rgba(220,207,255,0.5)");
    case 3:
        return QStringLiteral("rgba(194,241,255,0.5)");
    default:
        return QStringLiteral("rgba(218,218,218,0.5)");
    }
}

QString rVotingItem::numberText() const
{
    return label_ticket->text();
}

QString rVotingItem::contributionText() const
{
    return label_myself->isVisibleTo(this) ? label_myself->text() : QString();
}

bool rVotingItem::isTicked() const
{
    return label_select->isVisibleTo(this);
}

// Holds the two ids that each outgoing record needs; sltVote adds the fields of the vote's kind.
stVoteGift rVotingItem::giftRecord() const
{
    stVoteGift gift;
    gift.voteId = m_voteId;
    gift.optionId = m_option.optionId;
    return gift;
}

// Handles choice votes first and returns, then rejects unknown kinds, then checks the gift, then
// spends free tickets, and only after that asks for a paid gift. Each branch relies on the checks
// before it.
void rVotingItem::sltVote()
{
    const auto log = [this](const char* text) {
        qInfo().noquote() << QString::fromUtf8(text) << m_typeName << m_voteId << m_option.optionId << m_option.content
                          << m_voteMore << m_mulipleLimit << m_option.userJoinTicket << m_lessFreeTicket;
    };
    const QString allVoted = QStringLiteral("您已投票，期待下一轮吧");
    stVoteGift gift = giftRecord();
    if (m_typeName == kSingle || m_typeName == kMultiple) {
        // A single choice is full as soon as m_voteMore is above 0. A multiple choice is full at
        // its limit: with a limit of 3, a count of 2 still passes and 3 does not.
        const bool full = m_typeName == kSingle ? m_voteMore > 0 : m_voteMore >= m_mulipleLimit;
        if (full) {
            log("投票已满");
            emit sigShowToast(allVoted);
        } else if (m_option.userJoinTicket > 0) {
            log("已投票");
            // For a multiple choice the user may still have choices left, so the toast speaks of
            // this option only.
            emit sigShowToast(m_typeName == kSingle ? allVoted : QStringLiteral("该选项已投票"));
        } else {
            log("请求投票");
            gift.optionTicket = m_option.optionTicket;
            gift.content = m_option.content;
            emit sigVoteSubjectSelect(gift);
        }
        return;
    }
    const bool giftVote = m_typeName == kThemeGift || m_typeName == kAnchorGift || m_typeName == kAnchorGifts;
    if (!giftVote && m_typeName != kDiamond) {
        log("无效投票");
        return;
    }
    if (giftVote) {
        // The kind with several gifts hands on the whole list, so one entry is enough. The other
        // two use the first entry and need its id. This check is also what makes the later calls
        // to first() valid.
        const bool usable = m_typeName == kAnchorGifts
            ? !m_giftTickets.isEmpty()
            : !m_giftTickets.isEmpty() && !m_giftTickets.first().giftId.isEmpty();
        if (!usable) {
            log("打开投票 礼物无效");
            emit sigShowToast(QStringLiteral("礼物无效"));
            return;
        }
    }
    log("打开投票");
    // Free tickets come before gifts, for the diamond kind too. The signal carries the viewer's
    // remaining count and no gift record is sent.
    if (m_lessFreeTicket > 0) {
        emit sigVoteFree(m_option.optionId, m_lessFreeTicket);
        return;
    }
    // Leaves before the gift code below, because the gift list was not checked for this kind.
    if (m_typeName == kDiamond) {
        emit sigShowToast(QStringLiteral("在礼物或包裹入口选择想帮助的主播赠送即可"));
        return;
    }
    // No return follows: the toast explains why the gift request comes next.
    emit sigShowToast(QStringLiteral("您的免费票已用完"));
    gift.lessFreeTicket = m_lessFreeTicket;
    if (m_typeName == kAnchorGifts) {
        gift.giftTickets = m_giftTickets;
    } else {
        gift.giftId = m_giftTickets.first().giftId;
        gift.ticket = m_giftTickets.first().ticket;
    }
    if (m_typeName == kThemeGift) {
        emit sigVoteSubjectGift(gift);
        return;
    }
    // The anchor kinds also pass on the option's standing as it was at the last setOption. The top
    // and second counts are 0 unless the vote's subjectType is 2.
    gift.optionTicket = m_option.optionTicket;
    gift.rank = m_option.rank;
    gift.maxTicket = m_topTicket;
    gift.secondTicket = m_secondTicket;
    if (m_typeName == kAnchorGift)
        emit sigVoteAnchorSingleGift(gift);
    else
        emit sigVoteAnchorMulipleGift(gift);
}

// Starts the "+n", or restarts it from step 0 with the new number if one is running. Calls for
// another vote or option, or with a number below 1, are ignored.
void rVotingItem::sltShowVoteFree(const QString& voteId, const QString& optionId, int number)
{
    if (voteId != m_voteId || optionId != m_option.optionId || number < 1)
        return;
    m_showFreeNumber = number;
    widget_showFree->setText(QStringLiteral("+%1").arg(number));
    widget_showFree->adjustSize();
    // Puts the label 8 px left of the ticket count, so adjustSize has to come first. With a count
    // 40 px wide and a "+1" 20 px wide, x is 300 - 28 - 40 - 20 - 8 = 204.
    widget_showFree->move(width() - 28 - label_ticket->width() - widget_showFree->width() - 8, 12);
    widget_showFree->raise();
    m_showFreeStep = 0;
    // Draws step 0 at once, before the timer starts, so the text begins transparent and not at the
    // opacity of an interrupted run.
    sltTimerShowFree();
    m_timerShowFree.setInterval(s_showFreeStepMs);
    m_timerShowFree.start();
}

void rVotingItem::sltTimerShowFree()
{
    if (!m_opacityEffect)
        return;
    if (m_showFreeStep >= 0 && m_showFreeStep <= 8) {
        // Fades in over steps 0 to 4 and out over 4 to 8: 0, 0.25, 0.5, 0.75, 1, then back down to
        // 0. Step 9 means idle.
        m_opacityEffect->setOpacity(m_showFreeStep <= 4 ? 0.25 * m_showFreeStep : 0.25 * (8 - m_showFreeStep));
        ++m_showFreeStep;
    }
    if (m_showFreeStep > 8) {
        m_showFreeNumber = 0;
        m_timerShowFree.stop();
    }
}

void rVotingItem::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QWidget::mousePressEvent(event);
}

void rVotingItem::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that ends outside the row does not vote.
    const bool vote = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->pos());
    // Cleared before sltVote sends its signals, so one press gives at most one vote.
    m_pressed = false;
    QWidget::mouseReleaseEvent(event);
    if (vote)
        sltVote();
}

void rVotingItem::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half pixel inset centres the 1 px outline on whole pixels. For the 300 x 44 row the
    // frame is 299 x 39.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 2.5, -0.5, -2.5);
    p.setPen(QPen(QColor(0xE4, 0xE0, 0xF5), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(frame, 10, 10);
    if (m_shareMille > 0) {
        QRectF filled = frame;
        // A share of 333 fills 299 x 0.333, about 99.6 px.
        filled.setWidth(frame.width() * m_shareMille / 1000.0);
        p.setPen(Qt::NoPen);
        // Indexed by rank, with grey at 0 for ranks outside 1 to 3. barColour() returns the same
        // colours as text, so a change belongs in both places.
        static const QColor colours[]
            = { QColor(218, 218, 218), QColor(255, 203, 193), QColor(220, 207, 255), QColor(194, 241, 255) };
        QColor colour = colours[m_option.rank >= 1 && m_option.rank <= 3 ? m_option.rank : 0];
        colour.setAlphaF(0.5);
        p.setBrush(colour);
        p.drawRoundedRect(filled, 10, 10);
    }
}
