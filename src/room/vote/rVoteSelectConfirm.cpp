/*
 * Shows one chosen option with its ticket count and sends the vote when the user confirms.
 * setVoteGift stores the choice, which later calls depend on: updateVotingInfo compares incoming
 * records with its vote and option ids, and the confirm slot sends its option id. While the dialog
 * is visible, new records refresh the count or close it. The outcome of the vote is reported as a
 * toast through voteMenu, because the dialog has closed by then.
 */
#include "room/vote/rVoteSelectConfirm.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/vote/voteMenu.h"
#include "rutility/RRPromiseError.h"
#include "widgets/FramelessShell.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtPromise>

rVoteSelectConfirm::rVoteSelectConfirm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("rVoteSelectConfirm"));
    setWindowTitle(QStringLiteral("参与投票"));
    setFixedSize(258, 264);
    auto* shell = new FramelessShell(this, Qt::Dialog, FramelessShell::Translucent);
    QWidget* frame = shell->addFrame(
        { QStringLiteral("frame_bg"), {}, QStringLiteral("#frame_bg{background:#5F58F8;border:2px solid #222222;}") });
    shell->addTitle({ QStringLiteral("label_title"), QRect(97, 10, 64, 22),
        QStringLiteral("color:white;font-size:16px;font-weight:600;font-family:微软雅黑;"),
        QStringLiteral("参与投票") });
    shell->addCloseButton({ QStringLiteral("pushButton_close"), QRect(225, 7, 26, 29),
        QStringLiteral("QPushButton{border-image:url(:/vote/vote/close.png);}"), {}, true });
    shell->setEscape(FramelessShell::Escape::Closes);
    auto* main = new QWidget(frame);
    main->setObjectName(QStringLiteral("widget_main"));
    main->setGeometry(8, 42, 242, 171);
    main->setAttribute(Qt::WA_StyledBackground);
    main->setStyleSheet(QStringLiteral("#widget_main{background:#F1F0FF;border:2px solid #222222;}"));
    auto* subtitle = new QLabel(QStringLiteral("你的选择"), main);
    subtitle->setObjectName(QStringLiteral("label_subtitle"));
    subtitle->setGeometry(89, 18, 64, 22);
    subtitle->setStyleSheet(QStringLiteral("font-size:16px;color:#222222;font-family:微软雅黑;"));
    label_text = new QLabel(main);
    label_text->setObjectName(QStringLiteral("label_text"));
    label_text->setGeometry(0, 41, 242, 90);
    // The option text is shown literally and never parsed as rich text.
    label_text->setTextFormat(Qt::PlainText);
    label_text->setAlignment(Qt::AlignCenter);
    label_text->setWordWrap(true);
    label_text->setStyleSheet(QStringLiteral("font-size:32px;font-weight:800;color:#222222;font-family:微软雅黑;"));
    label_number = new QLabel(QStringLiteral("当前票数：0票"), main);
    label_number->setObjectName(QStringLiteral("label_number"));
    label_number->setGeometry(0, 133, 242, 20);
    label_number->setAlignment(Qt::AlignCenter);
    label_number->setStyleSheet(QStringLiteral("font-size:14px;color:#222222;font-family:微软雅黑;"));
    pushButton_ok = FramelessShell::button(
        { QStringLiteral("pushButton_ok"), QRect(64, 223, 130, 31),
            QStringLiteral("QPushButton{border-image:url(:/vote/vote/button.png);font-size:14px;font-weight:600;"
                           "color:#222222;font-family:微软雅黑;}"),
            QStringLiteral("确认投票"), true },
        frame);
    connect(pushButton_ok, &QPushButton::clicked, this, &rVoteSelectConfirm::sltPushButtonOk);
}

// The larger unit is tested first, since a count of 100000000 or more would also pass the second
// test. 9999 stays as it is, 12345 becomes 1.23W and 250000000 becomes 2.50E.
void rVoteSelectConfirm::formatTicketCount(qint64 count, QString& out)
{
    out.clear();
    count = qMax<qint64>(0, count);
    if (count >= 100000000)
        out = QString::number(count / 100000000.0, 'f', 2) + QLatin1Char('E');
    else if (count >= 10000)
        out = QString::number(count / 10000.0, 'f', 2) + QLatin1Char('W');
    else
        out = QString::number(count);
}

void rVoteSelectConfirm::updateTicketLabel(qint64 tickets)
{
    QString number;
    formatTicketCount(tickets, number);
    label_number->setText(QStringLiteral("当前票数：%1票").arg(number));
}

// Keeps its own copy of the choice, so it has to be called before the dialog can vote or match
// incoming records.
void rVoteSelectConfirm::setVoteGift(const stVoteGift& voteGift)
{
    m_voteGift = voteGift;
    QString text = voteGift.content;
    updateTicketLabel(voteGift.optionTicket);
    // Works on a copy, so the stored content keeps no line break. Nine characters are split into
    // seven and two; exactly seven stay on one line.
    if (text.size() > 7)
        text.insert(7, QLatin1Char('\n'));
    label_text->setText(text);
}

// A hidden dialog ignores records and keeps the count from setVoteGift or from its last update.
void rVoteSelectConfirm::updateVotingInfo(const stVotingInfo& info)
{
    if (!isVisible())
        return;
    // Closes when no vote is running and also when a different vote has taken the place of the
    // chosen one, so a confirmation can't outlive its vote while records arrive.
    if (!info.hasVote || info.voteId != m_voteGift.voteId) {
        close();
        return;
    }
    // Only the ticket count is refreshed, not the option text. If the record doesn't list the
    // chosen option, the label keeps its last count.
    for (const stVoteOption& option : info.options) {
        if (option.optionId == m_voteGift.optionId) {
            updateTicketLabel(option.optionTicket);
            return;
        }
    }
}

// Includes the line break that setVoteGift inserts into texts longer than seven characters.
QString rVoteSelectConfirm::optionText() const
{
    return label_text->text();
}

QString rVoteSelectConfirm::ticketText() const
{
    return label_number->text();
}

void rVoteSelectConfirm::sltPushButtonOk()
{
    // Closing comes first, so the dialog is gone whether the vote works or not. The members can
    // still be read afterwards, because closing a widget deletes it at the earliest through the
    // event loop.
    close();
    // Without an option id no request is sent; this covers a confirmation before setVoteGift has
    // supplied one.
    if (m_voteGift.optionId.isEmpty()) {
        voteMenu::getInstance()->showToast(QStringLiteral("投票无效"));
        return;
    }
    const QString roomId = RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    // The request can outlast the dialog. The handlers use the guard to show a toast only while
    // the dialog object still exists, even if it is closed.
    QPointer<rVoteSelectConfirm> self(this);
    RLiveMgr::getInstance()
        ->subjectVote(roomId, m_voteGift.optionId)
        .then([self] {
            if (self)
                voteMenu::getInstance()->showToast(QStringLiteral("投票成功"));
        })
        .fail([self](const RRPromiseError& error) {
            // The typed handler stands before the general one: it shows the error's own text and
            // settles the promise, so the general message appears only for other kinds of failure.
            if (self)
                voteMenu::getInstance()->showToast(error.getText());
        })
        .fail([self] {
            if (self)
                voteMenu::getInstance()->showToast(QStringLiteral("投票失败"));
        });
}
