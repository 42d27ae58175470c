#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QString>

// A certificate with its private key, made by the openssl program for a test of TLS peers. The
// PEM files lie in the working directory under the name given.
struct TestIdentity
{
    QSslCertificate certificate;
    QSslKey key;
    QString certificateFile;
    QString keyFile;

    bool isNull() const { return certificate.isNull() || key.isNull(); }
};

namespace TestCertificates {

// A self-signed certificate, valid for two days, that can also serve as a certificate authority;
// subjectAltName as openssl takes it ("IP:127.0.0.1", "DNS:host"), or empty for none. A null
// identity when openssl fails (its complaint goes to the test log).
TestIdentity selfSigned(const QString& name, const QString& subjectAltName = QString());
// A server certificate issued by the authority for subjectAltName.
TestIdentity issued(const QString& name, const TestIdentity& authority, const QString& subjectAltName);

} // namespace TestCertificates
