// Passwords in a throwaway Secret Service keyring, and in memory when no
// keyring answers. Run by ctest under tests/servers/with-keyring.sh.
#include "core/send/PasswordStore.h"

#include "core/net/StopSignal.h"
#include "servers/KeyringMode.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

using norvex_test::KeyringMode;

namespace
{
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

// A keyring that takes the call and never answers: the wait ends at its
// bound, or at once on a Stop, and says which of the two ended it.
TEST(PasswordStoreKeyring, SilentKeyringWaitEndsAtTheBoundOrTheStop)
{
    if (KeyringMode() != "silent")
        GTEST_SKIP() << "runs under tests/servers/with-keyring.sh silent";
    struct Case
    {
        int iWaitMs;
        bool bStop;
        const char* why;
    };
    const Case cases[] = {{1000, false, "the keyring did not answer within 1 seconds"},
                          {60000, true, "the wait for the keyring was stopped by the user"}};
    for (const Case& c : cases)
    {
        PasswordStore store(c.iWaitMs);
        StopSignal stop;
        const auto start = std::chrono::steady_clock::now();
        std::thread stopper;
        if (c.bStop)
            stopper = std::thread([&stop] {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                stop.Raise();
            });
        wxString wsWhy;
        EXPECT_FALSE(store.Store("smtp.example.net", "desk", "secret", wsWhy, &stop));
        EXPECT_EQ(wsWhy, c.why);
        if (stopper.joinable())
            stopper.join();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.why;

        // Kept in memory meanwhile; a new run asks the keyring, which stays silent.
        wxString wsPassword;
        EXPECT_EQ(store.Lookup("smtp.example.net", "desk", wsPassword, wsWhy), PasswordStore::Answer::Found);
        PasswordStore next(c.iWaitMs);
        stop.Raise();
        EXPECT_EQ(next.Lookup("smtp.example.net", "desk", wsPassword, wsWhy, &stop),
                  PasswordStore::Answer::NoKeyring);
        EXPECT_EQ(wsWhy, "the wait for the keyring was stopped by the user");
    }
}

} // namespace
