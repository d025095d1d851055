#include "web/rPageWindow.h"

#include "live/manager/RLiveMgr.h"
#include "web/rWebLobby.h"
#include "widgets/Arrival.h"
#include "widgets/FramelessShell.h"
#include "widgets/LabelToast.h"
#include "widgets/WindowPolicy.h"

#include <QPointer>
#include <QTimer>

namespace {

constexpr int kPageToastWidth = 250;
constexpr int kPageToastHeight = 50;

} // namespace

rPageWindow::rPageWindow(QWidget* parent)
    : QWidget(parent)
{
    // Dragged by whatever its page leaves free.
    (new FramelessShell(this, windowFlags(), FramelessShell::Translucent))->dragBy(this);
}

rPageWindow::~rPageWindow() = default;

void rPageWindow::attachPage(rWebLobby* page)
{
    m_page = page;
    hide();

    connect(page, &rWebLobby::sigReceiveFromWebPage, this,
        [this](const QString& text) { onPageAction(rWebLobby::pageAction(text)); });
    connect(page, &rWebLobby::sigCloseWidget, this, &QWidget::close);
    connect(page, &QWebEngineView::loadFinished, this, &rPageWindow::onLoadFinished, Qt::UniqueConnection);
    page->page()->setBackgroundColor(Qt::transparent);

    m_toast = new LabelToast(this);
    m_toast->setObjectName(QStringLiteral("toast"));
    m_toast->resize(kPageToastWidth, kPageToastHeight);
    centreToast();
    m_toast->hide();

    connect(RLiveMgr::getInstance(), &RLiveMgr::sigSendToastToJs, page, &rWebLobby::sendToWeb);
}

void rPageWindow::showToast(const QString& text)
{
    m_toast->showText(text);
}

void rPageWindow::centreToast()
{
    if (!m_toast) {
        return;
    }
    m_toast->move((width() - m_toast->width()) / 2, (height() - m_toast->height()) / 2);
}

void rPageWindow::onLoadFinished(bool ok)
{
    // The empty address loaded on close ends as "about:blank" and must not
    // bring the window back.
    const QString url = m_page->url().toString();
    if (ok && !url.isEmpty() && url != QLatin1String("about:blank")) {
        show();
        // One that comes up by itself stays where it arrived (beneath what
        // the host has open), also when its page loads again.
        if (isWindow() && peltra::kindOf(this) != peltra::WindowKind::Arrival) {
            raise();
        }
    }
}

void rPageWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Waiting beneath another arrival, its page is put away until it shows
    // again (once its view has gone off the screen too).
    if (peltra::waitsBeneath(this)) {
        QPointer<rWebLobby> page(m_page);
        QTimer::singleShot(0, this, [this, page] {
            if (page && peltra::waitsBeneath(this)) {
                page->releasePage();
            }
        });
    }
}

void rPageWindow::closeEvent(QCloseEvent* event)
{
    m_page->load(QUrl());
    QWidget::closeEvent(event);
}
