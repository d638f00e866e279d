/*
 * Performs HTTP requests with libcurl, which is loaded at run time into a table of function
 * pointers, and reports failures as text in the response. Get and Post both go through Perform,
 * which checks the address, sets up one handle for the request and blocks while callbacks gather
 * headers and body into a Transfer on its stack. GetAsync runs Get on a worker and posts the
 * callback to the caller's queue, where a life token dropped by Shutdown decides whether it still
 * runs.
 */
#include "platform/net/HttpClient.h"

#include <algorithm>
#include <cstdlib>
#include <cctype>
#include <cmath>
#include <type_traits>

#ifndef __EMSCRIPTEN__  // the browser build fetches through the browser (HttpClientWeb.cpp)
#include <curl/curl.h>
#include <dlfcn.h>
#endif

#include "platform/sched/BackgroundWork.h"
#include "platform/sched/MainThreadQueue.h"

namespace {
std::string Lower(std::string text) {
  // tolower is undefined for negative values other than EOF, and a plain char above 127 can be
  // negative, hence the cast to unsigned char first.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

#ifndef __EMSCRIPTEN__
constexpr long MAX_REDIRECTS = 5;

// Also strips the line end that curl leaves on each header line; text of nothing but blanks gives
// an empty string.
std::string Trim(const std::string& text) {
  size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return {};
  size_t end = text.find_last_not_of(" \t\r\n");
  return text.substr(begin, end - begin + 1);
}

// What the curl callbacks share with Perform through their user pointer. The two flags remember
// why a callback stopped the transfer, which curl's own result code does not tell. A null cancel
// means the request cannot be cancelled.
struct Transfer {
  HttpResponse response;
  size_t maxBody = 0;
  bool tooLarge = false;
  const std::atomic<bool>* cancel = nullptr;
  bool cancelled = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  size_t bytes = size * count;
  // Tested before appending, so the body never grows past the limit: with a limit of 10 and 8
  // bytes held, a piece of 2 is taken and a piece of 3 aborts. The bytes counted are the decoded
  // ones, so a small compressed reply that unpacks to a large one is stopped too.
  if (transfer->response.body.size() + bytes > transfer->maxBody) {
    transfer->tooLarge = true;
    return 0;  // makes curl abort with a write error
  }
  transfer->response.body.append(data, bytes);
  return bytes;
}

// Curl calls this once per header line, status line included. Returning anything but the byte
// count aborts the transfer, so skipped lines return it as well.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  size_t bytes = size * count;
  std::string line(data, bytes);
  // A new status line starts the headers of the next response in a redirect chain.
  if (line.rfind("HTTP/", 0) == 0) {
    transfer->response.headers.clear();
    return bytes;
  }
  size_t colon = line.find(':');
  // The blank line that ends the headers has no colon and is passed over here.
  if (colon == std::string::npos || colon == 0) return bytes;
  std::string name = Lower(Trim(line.substr(0, colon)));
  std::string value = Trim(line.substr(colon + 1));
  auto [it, inserted] = transfer->response.headers.try_emplace(name, value);
  // A repeated header is joined into one value: "a: 1" followed by "A: 2" is stored under "a" as
  // "1, 2".
  if (!inserted) it->second += ", " + value;
  return bytes;
}

// Curl calls this during the transfer even while no data arrives, so a stalled server does not
// hold up a cancel.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* transfer = static_cast<Transfer*>(user);
  if (transfer->cancel && transfer->cancel->load()) {
    transfer->cancelled = true;
    return 1;  // aborts the transfer
  }
  return 0;
}

// %g drops trailing zeros, so 10.0 reads "10" and 2.5 reads "2.5" in the timeout message.
std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", seconds);
  return text;
}

// Clamping comes first because curl takes 0 as "use the default", not as "at once": 0 seconds
// becomes 0.001 and so 1 ms, while 2.5 becomes 2500.
long Milliseconds(double seconds) { return std::lround(HttpOptions::ClampSeconds(seconds) * 1000.0); }
#endif
}  // namespace

double HttpOptions::ClampSeconds(double seconds) {
  // NaN needs its own case, since it compares false with both bounds and std::clamp would hand it
  // back unchanged.
  return std::isnan(seconds) ? MAX_TIMEOUT_SECONDS : std::clamp(seconds, 0.001, MAX_TIMEOUT_SECONDS);
}

// Names are stored in lower case, so the lookup works in any case. A missing header and one with
// an empty value both give an empty string.
std::string HttpResponse::Header(const std::string& name) const {
  auto it = headers.find(Lower(name));
  return it == headers.end() ? std::string() : it->second;
}

#ifndef __EMSCRIPTEN__
namespace {
// libcurl is loaded with the first request, not with the program: most runs make none, and the
// library with the TLS and protocol libraries it brings costs milliseconds at every start and
// memory for the whole run.
#define EMBLEMIX_CURL_FUNCTIONS(X)                                                                     \
  X(global_init) X(easy_init) X(easy_setopt) X(easy_perform) X(easy_getinfo) X(easy_cleanup) X(easy_strerror) \
  X(url) X(url_set) X(url_get) X(url_cleanup) X(free) X(getdate) X(slist_append) X(slist_free_all)
struct Curl {
// Each pointer takes its type from curl's header, so calls through the table are checked by the
// compiler although nothing is linked: url_set becomes a member with the type of &curl_url_set.
#define EMBLEMIX_CURL_DECLARE(name) decltype(&curl_##name) name;
  EMBLEMIX_CURL_FUNCTIONS(EMBLEMIX_CURL_DECLARE)
#undef EMBLEMIX_CURL_DECLARE
};

// The loaded and initialised library, or null when it cannot be had (then never tried again).
const Curl* LoadCurl() {
  // Initialising a function-local static runs once even when several threads arrive together,
  // which also keeps global_init from running twice. A null result is kept in the same way.
  static const Curl* loaded = []() -> const Curl* {
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) return nullptr;
    static Curl curl;
    bool found = true;
    auto bind = [&](auto& function, const char* name) {
      // One missing function leaves found false for good, so a partly filled table is never handed
      // out.
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
      found = found && function;
    };
#define EMBLEMIX_CURL_BIND(name) bind(curl.name, "curl_" #name);
    EMBLEMIX_CURL_FUNCTIONS(EMBLEMIX_CURL_BIND)
#undef EMBLEMIX_CURL_BIND
    if (!found || curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
    return &curl;
  }();
  return loaded;
}
}  // namespace

// Gives -1 both for a date curl cannot read and when the library is not available.
int64_t HttpClient::ParseDate(const std::string& text) {
  const Curl* curl = LoadCurl();
  time_t when = curl ? curl->getdate(text.c_str(), nullptr) : time_t(-1);
  return when == time_t(-1) ? -1 : int64_t(when);
}

namespace {
// Test runs set EMBLEMIX_LOOPBACK_ONLY so that nothing they start reaches past this machine, not
// even a name lookup: only loopback hosts and file addresses pass.
bool LoopbackAllows(const std::string& url) {
  const char* only = std::getenv("EMBLEMIX_LOOPBACK_ONLY");
  // Unset, empty and "0" all mean no restriction.
  if (!only || !*only || std::string(only) == "0") return true;
  const Curl* curl = LoadCurl();
  CURLU* parsed = curl ? curl->url() : nullptr;
  if (!parsed) return false;
  bool allowed = false;
  // Curl's own parser picks out the host, so a user name placed before an @ is not mistaken for
  // it. With no flags given, an address without a scheme fails to parse and is refused.
  if (curl->url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char* scheme = nullptr;
    char* host = nullptr;
    curl->url_get(parsed, CURLUPART_SCHEME, &scheme, 0);
    curl->url_get(parsed, CURLUPART_HOST, &host, 0);
    std::string h = host ? host : "";
    // Curl returns an IPv6 host with its brackets, hence "[::1]". A file address passes by its
    // scheme, as it may have no host at all.
    allowed = (scheme && std::string(scheme) == "file") || h == "127.0.0.1" || h == "localhost" || h == "[::1]";
    curl->free(scheme);
    curl->free(host);
  }
  curl->url_cleanup(parsed);
  return allowed;
}
}  // namespace

HttpResponse HttpClient::Get(const std::string& url, const HttpOptions& options) {
  return Perform(url, nullptr, {}, options);
}

HttpResponse HttpClient::Post(const std::string& url, const std::string& body, const std::string& contentType,
                              const HttpOptions& options) {
  // The options are copied so that file addresses can be turned off for a POST, whatever the
  // caller allowed.
  HttpOptions post = options;
  post.allowFile = false;
  return Perform(url, &body, contentType, post);
}

// A null postBody means GET; an empty but present body is still sent as a POST. The checks up to
// easy_init return early with only an error to report, before there is a handle to clean up.
HttpResponse HttpClient::Perform(const std::string& url, const std::string* postBody, const std::string& contentType,
                                 const HttpOptions& options) {
  Transfer transfer;
  transfer.maxBody = options.maxBodyBytes;
  transfer.cancel = options.cancel;
  const Curl* library = LoadCurl();
  if (!library) {
    transfer.response.error = "the HTTP library (libcurl.so.4) could not be loaded or initialised";
    return transfer.response;
  }
  if (url.empty()) {
    transfer.response.error = "empty address";
    return transfer.response;
  }
  // Curl gets the address as a C string and would stop at the zero byte, requesting a shorter
  // address than the one passed in.
  if (url.find('\0') != std::string::npos) {
    transfer.response.error = "malformed address";
    return transfer.response;
  }
  if (!LoopbackAllows(url)) {
    transfer.response.error = "refused: this run may reach loopback addresses only (" + url + ")";
    return transfer.response;
  }
  CURL* curl = library->easy_init();
  if (!curl) {
    transfer.response.error = "cannot start a transfer";
    return transfer.response;
  }
  // Curl writes here while the handle is in use, so the buffer must outlive it. It starts empty so
  // that the end of this method can tell whether curl left a message.
  char errorText[CURL_ERROR_SIZE] = {};
  const char* protocols = options.allowFile ? "http,https,file" : "http,https";
  // Connecting may not take longer than the whole request: limits of 10 s to connect and 3 s in
  // total give 3 s for both.
  double connectLimit = std::min(HttpOptions::ClampSeconds(options.connectTimeoutSeconds), HttpOptions::ClampSeconds(options.timeoutSeconds));
  library->easy_setopt(curl, CURLOPT_URL, url.c_str());
  library->easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  library->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // signals and threads do not mix
  library->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols);
  // A server must never be able to send us to a local file, whatever the first address was.
  library->easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // With redirects off, a 3xx reply comes back as an ordinary response with its Location header.
  library->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, options.followRedirects ? 1L : 0L);
  library->easy_setopt(curl, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
  library->easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  library->easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options.caFile.empty()) library->easy_setopt(curl, CURLOPT_CAINFO, options.caFile.c_str());
  library->easy_setopt(curl, CURLOPT_TIMEOUT_MS, Milliseconds(options.timeoutSeconds));
  library->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(connectLimit));
  // This stops a transfer early when the server announces too large a size; OnBody catches the
  // replies whose size is not known beforehand.
  library->easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
  library->easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");  // any encoding curl can decode
  library->easy_setopt(curl, CURLOPT_USERAGENT, "emblemix/" EMBLEMIX_VERSION);
  library->easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  library->easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  library->easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
  library->easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
  curl_slist* headers = nullptr;
  if (postBody) {
    library->easy_setopt(curl, CURLOPT_POST, 1L);
    // Curl keeps only the pointer, so the body must stay alive until easy_perform returns. The
    // explicit size lets it contain zero bytes.
    library->easy_setopt(curl, CURLOPT_POSTFIELDS, postBody->data());
    library->easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody->size()));
    std::string type = "Content-Type: " + contentType;
    // slist_append copies the text, so the local string may go, but the list itself is needed
    // until the transfer is over.
    headers = library->slist_append(headers, type.c_str());
    headers = library->slist_append(headers, "Expect:");  // no 100-continue round trip
    library->easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  }
  if (options.cancel) {
    library->easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    library->easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    // Curl skips the progress callback unless this is switched off.
    library->easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  }

  CURLcode code = library->easy_perform(curl);
  long status = 0;
  // The status is read from the handle, so this has to come before easy_cleanup.
  library->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  library->easy_cleanup(curl);
  if (headers) library->slist_free_all(headers);

  HttpResponse& response = transfer.response;
  // An HTTP error such as 404 is a completed transfer for curl: it returns here with its status
  // and body, and no error text.
  if (code == CURLE_OK) {
    response.status = status == 0 ? 200 : status;  // file:// has no status of its own
    return response;
  }
  response.status = status;
  // A failed transfer may have delivered part of the body; it is dropped so that nobody takes it
  // for a whole one.
  response.body.clear();
  // The flags are looked at before the general cases because a stop by OnBody or OnProgress
  // reaches curl only as a write error or an aborted callback.
  if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
    response.error = "body too large";
  else if (transfer.cancelled)
    response.error = "cancelled";
  else if (code == CURLE_OPERATION_TIMEDOUT) {
    response.error = "timed out after " + Seconds(HttpOptions::ClampSeconds(options.timeoutSeconds)) + " s";
    response.timedOut = true;
  }
  else if (code == CURLE_TOO_MANY_REDIRECTS)
    response.error = "too many redirects";
  else
    response.error = *errorText ? errorText : library->easy_strerror(code);
  return response;
}
#endif

HttpClient::~HttpClient() { Shutdown(); }

// Returns at once. The worker keeps a reference to the queue, so the queue must outlive the
// request; the address and options are copied.
void HttpClient::GetAsync(const std::string& url, const HttpOptions& options, MainThreadQueue& queue,
                          std::function<void(HttpResponse)> callback) {
  HttpOptions run = options;
  // This replaces any cancel flag the caller had set in the options.
  run.cancel = &workers_.StopFlag();  // Shutdown must not wait out a slow server
  std::weak_ptr<char> alive = alive_;
  WorkerGroup& workers = workers_;
  workers_.Run([url, run, &queue, &workers, alive, callback = std::move(callback)]() mutable {
    HttpResponse response = Get(url, run);
    if (response.timedOut) BackgroundWork::StandsFor(run.timeoutSeconds);
    workers.Deliver([&] {
      queue.Post([alive, callback = std::move(callback), response = std::move(response)]() mutable {
        // Checked when the queue runs the item, not when it is posted, so a response still waiting
        // there at Shutdown is dropped without calling back.
        if (alive.lock()) callback(std::move(response));
      });
    });
  });
}

void HttpClient::Shutdown() {
  // Dropped before the workers are stopped, so callbacks already queued do nothing from here on.
  // The token is not renewed here, so a request made afterwards would not call back either.
  alive_.reset();
  workers_.Shutdown();
}
