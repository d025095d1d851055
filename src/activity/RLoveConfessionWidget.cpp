/*
 * Draws a letter button with a count badge and, on a click, asks the room manager to open the
 * stored page. The address is kept as received and completed only when the button is clicked, so
 * the server setting in force at that moment is used.
 */
#include "activity/RLoveConfessionWidget.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"

#include <QLabel>
#include <QPushButton>

RLoveConfessionWidget::RLoveConfessionWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RLoveConfessionWidget"));
    resize(94, 71);
    setStyleSheet(QStringLiteral("#pushButton{border-image: url(:/Activity/Activity/loveEnvelope.png);}\n"
                                 "#label_num{color: #FFFFFF;\nfont-size: 9px;\nbackground-color: rgba(255,52,52,100%);"
                                 "\nborder-radius: 8px;}"));
    m_button = new QPushButton(this);
    m_button->setObjectName(QStringLiteral("pushButton"));
    m_button->setGeometry(5, 5, 42, 42);
    m_button->setCursor(Qt::PointingHandCursor);
    m_num = new QLabel(QStringLiteral("0"), this);
    m_num->setObjectName(QStringLiteral("label_num"));
    // The badge starts at x 37 while the button reaches x 46, so they overlap; being created after
    // the button, the badge is drawn on top.
    m_num->setGeometry(37, 0, 16, 16);
    m_num->setAlignment(Qt::AlignCenter);
    connect(m_button, &QPushButton::clicked, this, &RLoveConfessionWidget::sltBtnClicked);
}

void RLoveConfessionWidget::setConfessionInfo(QString url, int count)
{
    m_url = url;
    m_num->setText(QString::number(count));
    show();
}

QString RLoveConfessionWidget::countText() const
{
    return m_num->text();
}

void RLoveConfessionWidget::sltBtnClicked()
{
    QString url = m_url;
    // A relative address is joined to the server address as it stands, without adding a slash
    // between them.
    if (!url.startsWith(QLatin1String("http"))) {
        url.prepend(RGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")));
    }
    emit RLiveMgr::getInstance()->sigOpenBrowser(url, true, false);
}
