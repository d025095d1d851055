#pragma once

#include "room/chat/RVoicePrompt.h"
#include "room/chat/VoiceResult.h"

#include <QMenu>
#include <QPointer>
#include <QSharedPointer>
#include <QTimer>
#include <QWidget>

class QFrame;
class QLabel;
class QMovie;
class QTextEdit;
class RImMsg;
class RVoiceItem;

// A voice message of a chat: a speaker icon with the length, and once
// converted the message's words. A left click plays the voice (after the
// prompt), the context menu's "转文字" asks the speech-to-text service.
class RSoundMsg : public QWidget
{
    Q_OBJECT

public:
    explicit RSoundMsg(QWidget* parent = nullptr);
    ~RSoundMsg() override;

    // Keeps the message alive and shows the voice's length.
    void setDuration(QSharedPointer<RImMsg> message, RVoiceItem* voiceItem);
    // Asks the service for a conversion task of the voice at url.
    void requestSoundToText(QString url, QString fileName);
    // Shows the text, or the waiting animation while loading.
    void setVoiceText(QString text, bool loading);
    // What the menu's "转文字" does: converts a downloaded voice, or tells why not.
    void convertToText();

    QString taskId() const { return m_taskId; }
    // When the conversion was asked for, in milliseconds of the poller's clock.
    qint64 convertStartMs() const { return m_convertStartMs; }
    bool isConverting() const { return m_converting; }
    bool isPlaying() const { return m_endTimer.isActive(); }
    QString voiceText() const;
    RVoicePrompt* prompt() { return &m_prompt; }

    static const QString kMenuText;
    static const QString kPromptTitle;

public slots:
    void sltVoiceTransform(VoiceResultMap mapResult);
    void sltPlay();
    void sltEndPlay();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Ends the conversion with a failure: the bubble shrinks to its header, a
    // box tells why, and the menu may be used again.
    void failConversion(const QString& text);
    void stopListening();
    void logResult(const char* what, const VoiceResult& result) const;

    QLabel* m_labelIcon = nullptr;
    QLabel* m_labelTime = nullptr;
    QFrame* m_line = nullptr;
    QTextEdit* m_textEdit = nullptr;
    QLabel* m_labelLoading = nullptr;

    QMenu m_menu;
    QSharedPointer<RImMsg> m_message;
    QPointer<RVoiceItem> m_voiceItem;
    bool m_converting = false;
    QString m_taskId;
    qint64 m_convertStartMs = 0;
    RVoicePrompt m_prompt;
    QSharedPointer<QMovie> m_loadingMovie;
    QSharedPointer<QMovie> m_playingMovie;
    QTimer m_endTimer;
};
