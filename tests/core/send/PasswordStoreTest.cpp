// Passwords in a throwaway Secret Service keyring, and in memory when no
// keyring answers. Run by ctest under tests/servers/with-keyring.sh.
#include "core/send/PasswordStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
std::string KeyringMode()
{
    const char* mode = std::getenv("NORVEX_KEYRING_TEST");
    return mode ? mode : "";
}

TEST(PasswordStoreKeyring, StoredPasswordOutlivesTheProgram)
{
    if (KeyringMode() != "keyring")
        GTEST_SKIP() << "runs under tests/servers/with-keyring.sh keyring";
    wxString wsWhy;
    {
        PasswordStore first;
        ASSERT_TRUE(first.Store("smtp.example.net", "desk", "first secret", wsWhy)) << wsWhy;
    }
    // A new store stands for the next run of the program.
    PasswordStore next;
    wxString wsPassword;
    EXPECT_EQ(next.Lookup("smtp.example.net", "desk", wsPassword, wsWhy), PasswordStore::Answer::Found) << wsWhy;
    EXPECT_EQ(wsPassword, "first secret");
    EXPECT_EQ(next.Lookup("smtp.example.net", "other", wsPassword, wsWhy), PasswordStore::Answer::NotStored);
    EXPECT_EQ(next.Lookup("smtp.other.example", "desk", wsPassword, wsWhy), PasswordStore::Answer::NotStored);

    ASSERT_TRUE(next.Store("smtp.example.net", "desk", "second secret", wsWhy)) << wsWhy;
    PasswordStore third;
    EXPECT_EQ(third.Lookup("smtp.example.net", "desk", wsPassword, wsWhy), PasswordStore::Answer::Found);
    EXPECT_EQ(wsPassword, "second secret");

    // A password the server refused is not taken from the keyring again this
    // run: the user is asked, and what they type replaces it once stored.
    third.Forget("smtp.example.net", "desk");
    EXPECT_EQ(third.Lookup("smtp.example.net", "desk", wsPassword, wsWhy), PasswordStore::Answer::NotStored);
    EXPECT_EQ(wsPassword, "");
    ASSERT_TRUE(third.Store("smtp.example.net", "desk", "third secret", wsWhy)) << wsWhy;
    EXPECT_EQ(third.Lookup("smtp.example.net", "desk", wsPassword, wsWhy), PasswordStore::Answer::Found);
    EXPECT_EQ(wsPassword, "third secret");
}

TEST(PasswordStoreKeyring, WithoutAKeyringThePasswordStaysInMemoryOnly)
{
    if (KeyringMode() != "none")
        GTEST_SKIP() << "runs under tests/servers/with-keyring.sh none";
    PasswordStore store;
    wxString wsWhy;
    EXPECT_FALSE(store.Store("smtp.example.net", "desk", "secret", wsWhy));
    EXPECT_FALSE(wsWhy.empty());
    wxString wsPassword;
    EXPECT_EQ(store.Lookup("smtp.example.net", "desk", wsPassword, wsWhy), PasswordStore::Answer::Found);
    EXPECT_EQ(wsPassword, "secret");

    // Forgotten (the server refused it), or a new run of the program: asked for again.
    store.Forget("smtp.example.net", "desk");
    EXPECT_EQ(store.Lookup("smtp.example.net", "desk", wsPassword, wsWhy), PasswordStore::Answer::NoKeyring);
    EXPECT_FALSE(wsWhy.empty());
}

} // namespace
