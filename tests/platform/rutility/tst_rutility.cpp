/*
 * Runs the rutility helpers against fixed expectations under Qt Test, from text and URL codecs to
 * logging, signing and picture work. Where a slot has a twin ending in _data, the twin fills a
 * table first and the slot then runs once per row, fetching columns by name. Files are written
 * relative to the working directory and cleared beforehand where leftovers could matter. The
 * logger's folder, clock and limits are shared by the whole process, so the log tests set them
 * before initRLog and put the clock back afterwards. One log test starts this same executable
 * again as a child.
 */
#include "support/TestMain.h"

#include "rutility/IniSettings.h"
#include "rutility/PageWindowTitle.h"
#include "rutility/QRCodeTool.h"
#include "rutility/RLog.h"
#include "rutility/RLogSummary.h"
#include "rutility/RPinYin.h"
#include "rutility/RSecretMask.h"
#include "rutility/RSignTool.h"
#include "rutility/RTextTemplate.h"
#include "rutility/RUrlCodec.h"
#include "rutility/RUtilityLib.h"
#include "rutility/rrUtility.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTextCodec>

// Qt Test calls the private slots in the order of declaration, so state left in the logger by one
// slot is what the next one meets. A failed QCOMPARE or QVERIFY returns from the function it
// stands in, and the lines after it do not run.
class TestRUtility : public QObject
{
    Q_OBJECT

private slots:
    void iniSettingsRoundTrip()
    {
        const QString file = QStringLiteral("Tqsetting.ini");
        // Keys left by an earlier run would let the reads below succeed even if nothing had been
        // written.
        QFile::remove(file);
        {
            // The inner scope ends this object before the file is read again, so the second object
            // cannot be helped by values the first holds in memory.
            IniSettings settings;
            settings.settings_init(file);
            settings.setValue(QStringLiteral("System"), QStringLiteral("pkfight_open"), QStringLiteral("true"));
            settings.setValue(QStringLiteral("10086"), QStringLiteral("VoiceValue"), 80);
            settings.setValue(QStringLiteral("10086"), QStringLiteral("nick"), QStringLiteral("小明"));
            QCOMPARE(
                settings.getValue(QStringLiteral("System"), QStringLiteral("pkfight_open")), QStringLiteral("true"));
            // A key that was never written gives back the third argument.
            QCOMPARE(settings.getValue(QStringLiteral("System"), QStringLiteral("missing"), QStringLiteral("dflt")),
                QStringLiteral("dflt"));
        }
        // Written at once, readable by a later object and by a plain QSettings on the file.
        IniSettings again(file);
        // The value went in as the int 80 and is compared as the text "80", because an ini file
        // holds text and getValue is read here as a string.
        QCOMPARE(again.getValue(QStringLiteral("10086"), QStringLiteral("VoiceValue")), QStringLiteral("80"));
        QCOMPARE(again.getValue(QStringLiteral("10086"), QStringLiteral("nick")), QStringLiteral("小明"));
        QSettings plain(file, QSettings::IniFormat);
        // The codec has to be set before the first value is read. Without one QSettings takes the
        // bytes of an ini file as Latin-1, and a nick stored in the system's encoding would come
        // back garbled.
        plain.setIniCodec(QTextCodec::codecForName("System"));
        // IniSettings takes section and key apart; a plain QSettings addresses the same entry as
        // "section/key".
        QCOMPARE(plain.value(QStringLiteral("System/pkfight_open")).toString(), QStringLiteral("true"));
        QCOMPARE(plain.value(QStringLiteral("10086/nick")).toString(), QStringLiteral("小明"));
        again.remove(QStringLiteral("System"), QStringLiteral("pkfight_open"));
        QVERIFY(!again.contains(QStringLiteral("System"), QStringLiteral("pkfight_open")));
    }

    void qrCodeModules()
    {
        // The Chinese characters make the encoder deal with bytes outside ASCII as well as with an
        // ordinary address.
        const QString text = QStringLiteral("weixin://wxpay/bizpayurl?pr=订单42");
        const QVector<QVector<bool>> matrix = QRCodeTool::moduleMatrix(text, false);
        QVERIFY(!matrix.isEmpty());
        const int n = matrix.size();
        // Version v has a side of 17 + 4v modules: 25 gives (25 - 17) % 4 = 0, while 26 would give
        // 1 and fail.
        QCOMPARE((n - 17) % 4, 0); // a QR version's side: 21, 25, 29, ...
        // Finder pattern in the top-left corner: dark ring, light ring, dark 3x3 core.
        for (int i = 0; i < 7; ++i) {
            // Rows 0 and 6 and columns 0 and 6 are the four edges of the 7 by 7 pattern, so one
            // loop walks the whole dark ring.
            QVERIFY(matrix[0][i] && matrix[6][i] && matrix[i][0] && matrix[i][6]);
        }
        // Module (1, 1) is a corner of the light ring and (3, 3) the middle of the core.
        QVERIFY(!matrix[1][1] && matrix[3][3]);

        QRCodeInfo info;
        info.text = text;
        info.size = 300;
        const QImage image = QRCodeTool().createSquareQrCode(info);
        QCOMPARE(image.width(), image.height());
        // The result may be larger than asked for but not smaller, which is why the drawing's
        // offset is worked out below from the real width and not from info.size.
        QVERIFY(image.width() >= 300);
        // Every module is drawn where the matrix has it, in whole pixels.
        const int scale = info.size / (n + 2 * info.margin);
        // The pixels lost to that division are shared between both sides. In the example, a 300
        // pixel image leaves (300 - 29 * 8) / 2 = 34 pixels before the first module.
        const int offset = (image.width() - n * scale) / 2;
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                // Half a module is added to sample its middle, away from the edges. In the example
                // the module at x = 2 is read at 34 + 2 * 8 + 4 = 54.
                const QColor c = image.pixelColor(offset + x * scale + scale / 2, offset + y * scale + scale / 2);
                // The matrix is indexed by row first, so y comes before x, the other way round
                // from pixelColor. A swap would mirror the code along its diagonal.
                QCOMPARE(c == Qt::black, matrix[y][x]);
            }
        }
        QCOMPARE(image.pixelColor(1, 1), QColor(Qt::white)); // quiet zone

        // No text gives a null image, which a caller can tell from a drawn code with isNull.
        info.text.clear();
        QVERIFY(QRCodeTool().createSquareQrCode(info).isNull());
    }

    void urlCodec_data()
    {
        // Names and types of the columns must match the QFETCH lines in urlCodec; Qt Test looks
        // them up while running, not while compiling.
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("chinese") << QStringLiteral("你好") << QStringLiteral("%E4%BD%A0%E5%A5%BD");
        // A space becomes %20 and not a plus sign, and a real plus becomes %2B, so the two cannot
        // be confused when decoded.
        QTest::newRow("reserved") << QStringLiteral("a b&c=d/e?f#g%h+i")
                                  << QStringLiteral("a%20b%26c%3Dd%2Fe%3Ff%23g%25h%2Bi");
        // Letters, digits and the four signs - . _ ~ pass through unescaped, as RFC 3986 allows.
        QTest::newRow("unreserved") << QStringLiteral("Az09-._~") << QStringLiteral("Az09-._~");
        QTest::newRow("mixed") << QStringLiteral("主播 No.1!") << QStringLiteral("%E4%B8%BB%E6%92%AD%20No.1%21");
        QTest::newRow("empty") << QString() << QString();
    }

    void urlCodec()
    {
        QFETCH(QString, plain);
        QFETCH(QString, encoded);
        QCOMPARE(urlEncode(plain), encoded);
        QCOMPARE(urlDecode(encoded), plain);
        // QUrl decodes the result as an independent check, since an encoder and decoder that share
        // a mistake would still agree with each other. The text is pure ASCII once encoded, so
        // toLatin1 loses nothing.
        QCOMPARE(QUrl::fromPercentEncoding(urlEncode(plain).toLatin1()), plain);
    }

    // What the decoder makes of server texts: escapes of UTF-8 bytes decoded,
    // beside characters never escaped too; a text with no valid escape, or
    // whose escapes are not UTF-8 (cut short, Latin-1, stray bytes), was not
    // escaped and stays as written.
    void urlDecodeServerTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("decoded");
        QTest::newRow("lone percent") << QStringLiteral("%") << QStringLiteral("%");
        QTest::newRow("trailing percent") << QStringLiteral("100%") << QStringLiteral("100%");
        QTest::newRow("no hex digits") << QStringLiteral("%zz") << QStringLiteral("%zz");
        // %4 has one hex digit where an escape needs two, so nothing here counts as an escape.
        QTest::newRow("broken escapes") << QStringLiteral("%zz%4") << QStringLiteral("%zz%4");
        // The plus sign is not read as a space, unlike in form data; %20 beside it is still
        // decoded.
        QTest::newRow("plus stays, space decoded") << QStringLiteral("a+b%20c") << QStringLiteral("a+b c");
        QTest::newRow("cjk with a percent sign") << QStringLiteral("小满 100%") << QStringLiteral("小满 100%");
        QTest::newRow("cjk beside an escape") << QStringLiteral("路%20过") << QStringLiteral("路 过");
        // A valid escape decides that the text was escaped, and the lone percent sign at the end
        // is kept and does not undo the decoding.
        QTest::newRow("escaped cjk, trailing percent") << QStringLiteral("%E8%B7%AF过%") << QStringLiteral("路过%");
        QTest::newRow("escaped cjk and percent")
            << QStringLiteral("%E5%B0%8F%E6%BB%A1%20100%25") << QStringLiteral("小满 100%");
        QTest::newRow("lower-case hex") << QStringLiteral("%e5%b0%8f") << QStringLiteral("小");
        QTest::newRow("escaped markup") << QStringLiteral("%3Cb%3Ex%3C%2Fb%3E") << QStringLiteral("<b>x</b>");
        QTest::newRow("markup as sent") << QStringLiteral("<img src=x>") << QStringLiteral("<img src=x>");
        // Decoding can produce something that looks like a placeholder, so it matters whether a
        // text is decoded before or after its placeholders are filled.
        QTest::newRow("escaped placeholder") << QStringLiteral("%7B2%7D") << QStringLiteral("{2}");
        // E8 announces a sequence of three bytes and only two are there.
        QTest::newRow("utf-8 cut short") << QStringLiteral("%E8%B7") << QStringLiteral("%E8%B7");
        // E9 is a whole letter in Latin-1, but in UTF-8 it opens a three-byte sequence that never
        // follows.
        QTest::newRow("latin-1 escape") << QStringLiteral("caf%E9") << QStringLiteral("caf%E9");
        // 80 may only continue a sequence, and no lead byte stands before it.
        QTest::newRow("stray continuation byte") << QStringLiteral("a%80b") << QStringLiteral("a%80b");
        // These two bytes spell a slash in more bytes than it needs, which UTF-8 forbids;
        // accepting them would give one character two spellings.
        QTest::newRow("overlong slash") << QStringLiteral("%C0%AF") << QStringLiteral("%C0%AF");
        // The bytes would stand for U+D800, half of a surrogate pair, which is not a character of
        // its own in UTF-8.
        QTest::newRow("encoded surrogate") << QStringLiteral("%ED%A0%80") << QStringLiteral("%ED%A0%80");
        // The emoji lies above U+FFFF, so four bytes become two UTF-16 units in the QString.
        QTest::newRow("four-byte emoji") << QStringLiteral("%F0%9F%98%80") << QStringLiteral("😀");
        // One pass is made: %25 gives the percent sign, and the 41 after it is not joined to it to
        // make an A.
        QTest::newRow("percent of a percent") << QStringLiteral("%2541") << QStringLiteral("%41");
    }

    void urlDecodeServerTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, decoded);
        QCOMPARE(urlDecode(text), decoded);
    }

    // Placeholders are filled in one pass: a value is never searched again,
    // so a name holding another placeholder, markup or a percent sign is put
    // in as it is; placeholders without a value stay.
    void textTemplate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("params");
        QTest::addColumn<int>("first");
        QTest::addColumn<QString>("filled");
        // Replacing {1} and then searching the whole text for {2} would also hit the name and give
        // 名字主播.
        QTest::newRow("a name holding a later placeholder")
            << "{1} 送给 {2}" << QStringList { "名字{2}", "主播" } << 1 << "名字{2} 送给 主播";
        // The mirrored case catches a fill that works from the highest number down, which would
        // replace the {1} brought in by the second value.
        QTest::newRow("a name holding an earlier placeholder")
            << "{1} 送给 {2}" << QStringList { "甲", "{1}乙" } << 1 << "甲 送给 {1}乙";
        // A loop that replaces until no {1} is left would never end on this value.
        QTest::newRow("a name holding itself") << "{1}{1}" << QStringList { "{1}" } << 1 << "{1}{1}";
        QTest::newRow("markup") << "{1}:{2}" << QStringList { "<b>x</b>", "<img src=x>" } << 1
                                << "<b>x</b>:<img src=x>";
        QTest::newRow("cjk and percent") << "{1}说{2}" << QStringList { "小满 100%", "%zz" } << 1 << "小满 100%说%zz";
        QTest::newRow("every occurrence") << "{2}{1}{2}" << QStringList { "a", "b" } << 1 << "bab";
        // Two values numbered from 1 cover {1} and {2}, so {3} has none.
        QTest::newRow("missing param stays") << "{1}和{3}" << QStringList { "a", "b" } << 1 << "a和{3}";
        // The number is read up to the closing brace, so {10} is the tenth value and not the first
        // one followed by a 0. Ten values leave {11} without one.
        QTest::newRow("ten and more") << "{1}{10}{11}"
                                      << QStringList { "1", "2", "3", "4", "5", "6", "7", "8", "9", "十" } << 1
                                      << "1十{11}";
        // The first number is taken off to find the value: with 0, {0} is params[0] and {1} is
        // params[1]. The {1} inside the first value stays.
        QTest::newRow("numbered from 0") << "{0}进入{1}" << QStringList { "{1}", "房间" } << 0 << "{1}进入房间";
        // A leading zero, a blank inside the braces and a missing closing brace each keep the text
        // from being a placeholder, although a value for number 1 exists.
        QTest::newRow("not a placeholder") << "{01}{ 1}{1" << QStringList { "x" } << 1 << "{01}{ 1}{1";
        // An empty value is still a value and removes the placeholder, unlike a missing one.
        QTest::newRow("empty value") << "[{1}]" << QStringList { QString() } << 1 << "[]";
        QTest::newRow("no params") << "{1}" << QStringList() << 1 << "{1}";
    }

    void textTemplate()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, params);
        QFETCH(int, first);
        QFETCH(QString, filled);
        QCOMPARE(RTextTemplate::fillNumbered(text, params, first), filled);
    }

    // Named placeholders of any shape: the longer wins where two start at the
    // same place, an empty key is never a placeholder.
    void textTemplateKeys()
    {
        // Each value holds the other's key, so whichever key was replaced first, a second search
        // would show up in the result.
        const QMap<QString, QString> gift { { QStringLiteral("(2)"), QStringLiteral("(3)甲") },
            { QStringLiteral("(3)"), QStringLiteral("乙(2)") } };
        QCOMPARE(RTextTemplate::fill(QStringLiteral("(2)送给(3)"), gift), QStringLiteral("(3)甲送给乙(2)"));
        // At the start both [V] and [V]! fit and the longer gives w; the second [V] has no
        // exclamation mark and gives v. An empty key would fit at every position, so "never" must
        // not appear.
        const QMap<QString, QString> nested { { QStringLiteral("[V]"), QStringLiteral("v") },
            { QStringLiteral("[V]!"), QStringLiteral("w") }, { QString(), QStringLiteral("never") } };
        QCOMPARE(RTextTemplate::fill(QStringLiteral("[V]![V]"), nested), QStringLiteral("wv"));
        QCOMPARE(RTextTemplate::fill(QStringLiteral("ab"), {}), QStringLiteral("ab"));
    }

    // A server address and a page path meet at exactly one slash, however
    // each of them is written.
    void joinUrlPath_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("joined");
        // Five spellings of base and path below must all give this one address.
        const QString page = QStringLiteral("http://127.0.0.1:8080/h5/anchorHealth/index.html");
        QTest::newRow("slash on both") << "http://127.0.0.1:8080/"
                                       << "/h5/anchorHealth/index.html" << page;
        QTest::newRow("slash on the base") << "http://127.0.0.1:8080/"
                                           << "h5/anchorHealth/index.html" << page;
        QTest::newRow("slash on the path") << "http://127.0.0.1:8080"
                                           << "/h5/anchorHealth/index.html" << page;
        QTest::newRow("no slash") << "http://127.0.0.1:8080"
                                  << "h5/anchorHealth/index.html" << page;
        // Any number of slashes at the joint shrinks to one, while the pair after "http:" is left
        // alone.
        QTest::newRow("doubled slashes") << "http://127.0.0.1:8080//"
                                         << "//h5/anchorHealth/index.html" << page;
        QTest::newRow("base with a folder") << "http://h/web/"
                                            << "/a.html?x=1"
                                            << "http://h/web/a.html?x=1";
        // With one side empty there is no joint, so the other side comes back unchanged, its own
        // slash included.
        QTest::newRow("empty base") << ""
                                    << "/a.html"
                                    << "/a.html";
        QTest::newRow("empty path") << "http://h/"
                                    << ""
                                    << "http://h/";
    }

    void joinUrlPath()
    {
        QFETCH(QString, base);
        QFETCH(QString, path);
        QFETCH(QString, joined);
        // The leading :: is needed: inside the class the slot of the same name hides the free
        // function, and the call would not compile with two arguments.
        QCOMPARE(::joinUrlPath(base, path), joined);
    }

    // A page window takes its page's title; the address a browser reports
    // for a page without one names nothing and leaves the window's name.
    void pageWindowTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("name");
        const QString page = QStringLiteral("http://127.0.0.1:8080/h5/giftpanel/index.html?selectedGiftTab=102");
        QTest::newRow("page title") << "礼物面板" << page << "礼物面板";
        // Blanks at both ends are dropped, those between words are kept, as the next row shows.
        QTest::newRow("title with spaces round it") << "  直播周报 " << page << "直播周报";
        QTest::newRow("title with a space inside") << "PK 排位赛" << page << "PK 排位赛";
        // An empty result means that the page gave no usable name and the caller keeps its own.
        QTest::newRow("no title") << "" << page << "";
        QTest::newRow("blank page") << "about:blank"
                                    << "about:blank"
                                    << "";
        QTest::newRow("address as title") << page << page << "";
        // Without its scheme the title no longer equals the page's address as written, so a plain
        // comparison of the two would take it for a name.
        QTest::newRow("address without scheme")
            << "127.0.0.1:8080/h5/giftpanel/index.html?selectedGiftTab=102" << page << "";
        // The title need not be the address of this very page: another page's address is refused
        // too.
        QTest::newRow("another address") << "http://example.invalid/x" << page << "";
    }

    void pageWindowTitle()
    {
        QFETCH(QString, title);
        QFETCH(QString, url);
        QFETCH(QString, name);
        QCOMPARE(peltra::pageWindowTitle(title, QUrl(url)), name);
    }

    void pinYin_data()
    {
        QTest::addColumn<QString>("name");
        // The column is a char, so the expected letters are written in single quotes; a string
        // literal would be of another type than the column.
        QTest::addColumn<char>("letter");
        QTest::newRow("张三") << QStringLiteral("张三") << 'Z';
        QTest::newRow("李四") << QStringLiteral("李四") << 'L';
        QTest::newRow("王五") << QStringLiteral("王五") << 'W';
        QTest::newRow("陈") << QStringLiteral("陈小春") << 'C';
        QTest::newRow("吕") << QStringLiteral("吕布") << 'L';
        QTest::newRow("欧阳") << QStringLiteral("欧阳娜娜") << 'O';
        QTest::newRow("安") << QStringLiteral("安琪") << 'A';
        QTest::newRow("鄂") << QStringLiteral("鄂尔多斯") << 'E';
        QTest::newRow("牛") << QStringLiteral("牛牛") << 'N';
        // In GB 2312 the common characters are sorted by pinyin, but this one and the next belong
        // to the part sorted by radical, so a lookup by code range alone would not find their
        // letter.
        QTest::newRow("rare 鑫") << QStringLiteral("鑫鑫") << 'X';
        QTest::newRow("rare 淼") << QStringLiteral("淼") << 'M';
        QTest::newRow("latin lower") << QStringLiteral("alice") << 'A';
        QTest::newRow("latin upper") << QStringLiteral("Bob") << 'B';
        // Leading blanks are skipped before the first character is judged.
        QTest::newRow("leading blank") << QStringLiteral("  周杰") << 'Z';
        QTest::newRow("digit") << QStringLiteral("123") << '#';
        // The first character decides: the emoji gives '#', and the Latin letters behind it are
        // not looked at.
        QTest::newRow("emoji") << QStringLiteral("😀abc") << '#';
        QTest::newRow("empty") << QString() << '#';
    }

    void pinYin()
    {
        QFETCH(QString, name);
        QFETCH(char, letter);
        QCOMPARE(firstPinYinLetter(name), letter);
    }

    void logFileWithTagsAndRotation()
    {
        const QString folder = QDir::currentPath() + QStringLiteral("/log/darizu");
        QDir(folder).removeRecursively();
        // One minute before midnight, so that a small step further down changes the date.
        QDateTime now(QDate(2024, 3, 9), QTime(23, 59, 0));
        rlog::setFolder(folder);
        // The lambda reads now through a reference, so changing the variable moves the logger's
        // time. The clock must be taken out again before now goes out of scope.
        rlog::setClock([&now] { return now; });
        // The small limit lets a handful of lines fill a part.
        rlog::setMaxFileSize(400);
        initRLog(true, false);

        // The stream puts a blank between its arguments, which is why the file is searched for
        // "channel 42" below.
        qInfo() << "[ARTC] joined channel" << 42;
        qDebug().noquote() << "[MEM_MON] rss 12 MB";
        QCOMPARE(rlog::currentFilePath(), folder + QStringLiteral("/2024-03-09.log"));
        QFile first(folder + QStringLiteral("/2024-03-09.log"));
        QVERIFY(first.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(first.readAll());
        QVERIFY(text.contains(QStringLiteral("[I]")));
        QVERIFY(text.contains(QStringLiteral("[ARTC] joined channel 42")));
        QVERIFY(text.contains(QStringLiteral("[D]")));
        QVERIFY(text.contains(QStringLiteral("[MEM_MON] rss 12 MB")));

        // Past the size limit the next part takes over.
        for (int i = 0; i < 10; ++i) {
            qInfo() << "[CEFLOG] line" << i;
        }
        QVERIFY(QFile::exists(folder + QStringLiteral("/2024-03-09_1.log")));
        // A part may end a little above the limit, as the line that crosses it is not split; 200
        // bytes are allowed for that.
        QVERIFY(QFileInfo(folder + QStringLiteral("/2024-03-09.log")).size() < 400 + 200);

        // A new day starts a new file.
        now = now.addSecs(120);
        // 23:59 plus 120 seconds is 00:01 on 10 March. The new day's file has no part number, so
        // counting starts afresh.
        qWarning() << "[ARTC] next day";
        QCOMPARE(rlog::currentFilePath(), folder + QStringLiteral("/2024-03-10.log"));
        QCOMPARE(rlog::filePathForDate(QStringLiteral("2024-03-10")), folder + QStringLiteral("/2024-03-10.log"));

        // uninitNano closes the log; later lines no longer reach the file.
        uninitNano();
        // The size is taken after the log is closed, so that it cannot grow later through output
        // still waiting to be written.
        const qint64 size = QFileInfo(folder + QStringLiteral("/2024-03-10.log")).size();
        qInfo() << "after shutdown";
        QCOMPARE(QFileInfo(folder + QStringLiteral("/2024-03-10.log")).size(), size);
        // The clock above refers to a local variable of this function and must not outlive it.
        rlog::setClock(nullptr);
    }

    void masking_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("masked");
        // Two characters stay at each end. The number of stars is the same for 12 characters here
        // and for 16 in maskingInText, so it does not give away the length.
        QTest::newRow("long secret") << QStringLiteral("abcdef123456") << QStringLiteral("ab***56");
        // In a short secret four visible characters would be more than half of it, so nothing is
        // shown.
        QTest::newRow("short secret") << QStringLiteral("1234567") << QStringLiteral("***");
        QTest::newRow("empty") << QString() << QString();
    }

    void masking()
    {
        QFETCH(QString, input);
        QFETCH(QString, masked);
        QCOMPARE(maskSecret(input), masked);
    }

    void phoneMasking_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("masked");
        // Three digits stay in front and four at the end, with a star for each of the four
        // between.
        QTest::newRow("mobile") << QStringLiteral("13800000001") << QStringLiteral("138****0001");
        // Three in front and four behind would show all seven digits, so the whole number is
        // hidden.
        QTest::newRow("short") << QStringLiteral("1380000") << QStringLiteral("***");
        QTest::newRow("empty") << QString() << QString();
    }

    void phoneMasking()
    {
        QFETCH(QString, phone);
        QFETCH(QString, masked);
        QCOMPARE(maskPhoneNumber(phone), masked);
    }

    // The first line of a kind is written, repeats within the window are
    // counted, and the window's end gives one line with their number.
    void repeatedLinesAreSummarised()
    {
        qint64 now = 1000;
        // The window lasts 10000 ms and three kinds of line are counted separately; both numbers
        // are used up exactly below.
        RLogSummary summary(10000, 3);
        summary.setClock([&now] { return now; });
        QVERIFY(summary.admit(QStringLiteral("refused A")));
        for (int i = 0; i < 1532; ++i) {
            QVERIFY(!summary.admit(QStringLiteral("refused A")));
        }
        QVERIFY(summary.admit(QStringLiteral("refused B")));
        now += 9999;
        // A began at 1000 and the time is now 10999, so 9999 ms have passed, one short of the
        // window.
        QVERIFY(summary.takeDue().isEmpty());
        now += 1;
        // At 11000 the window is over. B ended as well but had no repeats, so it gets no line; the
        // count has a thousands separator.
        QCOMPARE(summary.takeDue(), QStringList { QStringLiteral("refused A \u2026 1,532 more in the last 10 s") });
        // After its summary a kind is written in full again.
        QVERIFY(summary.admit(QStringLiteral("refused A")));
        // Past the number of kinds, new ones share one count.
        QVERIFY(summary.admit(QStringLiteral("refused C")));
        QVERIFY(summary.admit(QStringLiteral("refused D")));
        // A, C and D have taken the three places, B having given up its own. E is the first kind
        // beyond them: it is written and opens the shared count. Had B kept its place, D would
        // have opened that count and E would be refused.
        QVERIFY(summary.admit(QStringLiteral("refused E")));
        QVERIFY(!summary.admit(QStringLiteral("refused F")));
        QVERIFY(!summary.admit(QStringLiteral("refused G")));
        // takeAll does not wait for the windows to end, as the clock still stands at 11000. F and
        // G make the 2; A, C and D had no repeats and give nothing.
        QCOMPARE(summary.takeAll(),
            QStringList { QStringLiteral("further lines of other kinds \u2026 2 more in the last 10 s") });
    }

    // The log folder keeps to its budget, oldest files first, at start and
    // while the log rolls over; other files of the folder are left alone.
    void logFolderKeepsToItsBudget()
    {
        const QString folder = QDir::currentPath() + QStringLiteral("/log/budget");
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        const auto make = [&folder](const QString& name, int bytes) {
            QFile file(folder + QLatin1Char('/') + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(bytes, 'x'));
        };
        // The three logs hold 9000 bytes against a budget of 7000, and dropping the oldest leaves
        // 6000. If notes.txt were counted too, 9000 would remain and 2024-03-02.log would have to
        // go as well.
        make(QStringLiteral("2024-03-01.log"), 3000);
        make(QStringLiteral("2024-03-02.log"), 3000);
        make(QStringLiteral("2024-03-02_1.log"), 3000);
        make(QStringLiteral("notes.txt"), 3000);
        QDateTime now(QDate(2024, 3, 9), QTime(12, 0, 0));
        rlog::setFolder(folder);
        rlog::setClock([&now] { return now; });
        rlog::setMaxFileSize(1000);
        rlog::setFolderBudget(7000);
        // The old files are trimmed during this call, so the folder and budget have to be set
        // before it.
        initRLog(true, false);
        QVERIFY(!QFile::exists(folder + QStringLiteral("/2024-03-01.log")));
        QVERIFY(QFile::exists(folder + QStringLiteral("/2024-03-02.log")));
        QVERIFY(QFile::exists(folder + QStringLiteral("/notes.txt")));
        // A flood of lines rolls over many parts; the folder stays within budget.
        for (int i = 0; i < 2000; ++i) {
            // Over 40 bytes a line make more than 80000 bytes in all, many times the budget, so
            // parts written in this loop must be removed again while it runs.
            qInfo() << "line" << i << QByteArray(40, 'y');
        }
        qint64 total = 0;
        for (const QFileInfo& file : QDir(folder).entryInfoList({ QStringLiteral("*.log") }, QDir::Files)) {
            total += file.size();
        }
        // Besides the budget there is room for one part of 1000 bytes being filled and for a line
        // that crosses its limit.
        QVERIFY2(total <= 7000 + 1000 + 200, qPrintable(QString::number(total)));
        QVERIFY(QFile::exists(folder + QStringLiteral("/notes.txt")));
        // Trimming must not take the file that is being written.
        QVERIFY(QFile::exists(rlog::currentFilePath()));
        // The log is closed before the clock goes and the limits are raised, since later slots log
        // in the same process and would otherwise roll over at 1000 bytes.
        uninitRLog();
        rlog::setClock(nullptr);
        rlog::setMaxFileSize(20 * 1024 * 1024);
        rlog::setFolderBudget(200 * 1024 * 1024);
    }

    // Lines logged before the log is set up reach the file first.
    void earlyLinesReachTheLogFile()
    {
        // The function plays both roles: the variable is set in the child alone, and its value is
        // the folder to log into.
        if (qEnvironmentVariableIsSet("PELTRA_EARLY_LOG_CHILD")) {
            rlog::keepEarlyLines();
            // Neither folder nor log is set up at this point, so the line has to be held back
            // until initRLog. Being critical, it is marked [C] in the file.
            qCritical().noquote() << "Config/GlobalConfig.json: is not valid JSON (at byte 713)";
            // The child runs in a working directory of its own: the parent names the folder.
            rlog::setFolder(qEnvironmentVariable("PELTRA_EARLY_LOG_CHILD"));
            initRLog(true, false);
            qInfo() << "after start";
            uninitRLog();
            return;
        }
        // The path is made absolute because the child would resolve a relative one against a
        // different directory.
        const QString folder = QDir::current().absoluteFilePath(QStringLiteral("log/early"));
        QDir(folder).removeRecursively();
        // A fresh process is needed, because the slots above have already set up the log in this
        // one.
        QProcess child;
        // The child gets exactly the environment given to it, so the variable is added to a copy
        // of the present one to keep search paths and display settings.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PELTRA_EARLY_LOG_CHILD"), folder);
        child.setProcessEnvironment(environment);
        child.setWorkingDirectory(QDir::currentPath());
        // readAll returns standard output by default; merging brings in messages sent to standard
        // error.
        child.setProcessChannelMode(QProcess::MergedChannels);
        // Naming the function keeps the child from running the whole suite.
        child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("earlyLinesReachTheLogFile") });
        QVERIFY(child.waitForFinished(60000));
        // Before the log is set up the lines still reach the console.
        const QString console = QString::fromUtf8(child.readAll());
        QVERIFY2(console.contains(QStringLiteral("not valid JSON (at byte 713)")), qPrintable(console));
        const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files);
        // Early and later lines must share one file.
        QCOMPARE(files.size(), 1);
        QFile file(files.first().absoluteFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        const int early = text.indexOf(QStringLiteral("[C]"));
        // indexOf gives -1 for a missing text. The mark is tested for that itself, and the other
        // two positions must exceed it, which a -1 cannot.
        QVERIFY2(early >= 0 && text.indexOf(QStringLiteral("not valid JSON (at byte 713)")) > early, qPrintable(text));
        QVERIFY(text.indexOf(QStringLiteral("after start")) > early);
    }

    void maskingInText()
    {
        const QString form = QStringLiteral("appId=peltra&sessionId=SESSION0123456789&userId=42&sign=0123456789abcdef");
        const QString out = maskSecretsInText(form);
        QVERIFY(out.contains(QStringLiteral("appId=peltra")));
        QVERIFY(out.contains(QStringLiteral("userId=42")));
        QVERIFY(out.contains(QStringLiteral("sessionId=SE***89")));
        QVERIFY(out.contains(QStringLiteral("sign=01***ef")));
        QVERIFY(!out.contains(QStringLiteral("SESSION0123456789")));

        const QString json
            = QStringLiteral("{\"userId\":\"42\",\"password\":\"hunter2hunter2\",\"Token\":\"tok_abcdefgh\"}");
        const QString jsonOut = maskSecretsInText(json);
        QVERIFY(jsonOut.contains(QStringLiteral("\"userId\":\"42\"")));
        QVERIFY(jsonOut.contains(QStringLiteral("\"password\":\"hu***r2\"")));
        // The key is written with a capital letter here, so names are matched without regard to
        // case.
        QVERIFY(jsonOut.contains(QStringLiteral("\"Token\":\"to***gh\"")));
        // A key name inside another name is not a secret field.
        QCOMPARE(maskSecretsInText(QStringLiteral("monkey=banana")), QStringLiteral("monkey=banana"));
    }

    void signature()
    {
        // The fields are not in alphabetical order, and the query below is expected to keep them
        // as listed.
        const RSignTool::Fields fields { { QStringLiteral("appId"), QStringLiteral("peltra") },
            { QStringLiteral("version"), QStringLiteral("1.0.0") },
            { QStringLiteral("deviceId"), QStringLiteral("AA:BB") } };
        const QString signedQuery = RSignTool::signUrlField(fields, QStringLiteral("key-1"));
        QVERIFY(signedQuery.startsWith(QStringLiteral("appId=peltra&version=1.0.0&deviceId=AA%3ABB&sign=")));
        // 64 characters are the length of a 256-bit digest in hex. section returns what follows
        // the first "sign=".
        QCOMPARE(signedQuery.section(QStringLiteral("sign="), 1).size(), 64);
        QVERIFY(RSignTool::verifySignedQuery(signedQuery, QStringLiteral("key-1")));
        QVERIFY(!RSignTool::verifySignedQuery(signedQuery, QStringLiteral("key-2")));
        QString tampered = signedQuery;
        // The signature stays as it was and one value changes, so verification has to notice the
        // difference from the fields alone.
        tampered.replace(QStringLiteral("1.0.0"), QStringLiteral("9.0.0"));
        QVERIFY(!RSignTool::verifySignedQuery(tampered, QStringLiteral("key-1")));
        QVERIFY(RSignTool::signUrlField(fields, QStringLiteral("key-1"))
            != RSignTool::signUrlField(fields, QStringLiteral("key-2")));
    }

    void createNumber_data()
    {
        QTest::addColumn<qint64>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << QStringLiteral("0");
        QTest::newRow("9999") << qint64(9999) << QStringLiteral("9999");
        QTest::newRow("10000") << qint64(10000) << QStringLiteral("1w");
        QTest::newRow("124000") << qint64(124000) << QStringLiteral("12.4w");
        // 124999 / 10000 is 12.4999; the digits after the first decimal are cut, where rounding
        // would give 12.5w.
        QTest::newRow("124999 cut") << qint64(124999) << QStringLiteral("12.4w");
        // A decimal of zero is dropped: 12w, not 12.0w.
        QTest::newRow("120000") << qint64(120000) << QStringLiteral("12w");
    }

    void createNumber()
    {
        QFETCH(qint64, number);
        QFETCH(QString, text);
        QCOMPARE(rrUtility::createNumber(number), text);
    }

    void phoneNumbers_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("valid");
        QTest::newRow("mobile") << QStringLiteral("13812345678") << true;
        QTest::newRow("199") << QStringLiteral("19912345678") << true;
        // The number has the right length and first digit, so the second digit alone makes it
        // invalid.
        QTest::newRow("second digit 2") << QStringLiteral("12812345678") << false;
        QTest::newRow("ten digits") << QStringLiteral("1381234567") << false;
        QTest::newRow("letters") << QStringLiteral("1381234567a") << false;
        QTest::newRow("empty") << QString() << false;
    }

    void phoneNumbers()
    {
        QFETCH(QString, phone);
        QFETCH(bool, valid);
        QCOMPARE(rrUtility::IsValidPhoneNumber(phone), valid);
    }

    void pictures()
    {
        QImage red(40, 40, QImage::Format_ARGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(QStringLiteral("red.png")));
        // The name promises a PNG while the content is none, so a check that trusted the extension
        // would be caught.
        QFile junk(QStringLiteral("junk.png"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a picture");
        junk.close();

        QVERIFY(rrUtility::checkImageSize(QStringLiteral("red.png"), QSize(128, 128)));
        QVERIFY(!rrUtility::checkImageSize(QStringLiteral("junk.png"), QSize(128, 128)));
        QVERIFY(!rrUtility::checkImageSize(QStringLiteral("missing.png"), QSize(128, 128)));
        // With a third argument the call returns a picture instead of a yes or no, here brought
        // from 40 by 40 down to the size given; one that cannot be read comes back null.
        QCOMPARE(rrUtility::checkImageSize(QStringLiteral("red.png"), QSize(20, 20), false).size(), QSize(20, 20));
        QVERIFY(rrUtility::checkImageSize(QStringLiteral("junk.png"), QSize(20, 20), true).isNull());

        // A round picture: corners transparent, centre kept.
        const QPixmap round
            = generatePixmap(QPixmap(QStringLiteral("red.png")), QRect(0, 0, 30, 30), 30, false, 0, Qt::white);
        QCOMPARE(round.size(), QSize(30, 30));
        QCOMPARE(round.toImage().pixelColor(0, 0).alpha(), 0);
        QCOMPARE(round.toImage().pixelColor(15, 15), QColor(Qt::red));
        // This one belongs to rrUtility and takes a size, unlike the free function of the same
        // name used above.
        const QPixmap rounded = rrUtility::generatePixmap(QPixmap(QStringLiteral("red.png")), QSize(16, 16), 8);
        QCOMPARE(rounded.toImage().pixelColor(0, 0).alpha(), 0);
        const QPixmap top = generatePixmapTop(QPixmap(QStringLiteral("red.png")), QSize(40, 40), 12);
        QCOMPARE(top.toImage().pixelColor(0, 0).alpha(), 0);
        QCOMPARE(top.toImage().pixelColor(0, 39), QColor(Qt::red)); // bottom corners stay square
    }

    void systemFacts()
    {
        QString fileVersion, productVersion;
        rrUtility::getFileVersionInfo(fileVersion, productVersion);
        QVERIFY(!productVersion.isEmpty());
        QVERIFY(fileVersion.startsWith(productVersion));
        QVERIFY(!rrUtility::getWindowsVersion().isEmpty());
        QVERIFY(rrUtility::getDiskFreeSpace(QStringLiteral("/:")) > 0);
        // 1048576 bytes are 1 MiB. With true as last argument the file is gone again after the
        // call, as the next line checks.
        QVERIFY(rrUtility::saveFile(QStringLiteral("testWriteFile"), 1048576, true));
        QVERIFY(!QFile::exists(QStringLiteral("testWriteFile")));
        QVERIFY(!rrUtility::saveFile(QStringLiteral("no/such/folder/file"), 10, true));
        std::string version;
        QVERIFY(GetFileVersionAttr(QCoreApplication::applicationFilePath().toStdString(), version, 9));
        QVERIFY(!version.empty());
        // Values above 100 are held at 100, and 35 below is kept as given.
        ChangeDaRizuVolume(140);
        QCOMPARE(getDaRizuVolume(), 100);
        ChangeDaRizuVolume(35);
        QCOMPARE(getDaRizuVolume(), 35);
    }
};

// The moc output has to be included after the class, because a class with Q_OBJECT declared in a
// .cpp file has no header from which it could be built.
PELTRA_TEST_MAIN(TestRUtility)
#include "tst_rutility.moc"
