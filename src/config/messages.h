// Failures and notices for the user. The engine reports them here and goes on; whoever shows
// them (the message box) installs itself as the handler. Without one they go to the log.
#pragma once

inline constexpr const char *kErrorTitle = "Volantra Plugin Error";
inline constexpr const char *kInfoTitle = "Volantra Plugin Info";

using MessageHandler = void (*)(const char *title, const char *line1, const char *line2);

// nullptr puts the log back.
void SetMessageHandler(MessageHandler handler);
void ReportMessage(const char *title, const char *line1, const char *line2);
// The refusal of every action that needs a track while no track file was ever read.
void ReportNoData();
// The line a message becomes in the log, at level 2.
void LogMessage(const char *title, const char *line1, const char *line2);
