/*
 * Shows a titled dialog at once and fills in its picture when the download arrives. The
 * constructor stacks a 54 px title strip, the image label and a 16 px gap; showPreview requests
 * the picture by privilege id, and the reply resizes label and dialog to fit it.
 */
#include "membership/NoblePreview.h"

#include "rglobal/rNoblePrivilegeMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RHttpComm.h"
#include "widgets/FramelessShell.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

NoblePreview::NoblePreview(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("NoblePreview"));
    // 170 is the 54 px strip, the label's minimum of 100 and the gap of 16.
    resize(327, 170);
    auto* shell = new FramelessShell(this, Qt::FramelessWindowHint, FramelessShell::Translucent);
    frame = shell->addFrame(
        { QStringLiteral("frame"), {}, QStringLiteral("#frame{background:rgba(55,47,74,1);border-radius:8px;}") },
        QMargins(), QStringLiteral("verticalLayout"), FramelessShell::Panel::Bare);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* top = new QWidget(frame);
    top->setObjectName(QStringLiteral("widget"));
    top->setFixedHeight(54);
    column->addWidget(top);
    labelTitle = FramelessShell::label(
        { QStringLiteral("labelTitle"), QRect(0, 16, 327, 20),
            QStringLiteral("font-size:16px;font-family:\"微软雅黑\";font-weight:400;color:white;"),
            QStringLiteral("预览") },
        top);
    labelTitle->setAlignment(Qt::AlignCenter);
    shell->addCloseButton({ QStringLiteral("pushButtonClose"), QRect(290, 10, 24, 24),
                              QStringLiteral("border-image:url(:/panel_close.png);") },
        top);
    labelImage = new QLabel(frame);
    labelImage->setObjectName(QStringLiteral("labelImage"));
    labelImage->setMinimumSize(295, 100);
    labelImage->setMaximumWidth(295);
    labelImage->setAlignment(Qt::AlignCenter);
    column->addWidget(labelImage, 0, Qt::AlignHCenter);
    column->addSpacing(16);
}

NoblePreview::~NoblePreview() = default;

void NoblePreview::showPreview(int privilegeId)
{
    // Removes the previous picture, which would otherwise stay under the new title until the reply
    // comes, or for good if the download fails.
    labelImage->clear();
    const QUrl url(RGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer"))
        + QStringLiteral("pc/noble/noble_preview_%1.png").arg(privilegeId));
    // The reply may come after the dialog has been destroyed; the QPointer is then null and the
    // handler does nothing.
    QPointer<NoblePreview> self(this);
    RHttpComm::getInstance()->get(url).then([self](const QByteArray& body) {
        if (!self || body.isEmpty()) {
            return;
        }
        QPixmap picture;
        if (!picture.loadFromData(body)) {
            return;
        }
        self->labelImage->setPixmap(picture);
        self->labelImage->setFixedSize(qMin(picture.width(), 295), picture.height());
        // 70 is the strip plus the gap, so a picture 200 high makes the dialog 270 high. Width is
        // capped at 295 without scaling.
        self->setFixedHeight(picture.height() + 70);
    });
    labelTitle->setText(rNoblePrivilegeMgr::getInstance()->getNoblePrivilegeInfoById(privilegeId).privilegeName);
    open();
}

// The move precedes the base handler because QDialog chooses a position itself only for a dialog
// not yet moved.
void NoblePreview::showEvent(QShowEvent* event)
{
    if (QWidget* owner = parentWidget()) {
        move(owner->rect().center() - frame->geometry().center());
    }
    QDialog::showEvent(event);
}
