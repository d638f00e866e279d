/*
 * Forwards each preference call to the PreferencesStore registered with the current engine and
 * keeps no state of its own. Every call looks the store up again through Store(), so calls made
 * before an engine exists or after it has gone do not crash. Without a store, reads quietly return
 * the default, an empty text or false, while writes, deletes and Save are logged as errors because
 * data would be lost.
 */
#include "platform/prefs/PlayerPrefs.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PreferencesStore.h"

namespace {
// Null when there is no current engine, so every caller tests the result before using it.
PreferencesStore* Store() {
  Engine* engine = Engine::TryCurrent();
  return engine ? engine->services.Get<PreferencesStore>() : nullptr;
}

void Dropped(const char* operation, const std::string& key) {
  Debug::LogError(std::string("PlayerPrefs: no preferences store, ") + operation + "(\"" + key + "\") dropped");
}
}  // namespace

int32_t PlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) {
  PreferencesStore* store = Store();
  return store ? store->GetInt(key, defaultValue) : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int32_t value) {
  if (PreferencesStore* store = Store()) store->SetInt(key, value);
  else Dropped("SetInt", key);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  PreferencesStore* store = Store();
  return store ? store->GetString(key, defaultValue) : defaultValue;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  if (PreferencesStore* store = Store()) store->SetString(key, value);
  else Dropped("SetString", key);
}

// Takes no default, so a caller cannot tell a missing store from an empty text.
SharedText PlayerPrefs::GetText(const std::string& key) {
  PreferencesStore* store = Store();
  return store ? store->GetText(key) : SharedText();
}

void PlayerPrefs::SetText(const std::string& key, const SharedText& value) {
  if (PreferencesStore* store = Store()) store->SetText(key, value);
  else Dropped("SetText", key);
}

void PlayerPrefs::SetTextDeferred(const std::string& key, const SharedText& value) {
  if (PreferencesStore* store = Store()) store->SetTextDeferred(key, value);
  else Dropped("SetTextDeferred", key);
}

// Silent without a store: a text set while none was there has already been logged as dropped by
// SetTextDeferred.
void PlayerPrefs::WriteDeferred() {
  if (PreferencesStore* store = Store()) store->WriteDeferred();
}

bool PlayerPrefs::HasKey(const std::string& key) {
  PreferencesStore* store = Store();
  return store && store->HasKey(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  if (PreferencesStore* store = Store()) store->DeleteKey(key);
  else Dropped("DeleteKey", key);
}

// Logs directly, as does Save, because Dropped builds its message around a key.
void PlayerPrefs::DeleteAll() {
  if (PreferencesStore* store = Store()) store->DeleteAll();
  else Debug::LogError("PlayerPrefs: no preferences store, DeleteAll() dropped");
}

void PlayerPrefs::Save() {
  if (PreferencesStore* store = Store()) store->Save();
  else Debug::LogError("PlayerPrefs: no preferences store, Save() dropped");
}
