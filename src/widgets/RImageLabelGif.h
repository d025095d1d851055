// A label that shows a user's head image round, animated for users whose VIP
// kind allows it, from the image cache or downloaded into it.
#pragma once

#include <QLabel>
#include <QSharedPointer>

class LogoProxyStyle;
class QMovie;

class RImageLabelGif : public QLabel
{
    Q_OBJECT
public:
    explicit RImageLabelGif(QWidget* parent = nullptr);
    ~RImageLabelGif() override;

    void loadUserLogo(const QString& url, const QString& userId);
    void clearImage();

    QMovie* currentMovie() const { return m_movie.data(); }
    QString currentUrl() const { return m_currentUrl; }

private:
    void showFile(const QString& path, int vipType, bool hasRecord);

    QSharedPointer<QMovie> m_movie;
    LogoProxyStyle* m_style = nullptr;
    QString m_currentUrl;
};
