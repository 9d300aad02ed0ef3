#include <gtest/gtest.h>

#include <cstdlib>
#include <latch>
#include <stdexcept>
#include <string>

#include "engine/http_fetch.h"
#include "engine/text_file.h"
#include "tests/testkit/http_server.h"
#include "tests/testkit/temp_dir.h"

using engine::HttpGet;
using engine::ReadText;
using testkit::LocalHttpServer;

namespace {

void ServeLevels(httplib::Server& server) {
    server.Get("/campaign/1.sav", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("\xEF\xBB\xBF{\"n\":\"1\"}", "application/octet-stream");
    });
    server.Get("/moved", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("/campaign/1.sav");
    });
    server.Get("/echo", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(request.get_param_value("level"), "text/plain");
    });
}

std::string ErrorOf(const std::function<void()>& fetch) {
    try {
        fetch();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "no error";
}

}  // namespace

TEST(HttpFetch, ReadTextFetchesUrlsAndDecodesThem) {
    LocalHttpServer server(ServeLevels);
    EXPECT_EQ(ReadText(server.Url("/campaign/1.sav")), "{\"n\":\"1\"}");
    EXPECT_EQ(ReadText(server.Url("/moved")), "{\"n\":\"1\"}");
    EXPECT_EQ(HttpGet(server.Url("/echo?level=a%20b#top")), "a b");
}

TEST(HttpFetch, FailuresNameTheUrlAndTheReason) {
    LocalHttpServer server(ServeLevels);
    std::string missing = server.Url("/campaign/404.sav");
    std::string error = ErrorOf([&] { HttpGet(missing); });
    EXPECT_NE(error.find(missing), std::string::npos) << error;
    EXPECT_NE(error.find("404"), std::string::npos) << error;

    EXPECT_NE(ErrorOf([] { HttpGet("ftp://127.0.0.1/a.sav"); }).find("unsupported scheme"),
              std::string::npos);
    EXPECT_NE(ErrorOf([] { HttpGet("http:///a.sav"); }).find("no host"), std::string::npos);
    EXPECT_NE(ErrorOf([&] {
                  HttpGet("http://player:secret@127.0.0.1:" + std::to_string(server.Port()));
              }).find("not supported"),
              std::string::npos);
}

TEST(HttpFetch, NoServerIsAnError) {
    std::string url;
    {
        LocalHttpServer gone(ServeLevels);
        url = gone.Url("/campaign/1.sav");
    }
    EXPECT_THROW(HttpGet(url), std::runtime_error);
}

TEST(HttpFetch, AnAnswerThatNeverComesTimesOut) {
    std::latch release(1);
    LocalHttpServer server([&](httplib::Server& routes) {
        routes.Get("/slow", [&](const httplib::Request&, httplib::Response& response) {
            release.wait();
            response.set_content("late", "text/plain");
        });
    });
    std::string error =
        ErrorOf([&] { HttpGet(server.Url("/slow"), std::chrono::milliseconds(100)); });
    EXPECT_NE(error.find("network error"), std::string::npos) << error;
    release.count_down();
}

TEST(HttpFetch, HttpsRefusesAnUntrustedCertificate) {
    testkit::TempDir dir;
    std::string key = (dir / "key.pem").string(), cert = (dir / "cert.pem").string();
    const std::string makeCertificate =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout ";
    std::string command = makeCertificate + key + " -out " + cert + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "no openssl to make a certificate";

    LocalHttpServer server(ServeLevels,
                           std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str()));
    std::string url = "https://127.0.0.1:" + std::to_string(server.Port()) + "/campaign/1.sav";
    std::string error = ErrorOf([&] { HttpGet(url); });
    EXPECT_NE(error.find("SSLServerVerification"), std::string::npos) << error;
}

TEST(HttpFetch, UrlsSplitIntoOriginAndTargetOrAreRefused) {
    struct Case {
        std::string url;
        std::string origin;  // empty: refused
        std::string target;
    } cases[] = {
        {"http://host/a/b.sav?x=1#part", "http://host", "/a/b.sav?x=1"},
        {"HTTPS://host:8443", "https://host:8443", "/"},
        {"http://host?q", "http://host", "/?q"},
        {"ftp://host/x", "", ""},
        {"http:///x", "", ""},
        {"http://user:pw@host/x", "", ""},
        // Would end the request line and let the rest speak HTTP.
        {"http://host/x\r\nHost: evil", "", ""},
        {"http://host/a b", "", ""},
        {std::string("http://host/\0x", 14), "", ""},
    };
    for (const Case& c : cases) {
        try {
            engine::UrlParts parts = engine::SplitUrl(c.url);
            EXPECT_EQ(parts.schemeHostPort, c.origin) << c.url;
            EXPECT_EQ(parts.target, c.target) << c.url;
        } catch (const std::runtime_error&) {
            EXPECT_TRUE(c.origin.empty()) << c.url << " was refused";
        }
    }
}
