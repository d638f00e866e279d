/*
 * Chains an HttpClient transfer to a decoding step that runs when the main-thread queue is
 * drained. Start's lambda checks the transport error, then the status, then the decoding, and
 * returns at the first failure, so one outcome is reported; either callback may be empty. It
 * captures the address and callbacks by value and nothing of the downloader itself.
 */
#include "platform/net/TextureDownload.h"

#include <vector>

#include "platform/sched/MainThreadQueue.h"

TextureDownload::TextureDownload(MainThreadQueue& queue, HttpOptions options) : queue_(queue), options_(options), client_(MAX_TRANSFERS) {}

HttpOptions TextureDownload::DefaultOptions() {
  HttpOptions options;
  options.timeoutSeconds = 15.0;
  options.maxBodyBytes = 16u << 20;
  return options;
}

void TextureDownload::Start(const std::string& url, LoadedCallback onLoaded, ErrorCallback onError) {
  client_.GetAsync(url, options_, queue_,
                   [url, onLoaded = std::move(onLoaded), onError = std::move(onError)](HttpResponse response) {
                     if (!response.error.empty()) {
                       if (onError) onError(response.error);
                       return;
                     }
                     // The error is known to be empty here, so Ok() decides on the status alone:
                     // 204 goes on to decoding, 304 reports "HTTP 304".
                     if (!response.Ok()) {
                       if (onError) onError("HTTP " + std::to_string(response.status));
                       return;
                     }
                     // Texture2D is main-thread only, so decoding happens here and not on the worker.
                     auto texture = std::make_shared<Texture2D>();
                     std::vector<uint8_t> bytes(response.body.begin(), response.body.end());
                     if (!texture->LoadImage(bytes)) {
                       if (onError) onError("not an image: " + url);
                       return;
                     }
                     if (onLoaded) onLoaded(std::move(texture));
                   });
}

void TextureDownload::Shutdown() { client_.Shutdown(); }
