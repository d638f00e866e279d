#pragma once
// HTTP(S) GET and POST on top of libcurl, for the remote configuration, image downloads and the
// analytics delivery. Get and Post are synchronous and meant for worker threads; GetAsync runs Get on a worker thread of this client
// and hands the response to the game loop through a MainThreadQueue. Every transfer is bounded:
// a total time limit, a connect time limit and a maximum body size; TLS is always verified;
// redirects (at most 5) may only lead to http or https; file:// is read only when the options
// allow it. Transport failures are reported in HttpResponse::error, never thrown.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/net/WorkerGroup.h"

class MainThreadQueue;

struct HttpOptions {
  static constexpr double MAX_TIMEOUT_SECONDS = 3600.0;
  // A limit may come from a setting and be anything a JSON number can be: 1e308 s must not wrap
  // to a millisecond, so every limit is held between 1 ms and MAX_TIMEOUT_SECONDS (NaN: the longest).
  static double ClampSeconds(double seconds);

  double timeoutSeconds = 10.0;        // whole transfer, connect included
  double connectTimeoutSeconds = 5.0;  // capped by timeoutSeconds
  size_t maxBodyBytes = 8u << 20;      // a longer body aborts the transfer with "body too large"
  bool allowFile = false;              // file:// addresses; only for addresses the maker configured
  bool followRedirects = true;         // false: a 3xx answer is the response, its body dropped
  std::string caFile;                  // PEM certificates to trust instead of the system's; empty: the system's
  // When it turns true the transfer stops with "cancelled". GetAsync uses the client's own flag.
  const std::atomic<bool>* cancel = nullptr;
};

struct HttpResponse {
  long status = 0;  // HTTP status; 200 for a file read; 0 when no answer came
  std::string body;
  std::map<std::string, std::string> headers;  // of the final response; names lower-case, repeats joined by ", "
  std::string error;                           // empty when the transfer itself worked
  bool timedOut = false;                       // the transfer ran out of time (error says after how long)

  // The transfer worked and the status is 2xx.
  bool Ok() const { return error.empty() && status >= 200 && status < 300; }
  // The header's value, or "" when the response has none (name in any case).
  std::string Header(const std::string& name) const;
};

class HttpClient {
public:
  // maxTransfers: how many GetAsync transfers run at once (later ones wait their turn); 0: no limit.
  explicit HttpClient(size_t maxTransfers = 0) : workers_(maxTransfers) {}
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;
  ~HttpClient();  // Shutdown

  // Seconds since 1970 of an HTTP date ("Sun, 06 Nov 1994 08:49:37 GMT" and the older forms), or
  // -1 when it is none or the library is missing.
  static int64_t ParseDate(const std::string& text);
  // Fetches url, blocking the calling thread for at most about options.timeoutSeconds.
  static HttpResponse Get(const std::string& url, const HttpOptions& options = {});
  // Posts body with the given Content-Type, bounded like Get; never file://.
  static HttpResponse Post(const std::string& url, const std::string& body, const std::string& contentType,
                           const HttpOptions& options = {});

  // Fetches url on a worker thread; callback runs on the game loop (queue.Drain()) with the
  // response. After Shutdown nothing starts and no callback runs, even one already posted.
  void GetAsync(const std::string& url, const HttpOptions& options, MainThreadQueue& queue,
                std::function<void(HttpResponse)> callback);
  // Stops transfers under way and joins the worker threads. Safe to call more than once.
  void Shutdown();
  size_t InFlight() const { return workers_.Running(); }  // running or waiting
  size_t Threads() const { return workers_.Threads(); }

private:
  static HttpResponse Perform(const std::string& url, const std::string* postBody, const std::string& contentType,
                              const HttpOptions& options);
  std::shared_ptr<char> alive_ = std::make_shared<char>();
  WorkerGroup workers_;
};
