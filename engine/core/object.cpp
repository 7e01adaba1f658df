#include "engine/core/object.h"

#include "engine/core/engine.h"
#include "engine/core/ref.h"

namespace engine {
namespace {
std::int64_t g_NextInstanceId = 1;  // ids only need to be unique within the process
}

Object::Object() : m_Life(std::make_shared<LifeState>()), m_InstanceId(g_NextInstanceId++) {}

Object::Object(const Object&) : Object() {}

Object::~Object() {
  m_Life->destroyed = true;
  m_Life->freed = true;
}

bool Object::IsDestroyed() const { return m_Life->destroyed; }

const std::shared_ptr<const LifeState> Object::Life() const { return m_Life; }

void Object::Destroy(Object* target) {
  if (target) Engine::Current().Destroy(target, 0.0f);
}

void Object::Destroy(Object* target, float delaySeconds) {
  if (target) Engine::Current().Destroy(target, delaySeconds);
}

void Object::DestroyImmediate(Object* target) {
  if (target) Engine::Current().DestroyImmediate(target);
}

void Object::DontDestroyOnLoad(Object* target) {
  if (target) Engine::Current().DontDestroyOnLoad(target);
}

}  // namespace engine
