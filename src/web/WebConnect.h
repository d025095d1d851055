// The object a web page reaches through its web channel: the page calls
// JsToCpp with a text, and the client's texts arrive on the page as CppToJs.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class WebConnect : public QObject
{
    Q_OBJECT
    // Read by the web channel when a page's script sets its channel up: the
    // connection to CppToJs that follows is that page's.
    Q_PROPERTY(bool ready READ ready CONSTANT)
public:
    explicit WebConnect(QObject* parent = nullptr);

    // The most texts kept for a page that does not listen yet; older ones go.
    static constexpr int kMaxWaitingTexts = 500;

    // Hands a text to the page's script (CppToJs). While nothing listens (the
    // page is still loading, or its channel is not up yet) the text waits and
    // goes out, in order, once a page connects.
    void sendToJs(const QString& text);
    int waitingTexts() const { return m_waiting.size(); }
    const QStringList& waitingTextList() const { return m_waiting; }
    bool ready() const;

    // A page begins to load in place of the shown one: the texts from here on
    // (and those still waiting) are the new page's.
    void pageLoading();
    // Another document of the page set its channel up in place of the one
    // that had connected (the page loaded again, or its renderer ended and it
    // came back): every text since the page began loading waits for it.
    void pageReplaced();
    // Whether the page's call into the client is under way (its channel is
    // then handling the page's message).
    bool inPageCall() const { return m_pageCalls > 0; }

public slots:
    // Called by the page's script.
    void JsToCpp(QString text);

signals:
    void CppToJs(QString text);
    void sigReceiveFromJs(QString text);
    // A document of the page sets its channel up (the channel reads the
    // bridge's properties for it).
    void sigPageSettingUp() const;

protected:
    void connectNotify(const QMetaMethod& signal) override;

private:
    void sendWaitingTexts();

    QStringList m_waiting;
    // Every text since the page began loading (the latest ones, as many as
    // wait at most): what a document that replaces the loaded one gets.
    QStringList m_sinceLoad;
    // A page set its channel up and has not connected to CppToJs yet.
    mutable bool m_pageSettingUp = false;
    int m_pageCalls = 0;
};
