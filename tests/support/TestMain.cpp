#include "TestMain.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

namespace peltra::test {

QString sourceDir()
{
    const QByteArray env = qgetenv("PELTRA_SOURCE_DIR");
    return env.isEmpty() ? QDir::currentPath() : QString::fromLocal8Bit(env);
}

bool copyTree(const QString& from, const QString& to)
{
    QDir source(from);
    if (!source.exists()) {
        return false;
    }
    bool ok = QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + QLatin1Char('/') + source.relativeFilePath(path);
        if (it.fileInfo().isDir()) {
            ok = QDir().mkpath(target) && ok;
        } else {
            QFile::remove(target);
            ok = QFile::copy(path, target) && ok;
            QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
        }
    }
    return ok;
}

QString enterTemporaryWorkingDirectory()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/peltra-test-XXXXXX"));
    if (!dir.isValid()) {
        qFatal("cannot create a temporary working directory");
    }
    QDir::setCurrent(dir.path());
    copyTree(sourceDir() + QStringLiteral("/Config"), dir.path() + QStringLiteral("/Config"));
    return dir.path();
}

void prepareApplicationAttributes(bool webEngine)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (!webEngine) {
        return;
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    // Tests run without the sandbox: renderers are started directly, as the
    // client starts them then (RStartupSteps::webEngineFlags).
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS")) {
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-zygote");
    }
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // A shown view draws through Qt Quick; the offscreen platform has no GL.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) {
        qputenv("QT_QUICK_BACKEND", "software");
    }
}

} // namespace peltra::test
