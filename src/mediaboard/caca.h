#pragma once
// A marker the media-board screens may carry: no fields and no behaviour.
#include "platform/core/Component.h"

class caca : public Component {};
