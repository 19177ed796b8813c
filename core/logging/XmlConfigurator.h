#pragma once
// XmlConfigurator: configures the logging back end from an XML text.
//
//   <log4net>
//     <appender name="File" type="RollingFileAppender">
//       <file value="%property{LogFileName}"/>
//       <maximumFileSize value="1MB"/>
//       <threshold value="INFO"/>
//       <layout type="PatternLayout">
//         <conversionPattern value="%date [%thread] %-5level %logger - %message%newline"/>
//       </layout>
//     </appender>
//     <root><level value="DEBUG"/><appender-ref ref="File"/></root>
//     <logger name="Kelvra"><level value="WARN"/></logger>
//   </log4net>
//
// - An appender element makes one appender of the registered type (the type
//   text's last dotted part before any ",", so "log4net.Appender.X, log4net"
//   names X) and sets its options: every child <option value="..."/> (or
//   <param name="option" value="..."/>) as the option of that name with its
//   first letter raised; <layout type="..."> with its own options. Values
//   may name global properties as %property{Name}. Then ActivateOptions.
// - <root> and <logger name="..."> set levels and attach the appenders their
//   <appender-ref ref="..."/> name (one appender may serve several).
// - Text that is not XML raises CoreGame::Exception naming the parser's
//   reason and offset; nothing is changed then. An unknown appender or
//   layout type, an unknown option, an unknown level or a reference to no
//   appender is reported to the back end's internal log and skipped.
// - Afterwards the repository is marked configured.
// Types: ConsoleAppender, FileAppender, RollingFileAppender, UdpAppender and
// the layouts PatternLayout and SimpleLayout are known; layers above add
// theirs with RegisterAppender. Start-up only, main thread.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/logging/AppenderSkeleton.h"

namespace CoreGame {

class LogLibRepository;

class XmlConfigurator {
 public:
  using AppenderFactory = std::function<std::shared_ptr<AppenderSkeleton>()>;

  XmlConfigurator() = delete;

  static void Configure(LogLibRepository& repository, std::string_view xml);
  static void RegisterAppender(std::string typeName, AppenderFactory factory);
};

}  // namespace CoreGame
