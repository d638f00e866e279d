#pragma once
// Pops a panel's buttons (or images) in and out without animators. When the panel is enabled
// every button shrinks to nothing and then, one a frame in a shuffled order, grows back with a
// small overshoot (110 %, 90 %, its own size). When the player presses one, it squashes, every
// button pops out again in reverse order, and once the last has gone the window chosen for that
// button is activated. All motion is local scale changed frame by frame; speeds are scale units
// a second (the length of the change), frame gaps are counted in frames. A panel inside a window
// appears again, from the scales first recorded, whenever it is enabled again or its window
// (the nearest AnimationSender above it) opens again after it popped out.
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class Button;
class Image;

class InitCanvas : public Component {
public:
  bool useImage = false;  // collect UI images instead of buttons (scene)
  bool ramdom = true;     // shuffle the order of appearance (scene)
  std::vector<Ref<Button>> ButtonToEnter;
  std::vector<Ref<Image>> ImageToEnter;
  float timeBetweenObject = 0.2f;   // frames between two objects starting to grow (scene)
  float timeIndex = 0.0f;           // frames counted in the current wait
  float scaleVelocity = 2.0f;       // growing speed (scene)
  std::vector<Ref<GameObject>> objetos;   // collected, in hierarchy order
  std::vector<Ref<GameObject>> finalArray;  // order of appearance
  float scaleVelocityOnExit = 5.0f;  // popping-out speed (scene)
  float timeBetweenObjectOnExit = 10.0f;  // frames between two objects starting to pop out (scene)
  std::vector<glm::vec3> initScales;  // each collected object's own scale, parallel to objetos
  int index = 0;                      // position in finalArray of the next object to start
  bool isOpening = true;              // appearing, else popping out
  bool test = false;                  // starts popping out at the next frame (scene, for trying)
  Ref<GameObject> windowToOpen;       // activated after popping out (set by OpenWindow)

  // Collects the objects, records their scales, shrinks them and orders them; when enabled again
  // it only starts appearing anew.
  void OnEnable() override;
  // Starts the next object's growing or popping out when its frame gap has passed.
  void Update() override;

  // Every object to scale zero, index and timeIndex to 0 (the phase stays).
  void ResetScene();
  // Popping out from the last position.
  void Salida();
  // The press effect on go (squash, then Salida); nothing when the panel's window is still open
  // after the press (its handler, which runs first, refused to leave).
  void StartAnimation(GameObject* go);
  // The window to activate once popping out has finished.
  void OpenWindow(GameObject* go);

  Routine SetUpScale(Ref<GameObject> d, glm::vec3 scale);
  Routine Dissapear(Ref<GameObject> d, glm::vec3 scale);
  Routine GameObjectAnimation(Ref<GameObject> go);

private:
  void barajar(std::vector<Ref<GameObject>>& array);
  glm::vec3 RecordedScale(const GameObject* object) const;
  void Reappear();
  void StopGrowing(const GameObject* object);
  bool windowWasOpen_ = false;
  // The growing routine of each object, stopped when that object starts popping out.
  std::vector<std::pair<Ref<GameObject>, RoutineHandle>> growing_;
};
