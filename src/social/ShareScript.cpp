/*
 * Turns a picture into a file and passes it to the share sheet with a text and link. The public
 * calls start routines that run the same chain: wait for the frame's end, get the picture written,
 * report the share, then Send. Normal writes the picture it was given, while the other two go
 * through CaptureAndWrite. The steps are joined by the one path from SharedPicturePath, so writing
 * must succeed before Send names that file.
 */
#include "social/ShareScript.h"

#include <cctype>
#include <filesystem>

#include "config/FirebaseEvents.h"
#include "platform/app/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/render/File.h"
#include "platform/render/RenderTexture.h"
#include "platform/services/ShareService.h"
#include "quiz/GameManager.h"
#include "windows/AnimationManager.h"
#include "windows/AnimationSender.h"

void ShareScript::ShareNormal() { StartRoutine(Normal()); }
void ShareScript::WhatsappShare() { StartRoutine(Whatsaap()); }
void ShareScript::Test() { StartRoutine(Facebook()); }

// The name is fixed, so each share overwrites the picture of the one before.
std::string ShareScript::SharedPicturePath() {
  return (std::filesystem::path(Application::temporaryCachePath()) / FILE_NAME).string();
}

void ShareScript::SetMessage(const std::string& spanishText, const std::string& englishText, const std::string& url) {
  spanish = spanishText;
  english = englishText;
  urlGame = url;
}

std::string ShareScript::ChosenText() const {
  // Without a game manager the Spanish text is used.
  bool useEnglish = GameManager::instance && GameManager::IsEnglish(GameManager::instance->Lenguage);
  const std::string& text = useEnglish ? english : spanish;
  // The link must stay a link: a space between it and the sentence, unless the text ends in one.
  bool separate = !text.empty() && !urlGame.empty() && !std::isspace(static_cast<unsigned char>(text.back()));
  // "Play" gets a space before the link, "Play" ending in a newline gets none, and an empty text
  // leaves the link alone.
  return text + (separate ? " " : "") + urlGame;
}

bool ShareScript::WritePicture(const Texture2D& picture) {
  std::vector<uint8_t> png = picture.EncodeToPNG();
  if (png.empty()) {
    Debug::LogError("The picture to share has no pixels; nothing is shared.");
    return false;
  }
  std::string path = SharedPicturePath();
  std::string why;
  if (!File::WriteAllBytes(path, png, &why)) {
    Debug::LogError("The picture to share could not be written to " + path + "; nothing is shared.");
    return false;
  }
  return true;
}

bool ShareScript::CaptureAndWrite() {
  tex = std::make_shared<Texture2D>(CAPTURE_SIZE, CAPTURE_SIZE);
  RenderTexture* previous = RenderTexture::active;
  // A null target stands for the screen, of which a 512 x 512 area is then read.
  RenderTexture::active = rt.get();
  int width = rt ? rt->width() : CAPTURE_SIZE, height = rt ? rt->height() : CAPTURE_SIZE;
  bool read = RenderTexture::ReadPixels(*tex, 0, 0, width, height, 0, 0);
  // Restored before the result is checked, so a failed read also leaves the former target active.
  RenderTexture::active = previous;
  if (!read) {
    Debug::LogError("Nothing could be captured to share.");
    return false;
  }
  tex->Apply();
  return WritePicture(*tex);
}

void ShareScript::Send(const std::string& targetPackage) {
  auto* sheet = Engine::Current().services.Get<ShareService>();
  // With no share service the call ends silently, although the file is written and the event
  // reported by then.
  if (!sheet) return;
  ShareRequest request;
  request.files = {SharedPicturePath()};
  request.subject = SUBJECT;
  request.text = ChosenText();
  request.targetPackage = targetPackage;
  sheet->Show(request);
}

Routine ShareScript::Normal() {
  co_await EndOfFrame{};
  // A missing picture ends the share without a log line; WritePicture logs its own failures.
  if (!imageToShare || !WritePicture(*imageToShare)) co_return;
  if (FirebaseEvents::instance && AnimationManager::instance) {
    // Copied first: reporting must not see the list change under it.
    std::vector<Ref<AnimationSender>> windows = AnimationManager::instance->asend;
    // Sends one event per open window, so two open windows give two events for a single share.
    for (const Ref<AnimationSender>& window : windows)
      if (window && window->isOpen && FirebaseEvents::instance) FirebaseEvents::instance->ShareGame(window->gameObject->name);
  }
  Send("");
}

Routine ShareScript::Whatsaap() {
  // The capture has to wait until the frame is drawn, or it could read an unfinished picture.
  co_await EndOfFrame{};
  if (!CaptureAndWrite()) co_return;
  if (FirebaseEvents::instance) FirebaseEvents::instance->ShareGame("inGame");
  auto* sheet = Engine::Current().services.Get<ShareService>();
  bool installed = sheet && sheet->IsAppInstalled(TARGET_PACKAGE, TARGET_ACTIVITY);
  // An empty package leaves the request without a target, both when the app is absent and when
  // there is no service to ask.
  Send(installed ? TARGET_PACKAGE : "");
}

// Takes the same capture path as Whatsaap and reports the same "inGame" name, but sends without a
// target package.
Routine ShareScript::Facebook() {
  co_await EndOfFrame{};
  if (!CaptureAndWrite()) co_return;
  if (FirebaseEvents::instance) FirebaseEvents::instance->ShareGame("inGame");
  Send("");
}
