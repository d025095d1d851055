/*
 * Shows the anchor grade page in a web view inside the frame borrowed from rUnionLiveGrade.
 * Construction leaves the view blank; showEvent asks pageUrl for an address and loads it. The
 * static waistcoatImagePath stands apart from the window and turns a colour code and a sex into a
 * skin picture path.
 */
#include "room/connectmic/rUnionGradeIntroduce.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/RDataTableMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/connectmic/rUnionLiveGrade.h"
#include "rutility/RUrlCodec.h"
#include "widgets/SkinStyle.h"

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
    rUnionLiveGrade::addFrame(this, QString());
    m_view = new QWebEngineView(this);
    m_view->setObjectName(QStringLiteral("webEngineView"));
    m_view->setGeometry(rUnionLiveGrade::kBody);
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    // Nothing is fetched until the window is first shown.
    m_view->setUrl(QUrl(QStringLiteral("about:blank")));
}

QUrl rUnionGradeIntroduce::pageUrl()
{
    const RDataTableMgr* tables = RDataTableMgr::getInstance();
    // With table versions 12 and 7 the query reads SystemConfig=12&AnchorLevel=7, so a new table
    // version gives a new address.
    QUrl url(joinUrlPath(RGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")),
        QStringLiteral("/h5/anchorLevel/index.html?SystemConfig=%1&AnchorLevel=%2")
            .arg(tables->getTableVersion(kSystemConfigTable))
            .arg(tables->getTableVersion(kAnchorLevelTable))));
    RLiveMgr::addH5PageParams(url);
    return url;
}

void rUnionGradeIntroduce::showEvent(QShowEvent* event)
{
    // The address is built anew here, so table versions that changed since the last show are
    // picked up.
    m_view->setUrl(pageUrl());
    QWidget::showEvent(event);
}

QString rUnionGradeIntroduce::waistcoatImagePath(int colour, int sex)
{
    struct Waistcoat
    {
        std::initializer_list<int> codes;
        const char* word;
    };
    // An initializer_list does not own its elements; the static table keeps the lists behind it
    // alive between calls. No code stands in two rows, so the row order does not matter.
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
                // Code 304 with sex 1 gives "redman.png" in the skin's waistcoat folder, and with
                // sex 2 "redwoman.png".
                return QStringLiteral("%1/waistcoat/%2%3.png")
                    .arg(QLatin1String(peltra::skinFolder()), QLatin1String(row.word),
                        sex == 1 ? QStringLiteral("man") : QStringLiteral("woman"));
            }
        }
    }
    return QString();
}
