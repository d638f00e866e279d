#pragma once
// The scene's holder of the live question list and of the ID order it follows. The game manager
// (or GeneradorPreguntas) fills it; both then hold the very same list object, and after a
// reorder both hold the new one. It does nothing by itself.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "quiz/Question.h"

class QuestionPrefab : public Component {
public:
  QuestionList questions = std::make_shared<std::vector<Question>>();
  std::shared_ptr<std::vector<std::string>> order = std::make_shared<std::vector<std::string>>();
};
