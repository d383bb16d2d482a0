/*
 * Keeps one process-wide service pointer, which must be set before messages() is called.
 */
#include "platform/Messages.h"

#include <stdexcept>

namespace cal {
namespace {
MessageService* g_service = nullptr;
}

MessageService& messages() {
  if (!g_service) throw std::logic_error("no message service installed");
  return *g_service;
}

// Null uninstalls the service: messages() throws again.
void setMessageService(MessageService* service) { g_service = service; }

}  // namespace cal
