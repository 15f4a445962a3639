// The certificates of the TLS tests, made by tests/servers/make-certs.sh
// once per test program in a temporary folder. The first use also makes the
// test authority the only one OpenSSL trusts in this process (through its
// standard SSL_CERT_FILE), as the system store stands for it in the tests.
#pragma once

#include <string>
#include <vector>

namespace norvex_test
{

// The folder's file of that name ("good.pem", "expired.key", ...); empty
// text when the certificates could not be made.
std::string CertificateFile(const std::string& name);

// Server options of SmtpTestServer for the named pair ("good", "expired", ...).
std::vector<std::string> TlsServerOptions(const std::string& name);

} // namespace norvex_test
