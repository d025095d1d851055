#pragma once

#include <QString>
#include <QStringList>

// "password", "pwd", "token", "tickToken", "sessionId", "sign", "signature", "key",
// "appKey", "IMSign", "TRTCSign", "secret".
QStringList secretFieldNames();

// The one way to log a secret (password, token, session id, signature, key): at most
// the first and the last two characters stay, the rest becomes "***". Texts of fewer
// than eight characters are fully masked ("***"); an empty text stays empty.
QString maskSecret(const QString& secret);

// A phone number as the client shows and logs it: the first three and the last
// four digits stay, the middle becomes "****" ("138****0001"). A text of fewer
// than eight characters is fully masked ("***"); an empty text stays empty.
QString maskPhoneNumber(const QString& phone);

// Masks the values of secret fields inside a text: "key=value" pairs (query strings,
// forms) and "key":"value" members (JSON) whose key is in the list (letter case ignored).
QString maskSecretsInText(const QString& text, const QStringList& keys = secretFieldNames());
