/*
 * Plays one animation at a time in a translucent widget, fetching its package from the network
 * first when it isn't on disk. A reload clears the view and loads; play shows frame 0 and starts a
 * timer whose ticks move to the next frame, and finish ends the run, while emitEvent reports
 * start, loop and finish. The order is reload, then stopWithIndex if wanted, then play, because a
 * reload clears the stop index. m_generation grows with each reload, so a delayed load or download
 * that was overtaken ends without touching the view or calling its callback.
 */
#include "kestra/FlashView.h"

#include "kestra/FlashPackage.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RHttpComm.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QNetworkReply>
#include <QPainter>
#include <QTemporaryFile>

namespace kestra {

namespace {

constexpr qint64 kMaxPackageBytes = 64 * 1024 * 1024;
constexpr int kDownloadTimeoutMs = 30000;

QString fromStd(const std::string& text)
{
    return QString::fromUtf8(text.data(), int(text.size()));
}

void logLine(const QString& text)
{
    qInfo().noquote() << "[FlashView]" << text;
}

} // namespace

FlashView::FlashView(QWidget* parent)
    : QWidget(parent)
{
    qRegisterMetaType<kestra::FlashViewEvent>("kestra::FlashViewEvent");
    qRegisterMetaType<kestra::FlashViewEventData*>("kestra::FlashViewEventData*");
    setAttribute(Qt::WA_TranslucentBackground);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &FlashView::tick);
}

FlashView::~FlashView() = default;

void FlashView::unload()
{
    m_timer.stop();
    m_animation = FlashAnimation();
    m_frame = QImage();
    m_frameIndex = -1;
    m_loops = 0;
    m_loopsDone = 0;
    m_stopIndex = -1;
    update();
}

// Bumping the generation first cancels whatever an earlier asynchronous reload still has pending.
// Empty name and folder just empty the view, which counts as success.
bool FlashView::reload(const std::string& name, const std::string& folder, float scale)
{
    ++m_generation;
    unload();
    m_scale = scale > 0 ? scale : 1.0f;
    const QString animationName = fromStd(name);
    const QString animationFolder = fromStd(folder);
    if (animationName.isEmpty() && animationFolder.isEmpty()) {
        return true;
    }
    QString error;
    FlashAnimation animation;
    if (!FlashAnimation::load(animationFolder, animationName, &animation, &error)) {
        logLine(QStringLiteral("can't load \"%1\": %2").arg(animationName, error));
        return false;
    }
    m_animation = animation;
    return true;
}

// done is called from the event loop, never inside this call, even when the files are already on
// disk. A request overtaken by a later reload doesn't get its callback.
void FlashView::reload(const std::string& name, const std::string& folder, const std::string& url,
    std::function<void(bool)> done, float scale)
{
    ++m_generation;
    unload();
    m_scale = scale > 0 ? scale : 1.0f;
    const quint64 generation = m_generation;
    const QString animationName = fromStd(name);
    const QString animationFolder = fromStd(folder);
    const QString address = fromStd(url);

    FlashAnimation probe;
    QString error;
    const bool onDisk = FlashAnimation::load(animationFolder, animationName, &probe, &error);
    if (onDisk || address.isEmpty() || animationFolder.isEmpty()) {
        QTimer::singleShot(0, this, [this, generation, animationName, animationFolder, done, scale] {
            if (generation != m_generation) {
                return; // superseded
            }
            const bool ok = reload(animationName.toStdString(), animationFolder.toStdString(), scale);
            if (done) {
                done(ok);
            }
        });
        return;
    }
    download(animationName, animationFolder, address, std::move(done), scale, generation);
}

bool FlashView::isResourceAddress(const QUrl& address)
{
    if (!address.isValid()
        || (address.scheme() != QLatin1String("http") && address.scheme() != QLatin1String("https"))) {
        return false;
    }
    // Packages come only from the resource servers the configuration names.
    for (const char* key : { "ImageResServer", "ResURLServer", "RRResServer" }) {
        const QUrl server(RGlobalConfig::getInstance()->getConfig(QLatin1String(key)));
        // Scheme, host and port must all agree. A missing port stands for the scheme's default, so
        // a server given without one matches an https address with port 443.
        if (server.isValid() && !server.host().isEmpty() && server.scheme() == address.scheme()
            && server.host().compare(address.host(), Qt::CaseInsensitive) == 0
            && server.port(address.scheme() == QLatin1String("https") ? 443 : 80)
                == address.port(address.scheme() == QLatin1String("https") ? 443 : 80)) {
            return true;
        }
    }
    return false;
}

void FlashView::download(const QString& name, const QString& folder, const QString& url, std::function<void(bool)> done,
    float scale, quint64 generation)
{
    const QUrl address(url);
    if (!isResourceAddress(address)) {
        logLine(QStringLiteral("can't download \"%1\": not an address of the resource servers: %2").arg(name, url));
        QTimer::singleShot(0, this, [this, generation, done] {
            if (generation == m_generation && done) {
                done(false);
            }
        });
        return;
    }
    logLine(QStringLiteral("downloading \"%1\" from %2").arg(name, url));
    QNetworkRequest request(address);
    request.setTransferTimeout(kDownloadTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    RHttpComm* http = RHttpComm::getInstance();
    http->setHttpHeaderUserAgent(request);
    QNetworkReply* reply = http->getNetworkManager()->get(request);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        // The abort makes the reply finish with an error, so the finished handler below takes its
        // failure path.
        if (received > kMaxPackageBytes) {
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, generation, name, folder, url, done, scale] {
        reply->deleteLater();
        if (generation != m_generation) {
            return; // superseded: the package is not needed any more
        }
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        QString error;
        bool ok = false;
        if (reply->error() != QNetworkReply::NoError || status != 200) {
            error = QStringLiteral("download failed (%1, HTTP %2)").arg(reply->errorString()).arg(status);
        } else {
            QTemporaryFile archive(QDir::tempPath() + QStringLiteral("/flash-package-XXXXXX.zip"));
            // The unpacker opens the archive by its name, so the bytes must be flushed first. The
            // temporary file goes when archive leaves this block, after unpacking.
            if (!archive.open() || archive.write(reply->readAll()) < 0 || !archive.flush()) {
                error = QStringLiteral("can't store the package");
            } else {
                ok = FlashPackage::unpack(archive.fileName(), folder, &error);
            }
        }
        if (!ok) {
            logLine(QStringLiteral("can't load \"%1\" from %2: %3").arg(name, url, error));
            if (done) {
                done(false);
            }
            return;
        }
        const bool loaded = reload(name.toStdString(), folder.toStdString(), scale);
        if (done) {
            done(loaded);
        }
    });
}

bool FlashView::play(const std::string& name, int loops)
{
    const QString animationName = fromStd(name);
    if (!m_animation.isValid()) {
        logLine(QStringLiteral("can't play \"%1\": nothing loaded").arg(animationName));
        return false;
    }
    if (animationName != m_animation.name) {
        logLine(QStringLiteral("can't play \"%1\": \"%2\" is loaded").arg(animationName, m_animation.name));
        return false;
    }
    m_timer.stop();
    // A count of 0 or less plays without a loop limit: tick compares the loops done only when
    // m_loops is above 0.
    m_loops = qMax(0, loops);
    m_loopsDone = 0;
    QString error;
    if (!showFrame(0, &error)) {
        logLine(QStringLiteral("can't play \"%1\": %2").arg(animationName, error));
        return false;
    }
    // tick tests the stop index only after moving on, so a stop at frame 0 has to be handled here,
    // without starting the timer.
    if (m_stopIndex == 0) {
        emitEvent(FlashViewEventStart);
        finish(QString());
        return true;
    }
    // The timer starts before the event, so that a receiver that reloads the view from it also
    // stops the timer. Started afterwards, it would run on with nothing playing.
    m_timer.start(m_animation.intervalMs);
    emitEvent(FlashViewEventStart);
    return true;
}

// A negative index removes the stop. With 10 frames loaded, 25 becomes 9, the last frame; without
// the clamp the stop would never be reached and the loops would go on.
void FlashView::stopWithIndex(int frameIndex)
{
    m_stopIndex = frameIndex < 0 ? -1 : frameIndex;
    if (m_stopIndex >= 0 && m_animation.isValid()) {
        m_stopIndex = qMin(m_stopIndex, m_animation.frames.size() - 1);
    }
}

std::string FlashView::getImageFileName(int frameIndex)
{
    if (frameIndex < 0 || frameIndex >= m_animation.frames.size()) {
        return std::string();
    }
    const FlashFrame& frame = m_animation.frames[frameIndex];
    if (!frame.raw) {
        return frame.path.toStdString();
    }
    // Raw pixels: written out once as a PNG under a name unique to the file and its time.
    const QFileInfo info(frame.path);
    // The modification time is part of the key, so a changed file gets a new PNG while an
    // unchanged one reuses the PNG written before.
    const QByteArray key = (frame.path + info.lastModified().toString(Qt::ISODateWithMs)).toUtf8();
    const QString dir = QDir::tempPath() + QStringLiteral("/peltra-flash-frames");
    const QString png = dir + QLatin1Char('/')
        + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex()) + QStringLiteral(".png");
    if (!QFileInfo::exists(png)) {
        QString error;
        const QImage image = m_animation.frameImage(frameIndex, &error);
        if (image.isNull() || !QDir().mkpath(dir) || !image.save(png, "PNG")) {
            logLine(QStringLiteral("can't write frame %1 of \"%2\" as a picture: %3")
                        .arg(frameIndex)
                        .arg(m_animation.name, error));
            return std::string();
        }
    }
    return png.toStdString();
}

void FlashView::setHorizontalMirroring(bool mirror)
{
    if (m_mirror != mirror) {
        m_mirror = mirror;
        update();
    }
}

// On failure the picture and index shown before stay as they are, so a Finish event reports the
// last frame that was shown.
bool FlashView::showFrame(int index, QString* error)
{
    QImage image = m_animation.frameImage(index, error);
    if (image.isNull()) {
        return false;
    }
    m_frame = image;
    m_frameIndex = index;
    update();
    return true;
}

// With 3 frames and m_loops 2 the ticks show 1, 2, then Loop and 0, 1, 2, then Loop and Finish;
// the index stays on the last frame. The Loop event comes before the wrap, so its frameIndex is
// still the last frame.
void FlashView::tick()
{
    int next = m_frameIndex + 1;
    if (next >= m_animation.frames.size()) {
        ++m_loopsDone;
        emitEvent(FlashViewEventLoop);
        if (!m_timer.isActive()) {
            return; // stopped or reloaded from inside the event
        }
        if (m_loops > 0 && m_loopsDone >= m_loops) {
            finish(QString());
            return;
        }
        next = 0;
    }
    QString error;
    if (!showFrame(next, &error)) {
        logLine(QStringLiteral("\"%1\" ends early: %2").arg(m_animation.name, error));
        finish(error);
        return;
    }
    // A stop index ends the run on the first pass that reaches it, whatever m_loops says, and
    // without a Loop event for that pass.
    if (next == m_stopIndex) {
        finish(QString());
    }
}

void FlashView::finish(const QString& reason)
{
    // Stopped before the event, so a receiver may call play from it; the new run's timer then
    // makes dropHiddenFrame keep its frame.
    m_timer.stop();
    emitEvent(FlashViewEventFinish, reason);
    if (!isVisible()) {
        dropHiddenFrame();
    }
}

// A stopped view out of sight would otherwise keep its last frame's pixels
// alive after the frame cache let them go: every effect window of a live
// kept one through the next live.
void FlashView::dropHiddenFrame()
{
    if (!m_timer.isActive()) {
        m_frame = QImage();
    }
}

void FlashView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    dropHiddenFrame();
}

void FlashView::emitEvent(FlashViewEvent event, const QString& reason)
{
    // Lives only for the length of the emit: receivers must copy what they want to keep.
    FlashViewEventData data;
    data.name = m_animation.name.toStdString();
    data.frameIndex = m_frameIndex;
    data.loops = m_loopsDone;
    data.reason = reason.toStdString();
    emit onEvent(event, &data);
}

void FlashView::setExtraScale(float sx, float sy)
{
    m_extraX = sx > 0 ? sx : 1.0f;
    m_extraY = sy > 0 ? sy : 1.0f;
    update();
}

void FlashView::paintEvent(QPaintEvent*)
{
    if (m_frameIndex < 0 || m_frameIndex >= m_animation.frames.size()) {
        return;
    }
    if (m_frame.isNull()) {
        // Let go while hidden: the frame on show is read again.
        m_frame = m_animation.frameImage(m_frameIndex, nullptr);
        if (m_frame.isNull()) {
            return;
        }
    }
    const FlashFrame& frame = m_animation.frames[m_frameIndex];
    const float sx = m_scale * m_extraX;
    const float sy = m_scale * m_extraY;
    const QSize canvas(qRound(m_animation.canvas.width() * sx), qRound(m_animation.canvas.height() * sy));
    QRect canvasRect(QPoint(0, 0), canvas);
    canvasRect.moveCenter(rect().center());
    // A 400 x 300 canvas at scale 0.5 in a 300 x 200 widget is 200 x 150 with its corner at 50,25.
    // A 100 x 80 frame at 100,40 then lands at 100,45 with size 50 x 40.
    const QRect target(canvasRect.topLeft() + QPoint(qRound(frame.x * sx), qRound(frame.y * sy)),
        QSize(qRound(frame.width * sx), qRound(frame.height * sy)));
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Mirroring the whole canvas moves the frame's offset too. For a canvas covering x 50 to 249
    // the shift is 50 + 249 + 1 = 300, so a frame covering 100 to 149 lands on 150 to 199.
    if (m_mirror) {
        // Flip around the canvas's vertical centre line.
        painter.translate(canvasRect.left() + canvasRect.right() + 1, 0);
        painter.scale(-1, 1);
    }
    painter.drawImage(target, m_frame);
}

} // namespace kestra
