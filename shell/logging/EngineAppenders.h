#pragma once
// RegisterEngineAppenders: makes the appenders of the client known to the
// XML log configuration by class name: CrashReportAppender,
// EngineFileAppender, EngineRollingFileAppender, EngineDebugAppender and
// EngineUdpRemotingAppender (CrashReportErrorAppender needs its prefix and
// is attached by code).
namespace CoreGame {

void RegisterEngineAppenders();

}  // namespace CoreGame
