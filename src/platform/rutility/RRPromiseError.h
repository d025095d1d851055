#pragma once

#include <QMetaType>
#include <QString>

// The rejection value of every request promise: a text for the user and a code
// (the reply's state, or 0 for errors found by the client itself).
class RRPromiseError
{
public:
    RRPromiseError() = default;
    RRPromiseError(const QString& text, int code)
        : m_text(text)
        , m_code(code)
    { }

    const QString& getText() const { return m_text; }
    int getCode() const { return m_code; }

private:
    QString m_text;
    int m_code = 0;
};

Q_DECLARE_METATYPE(RRPromiseError)
