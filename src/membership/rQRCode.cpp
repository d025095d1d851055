/*
 * Builds the pay popup once and refills it for each payment. The constructor lays out the labels
 * on the shared payment frame and keeps those that change; showQRCode fills them and shows the
 * widget, hideQRCode empties and hides it. The close button and the return button both call
 * close(), which passes through closeEvent and emits sigCloseEvent.
 */
#include "membership/rQRCode.h"

#include "membership/rPaymentPopupFrame.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

rQRCode::rQRCode(QWidget* parent)
    : QWidget(parent)
{
    const rPaymentPopupFrame parts = buildPaymentPopupFrame(this, QStringLiteral("充值中心"), QStringLiteral("支付"));
    m_labelTitle = parts.title;
    QWidget* frame = parts.frame;

    m_labelTool = new QLabel(QStringLiteral("请使用"), frame);
    m_labelTool->setObjectName(QStringLiteral("labelTool"));
    m_labelTool->setAlignment(Qt::AlignCenter);
    m_labelTool->setStyleSheet(QStringLiteral("font-size:16px;color:rgba(255,255,255,50%);"));
    m_labelMoney = new QLabel(frame);
    m_labelMoney->setObjectName(QStringLiteral("labelMoney"));
    m_labelMoney->setAlignment(Qt::AlignCenter);
    m_labelMoney->setTextFormat(Qt::RichText);
    m_labelQRCode = new QLabel(frame);
    m_labelQRCode->setObjectName(QStringLiteral("labelQRCode"));
    m_labelQRCode->setFixedSize(180, 180);
    // Together with the fixed size this draws a code of whatever resolution at 180 by 180; a
    // picture that is not square is stretched.
    m_labelQRCode->setScaledContents(true);
    m_labelQRCode->setStyleSheet(QStringLiteral("background:white;"));
    auto* back = new QPushButton(QStringLiteral("充值中心"), frame);
    back->setObjectName(QStringLiteral("pushButtonReturn"));
    back->setCursor(Qt::PointingHandCursor);
    back->setStyleSheet(QStringLiteral("border:none;background:transparent;font-size:16px;color:#FF38C7;"));

    parts.body->addWidget(m_labelTool);
    parts.body->addWidget(m_labelMoney);
    parts.body->addWidget(m_labelQRCode, 0, Qt::AlignHCenter);
    parts.body->addWidget(back, 0, Qt::AlignHCenter);

    connect(parts.close, &QPushButton::clicked, this, &QWidget::close);
    connect(back, &QPushButton::clicked, this, &QWidget::close);
}

rQRCode::~rQRCode() = default;

void rQRCode::showQRCode(int money, const QString& channelName, const QPixmap& qrCode)
{
    if (!qrCode.isNull()) {
        m_labelQRCode->resize(qrCode.size());
        m_labelQRCode->setPixmap(qrCode);
    }
    m_labelTitle->setText(QStringLiteral("%1支付").arg(channelName));
    m_labelTool->setText(QStringLiteral("请使用%1").arg(channelName));
    m_labelTool->show();
    // Rich text gives the number and the unit their own size and colour: 30 shows a large pink
    // "30" followed by a small white "元".
    m_labelMoney->setText(QStringLiteral("<font style = 'font-size:24px; color:#FF38C7;'>%1</font>"
                                         "<font style = 'font-size:16px; color:white;'> 元</font>")
                              .arg(money));
    m_labelMoney->show();
    show();
}

void rQRCode::hideQRCode()
{
    // Cleared so that a later showQRCode with a null picture shows an empty area and not the code
    // of the previous payment.
    m_labelQRCode->clear();
    m_labelMoney->clear();
    hide();
}

void rQRCode::closeEvent(QCloseEvent* event)
{
    emit sigCloseEvent();
    QWidget::closeEvent(event);
}
