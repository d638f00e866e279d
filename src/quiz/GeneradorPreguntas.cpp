#include "quiz/GeneradorPreguntas.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/resources/Resources.h"
#include "quiz/QuestionPrefab.h"
#include "quiz/QuestionTable.h"

namespace {
constexpr size_t FIELDS_NEEDED = 7;
constexpr const char* ANSWER_SUFFIXES[4] = {"_00000", "_00001", "_00002", "_00003"};
}  // namespace

void GeneradorPreguntas::SetUpQuestions() {
  QuestionPrefab* prefab = preguntas ? preguntas->GetComponent<QuestionPrefab>() : nullptr;
  if (!prefab) {
    Debug::LogError("GeneradorPreguntas: preguntas carries no QuestionPrefab");
    return;
  }
  prefab->questions->clear();

  std::string path = "TXTs/" + nombreArchivoTxt;
  std::optional<std::string> text = Resources::LoadText(path);
  if (!text) {
    Debug::LogError("GeneradorPreguntas: no question table at \"" + path + "\"");
    prefab->questions = questionsList;
    return;
  }
  std::vector<std::string_view> rows = QuestionTable::SplitRows(*text);

  size_t count = rows.size();
  if (maxPreguntas) {
    // A limit beyond the table would read past its last row.
    if (numerosDePreguntas > int(rows.size()))
      Debug::LogError("GeneradorPreguntas: numerosDePreguntas " + std::to_string(numerosDePreguntas) +
                      " exceeds the " + std::to_string(rows.size()) + " rows of \"" + path + "\"");
    count = size_t(std::clamp(numerosDePreguntas, 0, int(rows.size())));
  }

  for (size_t i = 0; i < count; ++i) {
    std::vector<std::string_view> fields = QuestionTable::SplitFields(rows[i]);
    std::string problem = QuestionTable::RowProblem(fields, FIELDS_NEEDED);
    if (!problem.empty()) {
      Debug::LogError("GeneradorPreguntas: row " + std::to_string(i + 1) + " of \"" + path + "\" skipped: " + problem);
      continue;
    }
    Question q;
    q.pregunta = {std::string(fields[1]), std::string(fields[2])};
    q.correcta = fields[3];
    q.soluciones = {std::string(fields[3]), std::string(fields[4]), std::string(fields[5]), std::string(fields[6])};
    q.ID = QuestionTable::IdFromNumber(*QuestionTable::ParseInt(fields[0]));
    q.image = Resources::LoadSprite("IMAGENES/FOTO_00" + q.ID);
    q.nivel = QuestionTable::NivelFromIndex(i);
    for (size_t k = 0; k < 4; ++k)
      q.iconos[k] = Resources::LoadSprite("RESPUESTAS NIVELES/NIVEL " + q.nivel + ANSWER_SUFFIXES[k]);
    questionsList->push_back(std::move(q));
  }
  prefab->questions = questionsList;
}
