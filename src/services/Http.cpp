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
size_t collect(char* data, size_t size, size_t n, void* user) {
    static_cast<std::string*>(user)->append(data, size * n);
    return size * n;
}
std::once_flag curlInit;
}  // namespace

std::shared_ptr<Request> Request::get(std::string url, long timeoutSeconds) {
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    auto r = std::shared_ptr<Request>(new Request());
    r->state_ = std::make_shared<State>();
    auto s = r->state_;
    s->worker = std::thread([s, url = std::move(url), timeoutSeconds] {
        Response out;
        if (CURL* c = curl_easy_init()) {
            char err[CURL_ERROR_SIZE] = {0};
            curl_easy_setopt(c, CURLOPT_URL, url.c_str());
            curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
            curl_easy_setopt(c, CURLOPT_WRITEDATA, &out.body);
            curl_easy_setopt(c, CURLOPT_ERRORBUFFER, err);
            curl_easy_setopt(c, CURLOPT_TIMEOUT, timeoutSeconds);
            curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
            CURLcode code = curl_easy_perform(c);
            curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &out.status);
            if (code != CURLE_OK)
                out.error = err[0] ? err : curl_easy_strerror(code);
            else if (out.status >= 400)
                out.error = "HTTP status " + std::to_string(out.status);
            curl_easy_cleanup(c);
        } else {
            out.error = "the HTTP client could not start";
        }
        s->response = std::move(out);
        s->finished = true;
    });
    return r;
}

bool Request::done() const { return state_->finished; }
const Response& Request::result() const { return state_->response; }

Request::~Request() {
    if (state_ && state_->worker.joinable()) state_->worker.join();
}

std::string encodeQueryValue(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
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

}  // namespace hy::http
