/*
 * Compares the published version with the last one handled on each frame, and settles a difference
 * either silently or by opening the update window.
 */
#include "windows/UpdateWatcher.h"

#include "config/RemoteConfigMain.h"
#include "platform/app/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/OverlayStack.h"
#include "windows/AnimationSender.h"
#include "windows/WindowMoves.h"

void UpdateWatcher::Start() {
  if (RemoteConfigMain::instance) known_ = RemoteConfigMain::instance->versionRemote;
}

void UpdateWatcher::Update() {
  RemoteConfigMain* remote = RemoteConfigMain::instance;
  if (!remote || remote->versionRemote == known_) return;
  const std::string& published = remote->versionRemote;
  if (published.empty() || published == Application::version()) {
    known_ = published;
    return;
  }
  // Waits for the player to be on the menu with nothing over it.
  if (!AnimationSender::IsOpen(menu.Get()) || OverlayStack::Covered()) return;
  // Recorded only after the wait above, so a version that arrives mid-level stays pending and is
  // tried again on the next frame.
  known_ = published;
  Debug::Log("A new version is published: " + published);
  WindowMoves::Move(menu, window);
}
