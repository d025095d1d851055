#include "web/rTitleBrowser.h"

#include "live/manager/RLiveMgr.h"
#include "rutility/RSecretMask.h"
#include "web/rWebLobby.h"
#include "widgets/LabelToast.h"

#include <QCloseEvent>
#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

namespace {

constexpr int kToastWidth = 250;
constexpr int kToastHeight = 50;

} // namespace

rTitleBrowser::rTitleBrowser(QWidget* parent)
    : QWidget(parent)
{
    setupForm();
    setWindowFlag(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    hide();

    connect(m_ui.webEngineView, &rWebLobby::sigReceiveFromWebPage, this, &rTitleBrowser::onReceiveFromWebPage,
        Qt::UniqueConnection);
    connect(m_ui.webEngineView, &rWebLobby::sigCloseWidget, this, &QWidget::close);
    connect(m_ui.webEngineView, &QWebEngineView::loadFinished, this, &rTitleBrowser::onLoadFinished,
        Qt::UniqueConnection);
    m_ui.webEngineView->page()->setBackgroundColor(Qt::transparent);
    connect(m_ui.pushButton, &QPushButton::clicked, this, &QWidget::close);

    m_toast = new LabelToast(this);
    m_toast->setObjectName(QStringLiteral("toast"));
    m_toast->setStyleSheet(QStringLiteral("color: white; font-size: 16px; font-family: \"Microsoft YaHei\"; "
                                          "background: rgba(0, 0, 0, 70%); border-radius: 8px;"));
    m_toast->resize(kToastWidth, kToastHeight);
    m_toast->move((width() - kToastWidth) / 2, (height() - kToastHeight) / 2);
    m_toast->hide();

    connect(RLiveMgr::getInstance(), &RLiveMgr::sigSendToastToJs, m_ui.webEngineView, &rWebLobby::sendToWeb);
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

    m_ui.label = new QLabel(QStringLiteral("主播健康分"), m_ui.widget_title);
    m_ui.label->setObjectName(QStringLiteral("label"));
    m_ui.label->setGeometry(143, 13, 90, 20);
    m_ui.label->setStyleSheet(
        QStringLiteral("#label { font-family: \"微软雅黑\"; font-weight: bold; font-size: 18px; color: white; }"));

    m_ui.pushButton = new QPushButton(m_ui.widget_title);
    m_ui.pushButton->setObjectName(QStringLiteral("pushButton"));
    m_ui.pushButton->setGeometry(335, 13, 24, 24);
    m_ui.pushButton->setCursor(Qt::PointingHandCursor);
    m_ui.pushButton->setStyleSheet(
        QStringLiteral("#pushButton { border-image: url(:/Activity/Activity/ic_webClose.png); }"));

    m_ui.webEngineView = new rWebLobby(m_ui.widget);
    m_ui.webEngineView->setObjectName(QStringLiteral("webEngineView"));
    m_ui.webEngineView->setGeometry(1, 55, 373, 659);
    m_ui.webEngineView->setStyleSheet(QStringLiteral("background: #1B1A2C;"));
}

void rTitleBrowser::loadPage(const QString& url)
{
    QUrl address(url);
    RLiveMgr::addH5PageParams(address);
    qInfo().noquote() << "rTitleBrowser::loadPage" << maskSecretsInText(address.toString());
    m_ui.webEngineView->load(address);
}

void rTitleBrowser::showToast(const QString& text)
{
    m_toast->showText(text);
}

void rTitleBrowser::onReceiveFromWebPage(const QString& text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject()) {
        return;
    }
    const int action = document.object().value(QLatin1String("action")).toInt(-1);
    if (action == 0 || action == 10) {
        close();
    }
}

void rTitleBrowser::onLoadFinished(bool ok)
{
    // The empty address loaded on close ends as "about:blank" and must not
    // bring the window back.
    const QString url = m_ui.webEngineView->url().toString();
    if (ok && !url.isEmpty() && url != QLatin1String("about:blank")) {
        show();
        raise();
    }
}

void rTitleBrowser::closeEvent(QCloseEvent* event)
{
    // Stops the page and its media.
    m_ui.webEngineView->load(QUrl());
    QWidget::closeEvent(event);
}

void rTitleBrowser::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_dragOffset = event->globalPos() - pos();
    }
    QWidget::mousePressEvent(event);
}

void rTitleBrowser::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) && m_dragging) {
        move(event->globalPos() - m_dragOffset);
    }
    QWidget::mouseMoveEvent(event);
}

void rTitleBrowser::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}
