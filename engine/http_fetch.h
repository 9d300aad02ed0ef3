#pragma once
// Whole-body HTTP GET for "://" locations (remote levels, data packed away from the disk).

#include <chrono>
#include <string>
#include <string_view>

namespace engine {

constexpr std::chrono::milliseconds kFetchTimeout{10000};
// Larger answers are refused rather than filling memory; callers that know their data pass less.
constexpr std::size_t kFetchMaxBytes = 64 * 1024 * 1024;

struct UrlParts {
    std::string schemeHostPort;  // "http://host:port", the scheme in lower case
    std::string target;          // the path and query, from its '/', without a fragment
};

// Throws std::runtime_error naming the URL for a scheme other than http and https, a missing
// host, credentials in it (they would travel and be logged in the clear), spaces or control
// characters.
UrlParts SplitUrl(std::string_view url);

// A location is fetched over the network when it contains "://".
bool IsUrl(std::string_view location);

// The body of a 200 answer to an http:// or https:// GET of at most `maxBytes`; redirects are
// followed and https peers are verified. Throws std::runtime_error naming the URL for anything
// else.
std::string HttpGet(std::string_view url, std::chrono::milliseconds timeout = kFetchTimeout,
                    std::size_t maxBytes = kFetchMaxBytes);

}  // namespace engine
