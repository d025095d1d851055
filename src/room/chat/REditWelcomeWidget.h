#pragma once

#include <QPoint>
#include <QTextCursor>
#include <QWidget>

class QLabel;
class QPushButton;
class QTextEdit;
class RMonLayer;

// The editor of one welcome word: at most 50 characters, not only blanks,
// checked with the server's word check before it is handed back.
class REditWelcomeWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxLength = 50;
    // The word check's source type for welcome words.
    static constexpr int kCheckSourceType = 2020;

    explicit REditWelcomeWidget(const QString& text, QWidget* parent = nullptr);
    ~REditWelcomeWidget() override;

    // 0: adding a word, 1: changing one.
    void setTitle(int mode);

signals:
    void sigTextContent(QString textContent);

protected slots:
    void sltSetMaxLengthAndGetLength();
    void sltCheckAndSaveWelcomeWord();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyBlockFormat();
    void refuse(const QString& text);

    QLabel* m_title = nullptr;
    QTextEdit* m_edit = nullptr;
    QLabel* m_wordNum = nullptr;
    QPushButton* m_save = nullptr;
    QTextCursor m_cursor;
    RMonLayer* m_monLayer = nullptr;
};
