#pragma once

// The remote processing service as Vantrell's service client meets it in a test: a certificate
// authority, the server certificate it issued for 127.0.0.1, the TLS server on the loopback
// interface, and the settings file pointing the client at it (a client made afterwards logs in
// there).
#include "tests/support/ServiceServer.h"
#include "tests/support/TestCertificates.h"
#include "vantrell/app/VantrellSettings.h"

#include <QSslSocket>
#include <memory>

struct LoopbackService
{
    TestIdentity authority;
    TestIdentity serverIdentity;
    std::unique_ptr<ServiceServer> server;

    // False without TLS, when openssl made no certificates or the server cannot listen.
    bool start()
    {
        if (!QSslSocket::supportsSsl())
            return false;
        authority = TestCertificates::selfSigned(QStringLiteral("authority"));
        serverIdentity = TestCertificates::issued(QStringLiteral("server"), authority, QStringLiteral("IP:127.0.0.1"));
        if (authority.isNull() || serverIdentity.isNull())
            return false;
        server = std::make_unique<ServiceServer>(serverIdentity);
        if (!server->start())
            return false;
        VantrellSettings::setServerHost(QStringLiteral("127.0.0.1"));
        VantrellSettings::setServerPort(server->serverPort());
        VantrellSettings::setServerCaCertificate(authority.certificateFile);
        VantrellSettings::setServerCertificate(serverIdentity.certificateFile);
        return true;
    }
};
