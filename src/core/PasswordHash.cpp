/*
 * Turns typed passwords into salted hash strings through libsodium and checks them later. Hashing
 * and verifying both pass the text through normalisedPassword, so " abc " matches a hash made from
 * "ABC"; changing that step would invalidate the hashes already stored.
 */
#include "core/PasswordHash.h"

#include "core/ZelmarError.h"

#include <sodium.h>

namespace zelmar {

namespace {
void initialiseSodium()
{
    // The static runs sodium_init once, on the first hash or check; a failed result is kept, so
    // later calls throw as well.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw ZelmarError(QStringLiteral("Não foi possível iniciar a biblioteca de criptografia"));
}

PasswordHashCost hashCost = PasswordHashCost::Interactive;
} // namespace

void setPasswordHashCost(PasswordHashCost cost) { hashCost = cost; }

QString normalisedPassword(const QString& typed) { return typed.trimmed().toUpper(); }

QString hashPassword(const QString& typed)
{
    initialiseSodium();
    const QByteArray plain = normalisedPassword(typed).toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    const bool minimal = hashCost == PasswordHashCost::Minimal;
    if (crypto_pwhash_str(hash, plain.constData(), plain.size(),
                          minimal ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          minimal ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw ZelmarError(QStringLiteral("Memória insuficiente para gravar a senha"));
    return QString::fromLatin1(hash);
}

bool verifyPassword(const QString& storedHash, const QString& typed)
{
    initialiseSodium();
    const QByteArray hash = storedHash.trimmed().toLatin1();
    // Text without this prefix, empty text included, counts as a mismatch and never reaches
    // libsodium.
    if (!hash.startsWith("$argon2"))
        return false;
    const QByteArray plain = normalisedPassword(typed).toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), plain.constData(), plain.size()) == 0;
}

} // namespace zelmar
