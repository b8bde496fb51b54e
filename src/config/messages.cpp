/*
 * Routes user notices to one installed handler, or to the log at level 2 while none is installed.
 */
#include "config/messages.h"

#include "config/log.h"

namespace {

MessageHandler message_handler = nullptr;

}  // namespace

void SetMessageHandler(MessageHandler handler) { message_handler = handler; }

void ReportMessage(const char *title, const char *line1, const char *line2) {
    if (message_handler != nullptr) {
        message_handler(title, line1, line2);
        // Returning here keeps a handled message out of the log unless the handler calls
        // LogMessage itself.
        return;
    }
    LogMessage(title, line1, line2);
}

void ReportNoData() { ReportMessage(kErrorTitle, "No Data File Loaded", "Please Load a Data File"); }

void LogMessage(const char *title, const char *line1, const char *line2) {
    LogFormatted(2, "MessageBox notification :: Title = %s, Message 1 = %s, Message 2 = %s", title, line1, line2);
}
