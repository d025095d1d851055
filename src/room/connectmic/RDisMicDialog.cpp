/*
 * Builds a fixed-size frameless question dialog and turns each answer into a result code. The
 * constructor lays a coloured title strip above a white body inside one shadowed background
 * widget, and wires three buttons to two slots. Both slots end in QDialog's done(), which hides
 * the dialog and makes exec() return their number to the caller. The style sheet finds its widgets
 * by object name, so a renamed object loses its look without a compile error.
 */
#include "room/connectmic/RDisMicDialog.h"

#include "widgets/FramelessShell.h"
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The geometry is in the parent's coordinates. The object name has to match a selector in the
// dialog's style sheet.
QPushButton* flatButton(const QString& name, const QString& text, const QRect& geometry, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setFlat(true);
    // Push buttons inside a QDialog are auto-default unless told otherwise, and then Enter would
    // press one. With this off, no answer is given by a stray Enter.
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

RDisMicDialog::RDisMicDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("RDisMicDialog"));
    setWindowTitle(QStringLiteral("提示"));
    setFixedSize(304, 168);
    auto* shell = new FramelessShell(this, Qt::WindowFlags(), FramelessShell::Translucent);
    shell->dragBy(QRect(0, 0, QWIDGETSIZE_MAX, 39));
    // Blocks the application's other windows while the question is open, even if it is opened with
    // show() rather than exec().
    setWindowModality(Qt::ApplicationModal);
    setStyleSheet(QStringLiteral(
        "#widget_title{border-top-left-radius:2px;border-top-right-radius:2px;"
        "background:qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 rgba(51,85,255,1),stop:1 rgba(25,178,255,1));}"
        "#label_titlename{color:#FFFFFF;font:500 14px \"PingFang SC\";}"
        "#pushButton_close{border-image:url(:/panel_close.png);}"
        "#pushButton_close:hover{background:rgb(255,84,57);}"
        "#widget_body{background:#FFFFFF;border-bottom-left-radius:2px;border-bottom-right-radius:2px;}"
        "#label_line{font:14px \"PingFang SC\";color:rgb(34,35,36);}"
        "#pushButton_cancel{color:rgb(34,35,36);font:12px;background:rgb(245,247,250);border-radius:2px;}"
        "#pushButton_ok{color:#FFFFFF;font:12px;border-radius:2px;"
        "background:qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 rgba(51,85,255,1),stop:1 rgba(25,178,255,1));}"));

    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    // The 2-pixel margin leaves the shadow some room inside the window and makes the background
    // 300 by 164, which the fixed positions below rely on: "确定" ends at 206 + 80 = 286, 14 pixels
    // from the right edge.
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    auto* background = new QWidget(this);
    background->setObjectName(QStringLiteral("widget_bg"));
    layout->addWidget(background);
    auto* column = new QVBoxLayout(background);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* title = new QWidget(background);
    title->setObjectName(QStringLiteral("widget_title"));
    title->setAttribute(Qt::WA_StyledBackground);
    title->setFixedHeight(36);
    auto* titleName = new QLabel(QStringLiteral("提示"), title);
    titleName->setObjectName(QStringLiteral("label_titlename"));
    titleName->setGeometry(20, 11, 30, 14);
    QPushButton* close = flatButton(QStringLiteral("pushButton_close"), QString(), QRect(270, 6, 24, 24), title);
    auto* body = new QWidget(background);
    body->setObjectName(QStringLiteral("widget_body"));
    body->setAttribute(Qt::WA_StyledBackground);
    auto* line = new QLabel(QStringLiteral("正在连麦。是否断开连麦？"), body);
    line->setObjectName(QStringLiteral("label_line"));
    line->setGeometry(0, 36, 300, 14);
    line->setAlignment(Qt::AlignCenter);
    QPushButton* cancel
        = flatButton(QStringLiteral("pushButton_cancel"), QStringLiteral("取消"), QRect(120, 86, 80, 28), body);
    QPushButton* ok = flatButton(QStringLiteral("pushButton_ok"), QStringLiteral("确定"), QRect(206, 86, 80, 28), body);
    column->addWidget(title);
    column->addWidget(body);

    auto* shadow = new QGraphicsDropShadowEffect(background);
    shadow->setBlurRadius(5);
    shadow->setOffset(2, 2);
    // The background takes ownership of the effect.
    background->setGraphicsEffect(shadow);

    connect(close, &QPushButton::clicked, this, &RDisMicDialog::sltPushButtonCancel);
    connect(cancel, &QPushButton::clicked, this, &RDisMicDialog::sltPushButtonCancel);
    connect(ok, &QPushButton::clicked, this, &RDisMicDialog::sltPushButtonOK);
}

void RDisMicDialog::sltPushButtonCancel()
{
    // Equals QDialog::Rejected, the result Escape also gives, so a caller needs just one test for
    // "do not go on".
    done(0);
}

void RDisMicDialog::sltPushButtonOK()
{
    done(1);
}
