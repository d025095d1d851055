// Every picture the client names as ":/..." is in its resource and loads; every
// picture the shipped world's tables and files name is served by the local
// server's HTTP responder, and so is every animation package they name.
#include "activity/rLoveBox.h"
#include "kestra/FlashAnimation.h"
#include "kestra/FlashPackage.h"
#include "kestra/FlashView.h"
#include "localserver/RLocalHttpServer.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/effects/RLoveConfessionSeasonEffectWidget.h"
#include "service/images/rUserImageInfoManager.h"
#include "support/FlatPicture.h"
#include "support/LocalServerFixture.h"
#include "support/TestMain.h"
#include "widgets/WidgetResources.h"

#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>
#include <vector>

using peltra::test::LocalServerFixture;

namespace {

struct Scan
{
    QStringList names; // pictures named, dynamic forms expanded
    QStringList unknown; // ":/" names built at run time in a form the check does not know
};

// Names built with arg() and the values they take; every other run-time form fails the check.
const QHash<QString, QStringList>& dynamicForms()
{
    static const QHash<QString, QStringList> forms = [] {
        QHash<QString, QStringList> f;
        QStringList tabs;
        for (int tab = 1; tab <= 10; ++tab) {
            tabs << QString::number(tab);
        }
        f.insert(QStringLiteral("Chat/FriendChat/ic_tabType%1.png"), tabs);
        // The gala prizes: the horn and the arrow.
        f.insert(QStringLiteral("Activity/Activity/annual_gift_%1.png"), { QStringLiteral("1"), QStringLiteral("2") });
        // The chat input's 112 emoji and the fans badge's level digits.
        QStringList emoji;
        for (int index = 0; index <= 111; ++index) {
            emoji << QString::number(index);
        }
        f.insert(QStringLiteral("emoji/%1@3x.png"), emoji);
        f.insert(QStringLiteral("newPanle/fans/sz_%1.png"), emoji.mid(0, 10));
        // The private chat's intimacy numbers.
        const QStringList lucky { QStringLiteral("52"), QStringLiteral("520"), QStringLiteral("666"),
            QStringLiteral("1314"), QStringLiteral("3344"), QStringLiteral("6666"), QStringLiteral("9999") };
        f.insert(QStringLiteral("Chat/FriendChat/sz_%1.png"), lucky);
        f.insert(QStringLiteral("Chat/FriendChat/dx_%1.png"), lucky);
        // The noble levels' icons and strips, and the VIP packages' marks.
        const QStringList nobleLevels { QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
            QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("90"), QStringLiteral("100"),
            QStringLiteral("110"), QStringLiteral("120") };
        f.insert(QStringLiteral("Noble/noble/noble_icon%1.png"), nobleLevels);
        f.insert(QStringLiteral("Noble/noble/noble_32x_icon%1.png"), nobleLevels);
        f.insert(QStringLiteral("Noble/noble/noble_bg%1.png"), nobleLevels);
        f.insert(QStringLiteral("Noble/noble/noble_max_icon%1.png"), nobleLevels);
        f.insert(QStringLiteral("Noble/noble/car%1.png"), nobleLevels);
        f.insert(QStringLiteral("vip/vip/vip%1.png"),
            { QStringLiteral("30"), QStringLiteral("90"), QStringLiteral("180"), QStringLiteral("360") });
        return f;
    }();
    return forms;
}

const QString kPicture = QStringLiteral("\\.(?:png|jpe?g|gif|ico|svg|bmp|webp)$");

// Finds the ":/" pictures a source text names: string literals in C++ (with
// arg() forms and concatenations), and url(:/...) or bare :/... in forms and
// style sheets.
Scan scanText(const QString& text, bool cpp)
{
    Scan scan;
    const QRegularExpression picture(kPicture, QRegularExpression::CaseInsensitiveOption);
    auto take = [&](const QString& name, const QString& context) {
        if (name.startsWith(QLatin1Char('/'))) {
            return; // "://" of a URL scheme, not a resource
        }
        const bool dynamic = name.contains(QLatin1Char('%'));
        if (dynamic) {
            if (!dynamicForms().contains(name)) {
                scan.unknown << name;
                return;
            }
            for (const QString& value : dynamicForms().value(name)) {
                scan.names << QString(name).arg(value);
            }
        } else if (picture.match(name).hasMatch()) {
            scan.names << name;
        } else if (context.contains(QLatin1Char('+'))) {
            scan.unknown << name; // a folder or stem completed by concatenation
        }
    };
    if (cpp) {
        static const QRegularExpression literal(QStringLiteral("\"(?:qrc)?:/([^\"\\s]*)\"\\)?(\\s*\\+)?"));
        for (auto it = literal.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            take(m.captured(1), m.captured(2));
        }
    }
    static const QRegularExpression inStyle(
        QStringLiteral("(?:url\\(\\s*|[>\\s\"'])(?:qrc)?:/([A-Za-z0-9_%./-]+)"), QRegularExpression::NoPatternOption);
    for (auto it = inStyle.globalMatch(text); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (picture.match(name).hasMatch() && !scan.names.contains(name) && !(cpp && name.contains(QLatin1Char('%')))) {
            take(name, QString());
        }
    }
    scan.names.removeDuplicates();
    scan.unknown.removeDuplicates();
    return scan;
}

QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QJsonArray tableRows(const QString& table)
{
    const QString path = peltra::test::sourceDir() + QStringLiteral("/src/resources/world/dataTable/") + table;
    return QJsonDocument::fromJson(readText(path).toUtf8()).object().value(QStringLiteral("rows")).toArray();
}

using Locate = std::function<QStringList(const QJsonObject& row, const QString& value)>;

Locate folder(const QString& path)
{
    return [path](const QJsonObject&, const QString& value) { return QStringList { path + value }; };
}

// Where the client fetches each picture column from (as its table managers build the
// address). A column mapped to nothing is not fetched from the server.
const QHash<QString, Locate>& pictureColumns()
{
    static const QHash<QString, Locate> columns = [] {
        QHash<QString, Locate> c;
        c.insert(QStringLiteral("Banner.imageName"), folder(QStringLiteral("app/images/banner/")));
        c.insert(QStringLiteral("BubbleConfig.thumbImage"), folder(QStringLiteral("app/images/bubble/")));
        c.insert(QStringLiteral("BubbleConfig.chatImage"), folder(QStringLiteral("app/images/bubble/")));
        c.insert(QStringLiteral("Doutu.imageName"), folder(QStringLiteral("app/images/doutu/")));
        c.insert(QStringLiteral("GiftList.imageName"), folder(QStringLiteral("app/images/gift/")));
        c.insert(QStringLiteral("GiftList.bgImage"), folder(QStringLiteral("app/images/gift/bg/")));
        c.insert(QStringLiteral("GiftList.showTabIcon"), folder(QStringLiteral("app/images/gift/tab/")));
        // An animated WebP is a picture too (an MP4 or a Flash name is not).
        c.insert(QStringLiteral("GiftList.animationName"), [](const QJsonObject&, const QString& value) {
            return value.endsWith(QLatin1String(".webp")) ? QStringList { QStringLiteral("app/movie/") + value }
                                                          : QStringList();
        });
        c.insert(QStringLiteral("ImageCar.carImage"), folder(QStringLiteral("app/images/car/")));
        c.insert(QStringLiteral("ImageFrame.frameImage"), folder(QStringLiteral("app/images/frame/")));
        c.insert(QStringLiteral("PCSkin.imageName"), folder(QStringLiteral("app/images/skin/")));
        c.insert(QStringLiteral("FunStamp.iconName"), folder(QStringLiteral("app/images/stamp/")));
        c.insert(QStringLiteral("Medal.imageName"), [](const QJsonObject& row, const QString&) {
            return QStringList { QStringLiteral("app/images/activity/tags/medal_%1.png")
                                     .arg(row.value(QStringLiteral("medalId")).toString()) };
        });
        const Locate noble = [](const QJsonObject& row, const QString& value) {
            return QStringList {
                QStringLiteral("app/images/noble/%1/%2").arg(row.value(QStringLiteral("imageKey")).toInt()).arg(value)
            };
        };
        c.insert(QStringLiteral("NoblePrivilege.lightIcon"), noble);
        c.insert(QStringLiteral("NoblePrivilege.greyIcon"), noble);
        // Stems, each completed with ".png" by the first-recharge result window.
        c.insert(QStringLiteral("FirstRechargeBox.rewardImages"), [](const QJsonObject&, const QString& value) {
            QStringList paths;
            for (const QString& stem : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                paths << QStringLiteral("app/images/activity/firstRecharge/%1.png").arg(stem);
            }
            return paths;
        });
        // Read from the skin folder beside the client, never downloaded.
        c.insert(QStringLiteral("FunLevel.imageName"), Locate());
        c.insert(QStringLiteral("FunLevel.numberImage"), Locate());
        // Named by the tables, fetched by no code of the client.
        c.insert(QStringLiteral("UserStamp.imageName"), Locate());
        c.insert(QStringLiteral("AwardEffect.bgImage"), Locate());
        return c;
    }();
    return columns;
}

} // namespace

class TestArtwork : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { peltra::initWidgetResources(); }

    void scannerFindsEveryForm()
    {
        const QString source = QStringLiteral(R"(
            QPixmap(QStringLiteral(":/a/b.png"));
            label->setStyleSheet("border-image:url(:/c.png);");
            QIcon(":/KyLogo.ico");
            QStringLiteral(":/Chat/FriendChat/ic_tabType%1.png").arg(n);
            QStringLiteral(":/other/%1.png").arg(n);
            QString(":/folder/") + name;
            QFile(":/world");
        )");
        const Scan cpp = scanText(source, true);
        QStringList names = cpp.names;
        names.sort();
        QCOMPARE(names.size(), 13);
        QVERIFY(names.contains(QStringLiteral("a/b.png")));
        QVERIFY(names.contains(QStringLiteral("c.png")));
        QVERIFY(names.contains(QStringLiteral("KyLogo.ico")));
        QVERIFY(names.contains(QStringLiteral("Chat/FriendChat/ic_tabType10.png")));
        QCOMPARE(cpp.unknown, (QStringList { QStringLiteral("other/%1.png"), QStringLiteral("folder/") }));

        const Scan form = scanText(QStringLiteral("<normaloff>:/d/e.png</normaloff> image: url(:/f.gif);"), false);
        QCOMPARE(form.names, (QStringList { QStringLiteral("d/e.png"), QStringLiteral("f.gif") }));
    }

    void everyNamedPictureLoads()
    {
        const QString src = peltra::test::sourceDir() + QStringLiteral("/src");
        QStringList failures;
        int named = 0;
        QDirIterator files(src,
            { QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.ui"), QStringLiteral("*.qss"),
                QStringLiteral("*.css") },
            QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            const QString where = path.mid(src.size() + 1);
            const Scan scan
                = scanText(readText(path), path.endsWith(QLatin1String(".cpp")) || path.endsWith(QLatin1String(".h")));
            for (const QString& name : scan.unknown) {
                failures << where + QStringLiteral(": \":/") + name + QStringLiteral("\" is built at run time");
            }
            for (const QString& name : scan.names) {
                ++named;
                QImageReader reader(QStringLiteral(":/") + name);
                if (reader.read().isNull()) {
                    failures << where + QStringLiteral(": \":/") + name + QStringLiteral("\" does not load (")
                            + reader.errorString() + QLatin1Char(')');
                }
            }
        }
        QVERIFY(named > 50);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    // The client's pictures are kept in the source tree; the build draws them
    // anew. A kept picture that is missing, extra, of another size or visibly
    // different means the drawing changed without scripts/draw-artwork.sh.
    // (A few pixels may differ by a shade where text is rasterised.)
    void keptPicturesMatchTheDrawing()
    {
        const QString kept = peltra::test::sourceDir() + QStringLiteral("/src/resources/artwork/app");
        const QString drawn = qEnvironmentVariable("PELTRA_BUILD_DIR") + QStringLiteral("/artwork/app");
        const auto names = [](const QString& root) {
            QStringList list;
            QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                list << it.next().mid(root.size() + 1);
            }
            list.sort();
            return list;
        };
        const QStringList drawnNames = names(drawn);
        QVERIFY2(!drawnNames.isEmpty(), qPrintable(QStringLiteral("nothing drawn in ") + drawn));
        QCOMPARE(names(kept), drawnNames);

        // Every kept picture is in the client's resource list, and nothing else.
        QStringList listed;
        static const QRegularExpression entry(QStringLiteral("<file alias=\"([^\"]+)\">app/\\1</file>"));
        for (auto it = entry.globalMatch(
                 readText(peltra::test::sourceDir() + QStringLiteral("/src/resources/artwork/artwork.qrc")));
             it.hasNext();) {
            listed << it.next().captured(1);
        }
        listed.sort();
        QCOMPARE(listed, drawnNames);

        QStringList failures;
        for (const QString& name : drawnNames) {
            const QImage a = QImage(kept + QLatin1Char('/') + name).convertToFormat(QImage::Format_ARGB32);
            const QImage b = QImage(drawn + QLatin1Char('/') + name).convertToFormat(QImage::Format_ARGB32);
            if (a.size() != b.size()) {
                failures << name
                        + QStringLiteral(": kept %1x%2, drawn %3x%4")
                              .arg(a.width())
                              .arg(a.height())
                              .arg(b.width())
                              .arg(b.height());
                continue;
            }
            qint64 off = 0;
            for (int y = 0; y < a.height(); ++y) {
                const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
                const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
                for (int x = 0; x < a.width(); ++x) {
                    const int d = qMax(qMax(qAbs(qRed(ra[x]) - qRed(rb[x])), qAbs(qGreen(ra[x]) - qGreen(rb[x]))),
                        qMax(qAbs(qBlue(ra[x]) - qBlue(rb[x])), qAbs(qAlpha(ra[x]) - qAlpha(rb[x]))));
                    off += d > 24 ? 1 : 0;
                }
            }
            if (off * 50 > qint64(a.width()) * a.height()) {
                failures << name + QStringLiteral(": %1 of %2 pixels differ").arg(off).arg(a.width() * a.height());
            }
        }
        QVERIFY2(failures.isEmpty(),
            qPrintable(QStringLiteral("run scripts/draw-artwork.sh:\n") + failures.join(QLatin1Char('\n'))));
    }

    // Every picture drawn for the world lies in a folder the local server
    // serves (a picture drawn outside them can never be fetched).
    void everyDrawnWorldPictureIsInAServedFolder()
    {
        const QStringList served = RLocalHttpServer::defaultServedFolders();
        const QRegularExpression picture(kPicture, QRegularExpression::CaseInsensitiveOption);
        QStringList outside;
        int drawn = 0;
        QDirIterator it(QStringLiteral(":/world"), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next().mid(QStringLiteral(":/world/").size());
            if (!picture.match(path).hasMatch()) {
                continue;
            }
            ++drawn;
            if (std::none_of(served.cbegin(), served.cend(),
                    [&path](const QString& folder) { return path.startsWith(folder + QLatin1Char('/')); })) {
                outside << path;
            }
        }
        QVERIFY(drawn > 20);
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QLatin1Char('\n'))));
    }

    void everyWorldPictureIsServed()
    {
        // The tables' picture columns
        QStringList paths;
        QStringList failures;
        const QRegularExpression picture(kPicture, QRegularExpression::CaseInsensitiveOption);
        QDirIterator tables(peltra::test::sourceDir() + QStringLiteral("/src/resources/world/dataTable"),
            { QStringLiteral("*.json") }, QDir::Files);
        while (tables.hasNext()) {
            const QString file = QFileInfo(tables.next()).fileName();
            const QString table = QFileInfo(file).completeBaseName();
            for (const QJsonValue& value : tableRows(file)) {
                const QJsonObject row = value.toObject();
                for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
                    const QString key = table + QLatin1Char('.') + it.key();
                    const QString text = it.value().toString();
                    const bool known = pictureColumns().contains(key);
                    if (!known && !text.section(QLatin1Char(','), 0, 0).contains(picture)) {
                        continue;
                    }
                    if (!known) {
                        failures << key + QStringLiteral(" names pictures (\"") + text
                                + QStringLiteral("\") the check does not know where to find");
                        continue;
                    }
                    if (const Locate& locate = pictureColumns().value(key); locate && !text.isEmpty()) {
                        paths << locate(row, text);
                    }
                }
            }
        }
        // The world files' own pictures ("image/head/10001.png", "/image/room/...").
        static const QRegularExpression inWorld(QStringLiteral("\"/?(image/[^\"]+)\""));
        QDirIterator worldFiles(peltra::test::sourceDir() + QStringLiteral("/src/resources/world"),
            { QStringLiteral("*.json") }, QDir::Files);
        while (worldFiles.hasNext()) {
            for (auto it = inWorld.globalMatch(readText(worldFiles.next())); it.hasNext();) {
                paths << it.next().captured(1);
            }
        }
        paths.removeDuplicates();
        QVERIFY(paths.size() > 150);

        // Each comes the way the client fetches a picture: its address completed
        // with the image server's, downloaded into a cache file and decoded from it.
        LocalServerFixture server;
        QVERIFY(server.start());
        QTemporaryDir cache;
        QVERIFY(cache.isValid());
        int pending = paths.size();
        int named = 0;
        for (const QString& path : qAsConst(paths)) {
            const QString file = cache.filePath(QStringLiteral("%1.picture").arg(++named));
            rUserImageInfoManager::getInstance()
                ->requestImageFile(file, path, false)
                .then([path, file, &pending, &failures] {
                    QImageReader reader(file);
                    reader.setDecideFormatFromContent(true);
                    const QImage image = reader.read();
                    if (image.isNull()) {
                        failures << path + QStringLiteral(": ") + reader.errorString();
                    } else if (peltra::test::isFlatPicture(image)) {
                        failures << path + QStringLiteral(": one flat colour, no picture of what it stands for");
                    }
                    --pending;
                });
        }
        QTRY_COMPARE_WITH_TIMEOUT(pending, 0, 30000);
        failures.sort();
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    // Every animation the world's FlashConfig names comes from the local server
    // the way a playing view fetches it: downloaded as "app/flash/<fileName>",
    // unpacked into the animation's folder and loaded, every frame readable.
    void everyWorldAnimationIsServed()
    {
        const QJsonArray rows = tableRows(QStringLiteral("FlashConfig.json"));
        QVERIFY(!rows.isEmpty());
        LocalServerFixture server;
        QVERIFY(server.start());
        QTemporaryDir folders;
        QVERIFY(folders.isValid());

        QStringList failures;
        std::vector<std::unique_ptr<kestra::FlashView>> views;
        int pending = rows.size();
        for (const QJsonValue& value : rows) {
            const QString name = value.toObject().value(QStringLiteral("flashName")).toString();
            QString file = value.toObject().value(QStringLiteral("fileName")).toString();
            file = file.isEmpty() ? name + QStringLiteral(".zip") : file;
            const QString folder = folders.filePath(name);
            const QString url = server.server()->httpUrl() + QStringLiteral("/app/flash/") + file;
            views.push_back(std::make_unique<kestra::FlashView>());
            views.back()->reload(
                name.toStdString(), folder.toStdString(), url.toStdString(),
                [name, folder, &pending, &failures](bool ok) {
                    --pending;
                    kestra::FlashAnimation animation;
                    QString error;
                    if (!ok) {
                        failures << name + QStringLiteral(": not downloaded, unpacked and loaded (see the log)");
                        return;
                    }
                    if (!kestra::FlashAnimation::load(folder, name, &animation, &error)) {
                        failures << name + QStringLiteral(": ") + error;
                        return;
                    }
                    if (animation.frames.size() < 2) {
                        failures << name + QStringLiteral(": a single frame");
                    }
                    for (int i = 0; i < animation.frames.size(); ++i) {
                        if (animation.frameImage(i, &error).isNull()) {
                            failures << name + QStringLiteral(": frame %1: %2").arg(i).arg(error);
                        }
                    }
                },
                1.0f);
        }
        QTRY_COMPARE_WITH_TIMEOUT(pending, 0, 30000);
        failures.sort();
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    // The wealth-level pictures are read from the skin folder beside the
    // client: every level of the world's table has its badge and its step
    // number drawn there, at the sizes the level icons show them; the user
    // card's wealth tile finds its badge by level as well, from level 0 on.
    void everyFunLevelPictureIsInTheSkin()
    {
        const QString skin = qEnvironmentVariable("PELTRA_BUILD_DIR") + QStringLiteral("/artwork/ui/funlevel/");
        const QJsonArray rows = tableRows(QStringLiteral("FunLevel.json"));
        QVERIFY(rows.size() >= 170);
        QStringList failures;
        if (QImage(skin + QStringLiteral("lv0.png")).isNull()) {
            failures << skin + QStringLiteral("lv0.png");
        }
        for (const QJsonValue& value : rows) {
            const QJsonObject row = value.toObject();
            const QPair<QString, QSize> pictures[] = {
                { skin + row.value(QStringLiteral("imageName")).toString(), QSize(20, 20) },
                { skin + QStringLiteral("num/") + row.value(QStringLiteral("numberImage")).toString(), QSize(7, 6) },
                { skin + QStringLiteral("lv%1.png").arg(row.value(QStringLiteral("level")).toInt()), QSize(20, 20) },
            };
            for (const auto& picture : pictures) {
                const QImage image(picture.first);
                if (image.size() != picture.second) {
                    failures << QStringLiteral("level %1: %2 (%3x%4)")
                                    .arg(row.value(QStringLiteral("level")).toInt())
                                    .arg(picture.first)
                                    .arg(image.width())
                                    .arg(image.height());
                }
            }
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    // The anchor-level pictures the client names in the skin folder: the
    // large badge and the small one of banners and the channel's grade list
    // for every level, and the grade list's mark and badge plate.
    void everyAnchorLevelPictureIsInTheSkin()
    {
        const QString skin = qEnvironmentVariable("PELTRA_BUILD_DIR") + QStringLiteral("/artwork/ui/levels/liveLevel/");
        QVector<QPair<QString, QSize>> pictures {
            { skin + QStringLiteral("dqzb.png"), QSize(16, 16) },
            { skin + QStringLiteral("dengji_bg.png"), QSize(37, 16) },
        };
        for (int level = 1; level <= 60; ++level) {
            pictures.append({ skin + QStringLiteral("44px/%1.png").arg(level), QSize(44, 44) });
            pictures.append({ skin + QStringLiteral("20px/%1.png").arg(level), QSize(20, 20) });
        }
        QStringList failures;
        for (const auto& picture : qAsConst(pictures)) {
            const QImage image(picture.first);
            if (image.size() != picture.second) {
                failures << QStringLiteral("%1 (%2x%3)").arg(picture.first).arg(image.width()).arg(image.height());
            }
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    // The love-letter card lays its verse (and, for the best letter, the
    // names and the date) over the world's letter animation, fading them in
    // and out after a start delay, and goes when the animation ends: played
    // once, the animation lasts until the fades are through, or the host sees
    // only the letter's blank sheet.
    void loveLetterPlaysThroughItsCard()
    {
        const QString name = QStringLiteral("gift_lagb520_gbqs_100_02");
        QTemporaryDir folder;
        QString error;
        QVERIFY2(kestra::FlashPackage::unpack(qEnvironmentVariable("PELTRA_BUILD_DIR")
                         + QStringLiteral("/artwork/world/app/flash/") + name + QStringLiteral(".zip"),
                     folder.path(), &error),
            qPrintable(error));
        kestra::FlashAnimation animation;
        QVERIFY2(kestra::FlashAnimation::load(folder.path(), name, &animation, &error), qPrintable(error));
        const int playedMs = animation.frames.size() * animation.intervalMs;
        const int cardMs
            = RLoveConfessionSeasonEffectWidget::kStartDelayMs + RLoveConfessionSeasonEffectWidget::kFadeMs;
        QVERIFY2(
            playedMs >= cardMs, qPrintable(QStringLiteral("plays %1 ms, the card needs %2").arg(playedMs).arg(cardMs)));

        // The sheet is out while the verse shows on it, and still in the
        // envelope when the letter comes up: no blank page before the text.
        auto sheetDots = [&](int frame) {
            const QImage image = animation.frameImage(frame, &error);
            int dots = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    dots += c.alpha() >= 250 && c.red() >= 250 && c.green() >= 228 && c.blue() >= 220 && c.blue() <= 242
                        ? 1
                        : 0;
                }
            }
            return dots;
        };
        const int verseMs
            = RLoveConfessionSeasonEffectWidget::kStartDelayMs + RLoveConfessionSeasonEffectWidget::kFadeMs / 2;
        const int withVerse = sheetDots(qMin(animation.frames.size() - 1, verseMs / animation.intervalMs));
        const int first = sheetDots(0);
        QVERIFY2(withVerse > 1000, qPrintable(QStringLiteral("%1 dots of the sheet under the verse").arg(withVerse)));
        QVERIFY2(first * 10 < withVerse,
            qPrintable(QStringLiteral("%1 dots of the blank sheet at the start, %2 under the verse")
                           .arg(first)
                           .arg(withVerse)));
    }

    // The certificate effect writes the certificate's number at fixed places
    // over the world's certificate animation, shown at half size: in no frame
    // may the card's title reach the band of the number (full-size rows 272
    // to 296).
    void certificateTitleClearOfItsNumber()
    {
        const QString name = QStringLiteral("cert_cherry_pc");
        QTemporaryDir folder;
        QString error;
        QVERIFY2(kestra::FlashPackage::unpack(
                     qEnvironmentVariable("PELTRA_BUILD_DIR") + QStringLiteral("/artwork/world/app/logo/flash/") + name,
                     folder.path(), &error),
            qPrintable(error));
        kestra::FlashAnimation animation;
        QVERIFY2(kestra::FlashAnimation::load(folder.path(), name, &animation, &error), qPrintable(error));
        QVERIFY(animation.frames.size() > 1);
        const QColor title(0xD0, 0x3A, 0x6A);
        for (int i = 0; i < animation.frames.size(); ++i) {
            const QImage frame = animation.frameImage(i, &error);
            QVERIFY2(!frame.isNull(), qPrintable(error));
            int titleDots = 0;
            for (int y = 272; y < 296; ++y) {
                for (int x = 96; x < 656; ++x) {
                    const QColor c = frame.pixelColor(x, y);
                    titleDots += c.alpha() > 200 && qAbs(c.red() - title.red()) < 30
                            && qAbs(c.green() - title.green()) < 30 && qAbs(c.blue() - title.blue()) < 30
                        ? 1
                        : 0;
                }
            }
            QVERIFY2(titleDots == 0, qPrintable(QStringLiteral("frame %1: %2").arg(i).arg(titleDots)));
        }
    }

    // The love box plays the world's clock at its own size, centred, behind
    // its three digit labels: the whole clock fits the box, so beside the
    // digits stand the clock's face (left) and its "x2" (right), both light
    // strokes on the clock's colours, in every frame.
    void loveBoxClockFramesItsDigits()
    {
        const QString name = QStringLiteral("luckybag_doubleclock_pc");
        QTemporaryDir folder;
        QString error;
        QVERIFY2(kestra::FlashPackage::unpack(
                     qEnvironmentVariable("PELTRA_BUILD_DIR") + QStringLiteral("/artwork/world/app/logo/flash/") + name,
                     folder.path(), &error),
            qPrintable(error));
        kestra::FlashAnimation animation;
        QVERIFY2(kestra::FlashAnimation::load(folder.path(), name, &animation, &error), qPrintable(error));
        QVERIFY(animation.frames.size() > 1);

        rLoveBox box;
        const QLabel* hundreds = box.findChild<QLabel*>(QStringLiteral("label_three"));
        const QLabel* units = box.findChild<QLabel*>(QStringLiteral("label_one"));
        QVERIFY(hundreds && units);
        QCOMPARE(animation.canvas, box.size());
        // Where the view puts the canvas: centred on the box.
        QRect canvas(QPoint(), animation.canvas);
        canvas.moveCenter(box.rect().center());
        const QRect left(0, 0, hundreds->geometry().left() - 2, box.height());
        const QRect right(units->geometry().right() + 3, 0, box.width() - units->geometry().right() - 3, box.height());
        const auto lightDots = [&](const QImage& frame, const QRect& area) {
            int dots = 0;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    const QPoint at = QPoint(x, y) - canvas.topLeft();
                    if (!frame.rect().contains(at)) {
                        continue;
                    }
                    const QColor c = frame.pixelColor(at);
                    dots += c.alpha() > 200 && c.red() > 200 && c.green() > 200 && c.blue() > 150 ? 1 : 0;
                }
            }
            return dots;
        };
        for (int i = 0; i < animation.frames.size(); ++i) {
            const QImage frame = animation.frameImage(i, &error);
            QVERIFY2(!frame.isNull(), qPrintable(error));
            QVERIFY2(lightDots(frame, left) >= 20, qPrintable(QStringLiteral("frame %1: no clock face").arg(i)));
            QVERIFY2(lightDots(frame, right) >= 10, qPrintable(QStringLiteral("frame %1: no x2").arg(i)));
            // The digits stand on the clock's field, not on the video.
            for (const QLabel* digit : { hundreds, units }) {
                const QPoint at = digit->geometry().center() - canvas.topLeft();
                QVERIFY(frame.rect().contains(at));
                QVERIFY2(frame.pixelColor(at).alpha() > 200, qPrintable(digit->objectName()));
            }
        }
    }

    // Animations the client names by a fixed name: those played from the
    // skin folder are drawn there, loadable, every frame readable; those
    // played by name through the FlashConfig table have a row in the world's
    // table (and so a package, checked above).
    void everyNamedAnimationExists()
    {
        QSet<QString> configured;
        for (const QJsonValue& row : tableRows(QStringLiteral("FlashConfig.json"))) {
            configured.insert(row.toObject().value(QStringLiteral("flashName")).toString());
        }
        // The drawn folders by the animation's name (a few sit in subfolders of their own).
        QHash<QString, QString> drawn;
        const QString skin = qEnvironmentVariable("PELTRA_BUILD_DIR") + QStringLiteral("/artwork/ui/flash");
        QDirIterator folders(skin, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (folders.hasNext()) {
            const QString folder = folders.next();
            drawn.insert(folder.section(QLatin1Char('/'), -1), folder);
        }
        static const QRegularExpression local(
            QStringLiteral("(?:playLocalFlash|localFolder|localAnimation)\\(\\s*QStringLiteral\\(\"(\\w+)\"\\)"));
        static const QRegularExpression byTable(QStringLiteral("playFlash\\(\\s*QStringLiteral\\(\"(\\w+)\"\\)"));
        const QString src = peltra::test::sourceDir() + QStringLiteral("/src");
        QStringList failures;
        int locals = 0;
        QDirIterator files(src, { QStringLiteral("*.cpp") }, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            const QString text = readText(path);
            for (auto it = local.globalMatch(text); it.hasNext();) {
                const QString name = it.next().captured(1);
                ++locals;
                kestra::FlashAnimation animation;
                QString error;
                if (!kestra::FlashAnimation::load(drawn.value(name), name, &animation, &error)) {
                    failures << name + QStringLiteral(": ") + error;
                    continue;
                }
                for (int i = 0; i < animation.frames.size(); ++i) {
                    if (animation.frameImage(i, &error).isNull()) {
                        failures << name + QStringLiteral(": frame %1: %2").arg(i).arg(error);
                    }
                }
            }
            for (auto it = byTable.globalMatch(text); it.hasNext();) {
                const QString name = it.next().captured(1);
                if (!configured.contains(name)) {
                    failures << name + QStringLiteral(": no FlashConfig row (") + path.mid(src.size() + 1)
                            + QLatin1Char(')');
                }
            }
        }
        // The noble entry banner plays each noble's animation by the name its
        // table of looks gives.
        static const QRegularExpression nobleLook(QStringLiteral("\\{\\s*\\d+,\\s*\"[^\"]*\",\\s*\"(\\w+)\"\\s*\\}"));
        int nobles = 0;
        const QString entry = src + QStringLiteral("/room/effects/RDynamicEnterWidget.cpp");
        const QString entryText = readText(entry);
        const int looks = entryText.indexOf(QStringLiteral("kNobleLooks[] = {"));
        const QString nobleTable = entryText.mid(looks, entryText.indexOf(QStringLiteral("};"), looks) - looks);
        for (auto it = nobleLook.globalMatch(nobleTable); it.hasNext();) {
            const QString name = it.next().captured(1);
            ++nobles;
            if (!configured.contains(name)) {
                failures << name + QStringLiteral(": no FlashConfig row (noble entry)");
            }
        }
        QVERIFY(nobles >= 5);
        QVERIFY(locals > 5);
        failures.removeDuplicates();
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }
};

PELTRA_TEST_MAIN(TestArtwork)
#include "tst_artwork.moc"
