#pragma once

#include <QByteArray>
#include <QString>

// Protects small secrets for this user on this computer: our stand-in for the system's data
// protection. The key is derived (HKDF-SHA256) from a random installation secret, the computer's
// machine id and the caller's optional entropy; the data is sealed with AES-256-GCM. A blob
// therefore opens only with the same installation secret, on the same machine id and with the
// same entropy: copied to another installation, or opened with another entropy, it fails.
//
// Blob layout: magic "VTDP", version 1, a 12-byte random nonce, the ciphertext, the 16-byte tag.
// The installation secret is 32 random bytes in a file of its own (0600, in a 0700 folder of the
// user's configuration location), made on the first protect() and never replaced; keep it apart
// from the protected files, so that copying those does not copy it.
class DataProtection
{
public:
    // Seals data; false (and no blob) when no key can be had or sealing fails.
    static bool protect(const QByteArray& data, const QByteArray& entropy, QByteArray* blob);
    // Opens a blob; false (and no data) when it is not one of ours, was made with another key or
    // entropy, or was changed.
    static bool unprotect(const QByteArray& blob, const QByteArray& entropy, QByteArray* data);

    // Where the installation secret lives.
    static QString secretPath();
    // The file whose text identifies this computer, "/etc/machine-id" unless set; tests point it
    // elsewhere to play another computer.
    static QString machineIdPath();
    static void setMachineIdPath(const QString& path);
};
