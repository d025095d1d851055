// A picture of a private chat: "加载中" until the picture is on disk, then an
// animated or still thumbnail about 70 pixels on its shorter side. It fetches
// the picture itself when asked and again on a click after a failure; a
// double click is reported so that the viewer can open.
#pragma once

#include <QLabel>
#include <QMovie>

class rChatImageLabel : public QLabel
{
    Q_OBJECT

public:
    explicit rChatImageLabel(QWidget* parent = nullptr);
    ~rChatImageLabel() override;

    // Stores where the picture comes from and goes to, and fetches it.
    void loadImage(const QString& localPath, const QString& url);
    // Shows the picture at the local path; nothing changes when it does not load.
    void showImage();
    void playFile(const QString& path);
    void setMovieSize(const QSize& size);
    void setMovieSize(int width, int height);

    QString localPath() const { return m_localPath; }
    QMovie* movie() { return &m_movie; }

    // The clock of the retry throttle, in seconds since the epoch; tests set it.
    static qint64 (*s_nowSeconds)();

signals:
    void sigMouseDoubleClick();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void download();

    QMovie m_movie;
    QString m_url;
    QString m_localPath;
    qint64 m_lastRequest = 0;
};
