/*
 * Shows one activity page in a popup whose page view, title strip and close button are placed by
 * hand. loadUrl turns the caller's address into the one to load and starts the load; rPageWindow
 * keeps the window hidden until that load succeeds. Messages from the page come back through
 * onPageAction. Its actions and the close button end in close(), where the base class loads an
 * empty address to stop the page.
 */
#include "web/rBrowser.h"

#include "live/manager/RLiveMgr.h"
#include "live/manager/RLiveMgrPage.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/PageWindowTitle.h"
#include "rutility/RSecretMask.h"
#include "service/ConfigValue.h"
#include "web/rWebLobby.h"
#include "widgets/FramelessShell.h"
#include "widgets/rSignalsMgr.h"

#include <QDebug>
#include <QFrame>
#include <QPushButton>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {

constexpr int kCloseButtonMargin = 18;

const char* const kCloseButtonStyle = "#pushButton { border-image: url(:/Prank/Prank/ic_gb.png); }"
                                      "#pushButton:hover { border-image: url(:/Prank/Prank/ic_gb_bright.png); }";

using peltra::config;

// The part of an address from its first "." up to the first "/" from index 8
// on; empty when there is no "." before that end.
QString domainPart(const QString& text)
{
    const int begin = text.indexOf(QLatin1Char('.'));
    int end = text.indexOf(QLatin1Char('/'), 8);
    if (end < 0) {
        end = text.size();
    }
    return begin < 0 || begin >= end ? QString() : text.mid(begin, end - begin);
}

} // namespace

rBrowser::rBrowser(QWidget* parent)
    : rPageWindow(parent)
{
    setupForm();
    // Needs the view and the window size from setupForm: it connects to the view and centres the
    // toast by width() and height().
    attachPage(m_ui.webEngineView);
    connect(m_ui.pushButton, &QPushButton::clicked, this, &QWidget::close);
    // Named after the page it shows once the page names itself ("直播周报",
    // ...); a page without a title leaves the popup's own name.
    connect(m_ui.webEngineView, &QWebEngineView::titleChanged, this, [this](const QString& title) {
        const QString name = peltra::pageWindowTitle(title, m_ui.webEngineView->url());
        if (!name.isEmpty()) {
            setWindowTitle(name);
        }
    });
}

rBrowser::~rBrowser() = default;

void rBrowser::setupForm()
{
    setObjectName(QStringLiteral("rBrowser"));
    // Qt holds back the resize event of a window not yet shown, so resizeEvent, which uses the
    // children, does not run before they are made below.
    resize(505, 729);
    setWindowTitle(QStringLiteral("活动页面"));
    setStyleSheet(QStringLiteral("QLabel { color: white; font-size: 16px; font-family: \"Microsoft YaHei\"; "
                                 "background: rgba(0, 0, 0, 70%); border-radius: 8px; }"
                                 "QPushButton { border-image: url(:/Prank/Prank/ic_gb.png); }"
                                 "QPushButton:hover { border-image: url(:/Prank/Prank/ic_gb_bright.png); }"));

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_ui.frame = new QFrame(this);
    m_ui.frame->setObjectName(QStringLiteral("frame"));
    m_ui.frame->setFrameShape(QFrame::StyledPanel);
    m_ui.frame->setFrameShadow(QFrame::Raised);
    m_ui.frame->setStyleSheet(QStringLiteral("#frame { border-radius: 8px; }"));
    layout->addWidget(m_ui.frame);

    // The frame has no layout, so resizeEvent must keep these children in place. Siblings made
    // later lie on top: the strip covers the top 64 pixels of the page, and the button must come
    // after both to stay clickable.
    m_ui.webEngineView = new rWebLobby(m_ui.frame);
    m_ui.webEngineView->setObjectName(QStringLiteral("webEngineView"));
    m_ui.webEngineView->setGeometry(0, 0, 505, 729);
    m_ui.webEngineView->setStyleSheet(QStringLiteral("border-radius: 8px;"));

    m_ui.widget = new QWidget(m_ui.frame);
    m_ui.widget->setObjectName(QStringLiteral("widget"));
    m_ui.widget->setGeometry(0, 0, 505, 64);

    m_ui.pushButton = FramelessShell::button({ QStringLiteral("pushButton"), QRect(455, 16, 32, 32) }, m_ui.frame);
}

QString rBrowser::onH5Domain(const QString& address)
{
    const QString pageDomain = domainPart(address);
    // Without a domain part there is nothing to move (an empty pattern would
    // insert the server's domain between every character).
    if (pageDomain.isEmpty()) {
        return address;
    }
    QString moved = address;
    moved.replace(pageDomain, domainPart(config("H5Server")), Qt::CaseSensitive);
    return moved;
}

QUrl rBrowser::pageAddress(const QString& url)
{
    // The domain is moved before the parameters are added, because the replacement works on the
    // whole text and could otherwise change their values.
    QUrl result(onH5Domain(url));
    QUrlQuery query(result);
    query.addQueryItem(QStringLiteral("product"), config("product"));
    query.addQueryItem(QStringLiteral("appId"), config("appId"));
    // The query is a copy, so the new items reach the address only here. setQuery replaces the
    // whole query, hence the page parameters come after it.
    result.setQuery(query);
    addH5PageParams(result);
    return result;
}

void rBrowser::loadUrl(const QString& url, bool isHalf)
{
    const QUrl address = pageAddress(url);
    qInfo().noquote() << "rBrowser::loadUrl" << maskSecretsInText(address.toString());
    m_ui.widget->setVisible(!isHalf);
    m_ui.pushButton->setVisible(!isHalf);
    m_ui.pushButton->setStyleSheet(QLatin1String(kCloseButtonStyle));
    m_ui.webEngineView->load(address);
}

void rBrowser::onPageAction(int action)
{
    switch (action) {
    case 0:
        close();
        break;
    case 10:
        RLiveMgr::getInstance()->getLiveRoomList();
        emit rSignalsMgr::getInstance()->sigTellPanelOpenSendGiftWidget();
        close();
        break;
    default:
        break;
    }
}

void rBrowser::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_ui.webEngineView->setGeometry(0, 0, width(), height());
    m_ui.widget->setGeometry(0, 0, width(), m_ui.widget->height());
    // Keeps the button 18 pixels from the right edge: at the initial width, 505 - 32 - 18 = 455,
    // the x it was made with.
    m_ui.pushButton->move(width() - m_ui.pushButton->width() - kCloseButtonMargin, m_ui.pushButton->y());
    centreToast();
}
