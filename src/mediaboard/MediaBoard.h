#pragma once
// Small helpers shared by the sound-board and media-list components: the audio source of a sound
// object, the pitch of a transposed note, showing and hiding the object of a UI image, the
// progress fill of a button, positions of list buttons and the in-place shuffle of button lists.
// It keeps no state of its own.
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class AudioSource;
class Image;

class MediaBoard {
public:
  // The audio source on the object, or null (no object, or none on it).
  static AudioSource* SourceOf(const Ref<GameObject>& object);
  // 2^(semitones / 12): +12 doubles the pitch, -12 halves it.
  static float PitchFromSemitones(float semitones);
  // Activates or deactivates the image's object; nothing without an image.
  static void Show(const Ref<Image>& image, bool shown);
  // Enables or disables the image component itself; nothing without an image.
  static void EnableImage(const Ref<Image>& image, bool enabled);
  // One progress step: elapsed += dt, fill = elapsed / length; at 1 or above both return to 0.
  // Returns true when the fill reached 1 in this step. A clip of no length keeps the fill at 0.
  static bool FillStep(float& elapsed, float length, const Ref<Image>& fill, float dt);
  // Elapsed and fill back to 0.
  static void ResetFill(float& elapsed, const Ref<Image>& fill);
  // Position on the canvas (reference pixels) once laid out, otherwise the sum of the local
  // positions up to the root.
  static glm::vec3 WorldPosition(const GameObject& object);
  // Moves the object so that its world y becomes y, keeping x and z.
  static void SetWorldY(GameObject& object, float y);
  // n draws: r in [0, m), m decreases, entries m and r swap (an unbiased in-place shuffle).
  static void Shuffle(std::vector<Ref<GameObject>>& entries);
  // Gives each entry the sibling index of its place, so the layout shows the array's order.
  static void ApplyOrder(const std::vector<Ref<GameObject>>& entries);
  // The children of the object, in child order.
  static std::vector<Ref<GameObject>> Children(const GameObject& object);
};
