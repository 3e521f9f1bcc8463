#pragma once

#include <cstdint>
#include <vector>

#include "shell/DefaultInstance.h"
#include "shell/MessageEvents.h"

namespace draughts {

// How a broadcast ended.
enum class BroadcastResult : std::int32_t {
    Completed,
    // A handler registered or unregistered a listener; the listeners not yet reached were not
    // called.
    ListChanged,
};

// The process-wide registry of message listeners, reached as MessageEventMgr::Default(). It holds
// plain references: a listener unregisters before it is destroyed. Frame thread only.
class MessageEventMgr : public DefaultInstance<MessageEventMgr> {
public:
    MessageEventMgr() = default;

    void Init() override {}

    // High priority goes to the front, otherwise to the back. A listener already registered keeps
    // its place.
    void Register(IMessageEventListener& message, bool isHighPriority);
    void UnRegister(IMessageEventListener& message);

    // Calls `functor` on every listener of family T, front to back; other listeners are skipped.
    // A change of the list from inside a handler ends the walk with an error in the log.
    template <class T>
    BroadcastResult BroadcastEvent(const IMessageEventFunction<T>& functor);

    bool IsRegistered(const IMessageEventListener& message) const;
    std::size_t Count() const { return _messageList.size(); }

private:
    static void ReportChangeDuringBroadcast();

    std::vector<IMessageEventListener*> _messageList;
    // Counts every change of _messageList, so that a broadcast notices one made by a handler.
    std::uint64_t changes_ = 0;
};

template <class T>
BroadcastResult MessageEventMgr::BroadcastEvent(const IMessageEventFunction<T>& functor) {
    if (!functor) {
        return BroadcastResult::Completed;
    }
    const std::uint64_t changesAtStart = changes_;
    for (std::size_t i = 0; i < _messageList.size(); ++i) {
        if (T* listener = dynamic_cast<T*>(_messageList[i])) {
            functor(*listener);
            if (changes_ != changesAtStart) {
                ReportChangeDuringBroadcast();
                return BroadcastResult::ListChanged;
            }
        }
    }
    return BroadcastResult::Completed;
}

}  // namespace draughts
