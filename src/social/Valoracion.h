#pragma once
// The game's own rate window: a row of star buttons named by their rating ("1" to "5"), a
// button for later, and a thank-you text. A press of 4 stars or more opens the game's store page
// 0.2 s later; any rating sets "YaValorado" to 1, shows the thank-you text, then closes the
// window and opens `soccerWindow`. "Later" closes it at once and gives the back key back after
// 1.5 s. Nothing here opens the window; the launch counter does.
#include <span>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class Valoracion : public Component {
public:
  // The store page is storePage followed by url; the host is a setting.
  std::string storePage = "https://store.example.com/store/apps/details?id=";
  std::string url;  // the game's package name in the store; empty: this game's, from the remote holder
  std::vector<Ref<GameObject>> stars;  // from the first star
  Ref<GameObject> soccerWindow;        // opened when the window closes
  Ref<GameObject> rateWindows;         // this window (carries the AnimationSender)
  Ref<GameObject> texto;               // shown after a rating
  Ref<GameObject> textoDos;            // shown while choosing
  Ref<GameObject> startsHolder;        // the stars' holder
  Ref<GameObject> objetoBackManager;   // carries the BackManager

  // A star was pressed; go's name is its rating. A name that is not a rating from 1 up is
  // refused with an error line and changes nothing. Only the first press of a star or of later
  // counts at each opening of the window.
  void Valorar(GameObject* go);
  // Closes without rating; the back key comes back after 1.5 s. Changes no stored value.
  void Later();
  // Enables the BackManager on objetoBackManager.
  void ActivaBackManager();
  // The page a high rating opens.
  std::string StoreUrl() const { return storePage + url; }

  // Hides the thank-you text; fills an empty url from RemoteConfigMain's store settings.
  void Start() override;

protected:
  std::span<const InvokableMethod> InvokableMethods() const override;

private:
  bool answered_ = false;  // a star or LATER was pressed at this opening
  Routine OpenUrl();
  Routine Close(bool c);
};
