// The custom horn text editor: the user writes an own text of at most 30
// characters, may preview it through the server's word filter, and on
// "确认" has the server check it; only a clean text leaves as sigSendCustom.
#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class RMarqueeLabel;
class rToastWidget;

class HornCustom : public QWidget
{
    Q_OBJECT
public:
    // The source type the sensitive-word check is asked with.
    static constexpr int kCheckSourceType = 3004;
    static const char* const kPreviewPlaceholder;

    explicit HornCustom(QWidget* parent = nullptr);
    ~HornCustom() override;

    // Empties the input and puts the grey placeholder in the preview.
    void resetInput();
    void showToast(const QString& text);

    QLineEdit* lineEdit() const { return m_lineEditText; }
    RMarqueeLabel* previewLabel() const { return m_labelPreview; }
    QPushButton* previewButton() const { return m_pushbuttonPreview; }
    QPushButton* sendButton() const { return m_pushbuttonSendBoradcast; }
    rToastWidget* toast() const { return m_widgetToast; }

signals:
    void sigSendCustom(const QString& text);

public slots:
    void sltSendBroadcast();
    void sltTextPreview();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QFrame* m_frame = nullptr;
    QLabel* m_label = nullptr;
    QLineEdit* m_lineEditText = nullptr;
    QPushButton* m_pushbuttonPreview = nullptr;
    RMarqueeLabel* m_labelPreview = nullptr;
    QPushButton* m_pushbuttonSendBoradcast = nullptr;
    QPushButton* m_pushbuttonClose = nullptr;
    rToastWidget* m_widgetToast = nullptr;
};
