/*
 * Shows the recharge agreement in a web view and lets the user confirm it only after ticking the
 * agree box. The constructor builds the frame, wires box to button and button to the dialog
 * result, then loads the address that pageUrl puts together. That happens once per dialog, so an
 * instance shown again isn't given a new address.
 */
#include "membership/rPaymentProtocol.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/rH5WebConfigMgr.h"
#include "widgets/FramelessShell.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace {

constexpr int kAgreementPage = 25;

const char* const kProtocolFrameStyle = "#frame{background:#FFFFFF;border-radius:4px;}";
const char* const kProtocolTitleStyle = "font-size:16px;font-weight:bold;color:rgba(29,30,49,1);";
const char* const kProtocolCloseStyle = "#pushButtonClose{border-image:url(:/Audience/Payment/gb_ic.png);}";
// Only the enabled button is styled, so it takes on the blue look once the box is ticked.
const char* const kBottomStyle = "#checkBoxAgree{font-size:14px;color:rgba(29,30,49,1);}"
                                 "#pushButtonConfirm:enabled{background:rgba(54,152,255,1);border-radius:4px;"
                                 "font-size:16px;color:white;}";

} // namespace

rPaymentProtocol::rPaymentProtocol(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("rPaymentProtocol"));
    setWindowTitle(QStringLiteral("充值协议"));
    setFixedSize(406, 532);
    auto* shell = new FramelessShell(this, windowFlags() | Qt::Dialog, FramelessShell::Translucent);
    QWidget* frame = shell->addFrame({ QStringLiteral("frame"), {}, QLatin1String(kProtocolFrameStyle) }, QMargins(),
        QStringLiteral("verticalLayout"), FramelessShell::Panel::Bare);
    const FramelessShell::Column column
        = shell->addColumn({ QStringLiteral("widgetTop") }, 50, { QStringLiteral("widgetBody") }, frame);
    shell->addTitle({ QStringLiteral("label"), QRect(20, 14, 200, 22), QLatin1String(kProtocolTitleStyle),
                        QStringLiteral("用户充值服务协议") },
        column.strip);
    shell->addCloseButton(
        { QStringLiteral("pushButtonClose"), QRect(366, 13, 24, 24), QLatin1String(kProtocolCloseStyle) },
        column.strip);
    shell->setEscape(FramelessShell::Escape::Closes);
    shell->setCentreOnShow(true);

    auto* body = new QVBoxLayout(column.body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    webEngineView = new QWebEngineView(column.body);
    webEngineView->setObjectName(QStringLiteral("webEngineView"));
    webEngineView->setContextMenuPolicy(Qt::NoContextMenu);
    body->addWidget(webEngineView, 1);
    auto* bottom = new QWidget(column.body);
    bottom->setObjectName(QStringLiteral("widgetBottom"));
    bottom->setFixedHeight(80);
    bottom->setStyleSheet(QLatin1String(kBottomStyle));
    body->addWidget(bottom);
    checkBoxAgree = new QCheckBox(QStringLiteral("我已认真阅读并同意以上协议"), bottom);
    checkBoxAgree->setObjectName(QStringLiteral("checkBoxAgree"));
    // Positions are absolute and rely on the fixed dialog width: 20 + 366 leaves 20 of the 406
    // pixels on the right.
    checkBoxAgree->setGeometry(20, 10, 366, 22);
    checkBoxAgree->setCursor(Qt::PointingHandCursor);
    pushButtonConfirm = FramelessShell::button(
        { QStringLiteral("pushButtonConfirm"), QRect(20, 38, 366, 34), {}, QStringLiteral("确认") }, bottom);
    // The box starts unticked and toggled fires only on a change, so the matching disabled state
    // has to be set by hand.
    pushButtonConfirm->setEnabled(false);

    connect(checkBoxAgree, &QCheckBox::toggled, pushButtonConfirm, &QPushButton::setEnabled);
    // The result 1 equals QDialog::Accepted, so a caller using exec() can tell agreement from a
    // rejected dialog, which gives 0.
    connect(pushButtonConfirm, &QPushButton::clicked, this, [this] { done(1); });
    webEngineView->setUrl(pageUrl());
}

rPaymentProtocol::~rPaymentProtocol() = default;

QUrl rPaymentProtocol::pageUrl()
{
    const QString page = rH5WebConfigMgr::getInstance()->getURLByDefine(kAgreementPage);
    if (page.isEmpty()) {
        // With no configured address the view gets a blank page, while the box and button still
        // work.
        return QUrl(QStringLiteral("about:blank"));
    }
    // The server time becomes the whole query, so a time of 1700 gives "page?1700". A later time
    // makes a different address, which a cached copy of the earlier one doesn't match. The
    // configured address is taken to have no query of its own.
    return QUrl(page + QStringLiteral("?") + QString::number(RLiveMgr::getInstance()->getServerTime()));
}
