#pragma once
// The start-up scene (index 0, "startup"), where every launch begins. It holds the remote
// configuration holder (which stays for the whole run) with the bundled question table and
// order as its defaults and the build's own version as the published one, so a launch without
// any remote configuration never asks for an update; the shared "SoundSource" object; and the
// four panels IntroLogoPolicy runs: `companyLogo`, `disclaimerPanel` (`disclaimerAccept`,
// `disclaimerCancel`), `updatePanel` (`updateNow`, `updateLater`) and `gameLogo`, after which the
// game scene (index 1) loads. Every text exists in Spanish and English.
#include <optional>
#include <string>

#include "platform/core/SharedText.h"

class Engine;

// The scene's index and name.
inline constexpr int STARTUP_SCENE_INDEX = 0;
inline constexpr const char* STARTUP_SCENE_NAME = "startup";

// Builds the scene's objects in the active scene (the engine's scene builder calls it).
void BuildStartupScene();
// Registers BuildStartupScene as scene 0, "startup".
void RegisterStartupScene(Engine& engine);

// The text of "<assets>/content/<name>", read through the resource loader's path checks;
// nothing (and one error line) when the name is refused or the file cannot be read.
std::optional<std::string> ReadBundledContent(const std::string& name);
// The same text shared: while anything still holds the text of a name, reading it again hands
// out that buffer (the question table is read by two scenes and held once). Empty on failure.
SharedText ReadBundledText(const std::string& name);
