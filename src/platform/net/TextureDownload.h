#pragma once
// Downloads a picture from an http or https address and turns it into a texture on the game loop
// (the promoted games' icons). At most MAX_TRANSFERS transfers run at once, each on a worker
// thread of this downloader, and later ones wait their turn; the bytes are decoded when
// the main-thread queue is drained, and exactly one of the two callbacks runs there. An answer
// that is not 2xx, a transfer error or bytes that do not decode all end in the error callback.
// Destroying the downloader stops its transfers, and no callback runs afterwards.
#include <functional>
#include <memory>
#include <string>

#include "platform/net/HttpClient.h"
#include "platform/resources/Texture2D.h"

class MainThreadQueue;

class TextureDownload {
public:
  static constexpr size_t MAX_TRANSFERS = 4;
  using LoadedCallback = std::function<void(std::shared_ptr<Texture2D>)>;
  using ErrorCallback = std::function<void(const std::string& error)>;

  // options: limits of each transfer (file:// stays refused unless the options allow it).
  explicit TextureDownload(MainThreadQueue& queue, HttpOptions options = DefaultOptions());

  // Starts fetching url; onLoaded gets the decoded texture, onError a reason such as "HTTP 404".
  void Start(const std::string& url, LoadedCallback onLoaded, ErrorCallback onError);
  void Shutdown();  // stops transfers under way; no callback runs after it
  size_t InFlight() const { return client_.InFlight(); }  // running or waiting
  size_t Threads() const { return client_.Threads(); }

  static HttpOptions DefaultOptions();  // 15 s in all, 16 MiB at most

private:
  MainThreadQueue& queue_;
  HttpOptions options_;
  HttpClient client_;
};
