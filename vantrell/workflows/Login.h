#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>

// The stored identity of this installation's login to the remote processing service: two files
// in the identity folder, each protected for this installation (DataProtection):
//   "UUID1" (index 0), the installation's identifier, protected without entropy;
//   "UUID2" (index 1), the second identifier, replaced at every login and protected with the
//   password that came with it.
// The passwords are never stored. Any failure (no folder, no file, a file of another
// installation, a wrong password) reads as "no identity".
//
// The identity folder is "Vantrell" in the parent of the application's local data location;
// it is the user's alone (0700), its files too (0600).
class Login : public QObject
{
    Q_OBJECT
public:
    static constexpr int Uuid1 = 0;
    static constexpr int Uuid2 = 1;

    explicit Login(QObject* parent = nullptr);

    // Opens the file of the index with the entropy; value gets the stored text. False on any
    // failure.
    bool readIdentity(int index, QByteArray* value, const QByteArray& entropy);
    // Protects the value with the entropy and replaces the file of the index; false on any
    // failure, which keeps the old file.
    bool storeIdentity(int index, const QByteArray& value, const QByteArray& entropy);

    // The whole content of a file of the identity folder; false when it cannot be read.
    bool readFile(const QString& name, QByteArray* bytes);
    // Replaces a file of the identity folder, creating the folder; false when that fails.
    bool writeFile(const QString& name, const QByteArray& bytes);

    static QString identityFolder();

private:
    QMap<int, QString> files;
};
