#include "web/rReportBrowser.h"

#include "live/manager/RLiveMgrPage.h"
#include "rutility/RSecretMask.h"
#include "web/rWebLobby.h"
#include "widgets/FramelessShell.h"

#include <QDebug>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace {

const char* const kStyle
    = "QLabel{color:white;background:white;border-radius:8px;font:16px \"Microsoft YaHei\";}"
      "#rReportBrowser{border-radius:6px;}"
      "#frame{border-radius:6px;background:white;}"
      "#widget{background:white;border-top-left-radius:6px;border-top-right-radius:6px;}"
      "#label{color:#1E1E20;background:white;font-family:\"微软雅黑\";font-size:16px;font-weight:bold;}"
      "#webEngineView{border-radius:8px;}"
      "#widget_close{background:white;border-bottom-left-radius:6px;border-bottom-right-radius:6px;}"
      "#pushButton_close{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 rgba(51,85,255,1),"
      "stop:1 rgba(25,178,255,1));color:#FFFFFF;font-family:\"微软雅黑\";font-size:16px;border:none;"
      "border-radius:22px;}";

} // namespace

rReportBrowser::rReportBrowser(QWidget* parent)
    : rPageWindow(parent)
{
    setupForm();
    attachPage(m_page);
    connect(m_closeMark, &QPushButton::clicked, this, &QWidget::close);
    connect(findChild<QPushButton*>(QStringLiteral("pushButton_close")), &QPushButton::clicked, this, &QWidget::close);
}

rReportBrowser::~rReportBrowser() = default;

void rReportBrowser::setupForm()
{
    setObjectName(QStringLiteral("rReportBrowser"));
    setWindowTitle(QStringLiteral("rReportBrowser"));
    resize(444, 499);
    setStyleSheet(QString::fromUtf8(kStyle));

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setGeometry(0, 0, 444, 499);

    m_page = new rWebLobby(frame);
    m_page->setObjectName(QStringLiteral("webEngineView"));
    m_page->setGeometry(0, 50, 444, 390);

    m_title = new QWidget(frame);
    m_title->setObjectName(QStringLiteral("widget"));
    m_title->setGeometry(0, 0, 444, 50);
    m_title->setMinimumHeight(50);
    FramelessShell::label(
        { QStringLiteral("label"), QRect(10, 10, 400, 30), {}, QStringLiteral("举报管理条例") }, m_title)
        ->setAlignment(Qt::AlignCenter);

    m_closeMark = FramelessShell::button({ QStringLiteral("pushButton"), QRect(411, 15, 20, 20),
                                             QStringLiteral("#pushButton{border:none;border-image:url(:/Activity/"
                                                            "Activity/headlinePartakeClose.png);}") },
        frame);

    auto* bottom = new QWidget(frame);
    bottom->setObjectName(QStringLiteral("widget_close"));
    bottom->setGeometry(0, 440, 444, 60);
    auto* confirm = new QPushButton(QStringLiteral("确认"), bottom);
    confirm->setObjectName(QStringLiteral("pushButton_close"));
    confirm->setGeometry(91, 8, 262, 44);
    confirm->setCursor(Qt::PointingHandCursor);
}

void rReportBrowser::loadUrl(const QString& url, bool hideTitle)
{
    QUrl address(url);
    addH5PageParams(address);
    qInfo().noquote() << "打开web: " << maskSecretsInText(address.toString());
    m_title->setVisible(!hideTitle);
    m_closeMark->setStyleSheet(QStringLiteral("#pushButton{border:none;border-image:url(:/Prank/Prank/ic_gb.png);}"
                                              "#pushButton:hover{border-image:url(:/Prank/Prank/ic_gb_bright.png);}"));
    m_closeMark->setVisible(!hideTitle);
    m_page->load(address);
}

void rReportBrowser::setPageBackground(const QColor& color)
{
    m_page->page()->setBackgroundColor(color);
}

void rReportBrowser::setPageWidth(int width)
{
    m_page->setFixedWidth(width);
}

void rReportBrowser::onPageAction(int action)
{
    if (action == 0 || action == 10) {
        close();
    }
}
