// The mailbox reader and the spool: an mbox read whole and in pieces splits
// the same, and a message goes through the spool unchanged.
#include "FuzzInputs.h"

#include "core/intake/MboxSplitter.h"
#include "core/intake/MessageHash.h"
#include "core/intake/MessageQueue.h"
#include "core/intake/Spool.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace norvex_fuzz
{
namespace
{
std::vector<std::string> SplitMbox(std::string_view bytes, size_t iPiece)
{
    std::vector<std::string> messages;
    MboxSplitter splitter(
        "fuzz",
        [&](MailboxItem&& item) {
            messages.push_back(std::move(item.bytes));
            return true;
        },
        [](const std::string&) {});
    for (size_t i = 0; i < bytes.size(); i += iPiece)
        splitter.Feed(bytes.substr(i, iPiece));
    splitter.Finish();
    return messages;
}
} // namespace

void ReadMailboxBytes(std::string_view bytes)
{
    const std::vector<std::string> whole = SplitMbox(bytes, bytes.size() + 1);
    const size_t iPiece = bytes.empty() ? 1 : static_cast<unsigned char>(bytes[0]) % 13 + 1;
    if (SplitMbox(bytes, iPiece) != whole)
        Fail("the mbox splits differently in pieces of " + std::to_string(iPiece));
    MessageQueue queue{TrustedNetworks()};
    for (const std::string& message : whole)
        queue.Add(MailboxItem{message, {}});
}

void ReadSpoolFile(std::string_view bytes)
{
    static const std::string dir = [] {
        char path[] = "/tmp/norvex-fuzz-spool-XXXXXX";
        return std::string(mkdtemp(path) ? path : "/tmp") + "/spool";
    }();
    Spool writer(dir);
    const std::string error = writer.Add(bytes);
    if (!error.empty())
        Fail(error);
    Spool reader(dir);
    const std::vector<std::string> claimed = reader.Claim();
    if (claimed.size() != 1)
        Fail(std::to_string(claimed.size()) + " files claimed for one message");
    for (const std::string& path : claimed)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream read;
        read << in.rdbuf();
        if (read.str() != bytes)
            Fail("the spool changed the message");
        MessageQueue queue{TrustedNetworks()};
        queue.Add(MailboxItem{read.str(), {}});
        Spool::Release(path);
    }
}
} // namespace norvex_fuzz
