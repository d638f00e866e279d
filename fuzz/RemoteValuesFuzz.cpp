// Every remote key at once with served text from anywhere, read into the game's fields the way
// the start-up does, then taken by the game's ranges: no read or sum may overflow.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "config/RemoteConfigMain.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/MemoryPreferences.h"
#include "quiz/GameManager.h"

namespace {
// Serves the fuzzer's text for every key.
class ServedValues : public RemoteConfigService {
public:
  std::map<std::string, std::string> values;
  VoidTask SetDefaultsAsync(const ConfigDefaults&) override { return Done(); }
  VoidTask FetchAsync(double) override { return Done(); }
  Task<bool> ActivateAsync() override {
    Task<bool> task;
    task.Complete(true);
    return task;
  }
  ConfigValue GetValue(const std::string& key) const override {
    auto it = values.find(key);
    return it == values.end() ? ConfigValue{} : ConfigValue{it->second, ValueSource::REMOTE};
  }
  ConfigInfo Info() const override { return {}; }

private:
  static VoidTask Done() {
    VoidTask task;
    task.Complete();
    return task;
  }
};

struct World {
  Engine engine;
  std::shared_ptr<ServedValues> served = std::make_shared<ServedValues>();
  RemoteConfigMain* remote = nullptr;
  World() {
    Debug::SetStderr(false);
    engine.services.Set<PreferencesStore>(std::make_shared<MemoryPreferences>());
    engine.services.Set<RemoteConfigService>(served);
    remote = GameObject::Create("RemoteConfig")->AddComponent<RemoteConfigMain>();
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  FuzzedDataProvider input(data, size);
  world.served->values.clear();
  for (const auto& [key, value] : world.remote->BuildDefaults()) {
    (void)value;
    if (input.ConsumeBool()) world.served->values[key] = input.ConsumeRandomLengthString(64);
  }
  world.remote->order->clear();
  world.remote->SetUpKeys();

  RemoteConfigMain& r = *world.remote;
  int coins = GameManager::Saturate(input.ConsumeIntegral<int32_t>(), 0, GameManager::MAX_COINS);
  int reward = GameManager::Saturate(r.winReward, 0, GameManager::MAX_REWARD);
  int gift = GameManager::Saturate(r.frecuenciaRegalo, 0, GameManager::MAX_GIFT_FREQUENCY);
  int bombs = GameManager::Saturate(r.bombs, 1, GameManager::MAX_STOCK);
  int lupa = GameManager::Saturate(r.lupa, int64_t{r.rewardGold} * 3, GameManager::MAX_STOCK);
  // The sum is only there to use every read value; 64 bits so the harness itself cannot overflow.
  volatile int64_t sink = int64_t{GameManager::Saturate(coins, reward, GameManager::MAX_COINS)} +
                          (gift - 1) % (gift ? gift : 1) + bombs + lupa + int64_t{r.interstitialRemaining} % 7 +
                          r.minimoValorar / 3 + r.bannerTipo;
  (void)sink;
  for (const auto& [key, text] : world.served->values) (void)ConfigValue{text, ValueSource::REMOTE}.DoubleValue();
  return 0;
}
