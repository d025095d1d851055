#include "room/connectmic/rUnionGradeIntroduce.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/RDataTableMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/RUrlCodec.h"
#include "widgets/RWindowDrag.h"
#include "widgets/SkinStyle.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QWebEngineView>

#include <initializer_list>

namespace {

// The configuration tables whose versions the page reads.
constexpr int kSystemConfigTable = 1;
constexpr int kAnchorLevelTable = 8;

} // namespace

rUnionGradeIntroduce::rUnionGradeIntroduce(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rUnionGradeIntroduce"));
    setWindowTitle(QStringLiteral("主播等级介绍"));
    resize(368, 598);
    setStyleSheet(QStringLiteral(
        "#rUnionGradeIntroduce{background:#FFFFFF;}"
        "#pushButton_close{border-image:url(:/panel_close.png);}"
        "#pushButton_close:hover{background:rgb(255,84,57);}"
        "#label_Navbar{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #3355FF,stop:1 #19B2FF);}"));
    setAttribute(Qt::WA_StyledBackground);

    auto* navbar = new QLabel(this);
    navbar->setObjectName(QStringLiteral("label_Navbar"));
    navbar->setGeometry(0, 0, 368, 48);
    navbar->setFixedSize(368, 48);
    navbar->setScaledContents(true);
    m_view = new QWebEngineView(this);
    m_view->setObjectName(QStringLiteral("webEngineView"));
    m_view->setGeometry(0, 48, 368, 550);
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    m_view->setUrl(QUrl(QStringLiteral("about:blank")));
    auto* title = new QLabel(QStringLiteral("主播等级"), this);
    title->setObjectName(QStringLiteral("label"));
    title->setGeometry(20, 16, 64, 16);
    title->setStyleSheet(QStringLiteral("font-family: PingFangSC-Semibold;\nfont-size: 16px;\ncolor: #FFFFFF;"));
    auto* close = new QPushButton(this);
    close->setObjectName(QStringLiteral("pushButton_close"));
    close->setGeometry(334, 12, 24, 24);
    close->setMinimumSize(24, 24);
    close->setMaximumSize(24, 22);
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

QUrl rUnionGradeIntroduce::pageUrl()
{
    const RDataTableMgr* tables = RDataTableMgr::getInstance();
    QUrl url(joinUrlPath(RGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")),
        QStringLiteral("/h5/anchorLevel/index.html?SystemConfig=%1&AnchorLevel=%2")
            .arg(tables->getTableVersion(kSystemConfigTable))
            .arg(tables->getTableVersion(kAnchorLevelTable))));
    RLiveMgr::addH5PageParams(url);
    return url;
}

void rUnionGradeIntroduce::showEvent(QShowEvent* event)
{
    m_view->setUrl(pageUrl());
    QWidget::showEvent(event);
}

void rUnionGradeIntroduce::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && event->pos().y() > 0 && event->pos().y() < 48) {
        m_dragging = true;
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
    }
    QWidget::mousePressEvent(event);
}

void rUnionGradeIntroduce::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton)) {
        m_dragging = RWindowDrag::follow(this, event->globalPos() - m_dragOffset);
    }
    QWidget::mouseMoveEvent(event);
}

void rUnionGradeIntroduce::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

QString rUnionGradeIntroduce::waistcoatImagePath(int colour, int sex)
{
    struct Waistcoat
    {
        std::initializer_list<int> codes;
        const char* word;
    };
    static const Waistcoat table[] = {
        { { 0 }, "black" },
        { { 1 }, "purple" },
        { { 2 }, "orange" },
        { { 3 }, "yelow" },
        { { 4, 304 }, "red" },
        { { 5, 100, 305 }, "pink" },
        { { 9, 309 }, "rongyuyelow" },
        { { 10, 399 }, "blue" },
        { { 20 }, "green" },
        { { 25 }, "reseda" },
        { { 30, 40, 1000 }, "white" },
    };
    for (const Waistcoat& row : table) {
        for (const int code : row.codes) {
            if (code == colour) {
                return QStringLiteral("%1/waistcoat/%2%3.png")
                    .arg(QLatin1String(peltra::skinFolder()), QLatin1String(row.word),
                        sex == 1 ? QStringLiteral("man") : QStringLiteral("woman"));
            }
        }
    }
    return QString();
}
