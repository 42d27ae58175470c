/*
 * Makes throwaway certificates and elliptic-curve keys by running the openssl program, then reads
 * the files it wrote back into Qt's TLS types. A self-signed identity takes one openssl run; an
 * issued one takes a request and then a signature made with the authority's files, which must
 * therefore still be on disk. Every failure comes back as a null identity.
 */
#include "tests/support/TestCertificates.h"

#include <QDebug>
#include <QFile>
#include <QProcess>

namespace {

constexpr int OpensslTimeout = 30000;
const QString Openssl = QStringLiteral("/usr/bin/openssl");

bool runOpenssl(const QStringList& arguments)
{
    QProcess openssl;
    openssl.start(Openssl, arguments);
    // The wait also fails when the program never started. The exit status is tested before the
    // exit code, because the code means nothing after a crash.
    if (!openssl.waitForFinished(OpensslTimeout) || openssl.exitStatus() != QProcess::NormalExit
        || openssl.exitCode() != 0) {
        qWarning() << "openssl" << arguments.first() << "failed:" << openssl.readAllStandardError();
        return false;
    }
    return true;
}

// A new elliptic-curve key: the arguments openssl req takes for it.
QStringList newKey(const QString& keyFile)
{
    // With -nodes the key is written unencrypted, so load() can read it without a pass phrase.
    return {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
            QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"), QStringLiteral("-keyout"), keyFile};
}

TestIdentity load(const QString& name)
{
    TestIdentity identity;
    identity.certificateFile = name + QStringLiteral(".crt");
    identity.keyFile = name + QStringLiteral(".key");
    QFile certificate(identity.certificateFile);
    QFile key(identity.keyFile);
    if (!certificate.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
        return TestIdentity();
    identity.certificate = QSslCertificate(certificate.readAll());
    // The algorithm has to match the key type that newKey() asks for; QSslKey gives a null key
    // otherwise.
    identity.key = QSslKey(key.readAll(), QSsl::Ec);
    return identity;
}

} // namespace

TestIdentity TestCertificates::selfSigned(const QString& name, const QString& subjectAltName)
{
    QStringList arguments = {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-days"), QStringLiteral("2"),
                             QStringLiteral("-subj"), QStringLiteral("/CN=Vantrell test ") + name,
                             QStringLiteral("-out"), name + QStringLiteral(".crt")};
    arguments << newKey(name + QStringLiteral(".key"));
    if (!subjectAltName.isEmpty())
        arguments << QStringLiteral("-addext") << QStringLiteral("subjectAltName=") + subjectAltName;
    return runOpenssl(arguments) ? load(name) : TestIdentity();
}

TestIdentity TestCertificates::issued(const QString& name, const TestIdentity& authority, const QString& subjectAltName)
{
    QStringList request = {QStringLiteral("req"), QStringLiteral("-new"), QStringLiteral("-subj"),
                           QStringLiteral("/CN=Vantrell test ") + name, QStringLiteral("-out"), name + QStringLiteral(".csr")};
    request << newKey(name + QStringLiteral(".key"));
    QFile extensions(name + QStringLiteral(".ext"));
    if (!extensions.open(QIODevice::WriteOnly)
        || extensions.write("subjectAltName=" + subjectAltName.toUtf8()
                            + "\nbasicConstraints=critical,CA:FALSE\nextendedKeyUsage=serverAuth\n") < 0)
        return TestIdentity();
    // Closing flushes the buffered text to disk before openssl, a separate process, reads the
    // file.
    extensions.close();
    // Raised before each use, so the first certificate issued gets 2 and no two issued in one
    // process share a serial number.
    static int serial = 1;
    const QStringList sign = {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), name + QStringLiteral(".csr"),
                              QStringLiteral("-CA"), authority.certificateFile, QStringLiteral("-CAkey"), authority.keyFile,
                              QStringLiteral("-set_serial"), QString::number(++serial), QStringLiteral("-days"),
                              QStringLiteral("2"), QStringLiteral("-extfile"), extensions.fileName(),
                              QStringLiteral("-out"), name + QStringLiteral(".crt")};
    // The order matters: signing reads the .csr file that the request writes, and is skipped when
    // the request fails.
    return runOpenssl(request) && runOpenssl(sign) ? load(name) : TestIdentity();
}
