#pragma once
// The message bus: notifications between screens and scene controllers that hold no
// references to each other.
//
// A message is a BFUIMessage whose concrete class fixes its id. Senders post through
// BFMessageHelper, now or after a delay in seconds of scaled game time; once per frame the owner
// of the bus calls BFMessageDispatcher::DispatchDue, which hands every due message, in posting
// order, to every receiver registered for its id.
//
// Receivers are not owned by the bus. Whoever registers a receiver unregisters it when its work
// ends; a receiver destroyed while still registered is skipped and dropped, never called.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class BFMessageDispatcher;

class BFUIMessage {
 public:
  virtual ~BFUIMessage() = default;
  std::int32_t MessageId() const { return m_MessageId; }

 protected:
  explicit BFUIMessage(std::int32_t messageId) : m_MessageId(messageId) {}
  BFUIMessage(const BFUIMessage&) = default;

 private:
  std::int32_t m_MessageId;
};

// Messages are shared: the queue holds one until its delivery pass ends, and a receiver may keep it.
using BFUIMessagePtr = std::shared_ptr<BFUIMessage>;

class IMessageReceiver {
 public:
  IMessageReceiver() = default;
  // A copy is a new receiver: registered nowhere.
  IMessageReceiver(const IMessageReceiver&) : IMessageReceiver() {}
  IMessageReceiver& operator=(const IMessageReceiver&) { return *this; }
  virtual ~IMessageReceiver() = default;

  virtual void RegistReceiver(std::int32_t messageId) = 0;
  virtual void UnregistReceiver(std::int32_t messageId) = 0;
  virtual void OnMessageProc(const BFUIMessagePtr& message) = 0;

 private:
  friend class BFMessageDispatcher;
  // Expires with the receiver, so the bus can tell a receiver that is gone.
  std::shared_ptr<const char> m_Alive = std::make_shared<const char>('\0');
};

// Registers with the default dispatcher: the one that last ran BFMessageDispatcher::Initialize.
class BFMessageReceiver : public IMessageReceiver {
 public:
  void RegistReceiver(std::int32_t messageId) override;
  void UnregistReceiver(std::int32_t messageId) override;
  void OnMessageProc(const BFUIMessagePtr& /*message*/) override {}

  // The default dispatcher; nullptr while none is installed (or after it was destroyed).
  static BFMessageDispatcher* DefaultDispatcher();
  static void SetDefaultDispatcher(BFMessageDispatcher* dispatcher);
};

// Registers with the dispatcher given at construction (which may be none).
class BFBoundMessageReceiver : public IMessageReceiver {
 public:
  explicit BFBoundMessageReceiver(BFMessageDispatcher* dispatcher);

  void RegistReceiver(std::int32_t messageId) override;
  void UnregistReceiver(std::int32_t messageId) override;
  void OnMessageProc(const BFUIMessagePtr& /*message*/) override {}

  // nullptr when none was given or it was destroyed since.
  BFMessageDispatcher* GetDispatcher() const;

 private:
  BFMessageDispatcher* m_Dispatcher;
  std::weak_ptr<const char> m_DispatcherAlive;
};

struct PendingMessage {
  BFUIMessagePtr message;
  float dueTime = 0.0f;        // seconds of scaled game time
  std::uint64_t sequence = 0;  // posting order; tells two posts of one message apart
};

class BFMessageDispatcher {
 public:
  BFMessageDispatcher() = default;
  BFMessageDispatcher(const BFMessageDispatcher&) = delete;
  BFMessageDispatcher& operator=(const BFMessageDispatcher&) = delete;
  virtual ~BFMessageDispatcher() = default;

  // Installs this dispatcher as BFMessageReceiver's default.
  virtual void Initialize();

  // Appends the receiver to the id's list unless it is there already.
  void RegisterReceiver(std::int32_t messageId, IMessageReceiver* receiver);
  void UnregisterReceiver(std::int32_t messageId, IMessageReceiver* receiver);

  // Due at game time now + delay. Posting one message twice queues it twice.
  void PostMessage(BFUIMessagePtr message, float delaySeconds);

  // One pass: every message due now goes out in posting order; what is posted during the pass
  // waits for the next one. A pass started from inside a pass is refused (logged).
  void DispatchDue();

  std::size_t PendingCount() const { return m_Pending.size(); }

 private:
  friend class BFMessageReceiver;
  friend class BFBoundMessageReceiver;

  struct ReceiverEntry {
    IMessageReceiver* receiver;
    std::weak_ptr<const char> alive;
    bool Live() const { return receiver && !alive.expired(); }
  };
  struct ReceiverList {
    std::vector<ReceiverEntry> entries;
    int walks = 0;  // deliveries walking the list; entries are only erased when none is
  };

  ReceiverList& GetReceiverList(std::int32_t messageId);
  void Deliver(const BFUIMessagePtr& message);
  static void Compact(ReceiverList& list);

  std::map<std::int32_t, ReceiverList> m_Receivers;
  std::vector<PendingMessage> m_Pending;
  std::vector<PendingMessage> m_Due;
  std::uint64_t m_NextSequence = 0;
  bool m_Dispatching = false;
  std::shared_ptr<const char> m_Alive = std::make_shared<const char>('\0');
};

// A dispatcher of its own: never becomes the default; its receivers are bound receivers.
class BFLocalMessageDispatcher : public BFMessageDispatcher {
 public:
  void Initialize() override {}
};

// The senders' facade over the program's dispatcher (BFSingleton<BFMessageDispatcher>); every
// call does nothing while there is no dispatcher.
class BFMessageHelper {
 public:
  static void Register(std::int32_t messageId, IMessageReceiver* receiver);
  // Delivered in the next pass.
  static void Post(BFUIMessagePtr message);
  static void PostDelayed(BFUIMessagePtr message, float delaySeconds);
  // Posts, then runs a pass at once: this message and every other due one are delivered before
  // it returns. Not for use from inside a delivery.
  static void PostNow(BFUIMessagePtr message);
};
