// Reads the frames a connection receives (RWireFrame::decode) without holding
// its owner's thread, the GUI thread, for long: a frame of a few kilobytes is
// read at once, as it comes, while nothing else is being read and the frames
// read at once in this turn of the event loop stay few; any other frame (a
// large one, or one of a burst) is read on a worker thread of the reader's.
// The frames come out in the order they were taken, on the owner's thread,
// whichever way they were read. (A large frame that does not read took the
// GUI thread a few hundred milliseconds to find so.)
#pragma once

#include "rnetwork/RWireFrame.h"

#include <QObject>
#include <QThreadPool>

class RWireReader : public QObject
{
    Q_OBJECT

public:
    // A frame of at most this many bytes is read at once...
    static constexpr int kAtOnceBytes = 16 * 1024;
    // ...while the frames read at once in this turn of the loop stay within this.
    static constexpr int kAtOnceBytesPerTurn = 64 * 1024;

    explicit RWireReader(QObject* parent = nullptr);
    ~RWireReader() override;

    // A frame as it came: sigFrame gives it out read, now or later.
    void take(const QByteArray& bytes);
    // The frames taken and not given out yet are dropped (the connection they
    // came on is gone on purpose).
    void drop();
    // Whether frames taken are still being read.
    bool reading() const { return m_aside > 0; }
    // Drops what was taken and waits until the worker has ended (the
    // connection's end for good). The worker also ends by itself a second
    // after its last frame.
    void stop();

signals:
    // frame.kind is RWireFrame::Invalid for one that does not read, with error
    // saying why; bytes is its size as it came.
    void sigFrame(const RWireFrame& frame, const QString& error, int bytes);
    // Every frame taken has been given out.
    void sigAllRead();

private:
    void readAside(const QByteArray& bytes);
    void giveOut(quint64 round, const RWireFrame& frame, const QString& error, int bytes);

    QThreadPool m_pool; // one thread: the frames are read in the order they came
    int m_aside = 0; // frames taken that are read on the worker and not given out yet
    quint64 m_round = 0; // changes with drop(): what the worker read before is not given out
    int m_atOnceThisTurn = 0;
};
