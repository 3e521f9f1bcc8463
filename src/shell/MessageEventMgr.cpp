/*
 * Keeps the ordered list of message listeners, each at most once. It stores plain pointers and
 * owns none of them, so a listener has to unregister before it is destroyed.
 */
#include "shell/MessageEventMgr.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace draughts {

void MessageEventMgr::Register(IMessageEventListener& message, bool isHighPriority) {
    if (IsRegistered(message)) {
        return;
    }
    if (isHighPriority) {
        // Each high-priority listener goes to the very front: registering A and then B this way
        // gives the order B, A.
        _messageList.insert(_messageList.begin(), &message);
    } else {
        _messageList.push_back(&message);
    }
    // Counts real changes only; a repeated registration has already returned above.
    ++changes_;
}

void MessageEventMgr::UnRegister(IMessageEventListener& message) {
    auto found = std::find(_messageList.begin(), _messageList.end(), &message);
    if (found == _messageList.end()) {
        return;
    }
    _messageList.erase(found);
    ++changes_;
}

bool MessageEventMgr::IsRegistered(const IMessageEventListener& message) const {
    return std::find(_messageList.begin(), _messageList.end(), &message) != _messageList.end();
}

void MessageEventMgr::ReportChangeDuringBroadcast() {
    engine::Log::Error(
        "A message listener was registered or unregistered during a broadcast; the broadcast "
        "stopped before the remaining listeners");
}

}  // namespace draughts
