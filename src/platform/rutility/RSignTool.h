#pragma once

#include <QList>
#include <QPair>
#include <QString>

// Signs request fields with the application key.
class RSignTool
{
public:
    using Fields = QList<QPair<QString, QString>>;

    // The fields as a query text ("a=1&b=2", values percent-encoded, in the given order)
    // followed by "&sign=" and the signature.
    static QString signUrlField(const Fields& fields, const QString& key);
    // HMAC-SHA256 of the query text with the key, as 64 lower-case hex digits.
    static QString signature(const Fields& fields, const QString& key);
    static QString queryText(const Fields& fields);
    // Checks a signed query text (as signUrlField makes it) against the key.
    static bool verifySignedQuery(const QString& signedQuery, const QString& key);
};
