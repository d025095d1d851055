// Promises for Qt: a value (or an error) that arrives later.
//
// - The resolver given to the constructor runs at once, inside the constructor.
// - A promise settles once; later resolve/reject calls are ignored.
// - Continuations (then, fail, finally, tap) always run later, on the event loop
//   of the thread that attached them, never inside the call that attached them.
// - A continuation's return value fulfils the next promise, a returned promise is
//   chained, and an exception thrown in a continuation rejects the next promise.
// - fail(handler) catches by the type of the handler's argument; a handler that
//   takes no argument catches everything.
// - then, fail, finally and tap also take a context object first: the handler
//   runs only while that object lives. A continuation that would run after the
//   object is gone is dropped: then and tap reject the chain with
//   QPromiseContextException, fail and finally pass the outcome on unchanged.
#pragma once

#include "qpromiseexceptions.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QVector>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace QtPromise {

template <typename T> class QPromise;

namespace detail {

// ---------------------------------------------------------------- traits

template <typename T> struct IsPromise : std::false_type
{
};
template <typename T> struct IsPromise<QPromise<T>> : std::true_type
{
};

template <typename T> struct Unwrap
{
    using type = T;
};
template <typename T> struct Unwrap<QPromise<T>>
{
    using type = T;
};

template <typename F, typename = void> struct FnTraits
{
    static constexpr int arity = -1; // unknown (generic lambda)
    using Arg0 = void;
};
template <typename R, typename... A> struct FnTraitsBase
{
    static constexpr int arity = int(sizeof...(A));
    using Arg0 = std::tuple_element_t<0, std::tuple<A..., void>>;
};
template <typename R, typename... A> struct FnTraits<R (*)(A...)> : FnTraitsBase<R, A...>
{
};
template <typename R, typename... A> struct FnTraits<R (&)(A...)> : FnTraitsBase<R, A...>
{
};
template <typename R, typename... A> struct FnTraits<R(A...)> : FnTraitsBase<R, A...>
{
};
template <typename C, typename R, typename... A> struct FnTraits<R (C::*)(A...)> : FnTraitsBase<R, A...>
{
};
template <typename C, typename R, typename... A> struct FnTraits<R (C::*)(A...) const> : FnTraitsBase<R, A...>
{
};
template <typename F> struct FnTraits<F, std::void_t<decltype(&F::operator())>> : FnTraits<decltype(&F::operator())>
{
};

// A context object: a pointer to a QObject (or a class derived from one).
template <typename C> using EnableIfContext = std::enable_if_t<std::is_base_of_v<QObject, std::remove_cv_t<C>>>;

using ContextGuard = QPointer<const QObject>;

// ---------------------------------------------------------------- scheduling

// Runs fn later on the event loop of the given thread.
inline void post(const QPointer<QObject>& context, std::function<void()> fn)
{
    QObject* target = context.data();
    if (!target) {
        target = QCoreApplication::instance();
    }
    if (!target) {
        fn(); // no event loop anywhere: nothing else could run it
        return;
    }
    QMetaObject::invokeMethod(target, std::move(fn), Qt::QueuedConnection);
}

// The object whose thread runs a continuation attached from the current thread.
inline QPointer<QObject> currentContext()
{
    QObject* dispatcher = QAbstractEventDispatcher::instance(QThread::currentThread());
    if (!dispatcher) {
        dispatcher = QCoreApplication::instance();
    }
    return QPointer<QObject>(dispatcher);
}

// ---------------------------------------------------------------- shared state

enum class State { Pending, Fulfilled, Rejected };

class DataBase
{
public:
    DataBase() { s_live.fetch_add(1, std::memory_order_relaxed); }
    virtual ~DataBase() { s_live.fetch_sub(1, std::memory_order_relaxed); }
    DataBase(const DataBase&) = delete;
    DataBase& operator=(const DataBase&) = delete;

    // How many promise states exist right now, for leak checks.
    static long liveCount() { return s_live.load(std::memory_order_relaxed); }

    bool isPending() const
    {
        QMutexLocker lock(&m_mutex);
        return m_state == State::Pending;
    }
    bool isFulfilled() const
    {
        QMutexLocker lock(&m_mutex);
        return m_state == State::Fulfilled;
    }
    bool isRejected() const
    {
        QMutexLocker lock(&m_mutex);
        return m_state == State::Rejected;
    }
    std::exception_ptr error() const
    {
        QMutexLocker lock(&m_mutex);
        return m_error;
    }

    // Runs cb once the promise has settled: at once when it already has,
    // otherwise on the thread that settles it. Internal plumbing only.
    void addCallback(std::function<void()> cb)
    {
        {
            QMutexLocker lock(&m_mutex);
            if (m_state == State::Pending) {
                m_callbacks.push_back(std::move(cb));
                return;
            }
        }
        cb();
    }

    void reject(std::exception_ptr error)
    {
        std::vector<std::function<void()>> callbacks;
        {
            QMutexLocker lock(&m_mutex);
            if (m_state != State::Pending) {
                return;
            }
            m_error = error ? error : std::make_exception_ptr(QPromiseUndefinedException());
            m_state = State::Rejected;
            callbacks.swap(m_callbacks);
        }
        for (auto& cb : callbacks) {
            cb();
        }
    }

protected:
    // Called with the mutex held by the derived class's resolve.
    template <typename Store> void settleFulfilled(Store&& store)
    {
        std::vector<std::function<void()>> callbacks;
        {
            QMutexLocker lock(&m_mutex);
            if (m_state != State::Pending) {
                return;
            }
            store();
            m_state = State::Fulfilled;
            callbacks.swap(m_callbacks);
        }
        for (auto& cb : callbacks) {
            cb();
        }
    }

    mutable QMutex m_mutex;
    static inline std::atomic<long> s_live { 0 };
    State m_state = State::Pending;
    std::exception_ptr m_error;
    std::vector<std::function<void()>> m_callbacks;
};

template <typename T> class Data : public DataBase
{
public:
    template <typename V> void resolve(V&& value)
    {
        settleFulfilled([&] { m_value.emplace(std::forward<V>(value)); });
    }
    // Only read after the promise is fulfilled, when the value no longer changes.
    const T& value() const { return *m_value; }

private:
    std::optional<T> m_value;
};

template <> class Data<void> : public DataBase
{
public:
    void resolve()
    {
        settleFulfilled([] {});
    }
};

template <typename T> using DataPtr = std::shared_ptr<Data<T>>;

// Runs fn(d) once d has settled (at once when it already has). The callback
// that d stores holds d only weakly: a state owning a callback that owns the
// state would keep a chain that can never settle alive for good. While d
// settles, whoever settles it holds it, so the callback always finds it.
template <typename T, typename F> void whenSettled(const DataPtr<T>& d, F&& fn)
{
    std::weak_ptr<Data<T>> weak = d;
    d->addCallback([weak, fn = std::forward<F>(fn)]() mutable {
        if (const DataPtr<T> self = weak.lock()) {
            fn(self);
        }
    });
}

// Settles `next` with the outcome of inner promise `inner` once it settles.
template <typename T> void forward(const DataPtr<T>& inner, const DataPtr<T>& next)
{
    whenSettled<T>(inner, [next](const DataPtr<T>& inner) {
        if (inner->isFulfilled()) {
            if constexpr (std::is_void_v<T>) {
                next->resolve();
            } else {
                next->resolve(inner->value());
            }
        } else {
            next->reject(inner->error());
        }
    });
}

template <typename T> DataPtr<T> dataOf(const QPromise<T>& p);
template <typename T> QPromise<T> makePromise(DataPtr<T> d);

// Calls fn and settles `next` with its result: a value, nothing, or a promise
// to follow. An exception from fn rejects `next`.
template <typename U, typename Fn> void settleWith(const DataPtr<U>& next, Fn&& fn)
{
    using R = std::decay_t<decltype(fn())>;
    try {
        if constexpr (IsPromise<R>::value) {
            static_assert(
                std::is_same_v<typename Unwrap<R>::type, U>, "a continuation must return the chain's promise type");
            R inner = fn();
            forward<U>(dataOf(inner), next);
        } else if constexpr (std::is_void_v<R>) {
            fn();
            if constexpr (std::is_void_v<U>) {
                next->resolve();
            } else {
                // A handler that returns nothing on a valued chain leaves the
                // default value, as a recovered failure with no replacement.
                next->resolve(U {});
            }
        } else if constexpr (std::is_void_v<U>) {
            fn();
            next->resolve();
        } else {
            next->resolve(U(fn()));
        }
    } catch (...) {
        next->reject(std::current_exception());
    }
}

// Calls a fulfilment handler with the value when it takes one.
template <typename T, typename F> decltype(auto) callFulfilled(F& f, const Data<T>& d)
{
    if constexpr (std::is_void_v<T>) {
        return f();
    } else if constexpr (std::is_invocable_v<F&, const T&>) {
        return f(d.value());
    } else {
        return f();
    }
}

template <typename T, typename F>
using FulfilledResult = std::decay_t<decltype(callFulfilled<T>(std::declval<F&>(), std::declval<const Data<T>&>()))>;

// Calls a rejection handler when the error matches its argument type; otherwise
// passes the error on to `next`.
template <typename U, typename H> void callRejected(H& handler, const std::exception_ptr& error, const DataPtr<U>& next)
{
    using Traits = FnTraits<std::decay_t<H>>;
    static_assert(
        Traits::arity == 0 || Traits::arity == 1, "a rejection handler takes the error (of a named type) or nothing");
    if constexpr (Traits::arity == 0) {
        settleWith<U>(next, [&] { return handler(); });
    } else {
        using E = std::remove_cv_t<std::remove_reference_t<typename Traits::Arg0>>;
        bool matched = false;
        try {
            std::rethrow_exception(error);
        } catch (E& e) {
            matched = true;
            settleWith<U>(next, [&] { return handler(e); });
        } catch (...) { }
        if (!matched) {
            next->reject(error);
        }
    }
}

} // namespace detail

// How many promise states are alive: a chain that nothing can settle any more
// must not keep its states alive.
inline long liveStates()
{
    return detail::DataBase::liveCount();
}

// ---------------------------------------------------------------- resolve / reject

template <typename T> class QPromiseResolve
{
public:
    explicit QPromiseResolve(detail::DataPtr<T> d)
        : m_d(std::move(d))
    { }

    template <typename V> void operator()(V&& value) const
    {
        if constexpr (detail::IsPromise<std::decay_t<V>>::value) {
            detail::forward<T>(detail::dataOf(value), m_d);
        } else {
            m_d->resolve(std::forward<V>(value));
        }
    }

private:
    detail::DataPtr<T> m_d;
};

template <> class QPromiseResolve<void>
{
public:
    explicit QPromiseResolve(detail::DataPtr<void> d)
        : m_d(std::move(d))
    { }
    void operator()() const { m_d->resolve(); }
    void operator()(const QPromise<void>& other) const;

private:
    detail::DataPtr<void> m_d;
};

template <typename T> class QPromiseReject
{
public:
    explicit QPromiseReject(detail::DataPtr<T> d)
        : m_d(std::move(d))
    { }

    template <typename E> void operator()(E&& error) const
    {
        if constexpr (std::is_same_v<std::decay_t<E>, std::exception_ptr>) {
            m_d->reject(error);
        } else {
            m_d->reject(std::make_exception_ptr(std::forward<E>(error)));
        }
    }
    void operator()() const { m_d->reject(std::make_exception_ptr(QPromiseUndefinedException())); }

private:
    detail::DataPtr<T> m_d;
};

// ---------------------------------------------------------------- the promise

template <typename T> class QPromise
{
public:
    using Type = T;

    // The resolver runs at once: (resolve, reject) or (resolve) only.
    template <typename F,
        typename = std::enable_if_t<
            !std::is_same_v<std::decay_t<F>,
                QPromise> && (std::is_invocable_v<F&, const QPromiseResolve<T>&, const QPromiseReject<T>&> || std::is_invocable_v<F&, const QPromiseResolve<T>&>)>>
    QPromise(F&& resolver)
        : m_d(std::make_shared<detail::Data<T>>())
    {
        QPromiseResolve<T> resolve(m_d);
        QPromiseReject<T> reject(m_d);
        try {
            if constexpr (std::is_invocable_v<F&, const QPromiseResolve<T>&, const QPromiseReject<T>&>) {
                resolver(resolve, reject);
            } else {
                resolver(resolve);
            }
        } catch (...) {
            reject(std::current_exception());
        }
    }

    bool isPending() const { return m_d->isPending(); }
    bool isFulfilled() const { return m_d->isFulfilled(); }
    bool isRejected() const { return m_d->isRejected(); }

    // The same continuations bound to a context object (see the top of this file).
    template <typename C, typename F, typename = detail::EnableIfContext<C>> auto then(C* context, F onFulfilled) const
    {
        using R = detail::FulfilledResult<T, F>;
        using U = typename detail::Unwrap<R>::type;
        auto next = std::make_shared<detail::Data<U>>();
        attach([next, guard = detail::ContextGuard(context), onFulfilled](const detail::DataPtr<T>& d) mutable {
            if (!d->isFulfilled()) {
                next->reject(d->error());
            } else if (!guard) {
                next->reject(std::make_exception_ptr(QPromiseContextException()));
            } else {
                detail::settleWith<U>(
                    next, [&]() -> decltype(auto) { return detail::callFulfilled<T>(onFulfilled, *d); });
            }
        });
        return QPromise<U>(next);
    }

    template <typename C, typename H, typename = detail::EnableIfContext<C>>
    QPromise<T> fail(C* context, H onRejected) const
    {
        auto next = std::make_shared<detail::Data<T>>();
        attach([next, guard = detail::ContextGuard(context), onRejected](const detail::DataPtr<T>& d) mutable {
            if (d->isFulfilled() || !guard) {
                detail::forward<T>(d, next);
            } else {
                detail::callRejected<T>(onRejected, d->error(), next);
            }
        });
        return QPromise<T>(next);
    }

    template <typename C, typename F, typename = detail::EnableIfContext<C>>
    QPromise<T> finally(C* context, F handler) const
    {
        return runAfter<false>(detail::ContextGuard(context), true, std::move(handler));
    }

    template <typename C, typename F, typename = detail::EnableIfContext<C>>
    QPromise<T> tap(C* context, F handler) const
    {
        return runAfter<true>(detail::ContextGuard(context), true, std::move(handler));
    }

    template <typename F> auto then(F onFulfilled) const
    {
        if constexpr (std::is_same_v<std::decay_t<F>, std::nullptr_t>) {
            return then(nullptr, nullptr);
        } else {
            using R = detail::FulfilledResult<T, F>;
            using U = typename detail::Unwrap<R>::type;
            auto next = std::make_shared<detail::Data<U>>();
            attach([next, onFulfilled](const detail::DataPtr<T>& d) mutable {
                if (d->isFulfilled()) {
                    detail::settleWith<U>(
                        next, [&]() -> decltype(auto) { return detail::callFulfilled<T>(onFulfilled, *d); });
                } else {
                    next->reject(d->error());
                }
            });
            return QPromise<U>(next);
        }
    }

    template <typename F, typename H> auto then(F onFulfilled, H onRejected) const
    {
        constexpr bool passValue = std::is_same_v<std::decay_t<F>, std::nullptr_t>;
        constexpr bool passError = std::is_same_v<std::decay_t<H>, std::nullptr_t>;
        using U = typename detail::Unwrap<std::conditional_t<passValue, QPromise<T>,
            detail::FulfilledResult<T, std::conditional_t<passValue, void (*)(), F>>>>::type;
        auto next = std::make_shared<detail::Data<U>>();
        attach([next, onFulfilled, onRejected](const detail::DataPtr<T>& d) mutable {
            if (d->isFulfilled()) {
                if constexpr (passValue) {
                    if constexpr (std::is_void_v<T>) {
                        next->resolve();
                    } else {
                        next->resolve(d->value());
                    }
                } else {
                    detail::settleWith<U>(
                        next, [&]() -> decltype(auto) { return detail::callFulfilled<T>(onFulfilled, *d); });
                }
            } else {
                if constexpr (passError) {
                    next->reject(d->error());
                } else {
                    detail::callRejected<U>(onRejected, d->error(), next);
                }
            }
        });
        return QPromise<U>(next);
    }

    // Catches a rejection whose reason matches the handler's argument type
    // (or any rejection for a handler without argument). The handler returns
    // a replacement value (or a promise of one); other reasons pass through.
    template <typename H> QPromise<T> fail(H onRejected) const { return then(nullptr, std::move(onRejected)); }

    // Runs handler on either outcome; the chain keeps this promise's result unless
    // the handler throws (or returns a promise that rejects).
    template <typename F> QPromise<T> finally(F handler) const
    {
        return runAfter<false>(detail::ContextGuard(), false, std::move(handler));
    }

    // Runs handler with the value and keeps the value; a throw (or a rejected
    // returned promise) rejects the chain instead.
    template <typename F> QPromise<T> tap(F handler) const
    {
        return runAfter<true>(detail::ContextGuard(), false, std::move(handler));
    }

    // Rejects with QPromiseTimeoutException when still pending after msec.
    // The timer holds the new promise until it fires, so the rejection comes
    // even when nothing can settle this promise any more.
    QPromise<T> timeout(int msec) const
    {
        auto next = std::make_shared<detail::Data<T>>();
        detail::forward<T>(m_d, next);
        QPointer<QObject> context = detail::currentContext();
        auto fire = [next] { next->reject(std::make_exception_ptr(QPromiseTimeoutException())); };
        if (context) {
            QTimer::singleShot(msec, context.data(), fire);
        }
        return QPromise<T>(next);
    }

    // Fulfils msec after this promise is fulfilled, with the same value.
    QPromise<T> delay(int msec) const
    {
        auto next = std::make_shared<detail::Data<T>>();
        QPointer<QObject> context = detail::currentContext();
        attach([next, msec, context](const detail::DataPtr<T>& d) {
            if (!d->isFulfilled()) {
                next->reject(d->error());
                return;
            }
            QTimer::singleShot(msec, context ? context.data() : QCoreApplication::instance(),
                [d, next] { detail::forward<T>(d, next); });
        });
        return QPromise<T>(next);
    }

    // Runs the current thread's events until the promise has settled.
    const QPromise<T>& wait() const
    {
        if (!m_d->isPending()) {
            return *this;
        }
        QEventLoop loop;
        QPointer<QEventLoop> guard(&loop);
        m_d->addCallback([guard] {
            if (guard) {
                QMetaObject::invokeMethod(guard.data(), "quit", Qt::QueuedConnection);
            }
        });
        if (m_d->isPending()) {
            loop.exec();
        }
        return *this;
    }

    template <typename V = T, typename = std::enable_if_t<!std::is_void_v<V>>>
    static QPromise<T> resolve(const V& value)
    {
        auto d = std::make_shared<detail::Data<T>>();
        d->resolve(value);
        return QPromise<T>(d);
    }

    template <typename V = T, typename = std::enable_if_t<std::is_void_v<V>>> static QPromise<T> resolve()
    {
        auto d = std::make_shared<detail::Data<T>>();
        d->resolve();
        return QPromise<T>(d);
    }

    template <typename E> static QPromise<T> reject(E&& error)
    {
        auto d = std::make_shared<detail::Data<T>>();
        QPromiseReject<T> rejecter(d);
        rejecter(std::forward<E>(error));
        return QPromise<T>(d);
    }

private:
    template <typename> friend class QPromise;
    template <typename U> friend detail::DataPtr<U> detail::dataOf(const QPromise<U>& p);
    template <typename U> friend QPromise<U> detail::makePromise(detail::DataPtr<U> d);

    explicit QPromise(detail::DataPtr<T> d)
        : m_d(std::move(d))
    { }

    // finally (IsTap false) and tap (true): runs handler, then passes this
    // promise's outcome on unless the handler failed. A guarded handler whose
    // context is gone does not run; tap then rejects the chain.
    template <bool IsTap, typename F> QPromise<T> runAfter(detail::ContextGuard guard, bool guarded, F handler) const
    {
        auto next = std::make_shared<detail::Data<T>>();
        attach([next, guard, guarded, handler](const detail::DataPtr<T>& d) mutable {
            if (IsTap && !d->isFulfilled()) {
                next->reject(d->error());
                return;
            }
            if (guarded && !guard) {
                if (IsTap) {
                    next->reject(std::make_exception_ptr(QPromiseContextException()));
                } else {
                    detail::forward<T>(d, next);
                }
                return;
            }
            auto after = std::make_shared<detail::Data<void>>();
            if constexpr (IsTap) {
                detail::settleWith<void>(
                    after, [&]() -> decltype(auto) { return detail::callFulfilled<T>(handler, *d); });
            } else {
                detail::settleWith<void>(after, [&]() -> decltype(auto) { return handler(); });
            }
            detail::whenSettled<void>(after, [d, next](const detail::DataPtr<void>& after) {
                if (after->isRejected()) {
                    next->reject(after->error());
                } else {
                    detail::forward<T>(d, next);
                }
            });
        });
        return QPromise<T>(next);
    }

    // Runs fn(state) on the attaching thread's event loop once settled, never
    // now. Only the queued call holds the state, from settling until it runs.
    template <typename F> void attach(F fn) const
    {
        QPointer<QObject> context = detail::currentContext();
        detail::whenSettled<T>(m_d, [context, fn = std::move(fn)](const detail::DataPtr<T>& d) mutable {
            detail::post(context, [d, fn = std::move(fn)]() mutable { fn(d); });
        });
    }

    detail::DataPtr<T> m_d;
};

namespace detail {
template <typename T> DataPtr<T> dataOf(const QPromise<T>& p)
{
    return p.m_d;
}
template <typename T> QPromise<T> makePromise(DataPtr<T> d)
{
    return QPromise<T>(std::move(d));
}
} // namespace detail

inline void QPromiseResolve<void>::operator()(const QPromise<void>& other) const
{
    detail::forward<void>(detail::dataOf(other), m_d);
}

// ---------------------------------------------------------------- free helpers

inline QPromise<void> resolve()
{
    auto d = std::make_shared<detail::Data<void>>();
    d->resolve();
    return detail::makePromise(d);
}

template <typename V> auto resolve(V&& value)
{
    using D = std::decay_t<V>;
    if constexpr (detail::IsPromise<D>::value) {
        return D(value);
    } else {
        auto d = std::make_shared<detail::Data<D>>();
        d->resolve(std::forward<V>(value));
        return detail::makePromise(d);
    }
}

// Fulfils when every promise is fulfilled (with their values in input order),
// rejects with the first rejection.
template <typename S> auto all(const S& promises)
{
    using P = std::decay_t<decltype(*std::begin(promises))>;
    using T = typename P::Type;
    if constexpr (std::is_void_v<T>) {
        auto next = std::make_shared<detail::Data<void>>();
        const int count = int(std::distance(std::begin(promises), std::end(promises)));
        if (count == 0) {
            next->resolve();
            return detail::makePromise(next);
        }
        auto remaining = std::make_shared<std::atomic<int>>(count);
        for (const auto& p : promises) {
            detail::whenSettled<void>(detail::dataOf(p), [next, remaining](const detail::DataPtr<void>& d) {
                if (d->isRejected()) {
                    next->reject(d->error());
                } else if (--*remaining == 0) {
                    next->resolve();
                }
            });
        }
        return detail::makePromise(next);
    } else {
        auto next = std::make_shared<detail::Data<QVector<T>>>();
        const int count = int(std::distance(std::begin(promises), std::end(promises)));
        if (count == 0) {
            next->resolve(QVector<T>());
            return detail::makePromise(next);
        }
        struct Gather
        {
            QMutex mutex;
            std::vector<std::optional<T>> values;
            int remaining = 0;
        };
        auto gather = std::make_shared<Gather>();
        gather->values.resize(size_t(count));
        gather->remaining = count;
        int index = 0;
        for (const auto& p : promises) {
            const int i = index++;
            detail::whenSettled<T>(detail::dataOf(p), [next, gather, i](const detail::DataPtr<T>& d) {
                if (d->isRejected()) {
                    next->reject(d->error());
                    return;
                }
                QVector<T> result;
                {
                    QMutexLocker lock(&gather->mutex);
                    gather->values[size_t(i)].emplace(d->value());
                    if (--gather->remaining != 0) {
                        return;
                    }
                    result.reserve(int(gather->values.size()));
                    for (auto& v : gather->values) {
                        result.push_back(*v);
                    }
                }
                next->resolve(std::move(result));
            });
        }
        return detail::makePromise(next);
    }
}

} // namespace QtPromise

using QtPromise::QPromise;
