#pragma once

#include <QException>

namespace QtPromise {

// Base of the promise library's own rejection reasons.
class QPromiseException : public QException
{
public:
    const char* what() const noexcept override { return "QPromiseException"; }
    void raise() const override { throw *this; }
    QPromiseException* clone() const override { return new QPromiseException(*this); }
};

// A promise given a time-out was still pending when the time ran out.
class QPromiseTimeoutException : public QPromiseException
{
public:
    const char* what() const noexcept override { return "QPromiseTimeoutException"; }
    void raise() const override { throw *this; }
    QPromiseTimeoutException* clone() const override { return new QPromiseTimeoutException(*this); }
};

// A promise was rejected without a reason.
class QPromiseUndefinedException : public QPromiseException
{
public:
    const char* what() const noexcept override { return "QPromiseUndefinedException"; }
    void raise() const override { throw *this; }
    QPromiseUndefinedException* clone() const override { return new QPromiseUndefinedException(*this); }
};

// A promise was given up (for example when the object that would settle it is gone).
class QPromiseCanceledException : public QPromiseException
{
public:
    const char* what() const noexcept override { return "QPromiseCanceledException"; }
    void raise() const override { throw *this; }
    QPromiseCanceledException* clone() const override { return new QPromiseCanceledException(*this); }
};

// A continuation bound to an object was dropped because the object was gone
// by the time the promise settled.
class QPromiseContextException : public QPromiseException
{
public:
    const char* what() const noexcept override { return "QPromiseContextException"; }
    void raise() const override { throw *this; }
    QPromiseContextException* clone() const override { return new QPromiseContextException(*this); }
};

} // namespace QtPromise
