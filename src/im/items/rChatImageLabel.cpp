/*
 * Fetches a chat picture to its local path and plays it through a QMovie, which serves for stills
 * and animations alike. loadImage stores path and address and calls download, which either shows
 * what is on disk or starts a request whose finished handler writes the file and calls showImage.
 * A click goes through download again as long as the movie has nothing valid to play.
 */
#include "im/items/rChatImageLabel.h"

#include "imvex/RImMgr.h"
#include "rnetwork/RHttpComm.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QUrl>

namespace {

qint64 systemSeconds()
{
    return QDateTime::currentSecsSinceEpoch();
}

// Only web addresses are fetched, whatever a message names.
bool isWebUrl(const QUrl& url)
{
    // QNetworkAccessManager also opens schemes such as file and qrc, so the scheme has to be
    // checked as well as the validity.
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

qint64 (*rChatImageLabel::s_nowSeconds)() = systemSeconds;

rChatImageLabel::rChatImageLabel(QWidget* parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("rChatImageLabel"));
    setAlignment(Qt::AlignCenter);
    // Sized for the loading text; showImage replaces it with the thumbnail's size.
    setFixedSize(80, 20);
    setText(QStringLiteral("加载中"));
}

rChatImageLabel::~rChatImageLabel() = default;

void rChatImageLabel::loadImage(const QString& localPath, const QString& url)
{
    m_localPath = localPath;
    m_url = url;
    download();
}

void rChatImageLabel::download()
{
    const qint64 now = s_nowSeconds();
    // Requests less than two seconds apart are dropped: after one at 100, 101 is refused and 102
    // passes. The absolute difference keeps a clock that was set far back from blocking retries
    // until it catches up.
    if (qAbs(now - m_lastRequest) < 2) {
        return;
    }
    m_lastRequest = now;
    if (!RImMgr::getInstance()->isOwnFile(m_localPath)) {
        // A picture the user sent lies where the user keeps it: shown from
        // there, never overwritten, also when it has no address (its sending
        // failed).
        qInfo() << "rChatImageLabel: not the chat's own file, not written:" << m_localPath;
        showImage();
        return;
    }
    const QUrl url(m_url);
    if (!isWebUrl(url)) {
        qInfo() << "rChatImageLabel: not a web address, not fetched:" << url.toString(QUrl::RemoveQuery);
        // A picture fetched earlier can still be shown from disk.
        showImage();
        return;
    }
    QNetworkRequest request(url);
    RHttpComm::getInstance()->setHttpHeaderUserAgent(request);
    QNetworkReply* reply = RHttpComm::getInstance()->getNetworkManager()->get(request);
    QPointer<rChatImageLabel> self(this);
    connect(reply, &QNetworkReply::finished, this, [self, reply] {
        reply->deleteLater();
        // A reply without an HTTP status reads as 0 and is judged by its error alone. A redirect
        // that was not followed, such as 302, carries no error but fails the range check.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // An error page is no picture: nothing is written and a click may retry.
        const bool ok = reply->error() == QNetworkReply::NoError && (status == 0 || (status >= 200 && status < 300));
        const QByteArray data = ok ? reply->readAll() : QByteArray();
        if (!self || data.isEmpty() || !RImMgr::getInstance()->isOwnFile(self->m_localPath)) {
            return;
        }
        // Opening a file for writing does not create its folder.
        QDir().mkpath(QFileInfo(self->m_localPath).absolutePath());
        QFile file(self->m_localPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            return;
        }
        file.write(data);
        // Closing flushes the data; showImage reads the file again by its path.
        file.close();
        self->showImage();
    });
}

void rChatImageLabel::showImage()
{
    const QImage image(m_localPath);
    if (image.isNull()) {
        return;
    }
    setMovie(&m_movie);
    // The shorter side becomes 70 and the longer one follows: 400x200 gives 140x70. Smaller
    // pictures are enlarged in the same way.
    const QSize size = image.size().scaled(70, 70, Qt::KeepAspectRatioByExpanding);
    setFixedSize(size);
    m_movie.setScaledSize(size);
    // A running movie keeps its file and position and only takes the new size.
    if (m_movie.state() != QMovie::Running) {
        m_movie.setFileName(m_localPath);
        m_movie.start();
    }
    qInfo() << "GIF加载成功" << m_localPath << m_url;
}

void rChatImageLabel::playFile(const QString& path)
{
    if (m_movie.state() != QMovie::Running) {
        m_movie.setFileName(path);
        m_movie.start();
    }
}

void rChatImageLabel::setMovieSize(const QSize& size)
{
    setFixedSize(size);
    m_movie.setScaledSize(size);
}

void rChatImageLabel::setMovieSize(int width, int height)
{
    setMovieSize(QSize(width, height));
}

void rChatImageLabel::mouseReleaseEvent(QMouseEvent* event)
{
    Q_UNUSED(event);
    // Once a picture is loaded, clicks do nothing here. A double click brings two releases, and
    // the throttle in download normally swallows the second.
    if (m_movie.isValid()) {
        return;
    }
    if (m_url.isEmpty()) {
        setText(QStringLiteral("加载失败"));
        return;
    }
    download();
}

void rChatImageLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    Q_UNUSED(event);
    emit sigMouseDoubleClick();
}
