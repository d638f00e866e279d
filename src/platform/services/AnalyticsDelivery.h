#pragma once
// Carries the outbox's events to the studio's warehouse on a thread of its own, never on a frame.
// Events go in batches (by count and by time) as newline-delimited JSON rows, one POST a batch.
// The cursor in AnalyticsState says what has been delivered; it moves only after a 2xx answer,
// so a kill, a failed or a lost answer only means the batch goes again (the warehouse drops
// repeats by event ID). Failures back off with jitter; 429 waits as long as Retry-After says.
// Nothing leaves before the player has answered the consent form, and never after a decline:
// then the cursor passes over the events instead, so none of them is ever sent, even after a
// later yes. Without an address nothing is sent. Each failure writes one log line when it differs
// from the one before; the game never hears of it.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/net/HttpClient.h"

class AnalyticsState;

struct DeliveryTuning {
  size_t batchEvents = 500;          // a batch is sent once this many events wait...
  size_t batchBytes = 512u << 10;    // ...(at most this many bytes of rows a POST)...
  double maxDelaySeconds = 30.0;     // ...or the oldest waiting event is this old
  double timeoutSeconds = 15.0;      // one POST, connect and answer included
  double firstBackoffSeconds = 2.0;  // after the first failure; doubling, with jitter
  double maxBackoffSeconds = 900.0;
  double quitSeconds = 3.0;          // how long quitting may spend sending what is left
};

enum class DeliveryConsent { UNKNOWN, GRANTED, DECLINED };

class AnalyticsDelivery {
public:
  // A POST of a batch; the default is HttpClient::Post (tests put a fake here).
  using Poster = std::function<HttpResponse(const std::string& url, const std::string& body, const HttpOptions&)>;
  // Opens the outbox for reading and says which generation of the file it is (the file is
  // replaced whole when it is trimmed); -1 when there is none.
  using Opener = std::function<int(uint64_t& generation)>;

  AnalyticsDelivery(Opener open, std::shared_ptr<AnalyticsState> state, DeliveryTuning tuning = {},
                    Poster post = {});
  ~AnalyticsDelivery();  // Stop

  // Any thread. An empty address stops delivery; a new one is used from the next batch on.
  void SetAddress(std::string address);
  void SetConsent(DeliveryConsent consent);
  // The outbox writer: `events` more events are on file.
  void Notify(size_t events);
  // Sends what waits, for at most quitSeconds (one try; failures are left for the next launch),
  // then stops the thread. A transfer under way is cancelled.
  void Finish();
  void Stop();

  // The back-off before the next try after `failures` failures in a row (1 = the first):
  // first * 2^(failures-1), at most max, scaled by a jitter in [0.5, 1) from unit in [0, 1).
  static double BackoffSeconds(int failures, double unit, const DeliveryTuning& tuning);
  // Seconds to wait from a Retry-After value (seconds or an HTTP date), held between 1 s and
  // an hour; nullopt when it is neither.
  static std::optional<double> RetryAfterSeconds(const std::string& value, int64_t nowUnix);
  // The warehouse row of one outbox line (nullopt for a line that is not one of our events).
  static std::optional<std::string> RowOf(const std::string& line, uint64_t& seq);

  // Batches that reached the warehouse, and tries that failed, so far (for tests and figures).
  uint64_t Delivered() const { return delivered_.load(); }
  uint64_t Failures() const { return failed_.load(); }

private:
  using Clock = std::chrono::steady_clock;
    // CAUGHT_UP: nothing more to send; MORE: another batch waits; FAILED: back off; NOT_NOW: the
  // warehouse said when to try again.
  enum class Outcome { CAUGHT_UP, MORE, FAILED, NOT_NOW };
  void Loop();
  Outcome SendOne(std::unique_lock<std::mutex>& lock);
  void Report(const std::string& problem);

  Opener open_;
  std::shared_ptr<AnalyticsState> state_;
  DeliveryTuning tuning_;
  Poster post_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::string address_;
  DeliveryConsent consent_ = DeliveryConsent::UNKNOWN;
  size_t waiting_ = 0;                 // events notified and not yet delivered (a hint)
  bool backlog_ = true;                // earlier launches may have left events: look at once
  Clock::time_point firstWaiting_{};   // when the oldest of `waiting_` was notified
  Clock::time_point retryAt_{};        // no try before this
  int failuresInRow_ = 0;
  bool finishing_ = false;
  bool stopping_ = false;
  std::condition_variable ended_;  // the loop ended
  std::atomic<bool> cancel_{false};

  // The delivery thread's own: where it read up to in which generation of the file.
  uint64_t generation_ = ~uint64_t(0);
  uint64_t offset_ = 0;
  size_t batchLimit_ = 0;  // lowered after a 413
  std::string lastProblem_;

  std::atomic<uint64_t> delivered_{0};
  std::atomic<uint64_t> failed_{0};
  std::thread thread_;
};
