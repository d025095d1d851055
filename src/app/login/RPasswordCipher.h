// Enciphers remembered passwords for "login.ini": AES-256-GCM under a random
// key made once per install and kept in "login.key" beside the settings,
// readable by the owner only. The stored text is Base64 of nonce, cipher text
// and tag.
#pragma once

#include <QString>

namespace RPasswordCipher {

// The key file's path; tests may point it elsewhere.
void setKeyFilePath(const QString& path);
QString keyFilePath();

// Empty text stays empty. Encipher returns empty when no key can be had.
QString encipher(const QString& text);
// Empty for an empty, foreign or tampered text.
QString decipher(const QString& text);

} // namespace RPasswordCipher
