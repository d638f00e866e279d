/*
 * Constructor and destructor are defined here because deleting the roots needs the complete
 * GameObject type.
 */
#include "platform/core/Scene.h"

#include "platform/core/GameObject.h"

Scene::Scene() = default;
Scene::~Scene() = default;
