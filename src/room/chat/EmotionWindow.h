#pragma once

#include <QWidget>

class QTableWidget;

// The emoji picker of the private chat input: a grid of the 81 emoji
// pictures. A click on a picture reports its index and closes the picker.
class EmotionWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kEmojiCount = 81;

    explicit EmotionWindow(QWidget* parent = nullptr);
    ~EmotionWindow() override;

    QTableWidget* table() const { return m_table; }

signals:
    void sigEmotionIndex(int index);

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void sltItemClicked(int row, int col);
    void sltFocusChanged(QWidget* old, QWidget* now);

private:
    void fill();

    QTableWidget* m_table = nullptr;
};
