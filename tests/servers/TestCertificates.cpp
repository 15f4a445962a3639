#include "servers/TestCertificates.h"

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

namespace norvex_test
{

namespace
{
class Certificates
{
public:
    Certificates()
    {
        // The test set-up's Postfix uses certificates of the same authority.
        if (const char* shared = std::getenv("NORVEX_TEST_CERT_DIR"))
        {
            m_dir = shared;
            m_bOwn = false;
            Trust();
            return;
        }
        char dir[] = "/tmp/norvex-certs-XXXXXX";
        if (!mkdtemp(dir))
            return;
        const std::string command = std::string(NORVEX_TEST_SERVERS "/make-certs.sh ") + dir;
        const int status = std::system(command.c_str());
        if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return;
        m_dir = dir;
        Trust();
    }
    ~Certificates()
    {
        if (m_bOwn && !m_dir.empty())
            std::filesystem::remove_all(m_dir);
    }
    const std::string& Dir() const { return m_dir; }

private:
    void Trust() const
    {
        setenv("SSL_CERT_FILE", (m_dir + "/ca.pem").c_str(), 1);
        setenv("SSL_CERT_DIR", m_dir.c_str(), 1);
    }

    std::string m_dir;
    bool m_bOwn = true;
};
} // namespace

std::string CertificateFile(const std::string& name)
{
    static const Certificates certificates;
    return certificates.Dir().empty() ? std::string() : certificates.Dir() + "/" + name;
}

std::vector<std::string> TlsServerOptions(const std::string& name)
{
    return {"--cert", CertificateFile(name + ".pem"), "--key", CertificateFile(name + ".key")};
}

} // namespace norvex_test
