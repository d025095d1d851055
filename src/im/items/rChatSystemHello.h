// The civility notice of a private chat: a dark rounded pill centred in a
// 24-pixel row, reminding the user of the platform's civility convention,
// whose underlined words open the convention page in the client's browser.
#pragma once

#include <QWidget>

class QLabel;

class rChatSystemHello : public QWidget
{
    Q_OBJECT

public:
    explicit rChatSystemHello(QWidget* parent = nullptr);
    ~rChatSystemHello() override;

    QLabel* label() const { return m_label; }

private slots:
    void sltTextClicked(QString link);

private:
    QLabel* m_label = nullptr;
};
