// A strip of animated sticker buttons meant to pop up above a chat's input
// box; a click sends the sticker as a picture and closes the strip.
#pragma once

#include <QButtonGroup>
#include <QObjectCleanupHandler>
#include <QStringList>
#include <QWidget>

class QAbstractButton;
class QHBoxLayout;
class QPushButton;
class QScrollArea;

class rChatEmojiTip : public QWidget
{
    Q_OBJECT

public:
    explicit rChatEmojiTip(QWidget* parent = nullptr);
    ~rChatEmojiTip() override;

    void setUserId(const QString& userId) { m_userId = userId; }
    // The sticker pictures offered, as paths on the image server.
    void setStickerPaths(const QStringList& paths) { m_stickerPaths = paths; }
    // Rebuilds the buttons and shows the strip when it has stickers.
    void showTip();
    void reloadStickers();
    void addSticker(const QString& url);
    // The chat window's touch of the strip; the strip does nothing with it.
    void touch(int value);

signals:
    void sigSelectEmotion(QString path, bool check);

private slots:
    void sltButtonClicked(QAbstractButton* button);

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    QScrollArea* m_scrollArea = nullptr;
    QWidget* m_contents = nullptr;
    QHBoxLayout* m_layout = nullptr;
    QPushButton* m_closeButton = nullptr;

    QString m_userId;
    QObjectCleanupHandler m_buttons;
    QButtonGroup m_group;
    QStringList m_stickerPaths;
};
