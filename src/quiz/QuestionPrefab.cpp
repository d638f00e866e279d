#include "quiz/QuestionPrefab.h"
