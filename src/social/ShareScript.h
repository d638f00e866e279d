#pragma once
// The component behind every share button. Each operation starts a routine that waits for the
// end of the frame, writes the picture to "shared img.png" in the temporary cache directory,
// reports the share to analytics and hands picture, subject and text (the text in the player's
// language followed by a space and `urlGame`) to the share sheet. `ShareNormal` shares the fixed
// `imageToShare`; `WhatsappShare` and `Test` share a fresh 512 x 512 capture of `rt` (the screen
// when the scene gives none), the first aimed at the messaging app when it is installed. A picture
// that cannot be encoded or written ends the share: no sheet, no event. Nothing comes back.
#include <memory>
#include <span>
#include <string>

#include "platform/resources/Texture2D.h"
#include "quiz/ShareButton.h"

class RenderTexture;

class ShareScript : public ShareButton {
public:
  static constexpr const char* FILE_NAME = "shared img.png";
  static constexpr const char* SUBJECT = "Subject goes here";
  static constexpr const char* TARGET_PACKAGE = "com.whatsapp";
  static constexpr const char* TARGET_ACTIVITY = "com.whatsapp.Main";
  static constexpr int CAPTURE_SIZE = 512;

  std::string spanish;  // the text while the language is Spanish (GameManager::Lenguage 0)
  std::string english;  // the text for any other language
  // The link appended to the text; by default the store page of a sibling game of the studio.
  std::string urlGame = "https://store.example.com/store/apps/details?id=com.emblemix.classic";
  std::shared_ptr<Texture2D> imageToShare;  // what ShareNormal shares (scene or game manager)
  std::shared_ptr<Texture2D> tex;           // the last capture; each capture replaces it
  std::shared_ptr<RenderTexture> rt;        // the target captured; none: the screen

  // Start the routines Normal, Whatsaap and Facebook; each call starts a new one.
  void ShareNormal();
  void WhatsappShare();
  void Test();

  // The path every share writes: the temporary cache directory joined with FILE_NAME.
  static std::string SharedPicturePath();
  // The text sent: the language's text, a space (unless it ends in white space) and `urlGame`.
  std::string ChosenText() const;
  // The quiz's message and picture: set `spanish`, `english`, `urlGame` and `imageToShare`.
  void SetMessage(const std::string& spanishText, const std::string& englishText, const std::string& url) override;
  void SetPicture(std::shared_ptr<Texture2D> picture) override { imageToShare = std::move(picture); }

private:
  Routine Normal();
  Routine Whatsaap();
  Routine Facebook();
  // Captures `rt` into a new `tex` and writes it; false when there was nothing to write.
  bool CaptureAndWrite();
  static bool WritePicture(const Texture2D& picture);
  void Send(const std::string& targetPackage);
};
