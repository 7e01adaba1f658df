#include "engine/core/object.h"

#include "engine/core/engine.h"
#include "engine/core/ref.h"

namespace engine {
namespace {
// Objects made while no engine runs (tests of detached templates) count down, so their ids
// never meet those of an engine, which start at 1 with every engine.
std::int64_t g_NextDetachedId = -1;
}  // namespace

std::int64_t Object::NewInstanceId() {
  if (Engine* engine = Engine::TryCurrent()) return engine->NextInstanceId();
  return g_NextDetachedId--;
}

Object::Object() : m_Life(std::make_shared<LifeState>()), m_InstanceId(NewInstanceId()) {}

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
