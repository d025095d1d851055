// A one-line toast with a connect-mic result or warning; it closes itself
// three seconds after the latest text.
#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;

class RConnectMicResult : public QWidget
{
    Q_OBJECT
public:
    explicit RConnectMicResult(QWidget* parent = nullptr);

    // How long a text stays (a test may shorten it).
    static int s_showMs;

    // Sets the text, fits the widget to it and (re)starts the close timer;
    // the caller shows the widget.
    void showResult(const QString& text);
    QString text() const;

private:
    QLabel* m_text = nullptr;
    QTimer m_closeTimer;
};
