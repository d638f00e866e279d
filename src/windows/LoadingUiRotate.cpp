/*
 * Accumulates a falling angle: at velocidad 2, half a second takes z from 0 to -1.
 */
#include "windows/LoadingUiRotate.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void LoadingUiRotate::Update() {
  z -= Time::deltaTime * velocidad;
  gameObject->transform.localEulerAngles = {0.0f, 0.0f, z};
}
