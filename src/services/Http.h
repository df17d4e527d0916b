#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace hy::http {

/// The outcome of one request: the body, or a non-empty error text.
struct Response {
    long status = 0;
    std::string body;
    std::string error;
    /// A whole reply with status 200 and no error.
    bool ok() const { return error.empty() && status == 200; }
};

/// How a request may go. Certificates are always checked and redirects are never followed.
struct Options {
    double timeoutSeconds = 10;
    /// Replies longer than this fail.
    size_t maxBytes = 1024 * 1024;
    /// Only https addresses, and plain http only to this machine's loopback address.
    bool secureOnly = false;
};

/// A GET that runs on a worker thread; poll done() once a frame and read result() after.
class Request {
public:
    /// Starts the request at once. `timeoutSeconds` bounds the whole transfer.
    static std::shared_ptr<Request> get(std::string url, long timeoutSeconds = 10);
    static std::shared_ptr<Request> get(std::string url, const Options& options);
    bool done() const;
    /// Valid once done().
    const Response& result() const;
    ~Request();

    struct State;

private:
    std::shared_ptr<State> state_;
};

/// Percent-encodes a text for use as a query value (RFC 3986 unreserved characters stay).
std::string encodeQueryValue(std::string_view text);

/// "host" or "scheme://host[:port]" joined with a path; a host without a scheme gets "https://".
std::string join(const std::string& host, const std::string& path);

}  // namespace hy::http
