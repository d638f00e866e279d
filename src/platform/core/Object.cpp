/*
 * Creates each object's life token and id, and empties the token on destruction so handles read
 * null.
 */
#include "platform/core/Object.h"

namespace {
uint64_t nextId = 1;
}

Object::Object() : life_(std::make_shared<LifeToken>()), id_(nextId++) { life_->object = this; }

Object::~Object() { life_->object = nullptr; }
