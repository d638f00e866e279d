#pragma once
// The alternative question builder: before its first frame it reads a table of the game's
// format from the packaged text asset "TXTs/<nombreArchivoTxt>" and fills the QuestionPrefab on
// `preguntas` with levels that carry the logo ("IMAGENES/") and the answer pictures
// ("RESPUESTAS NIVELES/") only: no solved logo, explanation or sponsor. Nothing else in the game
// calls it; it acts only where a scene places it.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "quiz/Question.h"

class GeneradorPreguntas : public Component {
public:
  Ref<GameObject> preguntas;     // carries the QuestionPrefab to fill (scene)
  std::string nombreArchivoTxt;  // the text asset's name inside "TXTs/" (scene)
  bool maxPreguntas = false;     // build only the first `numerosDePreguntas` rows
  int numerosDePreguntas = 0;
  QuestionList questionsList = std::make_shared<std::vector<Question>>();

  void Start() override { SetUpQuestions(); }

  // Clears the holder's list, builds one level per row (rows that cannot make a level are
  // skipped with an error line) into `questionsList` and hands that list to the holder.
  void SetUpQuestions();
};
