#include "core/logging/XmlConfigurator.h"

#include <cctype>
#include <map>
#include <mutex>

#include <pugixml.hpp>

#include "core/Exceptions.h"
#include "core/logging/ConsoleAppender.h"
#include "core/logging/FileAppender.h"
#include "core/logging/LogLibRepository.h"
#include "core/logging/PatternLayout.h"
#include "core/logging/RollingFileAppender.h"
#include "core/logging/SimpleLayout.h"
#include "core/logging/UdpAppender.h"

namespace CoreGame {
namespace {

struct Registry {
  std::mutex mutex;
  std::map<std::string, XmlConfigurator::AppenderFactory, std::less<>> appenders = {
      {"ConsoleAppender", [] { return std::make_shared<ConsoleAppender>(); }},
      {"FileAppender", [] { return std::make_shared<FileAppender>(); }},
      {"RollingFileAppender", [] { return std::make_shared<RollingFileAppender>(); }},
      {"UdpAppender", [] { return std::make_shared<UdpAppender>(); }},
  };
};

Registry& Types() {
  static Registry registry;
  return registry;
}

// "log4net.Appender.RollingFileAppender, log4net" -> "RollingFileAppender"
std::string ShortType(std::string_view type) {
  type = type.substr(0, type.find(','));
  while (!type.empty() && std::isspace(static_cast<unsigned char>(type.back())))
    type.remove_suffix(1);
  const std::size_t dot = type.rfind('.');
  if (dot != std::string_view::npos)
    type = type.substr(dot + 1);
  while (!type.empty() && std::isspace(static_cast<unsigned char>(type.front())))
    type.remove_prefix(1);
  return std::string(type);
}

std::string OptionName(std::string_view element) {
  std::string name(element);
  if (!name.empty())
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

// Fills %property{Name} from the repository's global properties.
std::string Substitute(std::string_view value, const LogFieldMap& properties) {
  std::string out;
  std::size_t i = 0;
  constexpr std::string_view kOpen = "%property{";
  while (i < value.size()) {
    const std::size_t at = value.find(kOpen, i);
    if (at == std::string_view::npos) {
      out += value.substr(i);
      break;
    }
    const std::size_t close = value.find('}', at + kOpen.size());
    if (close == std::string_view::npos) {
      out += value.substr(i);
      break;
    }
    out += value.substr(i, at - i);
    const std::string_view key = value.substr(at + kOpen.size(), close - at - kOpen.size());
    if (const LogValue* v = properties.Find(key))
      out += v->ToString();
    i = close + 1;
  }
  return out;
}

template <class SetOption>
void ApplyOptions(const pugi::xml_node& node,
                  const LogFieldMap& properties,
                  const std::string& owner,
                  const SetOption& set) {
  for (const pugi::xml_node& child : node.children()) {
    if (child.type() != pugi::node_element)
      continue;
    const std::string_view element = child.name();
    if (element == "layout")
      continue;
    std::string name =
        element == "param" ? OptionName(child.attribute("name").value()) : OptionName(element);
    const std::string value = Substitute(child.attribute("value").value(), properties);
    if (!set(name, value))
      LogLibRepository::InternalLog(owner + ": unknown option '" + name + "'");
  }
}

std::shared_ptr<ILogLayout> MakeLayout(const pugi::xml_node& node,
                                       const LogFieldMap& properties,
                                       const std::string& owner) {
  const std::string type = ShortType(node.attribute("type").value());
  std::shared_ptr<ILogLayout> layout;
  if (type == "PatternLayout") {
    layout = std::make_shared<PatternLayout>();
  } else if (type == "SimpleLayout") {
    layout = std::make_shared<SimpleLayout>();
  } else {
    LogLibRepository::InternalLog(owner + ": unknown layout type '" + type + "'");
    return nullptr;
  }
  ApplyOptions(node, properties, owner + " layout",
               [&layout](const std::string& name, const std::string& value) {
                 return layout->SetOption(name, value);
               });
  return layout;
}

std::shared_ptr<AppenderSkeleton> MakeAppender(const pugi::xml_node& node,
                                               const LogFieldMap& properties) {
  const std::string name = node.attribute("name").value();
  const std::string owner = "appender '" + name + "'";
  const std::string type = ShortType(node.attribute("type").value());
  XmlConfigurator::AppenderFactory factory;
  {
    Registry& registry = Types();
    std::lock_guard lock(registry.mutex);
    auto it = registry.appenders.find(type);
    if (it != registry.appenders.end())
      factory = it->second;
  }
  if (!factory) {
    LogLibRepository::InternalLog(owner + ": unknown appender type '" + type + "'");
    return nullptr;
  }
  std::shared_ptr<AppenderSkeleton> appender = factory();
  appender->SetName(name);
  if (pugi::xml_node layout = node.child("layout"))
    appender->SetLayout(MakeLayout(layout, properties, owner));
  ApplyOptions(node, properties, owner,
               [&appender](const std::string& option, const std::string& value) {
                 return appender->SetOption(option, value);
               });
  appender->ActivateOptions();
  return appender;
}

void ConfigureLogger(LogLibLogger& logger,
                     const pugi::xml_node& node,
                     const std::map<std::string, std::shared_ptr<AppenderSkeleton>>& appenders) {
  for (const pugi::xml_node& child : node.children()) {
    const std::string_view element = child.name();
    if (element == "level" || element == "priority") {
      const std::string_view text = child.attribute("value").value();
      if (auto level = AppenderSkeleton::ParseLevel(text))
        logger.SetLevel(*level);
      else
        LogLibRepository::InternalLog("logger '" + logger.Name() + "': unknown level '" +
                                      std::string(text) + "'");
    } else if (element == "appender-ref") {
      const std::string ref = child.attribute("ref").value();
      auto it = appenders.find(ref);
      if (it == appenders.end() || !it->second)
        LogLibRepository::InternalLog("logger '" + logger.Name() + "': no appender '" + ref + "'");
      else
        logger.AddAppender(it->second);
    }
  }
}

}  // namespace

void XmlConfigurator::RegisterAppender(std::string typeName, AppenderFactory factory) {
  Registry& registry = Types();
  std::lock_guard lock(registry.mutex);
  registry.appenders.insert_or_assign(std::move(typeName), std::move(factory));
}

void XmlConfigurator::Configure(LogLibRepository& repository, std::string_view xml) {
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
  if (!parsed) {
    throw Exception(std::string("The log configuration is not valid XML: ") + parsed.description() +
                    " at offset " + std::to_string(parsed.offset) + ".");
  }
  const pugi::xml_node config = document.document_element();
  const LogFieldMap properties = repository.GlobalProperties();

  std::map<std::string, std::shared_ptr<AppenderSkeleton>> appenders;
  for (const pugi::xml_node& node : config.children("appender"))
    appenders[node.attribute("name").value()] = MakeAppender(node, properties);

  if (pugi::xml_node root = config.child("root"))
    ConfigureLogger(repository.Root(), root, appenders);
  for (const pugi::xml_node& node : config.children("logger"))
    ConfigureLogger(repository.GetLogger(node.attribute("name").value()), node, appenders);
  repository.MarkConfigured();
}

}  // namespace CoreGame
