/*
 * Fetches a whole HTTP body into a string. SplitUrl checks the URL and cuts it into the server and
 * the request target before HttpGet makes its client, so a malformed URL never reaches the
 * network. The answer then streams through two callbacks that can stop it early, and the outcome
 * is sorted into a body or an exception that names the URL.
 */
#include "engine/http_fetch.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace engine {

namespace {

std::runtime_error FetchError(std::string_view url, std::string_view reason) {
    return std::runtime_error("GET " + std::string(url) + ": " + std::string(reason));
}

}  // namespace

UrlParts SplitUrl(std::string_view url) {
    // They would end the request line early and let the rest of the URL speak HTTP.
    if (std::any_of(url.begin(), url.end(),
                    [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; }))
        throw FetchError(url, "spaces or control characters in the URL");
    std::size_t schemeEnd = url.find("://");
    std::string scheme(url.substr(0, schemeEnd));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme != "http" && scheme != "https") throw FetchError(url, "unsupported scheme");

    std::string_view rest = url.substr(schemeEnd + 3);
    // Without a path, query or fragment the search gives npos, and min turns that into the end of
    // the text.
    std::size_t authorityEnd = std::min(rest.find_first_of("/?#"), rest.size());
    std::string_view authority = rest.substr(0, authorityEnd);
    if (authority.empty()) throw FetchError(url, "no host");
    // Credentials in a location would travel and be logged in the clear.
    if (authority.find('@') != std::string_view::npos) {
        throw FetchError(url, "user names and passwords in URLs are not supported");
    }

    std::string_view target = rest.substr(authorityEnd);
    target = target.substr(0, target.find('#'));
    std::string path(target);
    if (path.empty() || path.front() != '/') path.insert(0, "/");
    return {scheme + "://" + std::string(authority), path};
}

bool IsUrl(std::string_view location) {
    return location.find("://") != std::string_view::npos;
}

std::string HttpGet(std::string_view url, std::chrono::milliseconds timeout, std::size_t maxBytes) {
    UrlParts parts = SplitUrl(url);
    httplib::Client client(parts.schemeHostPort);
    // The limit holds for each phase on its own, so a whole call can take longer than `timeout`.
    client.set_connection_timeout(timeout);
    client.set_read_timeout(timeout);
    client.set_write_timeout(timeout);
    client.set_follow_location(true);
    client.enable_server_certificate_verification(true);

    int status = 0;
    bool tooLarge = false;
    std::string body;
    auto result = client.Get(
        parts.target,
        [&status](const httplib::Response& response) {
            // Kept aside because returning false cancels the request, and a cancelled result
            // carries no response to read the status from.
            status = response.status;
            return status == 200;
        },
        [&body, &tooLarge, maxBytes](const char* data, std::size_t length) {
            // Checked before appending, so the body never grows past the limit. With a limit of 10
            // and 8 bytes held, a chunk of 2 is taken and one of 3 stops the transfer.
            tooLarge = body.size() + length > maxBytes;
            if (!tooLarge) body.append(data, length);
            return !tooLarge;
        });
    if (result && result->status == 200) return body;
    // Comes before the other cases, since the status is 200 here and the cancelled transfer would
    // otherwise be reported as a network error.
    if (tooLarge)
        throw FetchError(url, "answer larger than " + std::to_string(maxBytes) + " bytes");
    if (result) status = result->status;
    if (status != 0 && status != 200) {
        throw FetchError(url, "HTTP status " + std::to_string(status));
    }
    // Reached with status 0, when no final answer came, or with 200, when the connection broke
    // within the body.
    throw FetchError(url, "network error " + httplib::to_string(result.error()));
}

}  // namespace engine
