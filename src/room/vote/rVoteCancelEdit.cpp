/*
 * Shows a small frameless question box, by default asking whether to give up publishing a vote.
 * The box takes no action on the vote itself: confirming closes it and emits sigVoteCancel, and
 * whoever is connected does the rest. Cancelling just closes it. The question can be replaced
 * through setText.
 */
#include "room/vote/rVoteCancelEdit.h"

#include "widgets/FramelessShell.h"

#include <QLabel>
#include <QPushButton>

namespace {

// %1 takes the image path, so both buttons share one style and differ only in their picture.
const char kButtonStyle[] = "QPushButton{border-image:url(%1);font-size:14px;font-family:微软雅黑;"
                            "color:rgba(34,34,34,1);}";

} // namespace

rVoteCancelEdit::rVoteCancelEdit(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("rVoteCancelEdit"));
    setWindowTitle(QStringLiteral("rVoteCancelEdit"));
    setFixedSize(300, 191);
    auto* shell = new FramelessShell(this, Qt::Dialog, FramelessShell::Translucent);
    QWidget* frame
        = shell->addFrame({ QStringLiteral("frame"), {},
                              QStringLiteral("#frame\n{\nbackground-color: #5F58F8;\nborder: 2px solid #222222;\n}") },
            QMargins(), QStringLiteral("verticalLayout"), FramelessShell::Panel::Bare);
    // Escape closes the box without sigVoteCancel, so it counts as "no".
    shell->setEscape(FramelessShell::Escape::Closes);
    shell->setCentreOnShow(true);
    label_text = FramelessShell::label({ QStringLiteral("label_text"), QRect(8, 8, 282, 122),
                                           QStringLiteral("QLabel\n{\n\tfont-size: 16px;\n\tfont-family: 微软雅黑;\n\t"
                                                          "font-weight: bold;\n\tbackground: #FFFFFF;\n\tborder: 2px "
                                                          "solid #222222;\n}"),
                                           QStringLiteral("是否放弃发布该投票") },
        frame);
    label_text->setAlignment(Qt::AlignCenter);
    label_text->setWordWrap(true);
    // Text given to setText is shown literally, even if it contains markup.
    label_text->setTextFormat(Qt::PlainText);
    pushButton_ok
        = FramelessShell::button({ QStringLiteral("pushButton_ok"), QRect(173, 145, 102, 31),
                                     QString::fromUtf8(kButtonStyle).arg(QStringLiteral(":/vote/vote/button.png")),
                                     QStringLiteral("确定"), true },
            frame);
    pushButton_cancel = FramelessShell::button(
        { QStringLiteral("pushButton_cancel"), QRect(23, 145, 102, 31),
            QString::fromUtf8(kButtonStyle).arg(QStringLiteral(":/vote/vote/button_cancel.png")),
            QStringLiteral("取消"), true },
        frame);
    // Without focus, neither button can be triggered from the keyboard by accident.
    pushButton_ok->setFocusPolicy(Qt::NoFocus);
    pushButton_cancel->setFocusPolicy(Qt::NoFocus);
    connect(pushButton_cancel, &QPushButton::clicked, this, &QDialog::close);
    connect(pushButton_ok, &QPushButton::clicked, this, [this] {
        // Closed before the signal goes out, so the box is already off the screen when directly
        // connected slots run, for instance to close or open another window.
        close();
        emit sigVoteCancel();
    });
}

void rVoteCancelEdit::setText(const QString& text)
{
    // The new text stays until the next call; closing the box does not bring the default question
    // back.
    label_text->setText(text);
}

QString rVoteCancelEdit::text() const
{
    return label_text->text();
}
