/*
 * Builds a notice of fixed size that sends the user to the app for real-name verification. The
 * window supplies the size and the style sheet, while a FramelessShell adds the frame, the title
 * strip and the close button. The message and the confirm button are then placed on that frame by
 * hand. Both buttons end in closing the window, and no result is passed back.
 */
#include "room/connectmic/VideoConnetMicFailWidget.h"

#include "widgets/FramelessShell.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

VideoConnetMicFailWidget::VideoConnetMicFailWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("videoConnetMicFail"));
    setWindowTitle(QStringLiteral("提示"));
    setFixedSize(340, 207);
    auto* shell = new FramelessShell(
        this, Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint, FramelessShell::Translucent);
    // The selectors go by object name, so a part renamed below loses its look without any error.
    setStyleSheet(QStringLiteral(
        "#frame{background:#FFFFFF;border-radius:4px;}"
        "#label{color:#FFFFFF;font:16px \"微软雅黑\";padding-left:24px;border-top-left-radius:4px;"
        "border-top-right-radius:4px;background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #3355FF,stop:1 #19B2FF);}"
        "#label_txt{font:14px \"微软雅黑\";color:rgba(34,35,36,1);}"
        "#pushButton_close{border-image:url(:/panel_close.png);}"
        "#pushButton_close:hover{background:rgb(255,84,57);}"
        "#pushButton_save{color:#FFFFFF;font:11px \"微软雅黑\";border-radius:2px;"
        "background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #3355FF,stop:1 #19B2FF);}"));

    QWidget* frame = shell->addFrame(
        { QStringLiteral("frame") }, QMargins(), QStringLiteral("gridLayout"), FramelessShell::Panel::Bare);
    // The frame has the window's own size, so its rounded corners are the window's corners.
    frame->setFixedSize(340, 207);
    // Dragged by the title band.
    shell->addStrip({ QStringLiteral("label"), QRect(0, 0, 340, 46), {}, QStringLiteral("提示") });
    auto* text = new QLabel(QStringLiteral("请先前往APP实名认证！"), frame);
    text->setObjectName(QStringLiteral("label_txt"));
    text->setGeometry(0, 91, 340, 20);
    text->setAlignment(Qt::AlignCenter);
    shell->addCloseButton({ QStringLiteral("pushButton_close"), QRect(305, 10, 24, 24) });
    auto* ok = new QPushButton(QStringLiteral("确定"), frame);
    ok->setObjectName(QStringLiteral("pushButton_save"));
    // Centred by hand: 120 + 100 + 120 gives the width of 340.
    ok->setGeometry(120, 159, 100, 28);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
}
