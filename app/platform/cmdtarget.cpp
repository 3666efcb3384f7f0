#include "platform/cmdtarget.h"

bool CCmdTarget::OnCmdMsg(UINT id) {
    const auto handler = m_commands.find(id);
    if (handler == m_commands.end()) {
        return false;
    }
    // A copy, so that a handler may remap its own command while it runs.
    const auto run = handler->second;
    run();
    return true;
}

bool CCmdTarget::OnUpdateCmdUI(CCmdUI* ui) {
    const auto handler = m_updates.find(ui->m_nID);
    if (handler == m_updates.end()) {
        return false;
    }
    handler->second(ui);
    return true;
}

void CCmdTarget::UnmapCommand(UINT id) {
    m_commands.erase(id);
    m_updates.erase(id);
}
