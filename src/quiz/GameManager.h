#pragma once
// The game scene's owner of the player's progress and of the quiz's shared state; every other
// component reaches it through `instance`. This file holds its question bank: on creation it
// builds the level list from the question table (the remote one, else the stored copy) and
// shares it with the scene's QuestionPrefab; before the first frame it records the list's IDs
// in `order` and, on a fresh start, puts the list into the remote order. Fields are public and
// keep the manager's declaration order so the rest of the manager slots in around them.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "quiz/Question.h"

class QuestionPrefab;

class GameManager : public Component {
public:
  Ref<GameObject> preguntasPrefab;  // carries the QuestionPrefab (scene)
  bool maxPreguntas = false;        // build only the first `numerosDePreguntas` rows
  int numerosDePreguntas = 0;       // the row limit; after the build, the rows built

  int preguntaActual = 0;  // index of the current level in `questionsList`

  // The single live game manager (the first one created), or nullptr.
  static inline GameManager* instance = nullptr;

  // IDs of the list, in list order (the list before a reorder, then the reordered one).
  std::shared_ptr<std::vector<std::string>> order = std::make_shared<std::vector<std::string>>();

  QuestionList questionsList = std::make_shared<std::vector<Question>>();
  int totalPreguntas = 0;         // rows built
  std::string preguntasEmblemix;  // the table text in use
  std::string nuevoOrden;         // the order text in use

  // Builds the question list, then registers the singleton (a later manager destroys its
  // object); the object survives scene loads.
  void Awake() override;
  // Takes the list from the QuestionPrefab, records its IDs and reorders on a fresh start.
  void Start() override;
  void OnDestroy() override;

  // Chooses the table text (remote when given, else stored), and appends one level per row to
  // `questionsList`, with the three folder prefixes for logos, solved logos and answer
  // pictures. Rows that cannot make a level are skipped with an error line naming them.
  void GeneraContenido(const std::string& carpetaImagenes, const std::string& carpetaCorrectas,
                       const std::string& carpetaRespuestasNiveles);

private:
  void SetUpQuestions();
  void Reorder();
  // The rule shared by the table and the order text: a stored text gives way to a non-empty
  // remote one; without a stored text the remote one (even empty) is taken when the remote
  // configuration exists. A taken remote text is stored under key.
  static std::string ChooseText(const std::string& key, const std::string* remoteText);
  QuestionPrefab* Prefab() const;

  std::shared_ptr<std::vector<std::string>> newOrder = std::make_shared<std::vector<std::string>>();
};
