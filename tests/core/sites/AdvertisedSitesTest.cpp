// The web sites a message advertises: found in decoded text and HTML parts,
// link targets rather than the text links show, de-obfuscated, redirectors
// named, capped; on our own messages and on recorded real spam.
#include "core/sites/AdvertisedSites.h"
#include "core/sites/UrlFinder.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using namespace norvex_test;

std::vector<std::string> PlainUrls(const std::string& text)
{
    std::vector<std::string> urls;
    FindUrlsInPlainText(text, [&urls](std::string url) {
        urls.push_back(std::move(url));
        return true;
    });
    return urls;
}

std::vector<std::string> HtmlUrls(const std::string& html)
{
    std::vector<std::string> urls;
    FindUrlsInHtml(html, [&urls](std::string url) {
        urls.push_back(std::move(url));
        return true;
    });
    return urls;
}

using Urls = std::vector<std::string>;

TEST(UrlFinder, UrlsEndWhereTheSentenceGoesOn)
{
    const std::pair<std::string, Urls> cases[] = {
        {"Visit https://shop.example/buy?x=1. Now!", {"https://shop.example/buy?x=1"}},
        {"(see http://example.com/a_(b)) and www.example.org, too", {"http://example.com/a_(b)", "http://www.example.org"}},
        {"<http://example.net/x>\"https://example.net/y\"", {"http://example.net/x", "https://example.net/y"}},
        {"HTTP://EXAMPLE.COM/Q", {"HTTP://EXAMPLE.COM/Q"}},
        {"hxxps://bad[.]example/login and bagon[.]la | bagon[.]to", {"http://bagon.la", "http://bagon.to", "https://bad.example/login"}},
        // Not sites: a scheme with nothing after it, an address's domain, a path, a version number.
        {"http:// nothing, mail me at me@host[.]example, /x/y[.]z, 1[.]2", {}},
        {"xhttp://no.example", {}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(PlainUrls(text), expected) << text;
}

TEST(UrlFinder, HtmlLinksGiveTheirTargetsNotTheirText)
{
    const std::string html =
        "<html><head><style>a{background:url(http://style.example/)}</style>"
        "<script>var u='http://script.example/';</script></head><body>"
        "<a title=\"https://www.bank.example/\" href=\"https://phish.example/?a=1&amp;b=2 \">"
        "https://www.bank.example/login</a>"
        "<A HREF=hxxp://unquoted[.]example/>click</A>"
        "<!-- http://comment.example/ -->"
        "<form action='https://form.example/post'></form>"
        "<p>Also at www.shown.example &amp; more</p>"
        "<a href=\"mailto:x@y.example\">mail</a><a href=\"/relative\">r</a></body></html>";
    EXPECT_EQ(HtmlUrls(html), (Urls{"https://phish.example/?a=1&b=2", "http://unquoted.example/",
                                    "https://form.example/post", "http://www.shown.example"}));
}

const AdvertisedSite* FindHost(const SiteList& list, const std::string& host)
{
    const auto it = std::find_if(list.sites.begin(), list.sites.end(),
                                 [&host](const AdvertisedSite& site) { return site.hostAscii == host; });
    return it == list.sites.end() ? nullptr : &*it;
}

TEST(AdvertisedSites, RedirectorsAreNamedAndOnlyWrittenTargetsFollowed)
{
    const SiteList list = FindAdvertisedSites(
        "https://www.google.com/url?q=%68%74%74%70%3A%2F%2Fbest-%70harma.zone%2F&sa=D\n"
        "https://bit.ly/3abcd\n"
        "https://urldefense.proofpoint.com/v2/url?u=http-3A__wrapped.example_path&d=x\n"
        "https://www.google.com/url?q=javascript:alert(1)\n");
    ASSERT_EQ(list.sites.size(), 6u);
    EXPECT_EQ(list.sites[0].redirector, "Google redirect");
    EXPECT_EQ(list.sites[1].url, "http://best-pharma.zone/");
    EXPECT_EQ(list.sites[1].via, list.sites[0].url);
    EXPECT_EQ(list.sites[1].registrableDomain, "best-pharma.zone");
    EXPECT_EQ(list.sites[2].redirector, "link shortener");
    EXPECT_EQ(list.sites[3].redirector, "Proofpoint URL Defense wrapper");
    EXPECT_EQ(list.sites[4].url, "http://wrapped.example/path");
    EXPECT_EQ(list.sites[5].redirector, "Google redirect");
}

TEST(AdvertisedSites, DecodedPartsAreSearchedAndEachSiteListedOnce)
{
    const std::string message =
        "From: a@b.example\r\nMIME-Version: 1.0\r\n"
        "Content-Type: multipart/alternative; boundary=\"B\"\r\n\r\n"
        "--B\r\nContent-Type: text/plain; charset=iso-8859-1\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n"
        "Go to http://caf=E9.example/ or bagon=\r\n[.]su or http://1370164356/x\r\n"
        "--B\r\nContent-Type: text/html; charset=utf-8\r\nContent-Transfer-Encoding: base64\r\n\r\n"
        "PGEgaHJlZj0iaHR0cDovL2NhZsOpLmV4YW1wbGUvIj5odHRwOi8vc2hvd24uZXhhbXBsZS88L2E+\r\n"
        "--B--\r\n";
    const SiteList list = FindAdvertisedSites(message);
    std::vector<std::string> hosts;
    for (const AdvertisedSite& site : list.sites)
        hosts.push_back(site.hostUnicode);
    EXPECT_EQ(hosts, (Urls{"bagon.su", "caf\xc3\xa9.example", "81.171.12.132"}));
    EXPECT_EQ(FindHost(list, "xn--caf-dma.example")->registrableDomain, "xn--caf-dma.example");
    EXPECT_TRUE(FindHost(list, "81.171.12.132")->bAddressHost);
}

TEST(AdvertisedSites, TheListIsCappedAndSaysSo)
{
    std::string text;
    for (int i = 0; i < 10050; ++i)
        text += "http://site" + std::to_string(i) + ".example/ ";
    text += "http://" + std::string(10000, 'h') + ".example/\n";
    const SiteList list = FindAdvertisedSites(text);
    EXPECT_EQ(list.sites.size(), kMaxAdvertisedUrls);
    EXPECT_EQ(list.nLeftOut, 51u);
    EXPECT_EQ(CapNotice(list), "Only the first 10000 web addresses are listed; 51 more are left out.");

    const SiteList small = FindAdvertisedSites("http://" + std::string(10000, 'h') + ".example/\n");
    ASSERT_EQ(small.sites.size(), 1u);
    EXPECT_EQ(small.sites[0].hostAscii, "");
    EXPECT_NE(small.sites[0].problem.find("characters"), std::string::npos);
    EXPECT_EQ(CapNotice(small), "");
}

struct RecordedSpam
{
    Fixture fixture;
    Urls hosts;          // every host listed, in order (Unicode form)
    std::string domain;  // the registrable domain of the last host
};

void PrintTo(const RecordedSpam& spam, std::ostream* out)
{
    *out << spam.fixture;
}

class RecordedSpamSites : public ::testing::TestWithParam<RecordedSpam>
{
};

TEST_P(RecordedSpamSites, TheAdvertisedHostsAreFound)
{
    NORVEX_READ_FIXTURE(message, GetParam().fixture);
    const SiteList list = FindAdvertisedSites(message);
    std::vector<std::string> hosts;
    for (const AdvertisedSite& site : list.sites)
        if (std::find(hosts.begin(), hosts.end(), site.hostUnicode) == hosts.end())
            hosts.push_back(site.hostUnicode);
    for (const std::string& host : GetParam().hosts)
        EXPECT_NE(std::find(hosts.begin(), hosts.end(), host), hosts.end()) << host << " not found";
    const AdvertisedSite* last = nullptr;
    for (const AdvertisedSite& site : list.sites)
        if (site.hostUnicode == GetParam().hosts.back())
            last = &site;
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->registrableDomain, GetParam().domain);
}

INSTANTIATE_TEST_SUITE_P(
    Corpus, RecordedSpamSites,
    ::testing::Values(
        RecordedSpam{Recorded("spam-urls/01-plain-text-url.eml"), {"omgo.io"}, "omgo.io"},
        RecordedSpam{Recorded("spam-urls/02-href-mismatch-base64-punycode.eml"),
                     {"xn--b-123milhas-xbazskd3dq-uc.a.run.app"}, "run.app"},
        RecordedSpam{Recorded("spam-urls/03-decimal-ip-host.eml"), {"81.171.12.132"}, ""},
        RecordedSpam{Recorded("spam-urls/04-google-redirect-percent-encoded.eml"),
                     {"www.google.com", "best-pharma-express.zone"}, "best-pharma-express.zone"},
        RecordedSpam{Recorded("spam-urls/05-idn-unicode-host-base64.eml"), {"alerta-suspens\xc3\xa3o-gov.com"},
                     "xn--alerta-suspenso-gov-8vb.com"},
        RecordedSpam{Recorded("spam-urls/06-defanged-brackets-qp.eml"),
                     {"bagon.la", "bagon.to", "bagon.cx", "bagon.su"}, "bagon.su"}),
    CaseName<RecordedSpam>);
} // namespace
