// The bubble of a chat text: a read-only text browser that fits its width to
// its content (up to a maximum), never scrolls, and is painted in the
// built-in look of the local user's or the peer's messages or with the chat
// bubble the sender chose. It can show a small greeting icon beside itself.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QSharedPointer>
#include <QTextBrowser>

class RImMsg;

class rChatTextBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit rChatTextBrowser(QSharedPointer<RImMsg> message, QWidget* parent = nullptr);
    ~rChatTextBrowser() override;

    // Applies the bubble of the id (0 or less: the built-in look).
    void setBubbleId(const QString& bubbleId);
    // Stores the maximum width (0 or less: none) and fits the bubble.
    void setMaxWidth(int maxWidth);
    void showHelloIcon();
    void applyDefaultStyle();
    void placeHelloIcon();

    int bubbleId() const { return m_bubbleId; }
    bool isOwnMessage() const { return m_isSelf; }
    QLabel* helloIcon() const { return m_helloIcon.data(); }

public slots:
    void sltUpdateBubble(QString userId, QString bubbleId);
    void sltUpdateBubbbleConfig();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit();

    int m_maxWidth = 0;
    QPointer<QLabel> m_helloIcon;
    bool m_isSelf = true;
    QString m_senderId;
    int m_bubbleId = -1;
};
