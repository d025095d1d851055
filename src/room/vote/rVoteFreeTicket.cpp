/*
 * Lets the user give free tickets to one option of the running vote. showForOption() stores the
 * option's id, fills the labels and shows the dialog, and each sigShowVotingInfo fills them again.
 * Both ways read the voting state that RLiveMgr holds, looking the option up by its id. A click on
 * a ticket button sends a request through voteMenu and changes no label itself, so new numbers
 * appear with the next refresh.
 */
#include "room/vote/rVoteFreeTicket.h"

#include "live/manager/RLiveMgr.h"
#include "room/vote/voteMenu.h"
#include "rutility/rrUtility.h"
#include "service/images/rUserImageInfoManager.h"
#include "widgets/FramelessShell.h"
#include "widgets/LabelToast.h"
#include "widgets/rSignalsMgr.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QtPromise>

namespace {

// These hold a Chinese font name in UTF-8, so they are converted with fromUtf8(), while the plain
// ASCII object names can use QLatin1String.
const char kNameStyle[] = "font-size:14px;font-weight:bold;color:#222222;font-family:微软雅黑;";
const char kGreyStyle[] = "font-size:14px;color:#808080;font-family:微软雅黑;";
const char kTicketStyle[] = "font-size:16px;font-weight:bold;color:#5F58F8;font-family:微软雅黑;";

// Both option frames get the same place; refreshFromVotingInfo() shows one and hides the other.
QFrame* optionFrame(const char* name, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setGeometry(74, 0, 200, 80);
    return frame;
}

// Plain text format, so that an option's text containing tags is shown as written and not rendered
// as rich text.
QLabel* plainTextLabel(const char* name, const char* style, Qt::Alignment alignment, QWidget* parent)
{
    QLabel* label = FramelessShell::label({ QLatin1String(name), {}, QString::fromUtf8(style) }, parent);
    label->setAlignment(alignment);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

rVoteFreeTicket::rVoteFreeTicket(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("rVoteFreeTicket"));
    setFixedSize(300, 220);
    auto* shell = new FramelessShell(this, Qt::FramelessWindowHint, FramelessShell::Translucent);
    QWidget* frame = shell->addFrame(
        { QStringLiteral("frame"), {}, QStringLiteral("#frame{background:#5F58F8;border:2px solid #222222;}") });
    QPushButton* close = shell->addCloseButton({ QStringLiteral("pushButton_close"), QRect(265, 7, 26, 29),
        QStringLiteral("QPushButton{border-image:url(:/vote/vote/close.png);}"), {}, true });
    close->setToolTip(QStringLiteral("关闭"));

    auto* main = new QWidget(frame);
    main->setObjectName(QStringLiteral("widget_main"));
    main->setGeometry(9, 40, 282, 115);
    main->setAttribute(Qt::WA_StyledBackground);
    main->setStyleSheet(QStringLiteral("#widget_main{background:#F1F0FF;border:2px solid #222222;}"));
    label_logo = FramelessShell::label({ QStringLiteral("label_logo"), QRect(13, 13, 52, 52) }, main);

    frame_voted = optionFrame("frame_voted", main);
    label_name = plainTextLabel("label_name", kNameStyle, Qt::AlignLeft | Qt::AlignVCenter, frame_voted);
    label_rank = plainTextLabel("label_rank", kGreyStyle, Qt::AlignLeft | Qt::AlignTop, frame_voted);
    label_tickets = plainTextLabel("label_tickets", kTicketStyle, Qt::AlignRight | Qt::AlignVCenter, frame_voted);
    label_behind = plainTextLabel("label_behind", kGreyStyle, Qt::AlignRight | Qt::AlignTop, frame_voted);
    frame_notVoted = optionFrame("frame_notVoted", main);
    label_name0 = plainTextLabel("label_name0", kNameStyle, Qt::AlignLeft | Qt::AlignVCenter, frame_notVoted);
    label_3 = plainTextLabel("label_3", kTicketStyle, Qt::AlignRight | Qt::AlignVCenter, frame_notVoted);
    label_3->setText(QStringLiteral("0票"));
    frame_notVoted->hide();
    adjustLayout(0);
    label_free = FramelessShell::label({ QStringLiteral("label_free"), QRect(74, 80, 201, 25),
                                           QString::fromUtf8(kNameStyle), QStringLiteral("您现在有免费票100张") },
        main);

    // Three buttons 88 px wide with gaps of 8: 9 + 88 + 8 = 105 and 105 + 88 + 8 = 201. The ticket
    // number is stored on each button as a property, which lets one slot serve the whole group.
    const struct
    {
        const char* name;
        int x;
        int ticket;
    } buttons[] = { { "pushButton_1", 9, 1 }, { "pushButton_10", 105, 10 }, { "pushButton_100", 201, 100 } };
    for (const auto& spec : buttons) {
        QPushButton* button = FramelessShell::button(
            { QLatin1String(spec.name), QRect(spec.x, 172, 88, 31),
                QStringLiteral("QPushButton{border-image:url(:/vote/vote/button.png);font-size:12px;"
                               "font-family:微软雅黑;color:rgba(34,34,34,1);padding-bottom:4px;}"),
                QStringLiteral("免费投%1票").arg(spec.ticket), true },
            frame);
        button->setProperty("ticket", spec.ticket);
        m_ticketGroup.addButton(button);
    }
    connect(&m_ticketGroup, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
        &rVoteFreeTicket::sltVoteFreeTicket);

    label_toast = new LabelToast(frame);
    label_toast->setObjectName(QStringLiteral("label_toast"));
    label_toast->setGeometry(30, 60, 240, 40);
    label_toast->setAlignment(Qt::AlignCenter);
    label_toast->setStyleSheet(QStringLiteral(
        "color:white;font-family:微软雅黑;font-size:10pt;background-color:rgba(0, 0, 0, 70%);border-radius:8px;"));
    label_toast->close();

    // The signal's argument is ignored and the state is read from RLiveMgr, so the manager must
    // hold the new state before the signal is emitted. With this as the context object the
    // connection ends with the dialog.
    connect(rSignalsMgr::getInstance(), &rSignalsMgr::sigShowVotingInfo, this,
        [this](const stVotingInfo&) { refreshFromVotingInfo(); });
}

void rVoteFreeTicket::showForOption(const QString& optionId)
{
    // Without an id nothing changes, neither the stored option nor the dialog's visibility.
    if (optionId.isEmpty())
        return;
    m_optionId = optionId;
    // Filled before show(), so the dialog doesn't appear with the previous option's numbers.
    refreshFromVotingInfo();
    show();
}

// Shortens to one decimal and cuts off instead of rounding, so a total is never overstated. 19999
// / 1000 is 19, which shows as "1.9W票"; 123456789 / 10000000 is 12, which shows as "1.2E票". Below
// 10000 the exact number is printed.
QString rVoteFreeTicket::ticketText(qint64 tickets)
{
    if (tickets >= 100000000)
        return QString::number((tickets / 10000000) / 10.0, 'f', 1) + QStringLiteral("E票");
    if (tickets >= 10000)
        return QString::number((tickets / 1000) / 10.0, 'f', 1) + QStringLiteral("W票");
    return QString::number(tickets) + QStringLiteral("票");
}

void rVoteFreeTicket::refreshFromVotingInfo()
{
    const stVotingInfo& info = RLiveMgr::getInstance()->m_votingInfo;
    label_free->setText(QStringLiteral("您现在有免费票%1张").arg(info.lessFreeTicket));
    const stVoteOption* found = nullptr;
    for (const stVoteOption& option : info.options) {
        if (option.optionId == m_optionId) {
            found = &option;
            break;
        }
    }
    // If the option isn't in the current list, just the free ticket count above has been renewed
    // and the rest keeps its last content.
    if (!found)
        return;
    const stVoteOption option = *found;
    const bool voted = option.optionTicket > 0;
    frame_voted->setVisible(voted);
    frame_notVoted->setVisible(!voted);
    if (info.subjectType == 2) {
        label_logo->show();
        adjustLayout(0);
        // The picture arrives later, possibly after the dialog has been destroyed. The callback
        // therefore holds a guarded pointer and its own copy of the id, and does nothing once the
        // pointer is null. For this subject type the option id is also the user id the picture is
        // requested by.
        QPointer<rVoteFreeTicket> self(this);
        const QString optionId = m_optionId;
        rUserImageInfoManager::getInstance()->requestLoadImage(optionId, LoadHeadImage, true).then([self, optionId] {
            if (!self)
                return;
            const QString path = rUserImageInfoManager::getInstance()->getImagePath(optionId, LoadHeadImage);
            if (path.isEmpty() || !rrUtility::checkImageSize(path, QSize(256, 256)))
                return;
            const QPixmap picture(path);
            if (!picture.isNull())
                self->label_logo->setPixmap(generatePixmap(picture, QRect(0, 0, 52, 52), 52, false, 0, Qt::white));
        });
    } else {
        label_logo->hide();
        adjustLayout(56);
    }
    // The names are cut to the label widths, so this has to follow adjustLayout(), which sets
    // them.
    for (QLabel* name : { label_name, label_name0 })
        name->setText(name->fontMetrics().elidedText(option.content, Qt::ElideRight, name->width()));
    label_tickets->setText(ticketText(option.optionTicket));
    // The leader's place text is hidden, and the gap is measured to the second place; for the
    // others it is measured to the top. With 120 and 90 tickets the leader shows 120 - 90 = 30
    // ahead and the second 30 behind.
    label_rank->setVisible(option.rank != 1);
    label_rank->setText(QStringLiteral("暂列第%1").arg(option.rank));
    label_behind->setText(option.rank == 1
            ? QStringLiteral("领先%1票").arg(option.optionTicket - info.secondTicket)
            : QStringLiteral("落后第一名%1票").arg(info.maxTicket - option.optionTicket));
}

// Widens the frames to the left by extra and leaves their right edge where it is. With 56, used
// when the logo is hidden, they start at 74 - 56 = 18 and are 256 wide, ending at 274 just as with
// 0. The name and place labels gain the width, and the number labels keep theirs and move along.
void rVoteFreeTicket::adjustLayout(int extra)
{
    frame_voted->setGeometry(74 - extra, 0, 200 + extra, 80);
    frame_notVoted->setGeometry(74 - extra, 0, 200 + extra, 80);
    label_name->setGeometry(0, 19, 130 + extra, 20);
    label_tickets->setGeometry(130 + extra, 19, 60, 20);
    // The gap text ("落后第一名37655票") is the longer one: it takes room
    // from the place text ("暂列第3"), so that both fit.
    label_rank->setGeometry(0, 45, 60 + extra, 20);
    label_behind->setGeometry(60 + extra, 45, 130, 20);
    label_name0->setGeometry(0, 30, 151 + extra, 20);
    label_3->setGeometry(129 + extra, 30, 61, 20);
}

void rVoteFreeTicket::showToast(const QString& text)
{
    label_toast->showText(text);
    // Brings the toast in front of its sibling widgets, which it overlaps.
    label_toast->raise();
}

// The number comes from the clicked button's property and the option from the last showForOption()
// call. The dialog stays open, so several votes can be cast in a row.
void rVoteFreeTicket::sltVoteFreeTicket(QAbstractButton* button)
{
    const int tickets = button->property("ticket").toInt();
    if (tickets >= 0)
        voteMenu::getInstance()->requestFreeTicketVote(m_optionId, tickets);
}
