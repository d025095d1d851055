#include "web/rTitleBrowser.h"

#include "live/manager/RLiveMgrPage.h"
#include "rutility/RSecretMask.h"
#include "web/rWebLobby.h"
#include "widgets/FramelessShell.h"
#include "widgets/LabelToast.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

rTitleBrowser::rTitleBrowser(QWidget* parent)
    : rPageWindow(parent)
{
    setupForm();
    attachPage(m_ui.webEngineView);
    connect(m_ui.pushButton, &QPushButton::clicked, this, &QWidget::close);
    toast()->setStyleSheet(QStringLiteral("color: white; font-size: 16px; font-family: \"Microsoft YaHei\"; "
                                          "background: rgba(0, 0, 0, 70%); border-radius: 8px;"));
}

rTitleBrowser::~rTitleBrowser() = default;

void rTitleBrowser::setupForm()
{
    setObjectName(QStringLiteral("rTitleBrowser"));
    resize(375, 715);
    setWindowTitle(QStringLiteral("主播健康分"));

    m_ui.widget = new QWidget(this);
    m_ui.widget->setObjectName(QStringLiteral("widget"));
    m_ui.widget->setGeometry(0, 0, 375, 715);
    m_ui.widget->setStyleSheet(
        QStringLiteral("#widget { background: #1B1A2C; border-radius: 6px; border: 1px solid #333058; }"));

    m_ui.widget_title = new QWidget(m_ui.widget);
    m_ui.widget_title->setObjectName(QStringLiteral("widget_title"));
    m_ui.widget_title->setGeometry(0, 10, 375, 44);

    m_ui.label = FramelessShell::label({ QStringLiteral("label"), QRect(143, 13, 90, 20),
                                           QStringLiteral("#label { font-family: \"微软雅黑\"; font-weight: bold; "
                                                          "font-size: 18px; color: white; }"),
                                           QStringLiteral("主播健康分") },
        m_ui.widget_title);

    m_ui.pushButton = FramelessShell::button({ QStringLiteral("pushButton"), QRect(335, 13, 24, 24),
                                                 QStringLiteral("#pushButton { border-image: "
                                                                "url(:/Activity/Activity/ic_webClose.png); }") },
        m_ui.widget_title);

    m_ui.webEngineView = new rWebLobby(m_ui.widget);
    m_ui.webEngineView->setObjectName(QStringLiteral("webEngineView"));
    m_ui.webEngineView->setGeometry(1, 55, 373, 659);
    m_ui.webEngineView->setStyleSheet(QStringLiteral("background: #1B1A2C;"));
}

void rTitleBrowser::loadPage(const QString& url)
{
    QUrl address(url);
    addH5PageParams(address);
    qInfo().noquote() << "rTitleBrowser::loadPage" << maskSecretsInText(address.toString());
    m_ui.webEngineView->load(address);
}

void rTitleBrowser::onPageAction(int action)
{
    if (action == 0 || action == 10) {
        close();
    }
}
