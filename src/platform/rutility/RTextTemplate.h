// Fills the placeholders of a text template ("{1}", "(2)", "[V]", ...) with
// their values.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class RTextTemplate
{
public:
    // Every placeholder of values found in text is replaced by its value, in
    // one pass from left to right: a value is never searched for placeholders
    // itself, so a name holding "{2}" stays as written. Where two placeholders
    // start at the same place the longer one wins. Placeholders without a
    // value and empty keys are left alone.
    static QString fill(const QString& text, const QMap<QString, QString>& values);

    // The numbered form: "{first}" becomes params[0], "{first + 1}" params[1],
    // and so on; a number without a param stays in the text.
    static QString fillNumbered(const QString& text, const QStringList& params, int first = 1);
};
