#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace hy::http {

/// The outcome of one request: the body, or a non-empty error text.
struct Response {
    long status = 0;
    std::string body;
    std::string error;
};

/// A GET that runs on a worker thread; poll done() once a frame and read result() after.
class Request {
public:
    /// Starts the request at once. `timeoutSeconds` bounds the whole transfer.
    static std::shared_ptr<Request> get(std::string url, long timeoutSeconds = 10);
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

}  // namespace hy::http
