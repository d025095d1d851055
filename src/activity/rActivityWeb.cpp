/*
 * Builds three columns, the middle one stacking title strip, web page and video area, and gives
 * the page whatever height the other two leave. setPageSize() and resizeEvent() both end in
 * applySizes(), so the dialog may be resized before or after its parts are set. openUrl() is
 * independent of the sizes.
 */
#include "activity/rActivityWeb.h"

#include "rnetwork/RGlobalConfig.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

QString config(const char* key)
{
    return RGlobalConfig::getInstance()->getConfig(QString::fromLatin1(key));
}

} // namespace

rActivityWeb::rActivityWeb(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("rActivityWeb"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_left = new QWidget(this);
    m_right = new QWidget(this);
    auto* middle = new QWidget(this);
    row->addWidget(m_left);
    row->addWidget(middle, 1);
    row->addWidget(m_right);

    auto* column = new QVBoxLayout(middle);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_title = new QWidget(middle);
    m_title->setFixedHeight(kTitleHeight);
    auto* titleRow = new QHBoxLayout(m_title);
    titleRow->setContentsMargins(0, 8, 8, 8);
    titleRow->addStretch(1);
    m_closeButton = new QPushButton(m_title);
    m_closeButton->setObjectName(QStringLiteral("pushButton_close"));
    m_closeButton->setFixedSize(24, 24);
    m_closeButton->setCursor(Qt::PointingHandCursor);
    m_closeButton->setText(QStringLiteral("×"));
    m_closeButton->setStyleSheet(QStringLiteral(
        "QPushButton{background-color: rgba(60, 66, 77, 60%);border-radius: 12px;color: #FFFFFF;font-size:16px;"
        "font-family:微软雅黑;}QPushButton:hover{background-color: #1B1A2C;}"));
    titleRow->addWidget(m_closeButton);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);

    m_view = new QWebEngineView(middle);
    // A web page has a white background by default, which would cover the translucent dialog
    // wherever the page itself paints nothing.
    m_view->page()->setBackgroundColor(Qt::transparent);
    m_video = new QWidget(middle);
    column->addWidget(m_title);
    column->addWidget(m_view);
    column->addWidget(m_video);
    // The success flag is dropped, so the signal also goes out after a failed load and a receiver
    // can't tell the two apart.
    connect(m_view, &QWebEngineView::loadFinished, this, [this](bool) { emit sigLoadFinished(); });
}

void rActivityWeb::setPageSize(QSize left, QSize right, QSize video)
{
    m_left->setFixedWidth(left.width());
    m_right->setFixedWidth(right.width());
    m_videoSize = video;
    applySizes();
}

// In a dialog 800 high with a video 300 high the page gets 800 - 40 - 300 = 460. Until
// setPageSize() is called the video size is invalid and counts as 0, and in a dialog too low for
// strip and video the page height stops at 0 instead of going negative.
void rActivityWeb::applySizes()
{
    if (m_videoSize.isValid()) {
        m_video->setFixedSize(m_videoSize);
    }
    const int videoHeight = m_videoSize.isValid() ? m_videoSize.height() : 0;
    m_view->setFixedHeight(qMax(0, height() - kTitleHeight - videoHeight));
}

void rActivityWeb::openUrl(QString url)
{
    QUrl address(url.trimmed());
    // Starting from the address keeps the items it already has: "?id=5" becomes
    // "?id=5&product=...&appId=...". The query is a separate copy, so it has to be set back into
    // the address before loading.
    QUrlQuery query(address);
    query.addQueryItem(QStringLiteral("product"), config("product"));
    query.addQueryItem(QStringLiteral("appId"), config("appId"));
    address.setQuery(query);
    m_pageUrl = address;
    m_view->load(address);
}

void rActivityWeb::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    applySizes();
}
