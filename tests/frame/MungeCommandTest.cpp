#include "frame/WorkspaceFixture.h"

#include "core/config/Preferences.h"
#include "core/send/SenderConfig.h"
#include "core/text/OwnAddresses.h"

using namespace norvex_test;

namespace
{
class MungeCommand : public WorkspaceFixture
{
protected:
    void SetUp() override
    {
        WorkspaceFixture::SetUp();
        App().prefs.Set(Pref::LogWanted, true);
        m_logFile = DataDir() + "/NorvexLog.log";
        m_logBefore = ReadFile(m_logFile);
        m_paneBefore = LogPane();
    }
    std::string NewLogText() const { return ReadFile(m_logFile).substr(m_logBefore.size()); }
    std::string NewPaneText() const { return LogPane().substr(m_paneBefore.size()); }

    std::string m_logFile, m_logBefore, m_paneBefore;
};
} // namespace

TEST_F(MungeCommand, MungeHidesTheMailboxNotesEachChangeAndPaintsMarkersRed)
{
    Paste("Received: from unknown ([10.0.0.249])\nFrom: a@b.com\nSubject: hi\nTo: victim@example.com\n\n"
          "Dear victim, visit 192.0.2.7\n");
    Click(Frame()->FindWindow(ID_MUNGE));

    EXPECT_EQ(FieldBytes(), "Received: from unknown ([10.0.0.249])\nFrom: a@b.com\nSubject: hi\nTo: **Deleted**\n\n"
                            "Dear **Deleted**, visit 192.0.2.7\n");
    const std::string notes = "Munged line 3\nMunged line 5\n";
    EXPECT_EQ(NewLogText(), notes);
    EXPECT_EQ(NewPaneText(), notes);
    for (int n : {0, 1})
        EXPECT_EQ(Field()->GetForegroundAt(PosOf("**Deleted**", n) + 4), wxColour(255, 0, 0));
    // Highlights outside the changed text stay where their text went.
    EXPECT_EQ(Field()->GetForegroundAt(PosOf("192.0.2.7")), wxColour("#00FFFF"));
    EXPECT_EQ(Field()->GetForegroundAt(PosOf("10.0.0.249") + 9), wxColour("#00FFFF"));

    // Munging again finds nothing new but repaints the markers.
    Frame()->Munge();
    EXPECT_EQ(NewLogText(), notes);
}

namespace
{
// A message whose Cc header is folded over two lines, and the local part of
// the victim's mailbox it names.
struct FoldedCc
{
    Fixture fixture;
    const char* victim;
};

class MungeMessage : public MungeCommand, public testing::WithParamInterface<FoldedCc>
{
};
} // namespace

TEST_P(MungeMessage, FoldedCcIsMungedAndTheOtherHeadersKept)
{
    NORVEX_READ_FIXTURE(spam, GetParam().fixture);
    Paste(wxString::FromUTF8(spam));
    Frame()->Munge();
    const std::string munged = FieldBytes();
    EXPECT_NE(munged.find("To: **Deleted**\n"), std::string::npos);
    EXPECT_NE(munged.find("\nCc: **Deleted** \n"), std::string::npos);
    EXPECT_EQ(munged.find(GetParam().victim), std::string::npos);
    EXPECT_NE(NewLogText().find("Munged line 17\nMunged line 18\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Messages, MungeMessage,
                         testing::Values(FoldedCc{Own("spam/folded-cc.eml"), "zqxv"},
                                         FoldedCc{Recorded("spam/02-folded-cc.eml"), "yyyy"}),
                         CaseName<FoldedCc>);

TEST_F(MungeCommand, EmptyFieldWritesNothing)
{
    Click(Frame()->FindWindow(ID_MUNGE));
    EXPECT_EQ(NewLogText(), "");
    EXPECT_EQ(NewPaneText(), "");
}

TEST_F(MungeCommand, MungeSelectedNotesLinesFromOneAndColumnsInCharacters)
{
    Paste(wxString::FromUTF8("Gr\xc3\xbc\xc3\x9f" "e Welt\nxyz\n"));
    // From line 0, column 5 (the blank after the umlauts) to line 1, column 2 as the last selected character.
    const int start = Field()->FindColumn(0, 5);
    ASSERT_EQ(start, 7);
    Field()->SetSelection(start, Field()->PositionFromLine(1) + 3);
    Click(Button("M&unge\nSelected"));

    EXPECT_EQ(FieldBytes(), "Gr\xc3\xbc\xc3\x9f" "e**Deleted**\n");
    EXPECT_EQ(NewLogText(), "Munged Selection: line 1:5 - 2:2\n");
    EXPECT_EQ(NewPaneText(), "Munged Selection: line 1:5 - 2:2\n");
    EXPECT_EQ(Field()->GetForegroundAt(PosOf("**Deleted**")), wxColour(255, 0, 0));
}

// The addresses of the chosen sender configuration are munged everywhere,
// inside an encoded part or header word too, and the recipient headers of delivery are blanked.
TEST_F(MungeCommand, OwnAddressesAndEncodedPartsAreMunged)
{
    SenderConfig sender;
    sender.wsLabel = "Home";
    sender.wsSmtp = "127.0.0.1";
    sender.wsPort = "25";
    sender.wsFromAddress = "desk@reporter.example";
    sender.wsMyAddresses = "jane.doe@home.example";
    WriteSenderConfig(*wxConfigBase::Get(), "Home", sender);
    Frame()->GetFromChoice()->Append("Home");
    Frame()->GetFromChoice()->SetStringSelection("Home");

    Paste(wxString::FromUTF8(ReadFile(Own("mime/encoded-parts.eml").Path())));
    const std::string before = FieldBytes();
    Frame()->Munge();
    const std::string munged = FieldBytes();
    EXPECT_TRUE(FindOwnAddresses(munged, ParseOwnAddresses("jane.doe@home.example").addresses).empty()) << munged;
    EXPECT_NE(munged.find("for <**Deleted**>"), std::string::npos) << munged;
    EXPECT_NE(munged.find("Liebe Jane, f\xC3\xBCr **Deleted** gibt es"), std::string::npos) << munged;
    EXPECT_NE(munged.find("Tm90aGluZyBvZiB5b3VycyBoZXJlLgo="), std::string::npos); // a clean part stays encoded
    const std::string notes = NewLogText();
    for (const char* note : {"Decoded the base64 text part at line 15 to munge the addresses in it\n",
                             "Decoded the quoted-printable text part at line 22 to munge the addresses in it\n",
                             "The quoted-printable text part at line 42 does not decode; it was left as it is\n",
                             "its character set \"x-unknown-charset\" cannot be read; it was left as it is\n",
                             "Munged line 1\n"})
        EXPECT_NE(notes.find(note), std::string::npos) << note << "\n" << notes;
    EXPECT_EQ(NewPaneText(), notes);
    EXPECT_NE(before, munged);

    Paste("Delivered-To: jane@x.example\nX-Original-To: jane@x.example\nEnvelope-To: jane@x.example\n"
          "Subject: =?UTF-8?B?amFuZS5kb2VAaG9tZS5leGFtcGxlLCB5b3Ugd29u?=\n\nbody\n");
    Frame()->Munge();
    EXPECT_EQ(FieldBytes(), "Delivered-To: **Deleted**\nX-Original-To: **Deleted**\nEnvelope-To: **Deleted**\n"
                            "Subject: **Deleted**, you won\n\nbody\n");
}
