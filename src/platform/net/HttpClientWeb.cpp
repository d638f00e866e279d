// The browser build's transfers: the browser's own fetch (a synchronous request, which browsers
// allow on worker threads only, and Get and Post run on one), with the desktop client's limits
// and refusals. The browser follows redirects itself (whatever followRedirects says) and never to
// a local file; file:// addresses read the page's own file system when the options allow them.
#ifdef __EMSCRIPTEN__
#include "platform/net/HttpClient.h"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

#include <emscripten/fetch.h>

#include "platform/window/FrameClock.h"

namespace {
// std::tolower is undefined for a negative char, so each byte goes through unsigned char first.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Trim(const std::string& text) {
  size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return {};
  size_t end = text.find_last_not_of(" \t\r\n");
  return text.substr(begin, end - begin + 1);
}

// %g drops trailing zeros, so 10.0 reads "10" and 2.5 reads "2.5" in the timeout message.
std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", seconds);
  return text;
}

bool StartsWithNoCase(const std::string& text, const char* prefix) {
  for (size_t i = 0; prefix[i]; ++i)
    if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// Needs a fetch that has not been closed yet. Header names are lowered before they become keys, so
// "Vary: Accept" followed by "vary: Origin" ends up as one entry, "vary" with "Accept, Origin".
void ReadHeaders(emscripten_fetch_t* fetch, HttpResponse& response) {
  size_t length = emscripten_fetch_get_response_headers_length(fetch);
  // One byte more than the reported length leaves room for the terminating NUL.
  std::string raw(length + 1, '\0');
  emscripten_fetch_get_response_headers(fetch, raw.data(), raw.size());
  std::istringstream lines(raw.c_str());
  for (std::string line; std::getline(lines, line);) {
    size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0) continue;
    auto [it, inserted] = response.headers.try_emplace(Lower(Trim(line.substr(0, colon))), Trim(line.substr(colon + 1)));
    if (!inserted) it->second += ", " + Trim(line.substr(colon + 1));
  }
}

HttpResponse ReadFile(const std::string& url, const HttpOptions& options) {
  HttpResponse response;
  std::ifstream in(url.substr(7), std::ios::binary);
  if (!in) {
    response.error = "cannot read " + url;
    return response;
  }
  std::ostringstream body;
  body << in.rdbuf();
  if (body.str().size() > options.maxBodyBytes) {
    response.error = "body too large";
    return response;
  }
  // A file has no HTTP status; 200 makes Ok() true for it.
  response.status = 200;
  response.body = body.str();
  return response;
}
}  // namespace

int64_t HttpClient::ParseDate(const std::string& text) {
  // The three forms HTTP allows: RFC 1123, RFC 850 and asctime's.
  for (const char* format : {"%a, %d %b %Y %H:%M:%S GMT", "%A, %d-%b-%y %H:%M:%S GMT", "%a %b %d %H:%M:%S %Y"}) {
    // A fresh tm for each format, so fields filled by a failed attempt do not leak into the next.
    std::tm when{};
    const char* end = strptime(text.c_str(), format, &when);
    // strptime stops at the first character it did not use, so requiring the end of the text
    // rejects trailing characters. timegm reads the fields as UTC, whatever the local time zone:
    // "Sun, 06 Nov 1994 08:49:37 GMT" gives 784111777.
    if (end && *end == '\0') return int64_t(timegm(&when));
  }
  return -1;
}

namespace {
// One request; body is null for a GET.
HttpResponse Fetch(const std::string& url, const std::string* body, const std::string& contentType,
                   const HttpOptions& options) {
  HttpResponse response;
  if (url.empty()) {
    response.error = "empty address";
    return response;
  }
  // The address is later passed on as a C string, which would end at an embedded NUL and request
  // something other than what was checked.
  if (url.find('\0') != std::string::npos) {
    response.error = "malformed address";
    return response;
  }
  if (StartsWithNoCase(url, "file://")) {
    if (options.allowFile) return ReadFile(url, options);
    response.error = "refused: file addresses are not allowed here (" + url + ")";
    return response;
  }
  if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) {
    response.error = "refused: only http and https addresses are fetched (" + url + ")";
    return response;
  }
  if (options.cancel && options.cancel->load()) {
    response.error = "cancelled";
    return response;
  }
  // The clamp matters for the conversion below: the result lies between 1 and 3600000 ms, so it
  // fits a 32-bit unsigned long and cannot become 0, which would mean no timeout.
  double limit = HttpOptions::ClampSeconds(options.timeoutSeconds);
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::snprintf(attr.requestMethod, sizeof attr.requestMethod, body ? "POST" : "GET");
  // Name and value pairs closed by a null pointer. attr stores only the pointers, so the array is
  // declared outside the if to outlive the request; contentType and body belong to the caller, who
  // is blocked meanwhile.
  const char* headers[] = {"Content-Type", contentType.c_str(), nullptr};
  if (body) {
    attr.requestData = body->data();
    attr.requestDataSize = body->size();
    attr.requestHeaders = headers;
  }
  // LOAD_TO_MEMORY fills fetch->data, SYNCHRONOUS makes the call below return only when the
  // request has ended, and REPLACE goes to the network instead of first looking for a stored copy
  // in IndexedDB.
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS | EMSCRIPTEN_FETCH_REPLACE;
  attr.timeoutMSecs = static_cast<unsigned long>(limit * 1000.0);
  double started = FrameClock::Now();
  emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
  // A timeout and an unreachable server both end with status 0, so the elapsed time has to tell
  // them apart: with a 10 s limit, a failure after 9.5 s or more is reported as a timeout.
  double took = FrameClock::Now() - started;
  if (!fetch) {
    response.error = "the browser cannot start a request for " + url;
    return response;
  }
  // Any other status counts as an answer: a 404 leaves error empty and keeps its body and headers,
  // and Ok() turns it down by its status.
  response.status = fetch->status;
  if (fetch->status == 0) {
    // The browser tells a page nothing more about a failed request, on purpose.
    if (took >= limit * 0.95) {
      response.error = "timed out after " + Seconds(limit) + " s";
      response.timedOut = true;
    } else {
      response.error = "no answer from " + url +
                       " (the server is unreachable, or it does not allow this page's requests: CORS)";
    }
  } else if (fetch->numBytes > options.maxBodyBytes) {
    // Body and headers stay out of the response. The status remains set, but the error makes Ok()
    // false.
    response.error = "body too large";
  } else {
    response.body.assign(fetch->data, size_t(fetch->numBytes));
    ReadHeaders(fetch, response);
  }
  // Frees the data and headers with the fetch, so both are copied into the response beforehand.
  emscripten_fetch_close(fetch);
  return response;
}
}  // namespace

HttpResponse HttpClient::Get(const std::string& url, const HttpOptions& options) {
  return Fetch(url, nullptr, "", options);
}

HttpResponse HttpClient::Post(const std::string& url, const std::string& body, const std::string& contentType,
                              const HttpOptions& options) {
  HttpOptions post = options;
  post.allowFile = false;
  return Fetch(url, &body, contentType, post);
}
#endif
