/*
 * Builds a result popup on the shared payment frame, a picture above a line of text, and reports
 * its closing by signal. The frame's close button calls close(), so it ends in closeEvent just as
 * a close by the window system does, and sigCloseEvent is emitted from that one place.
 */
#include "membership/rPaymentSuccess.h"

#include "membership/rPaymentPopupFrame.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

rPaymentSuccess::rPaymentSuccess(QWidget* parent)
    : QWidget(parent)
{
    const rPaymentPopupFrame parts
        = buildPaymentPopupFrame(this, QStringLiteral("支付结果"), QStringLiteral("支付结果"));
    QWidget* frame = parts.frame;
    auto* image = new QLabel(frame);
    image->setObjectName(QStringLiteral("labelImage"));
    image->setFixedSize(124, 124);
    image->setScaledContents(true);
    image->setPixmap(QPixmap(QStringLiteral(":/Audience/Payment/ic_zfcg.png")));
    auto* result = new QLabel(QStringLiteral("支付成功"), frame);
    result->setObjectName(QStringLiteral("labelResult"));
    result->setAlignment(Qt::AlignCenter);
    result->setStyleSheet(QStringLiteral("color:white;font-size:16px;"));
    parts.body->addSpacing(40);
    parts.body->addWidget(image, 0, Qt::AlignHCenter);
    parts.body->addSpacing(20);
    parts.body->addWidget(result);
    parts.body->addStretch();
    connect(parts.close, &QPushButton::clicked, this, &QWidget::close);
}

rPaymentSuccess::~rPaymentSuccess() = default;

void rPaymentSuccess::closeEvent(QCloseEvent* event)
{
    // Emitted before the popup is hidden, so a directly connected receiver still finds it on
    // screen.
    emit sigCloseEvent();
    QWidget::closeEvent(event);
}
