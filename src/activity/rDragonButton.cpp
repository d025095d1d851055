/*
 * Shows a fixed 97 by 24 pixel button and, on release, sends the stored address to RLiveMgr as a
 * browser request. showButton supplies that address, so it has to run before the button can be of
 * use.
 */
#include "activity/rDragonButton.h"
#include "widgets/WindowPolicy.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"

#include <QPushButton>

rDragonButton::rDragonButton(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rDragonButton"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    peltra::shapeToWhatItDraws(this);
    resize(97, 24);
    m_button = new QPushButton(QStringLiteral("已参与幸运神龙"), this);
    m_button->setObjectName(QStringLiteral("pushButton"));
    m_button->setGeometry(0, 0, 97, 24);
    m_button->setCursor(Qt::PointingHandCursor);
    m_button->setStyleSheet(
        QStringLiteral("border-radius: 11px;\nbackground-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, "
                       "stop:0 #E5D289, stop:1 #EDBA3D);\n\nfont-size: 11px;\nfont-family:微软雅黑;\nfont-weight: "
                       "500;\ncolor: #7B2F00;"));
    connect(m_button, &QPushButton::released, this, &rDragonButton::showDragonBegin);
}

void rDragonButton::showButton(const QString& url)
{
    m_url = url;
    show();
}

void rDragonButton::showDragonBegin()
{
    // An address without the http prefix counts as a path under H5WebServer. The joined address is
    // stored back, so once it starts with http a second press does not add the server again.
    if (!m_url.startsWith(QLatin1String("http"))) {
        m_url = RGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")) + m_url;
    }
    if (!m_url.isEmpty()) {
        emit RLiveMgr::getInstance()->sigOpenBrowser(m_url, true, false);
    }
}
