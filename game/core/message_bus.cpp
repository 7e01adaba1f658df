/*
 * Carries messages from posters to the receivers registered for their id. Posting only queues a
 * message with its due game time; DispatchDue collects what is due, delivers it and then removes
 * it from the queue. Receivers are held as plain pointers beside a token of their life, and
 * entries no longer live are skipped during a walk and erased once no walk is on. Receivers
 * register through the default dispatcher, which Initialize sets, or through the one they are
 * bound to, while the facade uses the singleton.
 */
#include "game/core/message_bus.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/singleton_registry.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"

namespace {

// BFMessageReceiver's default dispatcher, kept with the program-wide instances so that clearing
// them also forgets it.
struct DefaultDispatcherSlot {
  // Usable only while the token below has not expired, so read it through DefaultDispatcher(),
  // which checks that first.
  BFMessageDispatcher* dispatcher = nullptr;
  std::weak_ptr<const char> alive;
};

DefaultDispatcherSlot& DefaultSlot() { return engine::SingletonRegistry::Get().Slot<DefaultDispatcherSlot>(); }

}  // namespace

// ---- receivers ----------------------------------------------------------------------------

BFMessageDispatcher* BFMessageReceiver::DefaultDispatcher() {
  auto* slot = engine::SingletonRegistry::Get().FindSlot<DefaultDispatcherSlot>();
  if (!slot || slot->alive.expired()) return nullptr;
  return slot->dispatcher;
}

void BFMessageReceiver::SetDefaultDispatcher(BFMessageDispatcher* dispatcher) {
  DefaultDispatcherSlot& slot = DefaultSlot();
  slot.dispatcher = dispatcher;
  // An empty token counts as expired, so passing null switches the default off.
  slot.alive = dispatcher ? std::weak_ptr<const char>(dispatcher->m_Alive) : std::weak_ptr<const char>();
}

void BFMessageReceiver::RegistReceiver(std::int32_t messageId) {
  if (BFMessageDispatcher* dispatcher = DefaultDispatcher()) dispatcher->RegisterReceiver(messageId, this);
}

void BFMessageReceiver::UnregistReceiver(std::int32_t messageId) {
  if (BFMessageDispatcher* dispatcher = DefaultDispatcher()) dispatcher->UnregisterReceiver(messageId, this);
}

BFBoundMessageReceiver::BFBoundMessageReceiver(BFMessageDispatcher* dispatcher)
    : m_Dispatcher(dispatcher), m_DispatcherAlive(dispatcher ? dispatcher->m_Alive : nullptr) {}

BFMessageDispatcher* BFBoundMessageReceiver::GetDispatcher() const {
  // A null dispatcher at construction leaves an empty token, which also reads as expired, so one
  // test covers both cases.
  return m_DispatcherAlive.expired() ? nullptr : m_Dispatcher;
}

void BFBoundMessageReceiver::RegistReceiver(std::int32_t messageId) {
  if (BFMessageDispatcher* dispatcher = GetDispatcher()) dispatcher->RegisterReceiver(messageId, this);
}

void BFBoundMessageReceiver::UnregistReceiver(std::int32_t messageId) {
  if (BFMessageDispatcher* dispatcher = GetDispatcher()) dispatcher->UnregisterReceiver(messageId, this);
}

// ---- dispatcher ---------------------------------------------------------------------------

void BFMessageDispatcher::Initialize() { BFMessageReceiver::SetDefaultDispatcher(this); }

BFMessageDispatcher::ReceiverList& BFMessageDispatcher::GetReceiverList(std::int32_t messageId) {
  // The first use of an id creates its empty list, so delivering a message nobody registered for
  // simply walks nothing.
  return m_Receivers[messageId];
}

void BFMessageDispatcher::Compact(ReceiverList& list) {
  // Erasing during a walk would shift the entries under its index: at index 2, removing entry 0
  // would make the walk miss a receiver. Dead entries stay until the walk ends.
  if (list.walks > 0) return;
  std::erase_if(list.entries, [](const ReceiverEntry& e) { return !e.Live(); });
}

void BFMessageDispatcher::RegisterReceiver(std::int32_t messageId, IMessageReceiver* receiver) {
  ReceiverList& list = GetReceiverList(messageId);
  if (!receiver) return;
  Compact(list);
  // A receiver is listed once per id, so registering twice does not deliver twice.
  for (const ReceiverEntry& e : list.entries)
    if (e.Live() && e.receiver == receiver) return;
  list.entries.push_back({receiver, receiver->m_Alive});
}

void BFMessageDispatcher::UnregisterReceiver(std::int32_t messageId, IMessageReceiver* receiver) {
  ReceiverList& list = GetReceiverList(messageId);
  if (!receiver) return;
  for (ReceiverEntry& e : list.entries) {
    if (e.Live() && e.receiver == receiver) {
      // Emptied rather than erased: a delivery walking the list keeps its place.
      e.receiver = nullptr;
      break;
    }
  }
  Compact(list);
}

void BFMessageDispatcher::PostMessage(BFUIMessagePtr message, float delaySeconds) {
  if (!message) return;
  // The due time is fixed here, on the game clock. The sequence number grows with each post and
  // later identifies the entry.
  m_Pending.push_back({std::move(message), BFTimeUtil::GameTime() + delaySeconds, m_NextSequence++});
}

void BFMessageDispatcher::DispatchDue() {
  if (m_Pending.empty()) return;
  if (m_Dispatching) {
    engine::LogWarning("message dispatch started inside a dispatch; the due messages wait for the next pass");
    return;
  }
  m_Dispatching = true;
  // Due entries are copied out before any delivery, because receivers may post and so change
  // m_Pending. What they post waits for a later pass even with no delay, which keeps a receiver
  // that reposts from looping forever. Delivery follows posting order, not due time.
  for (std::size_t i = 0; i < m_Pending.size(); ++i) {
    const PendingMessage& entry = m_Pending[i];
    if (!entry.message) continue;
    if (entry.dueTime <= BFTimeUtil::GameTime()) m_Due.push_back(entry);
  }
  for (std::size_t i = 0; i < m_Due.size(); ++i) {
    BFUIMessagePtr message = m_Due[i].message;  // a receiver may drop its own copy
    Deliver(message);
  }
  // The due entries are in posting order, so their sequence numbers are sorted.
  std::erase_if(m_Pending, [this](const PendingMessage& p) {
    // With 3 and 5 delivered out of 3, 4, 5 and a newly posted 6, this leaves 4 and 6.
    return std::binary_search(m_Due.begin(), m_Due.end(), p,
                              [](const PendingMessage& a, const PendingMessage& b) { return a.sequence < b.sequence; });
  });
  m_Due.clear();
  m_Dispatching = false;
}

void BFMessageDispatcher::Deliver(const BFUIMessagePtr& message) {
  ReceiverList& list = GetReceiverList(message->MessageId());
  ++list.walks;
  // The size is read anew each step: receivers registered during the walk are reached too.
  for (std::size_t i = 0; i < list.entries.size(); ++i) {
    // A copy, since the receiver may register others for this id and make the vector move its
    // entries.
    ReceiverEntry entry = list.entries[i];
    if (!entry.Live()) continue;
    entry.receiver->OnMessageProc(message);
  }
  --list.walks;
  Compact(list);
}

// ---- facade -------------------------------------------------------------------------------

void BFMessageHelper::Register(std::int32_t messageId, IMessageReceiver* receiver) {
  if (BFMessageDispatcher* dispatcher = BFSingleton<BFMessageDispatcher>::Instance())
    dispatcher->RegisterReceiver(messageId, receiver);
}

void BFMessageHelper::Post(BFUIMessagePtr message) {
  if (BFMessageDispatcher* dispatcher = BFSingleton<BFMessageDispatcher>::Instance())
    dispatcher->PostMessage(std::move(message), 0.0f);
}

void BFMessageHelper::PostDelayed(BFUIMessagePtr message, float delaySeconds) {
  if (BFMessageDispatcher* dispatcher = BFSingleton<BFMessageDispatcher>::Instance())
    dispatcher->PostMessage(std::move(message), delaySeconds);
}

void BFMessageHelper::PostNow(BFUIMessagePtr message) {
  if (BFMessageDispatcher* dispatcher = BFSingleton<BFMessageDispatcher>::Instance()) {
    dispatcher->PostMessage(std::move(message), 0.0f);
    // Delivers everything that is due, not just this message. Called from inside a delivery, it
    // only queues the message, and the dispatcher logs a warning.
    dispatcher->DispatchDue();
  }
}
