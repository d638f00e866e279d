/*
 * Turns a packaged text table into the levels a QuestionPrefab holds. The text moves into a shared
 * source, is split into rows, and each row that cuts cleanly is appended to questionsList, which
 * the prefab then shares rather than copies.
 */
#include "quiz/GeneradorPreguntas.h"

#include <algorithm>
#include <array>

#include "platform/core/Debug.h"
#include "platform/resources/Resources.h"
#include "quiz/QuestionPrefab.h"
#include "quiz/QuestionTable.h"

namespace {
constexpr size_t GENERATOR_FIELDS = 7;
}  // namespace

void GeneradorPreguntas::SetUpQuestions() {
  QuestionPrefab* prefab = preguntas ? preguntas->GetComponent<QuestionPrefab>() : nullptr;
  if (!prefab) {
    Debug::LogError("GeneradorPreguntas: preguntas carries no QuestionPrefab");
    return;
  }
  // After an earlier run this is questionsList itself, so clearing it keeps a second run from
  // appending the same levels twice.
  prefab->questions->clear();

  std::string path = "TXTs/" + nombreArchivoTxt;
  std::optional<std::string> text = Resources::LoadText(path);
  if (!text) {
    Debug::LogError("GeneradorPreguntas: no question table at \"" + path + "\"");
    prefab->questions = questionsList;
    return;
  }
  // No solved logos, explanations or sponsors here; the pictures load when a level is shown.
  auto source = std::make_shared<QuestionSource>(QuestionSource{std::move(*text), "IMAGENES/", "", "RESPUESTAS NIVELES/"});
  // The rows are views into source->text, so the split must come after the move and the source
  // must outlive them.
  std::vector<std::string_view> rows = QuestionTable::SplitRows(source->text);

  size_t count = rows.size();
  if (maxPreguntas) {
    // A limit beyond the table would read past its last row.
    if (numerosDePreguntas > int(rows.size()))
      Debug::LogError("GeneradorPreguntas: numerosDePreguntas " + std::to_string(numerosDePreguntas) +
                      " exceeds the " + std::to_string(rows.size()) + " rows of \"" + path + "\"");
    // With 40 rows, a limit of 50 builds 40 and a limit of -3 builds none.
    count = size_t(std::clamp(numerosDePreguntas, 0, int(rows.size())));
  }

  questionsList->reserve(questionsList->size() + count);
  std::array<std::string_view, GENERATOR_FIELDS> fields;
  for (size_t i = 0; i < count; ++i) {
    std::string problem = QuestionTable::CutRow(rows[i], fields);
    if (!problem.empty()) {
      Debug::LogError("GeneradorPreguntas: row " + std::to_string(i + 1) + " of \"" + path + "\" skipped: " + problem);
      continue;
    }
    // i counts table rows, so a skipped row leaves a gap in it.
    QuestionTable::AddLevel(*questionsList, fields, i, source);
  }
  prefab->questions = questionsList;
}
