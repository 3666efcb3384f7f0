#pragma once

#include "platform/cmdui.h"
#include "platform/windefs.h"

#include <functional>
#include <map>

// An object that takes part in command routing: it maps command numbers to handlers and, where a
// command can be disabled, to update handlers. The frame offers each command to its targets in
// turn (view, document, frame, application); the first that has a handler takes it.
class CCmdTarget {
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

    // Runs the handler of the command; false when this target has none.
    bool OnCmdMsg(UINT id);
    // Runs the update handler of the command; false when this target has none.
    bool OnUpdateCmdUI(CCmdUI* ui);
    bool HasCommandHandler(UINT id) const { return m_commands.contains(id); }

    void MapCommand(UINT id, std::function<void()> handler) { m_commands[id] = std::move(handler); }
    void MapCommandUpdate(UINT id, std::function<void(CCmdUI*)> handler) {
        m_updates[id] = std::move(handler);
    }
    void UnmapCommand(UINT id);

protected:
    // The command and update handlers of a class, as members of the class.
    template <class T> void MapCommand(UINT id, void (T::*handler)()) {
        MapCommand(id, [this, handler] { (static_cast<T*>(this)->*handler)(); });
    }
    template <class T> void MapCommandUpdate(UINT id, void (T::*handler)(CCmdUI*)) {
        MapCommandUpdate(id,
                         [this, handler](CCmdUI* ui) { (static_cast<T*>(this)->*handler)(ui); });
    }

private:
    std::map<UINT, std::function<void()>> m_commands;
    std::map<UINT, std::function<void(CCmdUI*)>> m_updates;
};
