#include "quiz/GameManager.h"

#include "config/RemoteConfigMain.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/resources/Resources.h"
#include "quiz/QuestionPrefab.h"
#include "quiz/QuestionTable.h"

namespace {
constexpr size_t FIELDS_NEEDED = 10;
constexpr const char* ANSWER_SUFFIXES[4] = {"_00000", "_00001", "_00002", "_00003"};
}  // namespace

void GameManager::Awake() {
  SetUpQuestions();
  if (!instance) instance = this;
  else Destroy(gameObject);
  DontDestroyOnLoad(gameObject);
}

void GameManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void GameManager::Start() {
  QuestionPrefab* prefab = Prefab();
  if (prefab) questionsList = prefab->questions;
  for (const Question& q : *questionsList) order->push_back(q.ID);

  // Without a remote configuration there is no remote order to follow.
  RemoteConfigMain* remote = RemoteConfigMain::instance;
  if (prefab && remote && remote->order->size() > 5 && preguntaActual == 0 && remote->order != prefab->order) {
    Debug::Log("reorder");
    Reorder();
  }
}

QuestionPrefab* GameManager::Prefab() const {
  QuestionPrefab* prefab = preguntasPrefab ? preguntasPrefab->GetComponent<QuestionPrefab>() : nullptr;
  if (!prefab) Debug::LogError("GameManager: preguntasPrefab carries no QuestionPrefab");
  return prefab;
}

void GameManager::SetUpQuestions() {
  GeneraContenido("IMAGENES EMBLEMIX/", "CORRECTAS EMBLEMIX/", "RESPUESTAS EMBLEMIX/");
  if (QuestionPrefab* prefab = Prefab()) prefab->questions = questionsList;
}

std::string GameManager::ChooseText(const std::string& key, const std::string* remoteText) {
  std::string stored = PlayerPrefs::GetString(key, "");
  bool takeRemote = remoteText && (stored.empty() || !remoteText->empty());
  if (!takeRemote) return stored;
  PlayerPrefs::SetString(key, *remoteText);
  return *remoteText;
}

void GameManager::GeneraContenido(const std::string& carpetaImagenes, const std::string& carpetaCorrectas,
                                  const std::string& carpetaRespuestasNiveles) {
  if (preguntasPrefab)
    if (auto* prefab = preguntasPrefab->GetComponent<QuestionPrefab>()) prefab->questions->clear();
  RemoteConfigMain* remote = RemoteConfigMain::instance;
  preguntasEmblemix = ChooseText("preguntasEmblemix", remote ? &remote->preguntasEmblemix : nullptr);

  std::vector<std::string_view> rows = QuestionTable::SplitRows(preguntasEmblemix);
  int rowCount = int(rows.size());
  int count = rowCount;
  if (maxPreguntas) {
    count = numerosDePreguntas;
    if (rowCount < numerosDePreguntas) {
      count = rowCount;
      maxPreguntas = false;
    }
  }

  int built = 0;
  for (int i = 0; i < count; ++i) {
    std::vector<std::string_view> fields = QuestionTable::SplitFields(rows[i]);
    std::string problem = QuestionTable::RowProblem(fields, FIELDS_NEEDED);
    if (!problem.empty()) {
      Debug::LogError("Question table row " + std::to_string(i + 1) + " skipped: " + problem);
      continue;
    }
    Question q;
    q.pregunta = {std::string(fields[1]), std::string(fields[2])};
    q.correcta = fields[3];
    q.soluciones = {std::string(fields[3]), std::string(fields[4]), std::string(fields[5]), std::string(fields[6])};
    std::string id = QuestionTable::IdFromNumber(*QuestionTable::ParseInt(fields[0]));
    q.image = Resources::LoadSprite(carpetaImagenes + "FOTO_00" + id);
    q.imageCorrecta = Resources::LoadSprite(carpetaCorrectas + "CORRECTO_00" + id);
    q.textoExplica = {std::string(fields[7]), std::string(fields[7])};
    // The loader refuses a sponsor name that would leave the assets folder.
    q.iconoPatrocinio = Resources::LoadSprite("PATROCINIOS/" + std::string(fields[8]));
    q.urlPatrocinio = fields[9];
    q.ID = id;
    q.nivel = QuestionTable::NivelFromIndex(size_t(i));
    for (size_t k = 0; k < 4; ++k)
      q.iconos[k] = Resources::LoadSprite(carpetaRespuestasNiveles + "NIVEL " + q.nivel + ANSWER_SUFFIXES[k]);
    questionsList->push_back(std::move(q));
    ++built;
  }
  // Equal to the count for a well-formed table; a skipped row is not a level.
  totalPreguntas = numerosDePreguntas = count < 1 ? count : built;
}

void GameManager::Reorder() {
  RemoteConfigMain* remote = RemoteConfigMain::instance;
  QuestionPrefab* prefab = Prefab();
  if (!remote || !prefab) return;
  nuevoOrden = ChooseText("nuevoOrden", &remote->holderOrder);
  newOrder = remote->order;
  prefab->order->clear();
  auto reordered = std::make_shared<std::vector<Question>>(QuestionTable::Reordered(*prefab->questions, *newOrder));
  prefab->questions = reordered;
  questionsList = reordered;
  for (const Question& q : *reordered) order->push_back(q.ID);
  prefab->order = order;
}
