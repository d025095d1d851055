#include "rnetwork/RWireReader.h"

RWireReader::RWireReader(QObject* parent)
    : QObject(parent)
{
    m_pool.setMaxThreadCount(1);
    m_pool.setExpiryTimeout(1000);
}

RWireReader::~RWireReader()
{
    // What the worker gives out after this goes nowhere (its events go with
    // this object); none of it runs after it.
    m_pool.clear();
    m_pool.waitForDone();
}

void RWireReader::take(const QByteArray& bytes)
{
    if (m_aside == 0 && bytes.size() <= kAtOnceBytes && m_atOnceThisTurn + bytes.size() <= kAtOnceBytesPerTurn) {
        if (m_atOnceThisTurn == 0) {
            QMetaObject::invokeMethod(
                this, [this] { m_atOnceThisTurn = 0; }, Qt::QueuedConnection);
        }
        m_atOnceThisTurn += qMax(1, bytes.size());
        QString error;
        const RWireFrame frame = RWireFrame::decode(bytes, &error);
        emit sigFrame(frame, error, bytes.size());
        return;
    }
    readAside(bytes);
}

void RWireReader::readAside(const QByteArray& bytes)
{
    ++m_aside;
    const quint64 round = m_round;
    // (The destructor waits for the worker: this object is there while it runs.)
    m_pool.start([this, bytes, round] {
        QString error;
        const RWireFrame frame = RWireFrame::decode(bytes, &error);
        // Queued to this object's thread; dropped with the object, should it go first.
        QMetaObject::invokeMethod(
            this, [this, round, frame, error, size = bytes.size()] { giveOut(round, frame, error, size); },
            Qt::QueuedConnection);
    });
}

void RWireReader::giveOut(quint64 round, const RWireFrame& frame, const QString& error, int bytes)
{
    if (round != m_round) {
        return;
    }
    --m_aside;
    emit sigFrame(frame, error, bytes);
    if (m_aside == 0 && round == m_round) {
        emit sigAllRead();
    }
}

void RWireReader::drop()
{
    ++m_round;
    m_aside = 0;
    m_pool.clear();
}

void RWireReader::stop()
{
    drop();
    m_pool.waitForDone();
}
