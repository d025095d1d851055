// The frame every server request of the live manager shares: one named command
// sent with both flags false, the standard reply check, and failure steps that
// log under a tag and always settle the caller's promise.
#pragma once

#include "rnetwork/RProtoBufMessage.h"
#include "rnetwork/RRServerResponse.h"
#include "rutility/RRPromiseError.h"

#include <QDebug>
#include <QString>
#include <QtPromise>

#include <initializer_list>
#include <type_traits>
#include <utility>

class RLiveRequest
{
public:
    // Makes the message "<X>Cmd.<method>" of the proto file "<X>Cmd.proto".
    explicit RLiveRequest(const QString& command);

    RProtoBufMessage& message() { return m_message; }
    RProtoBufMessage* operator->() { return &m_message; }
    const QString& command() const { return m_command; }

    // Sends the message under its command with both flags false. The message
    // may be destroyed once this returns.
    QtPromise::QPromise<RRServerResponse> send() const;

    // The request of one room: the command with the field "roomId" alone, sent.
    static QtPromise::QPromise<RRServerResponse> sendForRoom(const QString& command, const QString& roomId);

    // The standard reply check: a state other than 1 and the accepted ones
    // throws RRPromiseError(getResponseErrorText(response), state).
    static void checkState(const RRServerResponse& response, std::initializer_list<int> accepted = {});
    // The check, then the reply message; a null message throws the QString
    // "ProtoMessage is null, state = <state>".
    static RProtoMsgPtr checkedMessage(const RRServerResponse& response, std::initializer_list<int> accepted = {});

    // The failure steps at the end of a request chain. An RRPromiseError is
    // logged as "<tag>", text, code and passed on; a QString (a null reply
    // message, a text thrown by a handler) is logged and passed on as
    // RRPromiseError(text, 0); any other value as RRPromiseError("<tag>", 0).
    // The returned promise therefore always settles, and only ever rejects
    // with an RRPromiseError.
    template <typename T> static QtPromise::QPromise<T> settle(const QtPromise::QPromise<T>& chain, const QString& tag);

    // The same final step for chains whose own failure steps speak for
    // themselves: what is logged, and the text of an unexpected failure.
    struct Steps
    {
        Steps(QString tag = QString(), bool logErrors = true, bool logTexts = true, QString otherText = QString())
            : tag(std::move(tag))
            , logErrors(logErrors)
            , logTexts(logTexts)
            , otherText(std::move(otherText))
        { }
        // The line of a thrown QString starts with this tag instead.
        Steps& withTextTag(const QString& value)
        {
            textTag = value;
            hasTextTag = true;
            return *this;
        }
        // Values of the request logged at the end of each line (a room id...).
        Steps& withContext(const QString& value)
        {
            context = value;
            return *this;
        }
        // An RRPromiseError is logged as the tag alone.
        Steps& errorTagOnly()
        {
            errorTextLogged = false;
            return *this;
        }

        QString tag; // prefix of every line; empty: a text is logged alone
        bool logErrors; // an RRPromiseError is logged before it passes
        bool logTexts; // a thrown QString is logged before it becomes an RRPromiseError
        QString otherText; // text of the RRPromiseError for any other failure; empty: the tag
        QString textTag;
        bool hasTextTag = false;
        QString context;
        bool errorTextLogged = true;
    };
    template <typename T> static QtPromise::QPromise<T> settle(const QtPromise::QPromise<T>& chain, const Steps& steps);

    // For request methods whose callers only listen to signals: failures are
    // logged as settle() logs them and end there.
    template <typename T> static void logFailures(const QtPromise::QPromise<T>& chain, const QString& tag);

    // An info line "<tag>", text, code.
    static void logFailure(const QString& tag, const RRPromiseError& error);
    // The lines of the failure steps of settle().
    static void logError(const Steps& steps, const RRPromiseError& error);
    static void logText(const Steps& steps, const QString& text);

private:
    QString m_command;
    RProtoBufMessage m_message;
};

template <typename T>
QtPromise::QPromise<T> RLiveRequest::settle(const QtPromise::QPromise<T>& chain, const QString& tag)
{
    return settle(chain, Steps { tag });
}

template <typename T>
QtPromise::QPromise<T> RLiveRequest::settle(const QtPromise::QPromise<T>& chain, const Steps& steps)
{
    // The failure steps settle the returned promise themselves, so a step that
    // has run leaves nothing for the later ones.
    return QtPromise::QPromise<T>(
        [chain, steps](const QtPromise::QPromiseResolve<T>& resolve, const QtPromise::QPromiseReject<T>& reject) {
            const auto handled = [&] {
                if constexpr (std::is_void_v<T>) {
                    return chain.then([resolve] { resolve(); });
                } else {
                    return chain.then([resolve](const T& value) { resolve(value); });
                }
            }();
            handled
                .fail([steps, reject](const RRPromiseError& error) {
                    if (steps.logErrors) {
                        logError(steps, error);
                    }
                    reject(error);
                })
                .fail([steps, reject](const QString& text) {
                    if (steps.logTexts) {
                        logText(steps, text);
                    }
                    reject(RRPromiseError(text, 0));
                })
                .fail([steps, reject] {
                    if (!steps.tag.isEmpty()) {
                        qInfo().noquote() << steps.tag << "unexpected failure";
                    }
                    reject(RRPromiseError(steps.otherText.isEmpty() ? steps.tag : steps.otherText, 0));
                });
        });
}

template <typename T> void RLiveRequest::logFailures(const QtPromise::QPromise<T>& chain, const QString& tag)
{
    settle(chain, tag).fail([](const RRPromiseError&) {});
}
