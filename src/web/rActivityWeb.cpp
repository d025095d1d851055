#include "web/rActivityWeb.h"

#include "live/manager/RLiveMgr.h"
#include "os/DesktopCompositing.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/RSecretMask.h"
#include "web/rWebLobby.h"
#include "widgets/rSignalsMgr.h"

#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QScreen>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {

constexpr int kTopHeight = 45;
constexpr int kSideMinWidth = 50;
constexpr int kSideMaxWidth = 100;
constexpr int kBottomMinHeight = 50;

QString config(const char* key)
{
    return RGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

QWidget* emptyArea(QWidget* parent, const char* name)
{
    auto* area = new QWidget(parent);
    area->setObjectName(QLatin1String(name));
    return area;
}

} // namespace

rActivityWeb::rActivityWeb(QWidget* parent)
    : QDialog(parent)
{
    setupForm();
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // A desktop that does not blend windows would show the margins black, and
    // may not show a translucent window laid exactly over the room at all.
    m_opaque = !peltra::os::desktopComposites();
    setAttribute(Qt::WA_TranslucentBackground, !m_opaque);

    connect(
        m_ui.activityWeb, &QWebEngineView::loadFinished, this, &rActivityWeb::sltLoadFinished, Qt::UniqueConnection);
    connect(m_ui.activityWeb, &rWebLobby::sigReceiveFromWebPage, this, &rActivityWeb::sltReceiveFromWebPage,
        Qt::UniqueConnection);
    m_ui.activityWeb->page()->setBackgroundColor(Qt::transparent);
}

rActivityWeb::~rActivityWeb() = default;

void rActivityWeb::setupForm()
{
    setObjectName(QStringLiteral("activityWebWidget"));
    // Named after what it shows, as the task bar and the window manager list it.
    setWindowTitle(QStringLiteral("活动页面"));
    resize(684, 557);

    auto* gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);

    m_ui.frame = new QFrame(this);
    m_ui.frame->setObjectName(QStringLiteral("frame"));
    m_ui.frame->setFrameShape(QFrame::StyledPanel);
    m_ui.frame->setFrameShadow(QFrame::Raised);
    m_ui.frame->setStyleSheet(
        QStringLiteral("#frame\n{\n\tborder-radius: 4px;\n\tbackground-color: rgba(0, 0, 0, 50%);\n}"));
    gridLayout->addWidget(m_ui.frame, 0, 0, 1, 1);

    auto* verticalLayout = new QVBoxLayout(m_ui.frame);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    m_ui.widget_top = emptyArea(m_ui.frame, "widget_top");
    m_ui.widget_top->setMinimumSize(0, kTopHeight);
    m_ui.widget_top->setMaximumSize(QWIDGETSIZE_MAX, kTopHeight);
    auto* horizontalLayout = new QHBoxLayout(m_ui.widget_top);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(6, 6, 12, 6);
    verticalLayout->addWidget(m_ui.widget_top);

    m_ui.widget_main = emptyArea(m_ui.frame, "widget_main");
    auto* horizontalLayout_2 = new QHBoxLayout(m_ui.widget_main);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(5);
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    m_ui.widget_left = emptyArea(m_ui.widget_main, "widget_left");
    m_ui.widget_left->setMinimumWidth(kSideMinWidth);
    m_ui.widget_left->setMaximumWidth(kSideMaxWidth);
    horizontalLayout_2->addWidget(m_ui.widget_left);
    m_ui.activityWeb = new rWebLobby(m_ui.widget_main);
    m_ui.activityWeb->setObjectName(QStringLiteral("activityWeb"));
    m_ui.activityWeb->setUrl(QUrl(QStringLiteral("about:blank")));
    horizontalLayout_2->addWidget(m_ui.activityWeb);
    m_ui.widget_right = emptyArea(m_ui.widget_main, "widget_right");
    m_ui.widget_right->setMinimumWidth(kSideMinWidth);
    m_ui.widget_right->setMaximumWidth(kSideMaxWidth);
    horizontalLayout_2->addWidget(m_ui.widget_right);
    verticalLayout->addWidget(m_ui.widget_main);

    m_ui.widget_bottom = emptyArea(m_ui.frame, "widget_bottom");
    m_ui.widget_bottom->setMinimumHeight(kBottomMinHeight);
    verticalLayout->addWidget(m_ui.widget_bottom);
}

void rActivityWeb::openUrl(QString url)
{
    QUrl address(url);
    QUrlQuery query(address);
    query.addQueryItem(QStringLiteral("product"), config("product"));
    query.addQueryItem(QStringLiteral("appId"), config("appId"));
    address.setQuery(query);
    qInfo().noquote() << "rActivityWeb::openUrl" << maskSecretsInText(address.toString());

    RLiveMgr::addH5PageParams(address);
    qInfo().noquote() << "rActivityWeb::openUrl with page parameters" << maskSecretsInText(address.toString());
    m_pageUrl = address;
    m_ui.activityWeb->load(address);
}

void rActivityWeb::setPageSize(QSize left, QSize right, QSize page)
{
    m_ui.widget_left->setFixedWidth(left.width());
    m_ui.widget_right->setFixedWidth(right.width());
    // A page taller than the room leaves no bottom area, never a negative one.
    m_ui.widget_bottom->setFixedHeight(qMax(0, height() - m_ui.widget_top->height() - page.height()));
    m_ui.activityWeb->setFixedSize(page);
}

void rActivityWeb::showEvent(QShowEvent* event)
{
    // Taken before the window maps: what the room shows now.
    if (m_opaque) {
        QScreen* screen = QGuiApplication::screenAt(geometry().center());
        if (!screen) {
            screen = QGuiApplication::primaryScreen();
        }
        if (screen) {
            const QRect area = geometry().translated(-screen->geometry().topLeft());
            m_beneath = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
        }
    }
    QDialog::showEvent(event);
}

void rActivityWeb::hideEvent(QHideEvent* event)
{
    m_beneath = QPixmap();
    QDialog::hideEvent(event);
}

void rActivityWeb::paintEvent(QPaintEvent* event)
{
    if (!m_beneath.isNull()) {
        QPainter painter(this);
        painter.drawPixmap(rect(), m_beneath);
    }
    QDialog::paintEvent(event);
}

void rActivityWeb::sltLoadFinished(bool ok)
{
    if (ok) {
        emit sigLoadFinished();
    }
}

void rActivityWeb::sltReceiveFromWebPage(QString text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject() || document.object().value(QLatin1String("action")).toInt(-1) != 0) {
        return;
    }
    emit rSignalsMgr::getInstance()->sigRedEnvelopeRainEnd();
    close();
}
