// The URL rule, the opener, the program launcher and the store review stand-in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/core/Log.h"
#include "platform/sdk/LocalStoreReview.h"
#include "platform/sdk/LocalUrlOpener.h"
#include "platform/sdk/ProcessLauncher.h"
#include "platform/sdk/UrlRules.h"

using namespace hideout;

namespace {

TEST(UrlRules, OnlyPlainHttpAndHttpsUrlsAreOpened) {
    struct Case {
        std::string Url;
        bool Accepted;
        const char* Why;  // part of the reason when refused
    };
    // Why is matched as a substring of the reported reason, so the full wording may change around
    // it. The NUL case passes an explicit length: 20 characters of URL, the NUL and the x make 22.
    // Built from a plain literal, the string would stop at the NUL and become an acceptable URL,
    // and the case would prove nothing.
    const Case cases[] = {
        {"https://store.example.com/apps/hideout", true, ""},
        {"http://example.com", true, ""},
        {"HTTPS://Example.com/a?b=c&d=e#top", true, ""},
        {"https://user@example.com:8080/p%20q;x=(1)", true, ""},
        {"https://[2001:db8::1]/", true, ""},
        {"javascript:alert(1)", false, "only http and https"},
        {"file:///etc/passwd", false, "only http and https"},
        {"ftp://example.com", false, "only http and https"},
        {"intent://scan/#Intent;end", false, "only http and https"},
        {"example.com", false, "only http and https"},
        {"https:example.com", false, "only http and https"},
        {"", false, "empty"},
        {"https://", false, "no host"},
        {"https:///path", false, "no host"},
        {"https://user@/path", false, "no host"},
        {"https://example.com/a b", false, "space"},
        {" https://example.com", false, "space"},
        {"https://example.com/\n--help", false, "control character"},
        {std::string("https://example.com/\0x", 22), false, "control character"},
        {"https://example.com/\x7f", false, "control character"},
        {"https://example.com/\"$(rm -rf ~)\"", false, "may not hold"},
        {"https://example.com/`id`", false, "may not hold"},
        {"https://example.com/<script>", false, "may not hold"},
        {"https://example.com\\@evil.com", false, "may not hold"},
        {"https://exämple.com", false, "non-ASCII"},
    };
    for (const Case& c : cases) {
        // Several of these URLs hold raw control bytes, so the trace carries a printable form that
        // cannot break up the test output.
        SCOPED_TRACE(PrintableUrl(c.Url));
        std::string why;
        EXPECT_EQ(IsOpenableUrl(c.Url, why), c.Accepted) << why;
        if (!c.Accepted) {
            // Checking the reason as well as the refusal keeps a case from passing because some
            // other rule turned the URL away.
            EXPECT_NE(why.find(c.Why), std::string::npos) << why;
        }
    }
}

TEST(LocalUrlOpener, TheLauncherGetsTheDesktopOpenerAndTheUrlAsOneArgument) {
    std::vector<std::vector<std::string>> launched;
    // The fake launcher records the argument list and reports success, so the test sees exactly
    // what would have been started without opening a browser.
    LocalUrlOpener opener([&](const std::vector<std::string>& argv, std::string&) {
        launched.push_back(argv);
        return true;
    });
    // Characters a shell would act on, all legal in a URL.
    const std::string url = "https://example.com/a?x=1&y=$HOME;z=(2)*'q'";
    EXPECT_TRUE(opener.Open(url));
    ASSERT_EQ(launched.size(), 1u);
    // Comparing the whole list rules out quoting, escaping or extra arguments: two elements, with
    // the URL byte for byte as it was passed in.
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", url}));
    EXPECT_EQ(opener.Requests(), (std::vector<std::string>{url}));
}

TEST(LocalUrlOpener, ARefusedUrlNeverReachesTheLauncherAndIsAnErrorLine) {
    int launches = 0;
    // The count is raised and the result is true, so a false from Open below cannot have come from
    // the launcher.
    LocalUrlOpener opener([&](const std::vector<std::string>&, std::string&) { return ++launches > 0; });
    LogCapture log;
    EXPECT_FALSE(opener.Open("javascript:alert(1)"));
    // A line break inside a URL could forge a second log line, which is why the message must show
    // it escaped, as checked below.
    EXPECT_FALSE(opener.Open("https://example.com/\r\nx"));
    EXPECT_EQ(launches, 0);
    EXPECT_EQ(opener.RefusedCount(), 2);
    EXPECT_TRUE(log.ContainsError("Refused to open the URL 'javascript:alert(1)'"));
    // The doubled backslashes are C++ escapes: the log line holds a single backslash followed by
    // x0D and x0A.
    EXPECT_TRUE(log.ContainsError("'https://example.com/\\x0D\\x0Ax'")) << "control characters are shown escaped";
}

TEST(LocalUrlOpener, WithoutALauncherAnAcceptedUrlIsOnlyRecorded) {
    // With no launcher given, Open still applies the URL rule and still answers true, which lets
    // other code run without a desktop.
    LocalUrlOpener opener;
    LogCapture log;
    EXPECT_TRUE(opener.Open("https://example.com/more"));
    EXPECT_EQ(opener.Requests(), (std::vector<std::string>{"https://example.com/more"}));
    EXPECT_TRUE(log.Contains("recorded, not launched"));
}

TEST(LocalUrlOpener, AFailingLauncherIsReported) {
    // The launcher hands its reason back through the error parameter. Open must turn that into a
    // false result and carry the text into the error line.
    LocalUrlOpener opener([](const std::vector<std::string>&, std::string& error) {
        error = "no desktop";
        return false;
    });
    LogCapture log;
    EXPECT_FALSE(opener.Open("https://example.com"));
    EXPECT_TRUE(log.ContainsError("no desktop"));
}

TEST(ProcessLauncher, StartsTheProgramDirectlySoAnArgumentIsNeverSplitOrInterpreted) {
    hideout::test::TempDir dir;
    // Through a shell this would make two files and run `echo`.
    const std::filesystem::path file = dir / "a b;echo c&d";
    std::string error;
    // The folder is listed right after this call, so the check depends on touch having finished by
    // the time Run returns.
    ASSERT_TRUE(ProcessLauncher::Run({"touch", file.string()}, error)) << error;
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) names.push_back(e.path().filename());
    // Directory order is unspecified, but one entry is expected, so a plain comparison is enough.
    // A split at the space or the semicolon would show up as different names.
    EXPECT_EQ(names, (std::vector<std::string>{"a b;echo c&d"}));

    // A program that cannot be found must be reported to the caller by name, not merely fail later
    // in a child process.
    EXPECT_FALSE(ProcessLauncher::Run({"hideout-no-such-program"}, error));
    EXPECT_NE(error.find("hideout-no-such-program"), std::string::npos);
    // An empty argument list has no program to start and is refused.
    EXPECT_FALSE(ProcessLauncher::Run({}, error));
}

TEST(LocalStoreReview, RequestsAreCountedAndTheStorePageFollowsTheUrlRule) {
    LocalUrlOpener urls;
    LocalStoreReview store(urls, "https://store.example.com/apps/hideout");
    int raised = 0;
    store.ReviewRequested.Add([&] { ++raised; });
    store.RequestReview();
    store.RequestReview();
    EXPECT_EQ(store.ReviewRequests(), 2);
    // The event fires once per request, so the handler count and the stored count agree at two.
    EXPECT_EQ(raised, 2);
    store.OpenStorePage();
    EXPECT_EQ(urls.Requests(), (std::vector<std::string>{"https://store.example.com/apps/hideout"}));

    // This second store shares the opener with the first. The list of requests therefore already
    // holds one URL, and it must still hold just that one after the market address is refused.
    LocalStoreReview bad(urls, "market://details?id=hideout");
    LogCapture log;
    bad.OpenStorePage();
    EXPECT_EQ(urls.Requests().size(), 1u);
    EXPECT_TRUE(log.ContainsError("only http and https"));
}

}  // namespace
