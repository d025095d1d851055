#include "app/startup/RStartupSteps.h"

#include "app/login/RCommandLineLogin.h"
#include "app/startup/RSiblingProgram.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/rrUtility.h"
#include "widgets/MyMessageBox.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImageReader>
#include <QLibraryInfo>
#include <QThreadPool>
#include <QTranslator>

namespace RStartupSteps {

QString formatDiskSize(quint64 bytes)
{
    if (bytes >= (quint64(1) << 30)) {
        const quint64 hundredths = ((bytes >> 20) & 1023) * 100 / 1024;
        return QStringLiteral("%1.%2G").arg(bytes >> 30).arg(hundredths, 2, 10, QLatin1Char('0'));
    }
    if (bytes >= (quint64(1) << 20)) {
        return QStringLiteral("%1M").arg(bytes >> 20);
    }
    if (bytes >= 1024) {
        return QStringLiteral("%1K").arg(bytes >> 10);
    }
    return QStringLiteral("%1B").arg(bytes);
}

void checkDisk()
{
    const QString drive = QStringLiteral("%1:").arg(QCoreApplication::applicationDirPath().left(1));
    const quint64 freeBytes = rrUtility::getDiskFreeSpace(drive);
    qInfo() << QStringLiteral("程序安装磁盘(%1), 剩余可用大小:%2").arg(drive, formatDiskSize(freeBytes));
    // A drive letter means nothing here: the test file goes into the program's folder.
    const QString testFile = QStringLiteral("%1/testWriteFile").arg(QCoreApplication::applicationDirPath());
    if (!rrUtility::saveFile(testFile, 1048576, true)) {
        MyMessageBox::showMessage(nullptr, QStringLiteral("提示"),
            QStringLiteral("磁盘空间不足，请释放空间确保软件功能正常使用。"), false, QString());
    }
}

void clearOldLogs()
{
    const QString folder = QDir(QStringLiteral("./log/darizu")).absolutePath();
    qInfo().noquote() << "WinExec " + QStringLiteral("AvSideTool.exe clearOldFiles \"%1\"").arg(folder);
    RSiblingProgram::startDetached(QStringLiteral("AvSideTool.exe"), { QStringLiteral("clearOldFiles"), folder });
}

namespace {

const QString kEmojiFont = QStringLiteral("seguiemj.ttf");

// Colour emoji fonts a Linux desktop installs, first found wins.
const char* const kSystemEmojiFonts[] = {
    "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
    "/usr/share/fonts/noto/NotoColorEmoji.ttf",
};

// The face the skin names for its texts, under the names the style sheets use.
const char* const kSkinFaces[] = { "微软雅黑", "Microsoft YaHei", "Microsoft YaHei UI" };
// Chinese faces a Linux desktop installs, first found wins.
const char* const kSystemChineseFaces[] = { "Noto Sans CJK SC", "Source Han Sans SC", "WenQuanYi Micro Hei" };

// Where the skin's face is missing, its texts fall back to the system's
// default face, which draws a few emoji (the smileys among them) as
// monochrome outlines of its own, so that one line mixes outlines with
// colour emoji. The skin's face is then looked for as a Chinese face
// followed by the emoji face: every emoji comes in colour.
void substituteSkinFace(const QString& emojiFamily)
{
    QString chinese;
    const QStringList installed = QFontDatabase().families();
    for (const char* face : kSystemChineseFaces) {
        if (installed.contains(QString::fromUtf8(face))) {
            chinese = QString::fromUtf8(face);
            break;
        }
    }
    if (chinese.isEmpty()) {
        qInfo() << "no Chinese system face: emoji the default face has stay monochrome";
        return;
    }
    for (const char* face : kSkinFaces) {
        const QString name = QString::fromUtf8(face);
        if (!installed.contains(name)) {
            QFont::insertSubstitutions(name, { chinese, emojiFamily });
        }
    }
}

QString addFont(const QString& path)
{
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.first();
}

} // namespace

QString registerFonts(const QString& folder)
{
    QString emojiFamily;
    for (const QString& name : { kEmojiFont, QStringLiteral("unifont.ttf") }) {
        const QString path = QStringLiteral("%1/font/%2").arg(folder, name);
        if (QFile::exists(path)) {
            const QString family = addFont(path);
            if (name == kEmojiFont) {
                emojiFamily = family;
            }
            continue;
        }
        if (name != kEmojiFont) {
            continue;
        }
        for (const char* system : kSystemEmojiFonts) {
            if (QFile::exists(QLatin1String(system))) {
                emojiFamily = addFont(QLatin1String(system));
                break;
            }
        }
        if (emojiFamily.isEmpty()) {
            qInfo() << "no emoji font: neither" << path << "nor a system colour emoji font";
        }
    }
    if (!emojiFamily.isEmpty()) {
        substituteSkinFace(emojiFamily);
    }
    return emojiFamily;
}

const char* const kResetWorldOption = "reset-world";

bool resetWorldRequested(const QStringList& arguments)
{
    const QString option = QStringLiteral("--") + QLatin1String(kResetWorldOption);
    // The program's name comes first; "--" ends the options.
    for (int i = 1; i < arguments.size() && arguments.at(i) != QLatin1String("--"); ++i) {
        if (arguments.at(i) == option) {
            return true;
        }
    }
    return false;
}

void readCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption username(QStringList { QStringLiteral("username") }, QStringLiteral("set username"),
        QStringLiteral("username"), QString());
    const QCommandLineOption password(QStringList { QStringLiteral("password") }, QStringLiteral("set password"),
        QStringLiteral("password"), QString());
    const QCommandLineOption role(
        QStringList { QStringLiteral("role") }, QStringLiteral("set role"), QStringLiteral("role"), QString());
    // A program that starts the client with an account (the restart tool)
    // hands the password over on standard input and says so.
    const QCommandLineOption passwordStdin(
        QStringList { QStringLiteral("password-stdin") }, QStringLiteral("read the password from standard input"));
    parser.addOption(username);
    parser.addOption(password);
    parser.addOption(role);
    parser.addOption(passwordStdin);
    // Taken before the network starts (resetWorldRequested); known here so
    // that the parser accepts it.
    parser.addOption(QCommandLineOption(QStringList { QLatin1String(kResetWorldOption) },
        QStringLiteral("start the embedded server from its first world")));
    parser.process(arguments);
    const QString name = parser.value(username);
    if (name.isEmpty()) {
        return;
    }
    RGlobalConfig* config = RGlobalConfig::getInstance();
    config->setConfig(QStringLiteral("username"), name);
    config->setConfig(QStringLiteral("role"), parser.value(role));
    // Standard input is read only when asked to: a start from a terminal or
    // a script with the user name alone must not wait for a line.
    QString secret = parser.value(password);
    if (parser.isSet(passwordStdin)) {
        QFile input;
        if (input.open(stdin, QIODevice::ReadOnly)) {
            secret = QString::fromUtf8(input.readLine()).trimmed();
        }
    }
    RCommandLineLogin::set(name, secret, parser.value(role));
}

bool installQtTranslations()
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::location(QLibraryInfo::TranslationsPath))) {
        qWarning() << "Qt's Chinese texts not found in" << QLibraryInfo::location(QLibraryInfo::TranslationsPath);
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

void prepareLoginWindowAside()
{
    QThreadPool::globalInstance()->start([] {
        QImageReader::supportedImageFormats();
        // The window's own face and the toolkit's default one, with Chinese.
        const QString sample = QStringLiteral("登录密码 Peltra 1.0");
        QFontMetrics(QFont(QStringLiteral("微软雅黑"))).horizontalAdvance(sample);
        QFontMetrics(QFont()).horizontalAdvance(sample);
    });
}

bool skipOpenGlOnX11()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool x11 = platform.isEmpty() || platform.startsWith("xcb");
    if (!x11 || qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION")) {
        return false;
    }
    qputenv("QT_XCB_GL_INTEGRATION", "none");
    return true;
}

bool isNoOpenGlNotice(const QString& text)
{
    return text.startsWith(QLatin1String("QXcbIntegration: Cannot create platform OpenGL context"));
}

namespace {

// Every page runs in one of two renderers (the client's and the browser-view
// program's) for the whole of a live. The page objects a live drops (each
// chat line past the page's last two hundred, each rebuilt gift list) are
// freed only by the script engine's full collections, and left alone the
// engine made its first one in the client's renderer only after 15 to 20 MB
// of them (an hour or two on air), and in the other renderer it let up to
// 14 MB pile up between two. Every collection is made a full one: the
// pages' heaps are small enough to collect in moments (the renderers' share
// of the processor stayed within a few percent of what it was), and both
// renderers stay level through a live.
// Favouring memory over speed keeps what a collection leaves smaller.
constexpr char kScriptEngineFlags[] = "--optimize-for-size --gc-global";

QList<QByteArray> engineSwitches(const QByteArray& flags)
{
    QList<QByteArray> switches;
    QByteArray current;
    bool quoted = false;
    bool started = false;
    for (const char c : flags) {
        if (c == '"') {
            quoted = !quoted;
            started = true;
        } else if (c == ' ' && !quoted) {
            if (started) {
                switches.append(current);
            }
            current.clear();
            started = false;
        } else {
            current += c;
            started = true;
        }
    }
    if (started) {
        switches.append(current);
    }
    return switches;
}

QByteArray quotedIfSpaced(const QByteArray& flag)
{
    return flag.contains(' ') ? '"' + flag + '"' : flag;
}

} // namespace

QByteArray webEngineFlags(const QByteArray& given, bool sandboxed)
{
    static const QByteArray kJsFlags = "--js-flags=";
    // The pages all come from the client's own page server: they share one
    // renderer per browser process instead of taking one each, which a long
    // live, opening page after page, would pile up.
    QList<QByteArray> switches = { "--disable-logging", "--process-per-site" };
    if (!sandboxed) {
        switches.append("--no-zygote");
    }
    QByteArray scriptFlags = kScriptEngineFlags;
    for (const QByteArray& each : engineSwitches(given)) {
        if (each.startsWith(kJsFlags)) {
            const QByteArray more = each.mid(kJsFlags.size()).trimmed();
            if (!more.isEmpty()) {
                scriptFlags += ' ' + more;
            }
        } else {
            switches.append(quotedIfSpaced(each));
        }
    }
    switches.append(quotedIfSpaced(kJsFlags + scriptFlags));
    return switches.join(' ');
}

QString remoteDebuggingPort()
{
    return RGlobalConfig::getInstance()->getConfig(QStringLiteral("WebRemoteDebuggingPort")).trimmed();
}

} // namespace RStartupSteps
