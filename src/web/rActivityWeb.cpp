#include "web/rActivityWeb.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/RSecretMask.h"
#include "service/ConfigValue.h"
#include "web/rWebLobby.h"
#include "widgets/Arrival.h"
#include "widgets/rSignalsMgr.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeySequence>
#include <QShortcut>
#include <QShowEvent>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {

constexpr int kTopHeight = 45;
constexpr int kSideMinWidth = 50;
constexpr int kSideMaxWidth = 100;
constexpr int kBottomMinHeight = 50;

using peltra::config;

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
    // Over the room it is a child of the room window's popups layer, hidden
    // until its owner shows it. A child paints no background of its own: the
    // room shows through wherever the frame's tint and the page leave it.
    if (parent) {
        peltra::arrive(this, peltra::ArrivalKind::Passing, parent);
    }
    // Escape ends it wherever in it the keys are: a click on the margins
    // gives them to the dialog, one on the page to the page's view, which
    // keeps the keys it is given (the dialog's own Escape never hears them).
    setFocusPolicy(Qt::ClickFocus);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &QDialog::reject);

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

void rActivityWeb::closeEvent(QCloseEvent* event)
{
    // Inside its window it may be shown while the window is not (a live
    // window put away): closing it ends it all the same, so that its owner
    // hears it finish. (The dialog's own close only rejects a visible one.)
    if (!isHidden()) {
        reject();
    }
    event->accept();
}

void rActivityWeb::showEvent(QShowEvent* event)
{
    // (Not when its window comes back from the task bar.)
    if (!event->spontaneous()) {
        QWidget* keys = QApplication::focusWidget();
        m_keysBefore = keys && keys != this && !isAncestorOf(keys) ? keys : nullptr;
    }
    QDialog::showEvent(event);
}

void rActivityWeb::hideEvent(QHideEvent* event)
{
    if (event->spontaneous()) {
        QDialog::hideEvent(event);
        return;
    }
    // The host who clicked the page to play it had the keys elsewhere in the
    // room window (the chat input): they go back there, rather than to the
    // next widget of the window. Keys in another window stay where they are.
    QWidget* keys = QApplication::focusWidget();
    QWidget* before = m_keysBefore.data();
    m_keysBefore = nullptr;
    if (!isWindow() && keys && (keys == this || isAncestorOf(keys)) && before && before->isVisible()
        && before->isEnabled() && before->window() == window()) {
        before->setFocus(Qt::OtherFocusReason);
    }
    QDialog::hideEvent(event);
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
