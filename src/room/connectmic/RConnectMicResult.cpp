/*
 * Shows one line of text in a 24 pixel high strip that lets mouse events through and closes itself
 * by a single-shot timer.
 */
#include "room/connectmic/RConnectMicResult.h"
#include "widgets/WindowPolicy.h"

#include <QLabel>
#include <QVBoxLayout>

// Shared by all instances and read when a text is set; a change does not affect a timer already
// running.
int RConnectMicResult::s_showMs = 3000;

RConnectMicResult::RConnectMicResult(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RMicResultWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(300, 24);
    setFixedHeight(24);
    peltra::shapeToWhatItDraws(this);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("label_textMic"));
    m_text->setFixedHeight(24);
    // Radius 12 is half the fixed height of 24, which makes the ends round.
    m_text->setStyleSheet(QStringLiteral("#label_textMic{background:rgba(0,0,0,30%);border-radius:12px;color:#FFFFFF;"
                                         "font:12px \"PingFangSC-Regular,PingFang SC\";padding-left:12px;"
                                         "padding-right:12px;}"));
    layout->addWidget(m_text);
    m_closeTimer.setSingleShot(true);
    connect(&m_closeTimer, &QTimer::timeout, this, &QWidget::close);
}

void RConnectMicResult::showResult(const QString& text)
{
    m_text->setText(text);
    adjustSize();
    // Starting a running timer restarts it: texts at 0 and 2000 ms close the widget at 5000 ms.
    m_closeTimer.start(s_showMs);
}

QString RConnectMicResult::text() const
{
    return m_text->text();
}
