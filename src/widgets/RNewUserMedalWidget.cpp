/*
 * Draws a card for one level at a time and chooses its colours from tables. setCharmLevel(),
 * setFunLevel() and setPlatformLevel() each replace the icon, gradient, number and caption, so one
 * card can switch from one kind to another without leftovers. Charm and wealth levels go through
 * static colour functions and the shared lookup(), while platform levels are capped and search
 * their own table, which also gives the image number. Icons are read from the skin folder.
 */
#include "widgets/RNewUserMedalWidget.h"

#include "widgets/SkinStyle.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// One colour step: last is the highest level it covers, and its lowest is one above the row
// before. Rows must rise by last, because the search stops at the first match.
struct Band
{
    int last;
    const char* start;
    const char* end;
};

// The grey first row serves level 0 alone; level 1 already falls in the row ending at 5, and 26 is
// past the table.
const Band kCharmBands[] = {
    { 0, "rgba(202, 198, 198, 1)", "rgba(119, 118, 116, 1)" },
    { 5, "rgba(124, 206, 196, 0.9)", "rgba(15, 159, 142, 0.9)" },
    { 10, "rgba(109, 226, 253, 0.9)", "rgba(36, 133, 231, 0.9)" },
    { 15, "rgba(150, 135, 255, 0.9)", "rgba(78, 59, 255, 0.9)" },
    { 20, "rgba(255, 166, 135, 0.9)", "rgba(255, 111, 59, 0.9)" },
    { 25, "rgba(255, 217, 25, 0.9)", "rgba(253, 151, 0, 0.9)" },
};

// Steps are not even: they are 5 levels wide up to 70, then 10, except that the row ending at 130
// covers 111 to 130. A level above 170 has no colours.
const Band kFunBands[] = {
    { 5, "rgba(240, 249, 255, 0.9)", "rgba(150, 175, 190, 0.9)" },
    { 10, "rgba(231, 255, 218, 0.9)", "rgba(150, 190, 164, 0.9)" },
    { 15, "rgba(158, 239, 217, 0.9)", "rgba(111, 182, 133, 0.9)" },
    { 20, "rgba(133, 255, 223, 0.9)", "rgba(57, 185, 106, 0.9)" },
    { 25, "rgba(255, 218, 183, 0.9)", "rgba(255, 161, 116, 0.9)" },
    { 30, "rgba(255, 216, 192, 0.9)", "rgba(255, 154, 110, 0.9)" },
    { 35, "rgba(255, 163, 128, 0.9)", "rgba(255, 113, 46, 0.9)" },
    { 40, "rgba(215, 224, 255, 0.9)", "rgba(131, 167, 253, 0.9)" },
    { 45, "rgba(158, 179, 255, 0.9)", "rgba(74, 128, 255, 0.9)" },
    { 50, "rgba(144, 161, 255, 0.9)", "rgba(39, 99, 255, 0.9)" },
    { 55, "rgba(213, 195, 255, 0.9)", "rgba(159, 152, 254, 0.9)" },
    { 60, "rgba(163, 136, 255, 0.9)", "rgba(116, 101, 255, 0.9)" },
    { 65, "#E33030", "#910E00" },
    { 70, "#E87B00", "#A33106" },
    { 80, "#48CCFE", "#3050D4" },
    { 90, "#4900FF", "#7500C7" },
    { 100, "#4F1004", "#4F1002" },
    { 110, "#CB1D26", "#6D130A" },
    { 130, "#7100B3", "#390062" },
    { 140, "#FFF896", "#FC6E08" },
    { 150, "#C0B2FF", "#6D48FF" },
    { 160, "#FF83C8", "#FF1649" },
    { 170, "#DB82F7", "#A420FF" },
};

// Like Band, with the number of the picture file that the whole step shares.
struct PlatformRow
{
    int last;
    const char* start;
    const char* end;
    int image;
};

const PlatformRow kPlatformRows[] = {
    { 5, "rgba(147, 198, 229, 0.9)", "rgba(101, 140, 176, 0.9)", 5 },
    { 10, "rgba(173, 217, 194, 0.9)", "rgba(87, 156, 84, 0.9)", 10 },
    { 15, "rgba(142, 207, 255, 0.9)", "rgba(31, 109, 197, 0.9)", 15 },
    { 20, "rgba(221, 152, 255, 0.9)", "rgba(141, 22, 193, 0.9)", 20 },
    { 25, "rgba(255, 138, 233, 0.9)", "rgba(200, 35, 171, 0.9)", 25 },
    { 30, "rgba(255, 157, 159, 0.9)", "rgba(206, 41, 45, 0.9)", 30 },
};

// Returns the first row whose last reaches the level: charm level 7 passes 0 and 5 and stops at
// 10. There is no lower limit here, so a negative level would match the first row; the callers
// rule that out.
template <size_t N> QPair<QString, QString> lookup(const Band (&bands)[N], int level)
{
    for (const Band& band : bands) {
        if (level <= band.last) {
            return { QLatin1String(band.start), QLatin1String(band.end) };
        }
    }
    return {};
}

QString skin()
{
    return QString::fromLatin1(peltra::skinFolder());
}

// %1 is the left colour and %2 the right one, as only x changes along the gradient.
const char kGradientTemplate[] = "border-radius: 8px; background-color: qlineargradient(spread : pad, x1 : 0, "
                                 "y1 : 0, x2 : 1, y2 : 0, stop : 0 %1, stop:1 %2);";

} // namespace

RNewUserMedalWidget::RNewUserMedalWidget(QWidget* parent)
    : QWidget(parent)
{
    if (objectName().isEmpty()) {
        setObjectName(QStringLiteral("RNewUserMedal"));
    }
    setWindowTitle(QStringLiteral("Form"));
    resize(109, 52);
    setMinimumHeight(52);
    setMaximumHeight(64);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* main = new QWidget(this);
    main->setObjectName(QStringLiteral("widget_main"));
    main->setMinimumSize(109, 52);
    layout->addWidget(main);
    m_main = new QLabel(main);
    m_main->setObjectName(QStringLiteral("label_main"));
    m_main->setGeometry(0, 0, 109, 52);
    m_main->setMinimumSize(109, 52);
    m_level = new QLabel(main);
    m_level->setObjectName(QStringLiteral("label_level"));
    m_level->setGeometry(50, 29, 54, 12);
    m_level->setAlignment(Qt::AlignCenter);
    m_level->setStyleSheet(QStringLiteral("font: 8px \"微软雅黑\"; color: rgba(255,255,255,0.8);"));
    m_level->setText(QStringLiteral("LV.10"));
    m_levelIcon = new QLabel(main);
    m_levelIcon->setObjectName(QStringLiteral("label_levelicon"));
    m_levelIcon->setGeometry(9, 10, 32, 32);
    m_levelIcon->setMinimumSize(32, 32);
    m_caption = new QLabel(main);
    m_caption->setObjectName(QStringLiteral("label_level_2"));
    m_caption->setGeometry(50, 13, 54, 16);
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setStyleSheet(QStringLiteral("font: 9px \"微软雅黑\"; color: rgb(255, 255, 255);"));
    m_caption->setText(QStringLiteral("魅力等级"));
}

RNewUserMedalWidget::~RNewUserMedalWidget() = default;

QPair<QString, QString> RNewUserMedalWidget::charmColours(int level)
{
    // Level 0 is valid for charm and has its own row.
    return level < 0 ? QPair<QString, QString>() : lookup(kCharmBands, level);
}

QPair<QString, QString> RNewUserMedalWidget::funColours(int level)
{
    // Level 0 is turned away here, as it would otherwise take the colours of levels 1 to 5.
    return level <= 0 ? QPair<QString, QString>() : lookup(kFunBands, level);
}

void RNewUserMedalWidget::setCharmLevel(int level)
{
    m_levelIcon->setScaledContents(true);
    m_levelIcon->setPixmap(QPixmap(QStringLiteral("%1/charmlevel/%2.png").arg(skin()).arg(level)));
    const auto colours = charmColours(level);
    m_main->setStyleSheet(QString::fromLatin1(kGradientTemplate).arg(colours.first, colours.second));
    m_level->setText(QStringLiteral("LV.%1").arg(level));
    m_caption->setText(QStringLiteral("魅力等级"));
}

void RNewUserMedalWidget::setFunLevel(int level)
{
    m_levelIcon->setScaledContents(true);
    // Wealth pictures carry an "lv" prefix, so level 12 reads funlevel/lv12.png; charm pictures
    // are named by the bare number.
    m_levelIcon->setPixmap(QPixmap(QStringLiteral("%1/funlevel/lv%2.png").arg(skin()).arg(level)));
    const auto colours = funColours(level);
    m_main->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255);")
        + QString::fromLatin1(kGradientTemplate).arg(colours.first, colours.second));
    m_level->setText(QStringLiteral("LV.%1").arg(level));
    m_caption->setText(QStringLiteral("财富等级"));
}

void RNewUserMedalWidget::setPlatformLevel(int level)
{
    // The cap applies to the text as well as the colours: 42 gives "LV.30".
    const int l = qMin(level, 30);
    m_level->setText(QStringLiteral("LV.%1").arg(l));
    m_caption->setText(QStringLiteral("平台等级"));
    // Level 17 goes past 5, 10 and 15 to the row ending at 20, and so takes picture 20.png. After
    // the cap the loop finds a row for each level, with 0 and below in the first.
    const PlatformRow* row = &kPlatformRows[0];
    for (const PlatformRow& candidate : kPlatformRows) {
        if (l <= candidate.last) {
            row = &candidate;
            break;
        }
    }
    m_main->setStyleSheet(QStringLiteral("border-radius: 8px; background-color: qlineargradient(spread:pad, x1:0, "
                                         "y1:0, x2:1, y2:0, stop:0 %1, stop:1 %2);")
                              .arg(QLatin1String(row->start), QLatin1String(row->end)));
    m_levelIcon->setScaledContents(true);
    m_levelIcon->setPixmap(QPixmap(QStringLiteral("%1/platformLevel/%2.png").arg(skin()).arg(row->image)));
}
