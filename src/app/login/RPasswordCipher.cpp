#include "app/login/RPasswordCipher.h"

#include <QByteArray>
#include <QDebug>
#include <QFile>
#include <QFileDevice>

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

constexpr int kKeySize = 32;
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;

QString s_keyFilePath = QStringLiteral("login.key");

QByteArray randomBytes(int size)
{
    QByteArray bytes(size, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), size) != 1) {
        return QByteArray();
    }
    return bytes;
}

// The install's key, made on first use.
QByteArray installKey()
{
    QFile file(s_keyFilePath);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray key = file.readAll();
        if (key.size() == kKeySize) {
            return key;
        }
        file.close();
    }
    const QByteArray key = randomBytes(kKeySize);
    if (key.isEmpty()) {
        return QByteArray();
    }
    QFile out(s_keyFilePath);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qInfo().noquote() << "password key file not writable";
        return QByteArray();
    }
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    out.write(key);
    out.close();
    return key;
}

struct CipherContext
{
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }
};

const unsigned char* bytesOf(const QByteArray& data)
{
    return reinterpret_cast<const unsigned char*>(data.constData());
}

} // namespace

namespace RPasswordCipher {

void setKeyFilePath(const QString& path)
{
    s_keyFilePath = path;
}

QString keyFilePath()
{
    return s_keyFilePath;
}

QString encipher(const QString& text)
{
    if (text.isEmpty()) {
        return text;
    }
    const QByteArray key = installKey();
    const QByteArray nonce = randomBytes(kNonceSize);
    if (key.isEmpty() || nonce.isEmpty()) {
        return QString();
    }
    const QByteArray plain = text.toUtf8();
    QByteArray sealed(plain.size(), '\0');
    QByteArray tag(kTagSize, '\0');
    CipherContext c;
    int length = 0;
    int finalLength = 0;
    if (!c.ctx || EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, bytesOf(key), bytesOf(nonce)) != 1
        || EVP_EncryptUpdate(
               c.ctx, reinterpret_cast<unsigned char*>(sealed.data()), &length, bytesOf(plain), plain.size())
            != 1
        || EVP_EncryptFinal_ex(c.ctx, reinterpret_cast<unsigned char*>(sealed.data()) + length, &finalLength) != 1
        || EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, kTagSize, tag.data()) != 1) {
        return QString();
    }
    return QString::fromLatin1((nonce + sealed + tag).toBase64());
}

QString decipher(const QString& text)
{
    if (text.isEmpty()) {
        return text;
    }
    const QByteArray data = QByteArray::fromBase64(text.toLatin1());
    if (data.size() < kNonceSize + kTagSize) {
        return QString();
    }
    const QByteArray key = installKey();
    if (key.isEmpty()) {
        return QString();
    }
    const QByteArray nonce = data.left(kNonceSize);
    const QByteArray sealed = data.mid(kNonceSize, data.size() - kNonceSize - kTagSize);
    QByteArray tag = data.right(kTagSize);
    QByteArray plain(sealed.size(), '\0');
    CipherContext c;
    int length = 0;
    int finalLength = 0;
    if (!c.ctx || EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, bytesOf(key), bytesOf(nonce)) != 1
        || EVP_DecryptUpdate(
               c.ctx, reinterpret_cast<unsigned char*>(plain.data()), &length, bytesOf(sealed), sealed.size())
            != 1
        || EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) != 1
        || EVP_DecryptFinal_ex(c.ctx, reinterpret_cast<unsigned char*>(plain.data()) + length, &finalLength) != 1) {
        return QString();
    }
    return QString::fromUtf8(plain);
}

} // namespace RPasswordCipher
