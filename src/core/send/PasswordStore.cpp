#include "core/send/PasswordStore.h"

#include <libsecret/secret.h>

namespace
{
const SecretSchema* SenderSchema()
{
    static const SecretSchema schema = {
        "org.norvex.Norvex.SenderLogin",
        SECRET_SCHEMA_NONE,
        {
            {"server", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"user", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &schema;
}

wxString TakeError(GError* error)
{
    const wxString ws = error ? wxString::FromUTF8(error->message) : wxString();
    g_clear_error(&error);
    return ws;
}
} // namespace

PasswordStore::Answer PasswordStore::Lookup(const wxString& wsServer, const wxString& wsUser, wxString& wsPassword,
                                            wxString& wsWhy)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_remembered.find({wsServer, wsUser});
        if (found != m_remembered.end())
        {
            wsPassword = found->second;
            return Answer::Found;
        }
    }
    GError* error = nullptr;
    gchar* password = secret_password_lookup_sync(SenderSchema(), nullptr, &error, "server",
                                                  wsServer.utf8_str().data(), "user", wsUser.utf8_str().data(),
                                                  nullptr);
    if (error)
    {
        wsWhy = TakeError(error);
        return Answer::NoKeyring;
    }
    if (!password)
        return Answer::NotStored;
    wsPassword = wxString::FromUTF8(password);
    secret_password_free(password);
    return Answer::Found;
}

bool PasswordStore::Store(const wxString& wsServer, const wxString& wsUser, const wxString& wsPassword,
                          wxString& wsWhy)
{
    GError* error = nullptr;
    const wxString wsLabel = wxString::Format("Norvex: %s at %s", wsUser, wsServer);
    const gboolean bStored =
        secret_password_store_sync(SenderSchema(), SECRET_COLLECTION_DEFAULT, wsLabel.utf8_str().data(),
                                   wsPassword.utf8_str().data(), nullptr, &error, "server",
                                   wsServer.utf8_str().data(), "user", wsUser.utf8_str().data(), nullptr);
    if (bStored)
    {
        // The keyring now answers for it; an older password in memory must not win.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_remembered.erase({wsServer, wsUser});
        return true;
    }
    wsWhy = TakeError(error);
    Remember(wsServer, wsUser, wsPassword);
    return false;
}

void PasswordStore::Remember(const wxString& wsServer, const wxString& wsUser, const wxString& wsPassword)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_remembered[{wsServer, wsUser}] = wsPassword;
}

void PasswordStore::ForgetRemembered()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_remembered.clear();
}
