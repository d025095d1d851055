#include "room/pk/RPKPropBuff.h"

#include "widgets/rSignalsMgr.h"

#include <QLabel>

QDateTime (*RPKPropBuff::s_now)() = &QDateTime::currentDateTime;

RPKPropBuff::RPKPropBuff(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RPKPropBuff"));
    setFixedSize(19, 22);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label_buff"));
    m_label->setGeometry(0, 0, 19, 22);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setStyleSheet(QStringLiteral("background-color:rgba(255,194,71,0.9);border-radius:4px;font-size:11px;"
                                          "font-family:微软雅黑;color:#0D0C1A;"));
    m_endTimer.setSingleShot(true);
    connect(&m_endTimer, &QTimer::timeout, this, &RPKPropBuff::endBuff);
    hide();
}

bool RPKPropBuff::startBuff(const QDateTime& endTime, const QString& bufferText)
{
    const qint64 left = endTime.isValid() ? s_now().msecsTo(endTime) : 0;
    if (left <= 0 || bufferText.isEmpty()) {
        m_endTimer.stop();
        m_text.clear();
        hide();
        return false;
    }
    m_text = bufferText;
    m_label->setText(bufferText.left(1));
    setToolTip(bufferText);
    m_endTimer.start(static_cast<int>(qMin<qint64>(left, 24 * 3600 * 1000)));
    show();
    return true;
}

void RPKPropBuff::endBuff()
{
    m_text.clear();
    hide();
    emit rSignalsMgr::getInstance()->sigPKBuffBarClose();
}
