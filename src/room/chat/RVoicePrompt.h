#pragma once

#include <QWidget>

class QRadioButton;

// The prompt a voice bubble shows before it plays: playing turns the
// microphone off. "不再提示" stores the choice for the signed-in user.
class RVoicePrompt : public QWidget
{
    Q_OBJECT

public:
    explicit RVoicePrompt(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~RVoicePrompt() override;

    // The key of the per-user temporary settings that skips the prompt.
    static QString noPromptKey();
    // Whether the signed-in user chose not to be prompted again.
    static bool isPromptOff();

signals:
    void sigPlay();

protected slots:
    void sltSure();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QRadioButton* m_noPrompt = nullptr;
};
