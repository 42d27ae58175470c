/*
 * Seals and opens small byte strings with a key that is derived anew in each call and never
 * stored. Both directions go through deriveKey, which mixes the installation secret, the machine
 * id and the caller's entropy; only the sealing side may create the secret. The sealed form
 * carries its own header, nonce and tag, so opening needs just the blob and the same entropy.
 * Output reaches the caller only after the whole cipher sequence has succeeded. The machine id
 * path is shared by the whole process and read at each derivation, so changing it affects the next
 * call.
 */
#include "vantrell/platform/DataProtection.h"

#include "vantrell/platform/PlatformLog.h"
#include "vantrell/platform/PrivateFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/rand.h>

namespace {

const QByteArray BlobMagic = QByteArrayLiteral("VTDP");
// unprotect() accepts this value alone, so raising it makes existing blobs unreadable unless the
// old layout is still handled there.
constexpr char BlobVersion = 1;
constexpr int BlobHeaderSize = 5; // magic and version
constexpr int InstallationSecretSize = 32;
constexpr int AesKeySize = 32; // AES-256
constexpr int GcmNonceSize = 12;
constexpr int GcmTagSize = 16;
// Names this use of the secret, so that a key made for something else can never match.
const QByteArray KeyPurpose = QByteArrayLiteral("Vantrell data protection v1");

// Held in a function's static variable so that the getter, the setter and the key derivation all
// see the same path.
QString& machineIdFile()
{
    static QString path = QStringLiteral("/etc/machine-id");
    return path;
}

// A key wiped from memory when it goes.
struct DerivedKey
{
    unsigned char bytes[AesKeySize];
    ~DerivedKey() { OPENSSL_cleanse(bytes, sizeof bytes); }
};

// The installation secret; made when it is missing and create is set. A file of the wrong size
// is not ours to replace: that fails.
bool installationSecret(bool create, QByteArray* secret)
{
    const QString path = DataProtection::secretPath();
    if (!QFileInfo::exists(path)) {
        if (!create)
            return false;
        QByteArray fresh(InstallationSecretSize, '\0');
        if (RAND_bytes(reinterpret_cast<unsigned char*>(fresh.data()), InstallationSecretSize) != 1
            || !PrivateFile::makeFolder(QFileInfo(path).path()) || !PrivateFile::write(path, fresh)) {
            qCDebug(lcPlatform) << "DataProtection" << "cannot make the installation secret at" << path;
            return false;
        }
        // The fresh copy is wiped and the secret read back from the file below, so a first run
        // passes the same size check as later ones.
        OPENSSL_cleanse(fresh.data(), fresh.size());
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcPlatform) << "DataProtection" << "cannot read the installation secret at" << path;
        return false;
    }
    *secret = file.read(InstallationSecretSize + 1);
    // The read asks for one byte more than the secret has: a file that is too long yields 33 bytes
    // and fails here, just as a short one does.
    if (secret->size() != InstallationSecretSize) {
        qCDebug(lcPlatform) << "DataProtection" << "the installation secret at" << path << "is damaged";
        return false;
    }
    return true;
}

// Trimming keeps the file's closing newline out of the key derivation. An empty id counts as a
// failure, since it would tie the key to no computer.
bool machineId(QByteArray* id)
{
    QFile file(machineIdFile());
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcPlatform) << "DataProtection" << "no machine id in" << machineIdFile();
        return false;
    }
    *id = file.read(4096).trimmed();
    return !id->isEmpty();
}

// Runs HKDF with the secret as input key, the machine id as salt and the purpose plus entropy as
// info. The key's bytes are meaningful only when this returns true.
bool deriveKey(bool create, const QByteArray& entropy, DerivedKey* key)
{
    QByteArray secret;
    QByteArray id;
    if (!installationSecret(create, &secret) || !machineId(&id))
        return false;
    // The purpose text holds no zero byte, so the first one marks where the entropy starts.
    // Changing the purpose or the separator changes each key and locks out existing blobs.
    const QByteArray info = KeyPurpose + '\0' + entropy;
    // Goes in as the room in the key buffer and comes out as the number of bytes derived, which is
    // why it is compared again at the end.
    size_t length = AesKeySize;
    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_HKDF, nullptr);
    // The chain stops at the first step that fails, so the context is freed and the secret wiped
    // in one place for success and failure alike.
    const bool derived = context && EVP_PKEY_derive_init(context) == 1
                         && EVP_PKEY_CTX_set_hkdf_md(context, EVP_sha256()) == 1
                         && EVP_PKEY_CTX_set1_hkdf_key(context, reinterpret_cast<const unsigned char*>(secret.constData()),
                                                       secret.size()) == 1
                         && EVP_PKEY_CTX_set1_hkdf_salt(context, reinterpret_cast<const unsigned char*>(id.constData()),
                                                        id.size()) == 1
                         && EVP_PKEY_CTX_add1_hkdf_info(context, reinterpret_cast<const unsigned char*>(info.constData()),
                                                        info.size()) == 1
                         && EVP_PKEY_derive(context, key->bytes, &length) == 1 && length == AesKeySize;
    EVP_PKEY_CTX_free(context);
    OPENSSL_cleanse(secret.data(), secret.size());
    return derived;
}

const unsigned char* openSslBytes(const QByteArray& array)
{
    return reinterpret_cast<const unsigned char*>(array.constData());
}

// data() detaches a shared array, and a later resize may move the bytes, so take such a pointer
// only once the array has its final size.
unsigned char* openSslBytes(QByteArray& array)
{
    return reinterpret_cast<unsigned char*>(array.data());
}

} // namespace

bool DataProtection::protect(const QByteArray& data, const QByteArray& entropy, QByteArray* blob)
{
    blob->clear();
    DerivedKey key;
    if (!deriveKey(true, entropy, &key))
        return false;
    QByteArray sealed = BlobMagic + BlobVersion;
    // Sized once for all parts before pointers into it are taken: 100 bytes of data give 5 + 12 +
    // 100 + 16 = 133. The ciphertext is as long as the data, as GCM adds no padding.
    sealed.resize(BlobHeaderSize + GcmNonceSize + data.size() + GcmTagSize);
    unsigned char* nonce = openSslBytes(sealed) + BlobHeaderSize;
    unsigned char* cipher = nonce + GcmNonceSize;
    unsigned char* tag = cipher + data.size();
    int length = 0;
    int final = 0;
    // The cipher is chosen first without key or nonce, because the nonce length has to be set
    // before the nonce is given. The update without an output buffer takes in the header; the next
    // one overwrites length, so the final sum counts data bytes only. The tag exists only after
    // the final step.
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    // The header is authenticated with the data, so that neither can be changed unnoticed.
    const bool done = context && RAND_bytes(nonce, GcmNonceSize) == 1
                      && EVP_EncryptInit_ex(context, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
                      && EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_IVLEN, GcmNonceSize, nullptr) == 1
                      && EVP_EncryptInit_ex(context, nullptr, nullptr, key.bytes, nonce) == 1
                      && EVP_EncryptUpdate(context, nullptr, &length, openSslBytes(sealed), BlobHeaderSize) == 1
                      && EVP_EncryptUpdate(context, cipher, &length, openSslBytes(data), data.size()) == 1
                      && EVP_EncryptFinal_ex(context, cipher + length, &final) == 1
                      && length + final == data.size()
                      && EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_GET_TAG, GcmTagSize, tag) == 1;
    EVP_CIPHER_CTX_free(context);
    if (done)
        *blob = sealed;
    return done;
}

bool DataProtection::unprotect(const QByteArray& blob, const QByteArray& entropy, QByteArray* data)
{
    data->clear();
    // The shortest valid blob is 5 + 12 + 16 = 33 bytes and holds empty data. Checking this first
    // keeps the ciphertext size below from going negative and the version byte within the array.
    if (blob.size() < BlobHeaderSize + GcmNonceSize + GcmTagSize || !blob.startsWith(BlobMagic) || blob.at(BlobMagic.size()) != BlobVersion)
        return false;
    DerivedKey key;
    // No secret is created here: a new one could not open a blob that was sealed with another.
    if (!deriveKey(false, entropy, &key))
        return false;
    const int cipherSize = blob.size() - BlobHeaderSize - GcmNonceSize - GcmTagSize;
    const unsigned char* nonce = openSslBytes(blob) + BlobHeaderSize;
    const unsigned char* cipher = nonce + GcmNonceSize;
    // A copy, because the call that sets the tag takes a pointer to writable memory.
    QByteArray tag = blob.right(GcmTagSize);
    QByteArray plain(cipherSize, '\0');
    int length = 0;
    int final = 0;
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    // Mirrors the steps of protect(), header included. The decrypted bytes are unverified until
    // the final step has compared the tag, so the tag must be set before it.
    const bool done = context && EVP_DecryptInit_ex(context, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
                      && EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_IVLEN, GcmNonceSize, nullptr) == 1
                      && EVP_DecryptInit_ex(context, nullptr, nullptr, key.bytes, nonce) == 1
                      && EVP_DecryptUpdate(context, nullptr, &length, openSslBytes(blob), BlobHeaderSize) == 1
                      && EVP_DecryptUpdate(context, openSslBytes(plain), &length, cipher, cipherSize) == 1
                      && EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_TAG, GcmTagSize, openSslBytes(tag)) == 1
                      && EVP_DecryptFinal_ex(context, openSslBytes(plain) + length, &final) == 1
                      && length + final == cipherSize;
    EVP_CIPHER_CTX_free(context);
    // Bytes that failed the check are wiped and never reach the caller.
    if (done)
        *data = plain;
    else
        OPENSSL_cleanse(plain.data(), plain.size());
    return done;
}

QString DataProtection::secretPath()
{
    // The generic location has no application name in it, so this user's programs share one secret
    // whatever they are called.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Vantrell/installation-secret");
}

QString DataProtection::machineIdPath()
{
    return machineIdFile();
}

void DataProtection::setMachineIdPath(const QString& path)
{
    machineIdFile() = path;
}
