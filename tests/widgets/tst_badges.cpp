/*
 * Checks level badges, the medal card and the gender tags against the picture paths, sizes, texts
 * and style sheet parts expected for given levels, with many rows placed at the edges of a band.
 * The skin is looked up by paths relative to the working directory, so two slots first write files
 * below ui/. The pictures stay there for later slots, while the hover style sheet is removed again
 * because it changes badges built afterwards. The painted tag is drawn into a QImage and judged by
 * its pixels, so it needs no window.
 */
#include "support/TestMain.h"

#include "widgets/RCharmLevel.h"
#include "widgets/RFunLevelIcon.h"
#include "widgets/RLiveIcon.h"
#include "widgets/RNewUserMedalWidget.h"
#include "widgets/RPlatformLevelIcon.h"
#include "widgets/RSexAndAgeWidget.h"
#include "widgets/SexAndAgeBadge.h"

#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QPainter>
#include <QScopeGuard>
#include <QtMath>

namespace {

// Writes a small picture of one colour into the skin folder of the test's
// working directory.
void skinPicture(const QString& path, QColor colour)
{
    // QImage::save() does not create folders, so the path has to exist first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    // A failure here is recorded but returns only from this helper; the calling test goes on to
    // its next line.
    QVERIFY(image.save(path, "PNG"));
}

// Gives the colour of the top left pixel, which is enough for pictures filled with one colour. A
// label without a picture gives an invalid QColor, which equals none of the colours compared with
// it.
QColor shownColour(QLabel* label)
{
    const QPixmap pixmap = label->pixmap(Qt::ReturnByValue);
    return pixmap.isNull() ? QColor() : pixmap.toImage().pixelColor(0, 0);
}

} // namespace

class TestBadges : public QObject
{
    Q_OBJECT

private slots:
    void charmBadgePicksItsTierPictures_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("background");
        // The paths are compared as strings, so the double slash matters here, although the file
        // system finds the same file with a single one.
        QTest::newRow("0") << 0 << "ui//charmlevel/0.png"
                           << "ui//charmlevel/color/color0.png";
        // Backgrounds change every five levels, with level 0 on its own: (5 + 4) / 5 = 1, while (6
        // + 4) / 5 = 2.
        QTest::newRow("5") << 5 << "ui//charmlevel/5.png"
                           << "ui//charmlevel/color/color1.png";
        QTest::newRow("6") << 6 << "ui//charmlevel/6.png"
                           << "ui//charmlevel/color/color2.png";
        QTest::newRow("25") << 25 << "ui//charmlevel/25.png"
                            << "ui//charmlevel/color/color5.png";
        // Levels above 25 use the pictures of 25, for the icon and the background alike.
        QTest::newRow("26") << 26 << "ui//charmlevel/25.png"
                            << "ui//charmlevel/color/color5.png";
        // A negative level is not raised to 0: its number goes into the icon path as it is, and
        // there is no background path.
        QTest::newRow("-1") << -1 << "ui//charmlevel/-1.png"
                            << "";
    }

    void charmBadgePicksItsTierPictures()
    {
        QFETCH(int, level);
        QFETCH(QString, image);
        QFETCH(QString, background);
        QCOMPARE(RCharmLevel::levelImagePath(level), image);
        QCOMPARE(RCharmLevel::backgroundPath(level), background);
    }

    void charmBadgeShowsTheFilesAndShrinks()
    {
        skinPicture(QStringLiteral("ui/charmlevel/12.png"), Qt::red);
        skinPicture(QStringLiteral("ui/charmlevel/color/color3.png"), Qt::blue);
        RCharmLevel badge;
        QCOMPARE(badge.size(), QSize(68, 22));
        // Level 12 lies in the band 11 to 15, hence the color3 background written above.
        badge.setLevel(12);
        auto* icon = badge.findChild<QLabel*>(QStringLiteral("label_icon"));
        auto* background = badge.findChild<QLabel*>(QStringLiteral("label_bg"));
        QCOMPARE(shownColour(icon), QColor(Qt::red));
        QCOMPARE(shownColour(background), QColor(Qt::blue));
        badge.setLevel(-1);
        // The empty background path must also clear the blue picture left from level 12, not just
        // skip loading a new one.
        QVERIFY(background->pixmap(Qt::ReturnByValue).isNull());
        badge.setIconSize(20, 20);
        QCOMPARE(badge.size(), QSize(20, 20));
        // isHidden() tells whether the label itself was hidden. isVisible() would be false in any
        // case, as the badge is never shown.
        QVERIFY(background->isHidden());
    }

    void badgesTakeTheSkinHoverStyle()
    {
        // Built before the style file exists, to prove that the hover rule found below comes from
        // the file. This needs a working directory without a MouseHover.qss from an earlier run.
        RCharmLevel before;
        QVERIFY(!before.styleSheet().contains(QStringLiteral("MouseHover")));
        QDir().mkpath(QStringLiteral("ui/qss"));
        QFile hover(QStringLiteral("ui/qss/MouseHover.qss"));
        QVERIFY(hover.open(QIODevice::WriteOnly));
        hover.write("#widget_main[MouseHover=\"true\"]{background:red;}");
        // Closing writes the buffered text out, so that the badges built next can read it.
        hover.close();
        // The style is taken up during construction, so new badges are built instead of looking at
        // the first one again.
        RCharmLevel charm;
        QVERIFY(charm.styleSheet().contains(QStringLiteral("[MouseHover=\"true\"]")));
        RPlatformLevelIcon platform;
        QVERIFY(platform.styleSheet().contains(QStringLiteral("[MouseHover=\"true\"]")));
        charm.setMouseHover(true);
        // The rule selects on a dynamic property of "widget_main", so the hover state has to be
        // set on that inner widget and not on the badge itself.
        QCOMPARE(charm.findChild<QWidget*>(QStringLiteral("widget_main"))->property("MouseHover").toBool(), true);
        QVERIFY(QFile::remove(QStringLiteral("ui/qss/MouseHover.qss")));
    }

    // The wealth and platform badges keep their content on "widget_bg": the hover
    // state marks it, and the small mode leaves the picture alone on a clear background.
    void levelBadgesShareTheirBackground()
    {
        RFunLevelIcon fun;
        RPlatformLevelIcon platform;
        QCOMPARE(fun.size(), QSize(42, 20));
        QCOMPARE(platform.size(), QSize(37, 22));
        // Both calls lead to the small mode: one has a fixed result of 20 x 20, the other takes
        // the size it is given.
        fun.setSmallMode();
        platform.setIconSize(24, 24);
        QCOMPARE(fun.size(), QSize(20, 20));
        QCOMPARE(platform.size(), QSize(24, 24));
        QVERIFY(fun.findChild<QWidget*>(QStringLiteral("widget_container"))->isHidden());
        // The casts give both pointers the one type that the braced list needs; the checks then
        // run through the shared base class.
        for (RLevelIconBase* badge : { static_cast<RLevelIconBase*>(&fun), static_cast<RLevelIconBase*>(&platform) }) {
            QCOMPARE(badge->windowTitle(), badge->objectName());
            auto* background = badge->findChild<QWidget*>(QStringLiteral("widget_bg"));
            QVERIFY(background);
            QVERIFY(background->testAttribute(Qt::WA_TranslucentBackground));
            // A property that was never set reads as an invalid QVariant, whose toBool() is false,
            // so this holds before the first hover call too.
            QVERIFY(!background->property("MouseHover").toBool());
            badge->setMouseHover(true);
            QVERIFY(background->property("MouseHover").toBool());
        }
    }

    void platformBadgeClampsItsLevel_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("start");
        // The shown level is kept within 1 to 30, so 0 reads as 1.
        QTest::newRow("0") << 0 << "1"
                           << "ui//levels/platformLevel/1_.png"
                           << "#93C6E5";
        QTest::newRow("5") << 5 << "5"
                           << "ui//levels/platformLevel/1_.png"
                           << "#93C6E5";
        // Each picture covers five levels: (5 - 1) / 5 + 1 = 1, but (6 - 1) / 5 + 1 = 2, and 30
        // reaches the last one, 6.
        QTest::newRow("6") << 6 << "6"
                           << "ui//levels/platformLevel/2_.png"
                           << "#4FEE9F";
        QTest::newRow("30") << 30 << "30"
                            << "ui//levels/platformLevel/6_.png"
                            << "#FF7175";
        QTest::newRow("31") << 31 << "30"
                            << "ui//levels/platformLevel/6_.png"
                            << "#FF7175";
    }

    void platformBadgeClampsItsLevel()
    {
        QFETCH(int, level);
        QFETCH(QString, number);
        QFETCH(QString, image);
        QFETCH(QString, start);
        RPlatformLevelIcon badge;
        badge.setLevel(level);
        auto* rect = badge.findChild<QLabel*>(QStringLiteral("label_rect"));
        QCOMPARE(rect->text(), number);
        // Looks for the first stop of the gradient only; the band's second colour is not compared.
        QVERIFY(rect->styleSheet().contains(QStringLiteral("stop : 0 %1,").arg(start)));
        // The path is asked for with the raw level, so bandImagePath() has to limit the level
        // itself: 31 must still give picture 6.
        QCOMPARE(RPlatformLevelIcon::bandImagePath(level), image);
        badge.setIconSize(20, 20);
        QCOMPARE(badge.size(), QSize(20, 20));
        QVERIFY(rect->isHidden());
    }

    void medalCardColoursByBand_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("levelText");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("colour");
        QTest::newRow("charm 0") << "charm" << 0 << "LV.0"
                                 << "魅力等级"
                                 << "rgba(202, 198, 198, 1)";
        // An empty colour marks a level outside the coloured bands. The charm number is still
        // shown as given, LV.26, although the charm badge goes on using the pictures of 25.
        QTest::newRow("charm 26") << "charm" << 26 << "LV.26"
                                  << "魅力等级"
                                  << "";
        QTest::newRow("wealth 130") << "fun" << 130 << "LV.130"
                                    << "财富等级"
                                    << "#7100B3";
        // 130 and 131 lie on the two sides of a band edge, so a limit that is off by one would
        // give one of them the other's colour.
        QTest::newRow("wealth 131") << "fun" << 131 << "LV.131"
                                    << "财富等级"
                                    << "#FFF896";
        QTest::newRow("wealth 171") << "fun" << 171 << "LV.171"
                                    << "财富等级"
                                    << "";
        // Unlike the platform badge, which turns 0 into 1, the card shows LV.0, with the colour of
        // the lowest band.
        QTest::newRow("platform 0") << "platform" << 0 << "LV.0"
                                    << "平台等级"
                                    << "rgba(147, 198, 229, 0.9)";
        // The upper limit does apply on the card: 31 is written as LV.30.
        QTest::newRow("platform 31") << "platform" << 31 << "LV.30"
                                     << "平台等级"
                                     << "rgba(255, 157, 159, 0.9)";
    }

    void medalCardColoursByBand()
    {
        QFETCH(QString, kind);
        QFETCH(int, level);
        QFETCH(QString, levelText);
        QFETCH(QString, caption);
        QFETCH(QString, colour);
        RNewUserMedalWidget card;
        if (kind == QLatin1String("charm")) {
            card.setCharmLevel(level);
        } else if (kind == QLatin1String("fun")) {
            card.setFunLevel(level);
        } else {
            card.setPlatformLevel(level);
        }
        QCOMPARE(card.findChild<QLabel*>(QStringLiteral("label_level"))->text(), levelText);
        QCOMPARE(card.findChild<QLabel*>(QStringLiteral("label_level_2"))->text(), caption);
        const QString sheet = card.findChild<QLabel*>(QStringLiteral("label_main"))->styleSheet();
        if (colour.isEmpty()) {
            // Without a band both colour places of the gradient stay empty, so the sheet holds the
            // bare stops in exactly this spelling.
            QVERIFY2(sheet.contains(QStringLiteral("stop : 0 , stop:1 )")), qPrintable(sheet));
        } else {
            QVERIFY2(sheet.contains(colour), qPrintable(sheet));
        }
    }

    void liveIconShowsItsLevel()
    {
        RLiveIcon icon;
        icon.setLevel(23);
        QCOMPARE(icon.findChild<QLabel*>(QStringLiteral("label_liveLevel"))->text(), QStringLiteral("23"));
    }

    void genderTagColours_data()
    {
        QTest::addColumn<int>("sex");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("background");
        QTest::newRow("man") << 1 << ":/icon_man.png"
                             << "rgb(0, 170, 231)";
        // Only 1 gives the man's tag; 0, 2 and -1 all fall to the woman's picture and colour.
        QTest::newRow("0") << 0 << ":/icon_women.png"
                           << "#FF4C88";
        QTest::newRow("2") << 2 << ":/icon_women.png"
                           << "#FF4C88";
        QTest::newRow("-1") << -1 << ":/icon_women.png"
                            << "#FF4C88";
    }

    void genderTagColours()
    {
        QFETCH(int, sex);
        QFETCH(QString, icon);
        QFETCH(QString, background);
        RSexAndAgeWidget tag;
        tag.setSexAndAge(sex, 27);
        QVERIFY(tag.findChild<QLabel*>(QStringLiteral("label_pic"))->styleSheet().contains(icon));
        QVERIFY(tag.findChild<QWidget*>(QStringLiteral("widget_container"))->styleSheet().contains(background));
        QCOMPARE(tag.findChild<QLabel*>(QStringLiteral("label_age"))->text(), QStringLiteral("27"));
    }

    void paintedGenderTagAdvancesByItsText()
    {
        QImage image(100, 40, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        int x = 10;
        int y = 20;
        const int advance = drawSexAndAgeBadge(&painter, &x, &y, 18, 1);
        QFont font(QStringLiteral("微软雅黑"));
        font.setPointSize(9);
        // The advance is the text width rounded up plus 21: 18 before the age and 3 after it. The
        // metrics are made for the image so that they use its resolution, as the painter does.
        QCOMPARE(advance, qCeil(QFontMetricsF(font, &image).horizontalAdvance(QStringLiteral("18"))) + 21);
        // The position goes in by pointer but comes back unchanged; a caller moves on by adding
        // the returned advance.
        QCOMPARE(x, 10);
        QCOMPARE(y, 20);
        // The painter's pen is left in this colour, so whoever draws next with the same painter
        // has to set a pen of their own.
        QCOMPARE(painter.pen().color(), QColor(62, 154, 255));
        painter.end();
        // The tag picture lies at (x, y - 4), 33 x 16.
        QVERIFY(image.pixelColor(12, 24).alpha() > 0);
        // The tag's last column is 10 + 33 - 1 = 42, so at 50 the image must still be untouched.
        QCOMPARE(image.pixelColor(50, 24).alpha(), 0);
    }

    void paintedGenderTagAgeStandsOutOfTheTag_data()
    {
        QTest::addColumn<int>("sex");
        QTest::newRow("man") << 1;
        QTest::newRow("woman") << 0;
    }

    void paintedGenderTagAgeStandsOutOfTheTag()
    {
        QFETCH(int, sex);
        QImage image(100, 40, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        int x = 10;
        int y = 20;
        const int advance = drawSexAndAgeBadge(&painter, &x, &y, 88, sex);
        painter.end();
        // The age's glyphs must differ from the tag behind them: some pixel of the
        // text rectangle is light where the tag itself is a saturated colour.
        int light = 0;
        // Covers the age's columns alone, leaving out the 18 px before the text and the 3 px after
        // it. With x = 10 the scan starts at column 28.
        for (int px = x + 18; px < x + advance - 3; ++px) {
            for (int py = y - 4; py < y + 8; ++py) {
                const QColor c = image.pixelColor(px, py);
                // All three channels must be high, as a saturated tag colour is strong in some of
                // them only. The alpha limit drops faint pixels at the edges.
                if (c.alpha() > 200 && c.red() > 220 && c.green() > 220 && c.blue() > 220)
                    ++light;
            }
        }
        QVERIFY2(light > 3, qPrintable(QString::number(light)));
    }

    // The age's digits are drawn whole: the rows holding their white pixels
    // span the digits' full height in the font, not a band cut out of it.
    void paintedGenderTagAgeIsNotClipped_data()
    {
        QTest::addColumn<int>("age");
        QTest::addColumn<QString>("face");
        // An empty face leaves the font choice to the system, with no substitution set up.
        QTest::newRow("one digit") << 8 << QString();
        QTest::newRow("two digits") << 88 << QString();
        QTest::newRow("tall digits") << 69 << QString();
        // The client draws the skin's face with the system's Chinese face,
        // whose line is taller than the tag.
        QTest::newRow("Chinese face") << 88 << QStringLiteral("Noto Sans CJK SC");
    }
    void paintedGenderTagAgeIsNotClipped()
    {
        QFETCH(int, age);
        QFETCH(QString, face);
        const QString skinFace = QStringLiteral("微软雅黑");
        if (!face.isEmpty()) {
            if (!QFontDatabase().families().contains(face)) {
                // Skips this data row only, and before a substitution is made, so there is nothing
                // to undo yet.
                QSKIP("the Chinese face is not installed");
            }
            // Qt turns to a substitute when the named family is not installed, so the drawing code
            // can go on asking for the skin's face.
            QFont::insertSubstitutions(skinFace, { face });
        }
        // Substitutions hold for the whole application, so they must not outlast the row. The
        // guard also runs when a failed check returns early.
        const auto restore = qScopeGuard([&] {
            if (!face.isEmpty()) {
                QFont::removeSubstitutions(skinFace);
            }
        });
        QImage image(100, 60, QImage::Format_ARGB32);
        // An opaque black ground has no red at all, so the red test below finds the text without
        // looking at alpha.
        image.fill(Qt::black);
        QPainter painter(&image);
        int x = 10;
        int y = 30;
        const int advance = drawSexAndAgeBadge(&painter, &x, &y, age, 1);
        // Taken while the painter is still active: this is the font the badge was drawn with, and
        // end() would drop it.
        const QFont font = painter.font();
        painter.end();
        // Starts as an empty range, 60 to -1. The first matching pixel sets both ends, and if none
        // is found bottom stays below top and the check after the loop fails.
        int top = image.height();
        int bottom = -1;
        for (int py = 0; py < image.height(); ++py) {
            for (int px = x + 18; px < x + advance; ++px) {
                const QColor c = image.pixelColor(px, py);
                // The tag is blue: any red in the age's columns is the
                // white text, its smoothed edges included.
                if (c.red() > 130) {
                    top = qMin(top, py);
                    bottom = qMax(bottom, py);
                }
            }
        }
        // Measures the ink of these very digits. The line height of the font would also count the
        // space above and below them, and the drawn rows could not reach it.
        const int glyphs = QFontMetrics(font, &image).tightBoundingRect(QString::number(age)).height();
        QVERIFY(bottom >= top);
        // Both end rows count, hence the + 1: rows 26 to 34 are 9 rows.
        QVERIFY2(bottom - top + 1 >= glyphs,
            qPrintable(QStringLiteral("white rows %1..%2, digits %3 high").arg(top).arg(bottom).arg(glyphs)));
        // And they stand on the tag (33 x 16 at y - 4).
        QVERIFY2(top >= y - 4 && bottom < y + 12, qPrintable(QStringLiteral("rows %1..%2").arg(top).arg(bottom)));
    }
};

PELTRA_TEST_MAIN(TestBadges)
#include "tst_badges.moc"
