/*
 * Decides after each frame whether a picture is due, then names it and has the writer save it. A
 * change sets pending_, which holds until the shot is taken, so a change that comes too early for
 * a shot is delayed and not lost. The two branches differ in what counts as a change and in how
 * long it waits.
 */
#include "platform/window/ScreenshotRecorder.h"

#include <cctype>
#include <cstdio>
#include <filesystem>

#include "platform/render/File.h"

ScreenshotRecorder::ScreenshotRecorder(std::string directory, OpenWindows openWindows, Writer writer)
    : directory_(std::move(directory)), openWindows_(std::move(openWindows)), writer_(std::move(writer)) {
  File::CreateDirectory(directory_);
}

std::string ScreenshotRecorder::AfterFrame(bool pictureChanged, double now) {
  std::optional<std::vector<std::string>> windows = openWindows_ ? openWindows_() : std::nullopt;
  bool due = false;
  if (windows) {
    if (windows != lastWindows_) {
      lastWindows_ = windows;
      // Further changes keep the first time, so they cannot push the one-second limit back.
      if (!pending_) pendingSince_ = now;
      pending_ = true;
    }
    // A window that just opened is still animating: wait until the picture holds still.
    due = pending_ && (!pictureChanged || now - pendingSince_ >= 1.0);
  } else {
    if (pictureChanged && !pending_) {
      pending_ = true;
      pendingSince_ = now;
    }
    due = pending_ && now - lastShot_ >= 1.0;
  }
  if (!due) return {};
  char number[16];
  std::snprintf(number, sizeof number, "%04d", count_ + 1);
  std::string name = std::string("emblemix-") + number;
  if (windows)
    for (size_t i = 0; i < windows->size(); ++i) {
      std::string part;
      // Windows "Main Menu" and "Shop" on the second shot give "emblemix-0002-Main_Menu+Shop.png".
      for (char ch : (*windows)[i]) part += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      name += (i == 0 ? "-" : "+") + part;
    }
  std::string file = (std::filesystem::path(directory_) / (name + ".png")).string();
  pending_ = false;
  lastShot_ = now;
  if (!writer_(file)) return {};
  ++count_;
  return file;
}
