/*
 * Draws one badge from a container and three labels: icon, main text and caption. The constructor
 * builds them once with fixed positions and stand-by texts, and each of the four setters then
 * fills the same labels for its own kind of distinction. Their inputs are checked against a range
 * or a table, and a value that fits neither leaves the texts and picture as they were. Pictures
 * come from the medal and level managers, the skin folder or the resources.
 */
#include "room/audience/RUserMedalWidget.h"

#include "rglobal/RFunLevelMgr.h"
#include "rglobal/RMedalMgr.h"
#include "widgets/FunLevelBadge.h"
#include "widgets/SkinStyle.h"

#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

// A left to right gradient, with %1 as the left colour and %2 as the right. The selector names the
// container's object name, so the labels inside it don't pick up the gradient; renaming the
// container without changing this text would lose the colours.
const char* const kMedalGradient = "#widget_container { background:qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, "
                                   "stop:0 %1, stop:1 %2); }";

} // namespace

RUserMedalWidget::RUserMedalWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RUserMedal"));
    resize(92, 36);
    setMinimumSize(90, 36);
    setMaximumSize(92, 36);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_container = new QWidget(this);
    m_container->setObjectName(QStringLiteral("widget_container"));
    m_container->setAttribute(Qt::WA_StyledBackground);
    m_container->setFixedSize(90, 36);
    m_container->setStyleSheet(QStringLiteral("border-radius: 6px;"));
    layout->addWidget(m_container);
    m_icon = new QLabel(m_container);
    m_icon->setObjectName(QStringLiteral("label_icon"));
    m_icon->setGeometry(9, 10, 26, 15);
    m_num = new QLabel(QStringLiteral("Lv13"), m_container);
    m_num->setObjectName(QStringLiteral("label_num"));
    m_num->setGeometry(40, 4, 40, 12);
    m_num->setFixedSize(40, 12);
    m_num->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // setGuardMedal puts a name in this label, so plain text makes characters such as angle
    // brackets appear as typed instead of being read as markup.
    m_num->setTextFormat(Qt::PlainText);
    m_num->setStyleSheet(
        QStringLiteral("font-family:\"微软雅黑\";font-size:12px;color:#FFFFFF;background:transparent;"));
    m_name = new QLabel(QStringLiteral("财富等级"), m_container);
    m_name->setObjectName(QStringLiteral("label_name"));
    m_name->setGeometry(40, 20, 40, 10);
    m_name->setFixedSize(40, 10);
    m_name->setStyleSheet(QStringLiteral(
        "font-family:\"PingFangSC-Regular\";font-size:10px;color:rgba(255,255,255,50%);background:transparent;"));
}

RUserMedalWidget::~RUserMedalWidget() = default;

// The days must equal a row's value exactly; they are not thresholds. 180 picks medal 202 with its
// violet to pink gradient, while 90 matches no row, and the colours, picture and texts stay as
// they were.
void RUserMedalWidget::setGuardMedal(const QString& name, int days)
{
    m_icon->setGeometry(9, 7, 26, 23);
    struct Guard
    {
        int days;
        const char* medalId;
        const char* left;
        const char* right;
    };
    static const Guard kGuards[] = {
        { 30, "201", "rgba(84, 74, 255, 255)", "rgba(140, 5, 255, 255)" },
        { 180, "202", "rgba(126, 0, 255, 255)", "rgba(252, 72, 171, 255)" },
        { 360, "203", "rgba(255, 5, 107, 255)", "rgba(255, 104, 198, 255)" },
    };
    for (const Guard& guard : kGuards) {
        if (guard.days != days) {
            continue;
        }
        m_container->setStyleSheet(
            QString::fromLatin1(kMedalGradient).arg(QLatin1String(guard.left), QLatin1String(guard.right)));
        const QString picture = RMedalMgr::getInstance()->getMedalImagePathById(QLatin1String(guard.medalId));
        // The path may be empty or name a file that isn't on disk, and then the icon keeps its
        // present picture while the texts are still set.
        if (!picture.isEmpty() && QFileInfo::exists(picture)) {
            m_icon->setScaledContents(true);
            m_icon->setPixmap(QPixmap(picture));
        }
        m_num->setText(name);
        m_name->setText(QStringLiteral("守护勋章"));
        return;
    }
}

void RUserMedalWidget::setFunLevel(int level)
{
    // Levels start at 1; zero or less leaves the whole badge untouched.
    if (level <= 0) {
        return;
    }
    m_icon->setGeometry(10, 6, 24, 24);
    m_num->setText(QStringLiteral("Lv.%1").arg(level));
    // Pictures and colours are looked up for at most level 170, but the text above keeps the real
    // level: 200 reads Lv.200 with the look of 170.
    const int capped = qMin(level, 170);
    m_icon->setScaledContents(true);
    m_icon->setPixmap(QPixmap(RFunLevelMgr::getInstance()->getLocalFunLevelImagePathById(capped)));
    m_name->setText(QStringLiteral("财富等级"));
    m_container->setStyleSheet(funLevelStyleSheet(capped));
}

void RUserMedalWidget::setPlatformLevel(int level)
{
    if (level <= 0) {
        return;
    }
    m_icon->setGeometry(10, 6, 24, 24);
    m_num->setText(QStringLiteral("Lv.%1").arg(level));
    static const char* const kBands[][2] = {
        { "rgba(147, 198, 229, 0.9)", "rgba(101, 140, 176, 0.9)" },
        { "rgba(173, 217, 194, 0.9)", "rgba(87, 156, 84, 0.9)" },
        { "rgba(142, 207, 255, 0.9)", "rgba(31, 109, 197, 0.9)" },
        { "rgba(221, 152, 255, 0.9)", "rgba(141, 22, 193, 0.9)" },
        { "rgba(255, 138, 233, 0.9)", "rgba(200, 35, 171, 0.9)" },
        { "rgba(255, 157, 159, 0.9)", "rgba(206, 41, 45, 0.9)" },
    };
    // Five levels share a band, counted from 1 to 6, and levels above 30 stay in the last one.
    // Level 5 gives 4 / 5 + 1 = 1, level 6 gives 2 and level 45 is capped to 30, giving 29 / 5 + 1
    // = 6. The band number goes into the picture's file name as it is, while the colour table
    // starts at 0, hence band - 1.
    const int band = (qMin(level, 30) - 1) / 5 + 1;
    m_container->setStyleSheet(QString::fromLatin1(kMedalGradient)
                                   .arg(QLatin1String(kBands[band - 1][0]), QLatin1String(kBands[band - 1][1])));
    m_icon->setScaledContents(true);
    m_icon->setPixmap(
        QPixmap(QStringLiteral("%1/levels/platformLevel/%2.png").arg(QLatin1String(peltra::skinFolder())).arg(band)));
    m_name->setText(QStringLiteral("平台等级"));
}

void RUserMedalWidget::setNobleLevel(int level)
{
    // The known levels have a gap between 6 and 100, so they are looked up by key instead of by
    // position. A level outside the table returns before any label changes, which also keeps the
    // picture path below to levels listed here.
    static const QHash<int, QString> kNames {
        { 1, QStringLiteral("青铜") },
        { 2, QStringLiteral("白银") },
        { 3, QStringLiteral("黄金") },
        { 4, QStringLiteral("铂金") },
        { 5, QStringLiteral("钻石") },
        { 6, QStringLiteral("九五至尊") },
        { 100, QStringLiteral("超新星") },
    };
    const auto found = kNames.constFind(level);
    if (found == kNames.constEnd()) {
        return;
    }
    m_icon->setScaledContents(true);
    m_icon->setPixmap(QPixmap(QStringLiteral(":/Noble/noble/noble_32x_icon%1.png").arg(level)));
    m_num->setText(found.value());
    m_name->setText(QStringLiteral("贵族等级"));
}
