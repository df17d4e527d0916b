/*
 * Runs HTTP GETs with libcurl, one worker thread per request. Request::get() starts the thread,
 * run() does the transfer on it, and the outcome travels back in a State that caller and worker
 * share. Once done() is true the response no longer changes and result() may be read. A transfer
 * that fails leaves its reason in the response's error text.
 */
#include "services/Http.h"

#include <curl/curl.h>

#include <atomic>
#include <cctype>
#include <mutex>
#include <thread>

namespace hy::http {

struct Request::State {
    std::atomic<bool> finished{false};
    Response response;
    std::thread worker;
};

namespace {
struct Body {
    std::string* text;
    size_t max;
    bool tooLong = false;
};

size_t collect(char* data, size_t size, size_t n, void* user) {
    auto* b = static_cast<Body*>(user);
    size_t len = size * n;
    // With max 10 and 8 bytes held, a chunk of 2 still fits, but one of 3 makes 11 and is refused
    // whole.
    if (b->text->size() + len > b->max) {
        b->tooLong = true;
        return 0;  // stops the transfer
    }
    b->text->append(data, len);
    return len;
}

bool isLoopback(const std::string& url) {
    // Each prefix includes the ':' or '/' after the name, so a longer name that merely starts with
    // localhost does not match.
    for (const char* p : {"http://127.0.0.1:", "http://127.0.0.1/", "http://localhost:", "http://localhost/",
                          "http://[::1]:", "http://[::1]/"})
        if (url.rfind(p, 0) == 0) return true;
    return false;
}

std::once_flag curlInit;

Response run(const std::string& url, const Options& o) {
    Response out;
    if (o.secureOnly && url.rfind("https://", 0) != 0 && !isLoopback(url)) {
        out.error = "only https addresses are allowed";
        return out;
    }
    CURL* c = curl_easy_init();
    if (!c) {
        out.error = "the HTTP client could not start";
        return out;
    }
    char err[CURL_ERROR_SIZE] = {0};
    Body body{&out.body, o.maxBytes};
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, err);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(o.timeoutSeconds * 1000));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(o.timeoutSeconds * 1000));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // A 302 therefore ends as an ordinary reply: no error text, but ok() is false because the
    // status is not 200.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // Refuses a reply whose announced length is too large before its body is read; collect()
    // catches one that announces none.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(o.maxBytes));
    CURLcode code = curl_easy_perform(c);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &out.status);
    // tooLong is tested here because an abort by collect() comes back from libcurl as a plain
    // write error.
    if (body.tooLong || code == CURLE_FILESIZE_EXCEEDED) {
        out.error = "the reply is longer than " + std::to_string(o.maxBytes) + " bytes";
        out.body.clear();
    } else if (code != CURLE_OK) {
        out.error = err[0] ? err : curl_easy_strerror(code);
    } else if (out.status >= 400) {
        out.error = "HTTP status " + std::to_string(out.status);
    }
    curl_easy_cleanup(c);
    return out;
}
}  // namespace

std::shared_ptr<Request> Request::get(std::string url, long timeoutSeconds) {
    Options o;
    o.timeoutSeconds = double(timeoutSeconds);
    return get(std::move(url), o);
}

std::shared_ptr<Request> Request::get(std::string url, const Options& options) {
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    auto r = std::shared_ptr<Request>(new Request());
    r->state_ = std::make_shared<State>();
    auto s = r->state_;
    s->worker = std::thread([s, url = std::move(url), options] {
        s->response = run(url, options);
        // Set last, so that a caller who sees true also sees the finished response.
        s->finished = true;
    });
    return r;
}

bool Request::done() const { return state_->finished; }
const Response& Request::result() const { return state_->response; }

// Waits for a transfer still running, up to its timeout; destroying a joinable std::thread would
// end the program.
Request::~Request() {
    if (state_ && state_->worker.joinable()) state_->worker.join();
}

std::string encodeQueryValue(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // As unsigned char, a byte above 127 is valid for isalnum and as a hex index: 0xC3 gives 12
    // and 3, so "%C3".
    for (unsigned char ch : text) {
        if (std::isalnum(ch) || ch == '-' || ch == '_' || ch == '.' || ch == '~') {
            out += char(ch);
        } else {
            out += '%';
            out += hex[ch >> 4];
            out += hex[ch & 15];
        }
    }
    return out;
}

std::string join(const std::string& host, const std::string& path) {
    // Trailing slashes of the host go and none is put back, so path must bring its own leading
    // slash.
    std::string h = host;
    while (!h.empty() && h.back() == '/') h.pop_back();
    if (h.find("://") == std::string::npos) h = "https://" + h;
    return h + path;
}

}  // namespace hy::http
