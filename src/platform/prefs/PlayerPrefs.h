#pragma once
// The game's face of the preferences store: static calls on the store installed in the current
// engine's services. Without an installed store, reads return the default and writes are dropped
// with one error line.
#include <cstdint>
#include <string>

#include "platform/core/SharedText.h"

class PlayerPrefs {
public:
  static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
  static void SetInt(const std::string& key, int32_t value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);
  // A large text shared with the store instead of copied into it (see PreferencesStore).
  static SharedText GetText(const std::string& key);
  static void SetText(const std::string& key, const SharedText& value);
  static void SetTextDeferred(const std::string& key, const SharedText& value);
  static void WriteDeferred();
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static void Save();
};
