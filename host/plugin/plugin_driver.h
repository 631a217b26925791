#pragma once

// One loaded plug-in as the host drives it: the plug-in object and the
// objects its module information handed over (tool window, command server,
// subscribed codes), its helper and stream, and every call of the host into
// it. Each such call is entered in the host state's outgoing log (object
// names IKelvoPlugin, IKelvoModule, _clsKelvoPlugIn, IKelvoTool,
// IExternalWindow, ICommandServer), so --trace shows it; a failure comes
// back as com::Error, also when the plug-in raised something else.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/host_api/plugin_interfaces.h"
#include "host/objects/helper_object.h"
#include "host/objects/module_info_object.h"
#include "host/plugin/plugin_members.h"
#include "host/state/host_state.h"
#include "host/state/loaded_plugin.h"
#include "platform/com/module_library.h"

namespace kelvo::host {

class PluginDriver final : public LoadedPlugin {
 public:
  // Reads the plug-in's module information once (IKelvoModule.ModuleInfo);
  // fails as that read does. `module` is the library that made the object,
  // none for an object made in this process.
  PluginDriver(std::shared_ptr<HostState> state, int number, std::string file,
               com::Ptr<IKelvoPlugin> plugin, std::shared_ptr<com::ModuleLibrary> module);
  ~PluginDriver() override;
  PluginDriver(const PluginDriver&) = delete;
  PluginDriver& operator=(const PluginDriver&) = delete;

  int number() const { return number_; }
  const std::string& file() const { return file_; }
  // Whether it came from a module file (not adopted from this process).
  bool hasModule() const { return module_ != nullptr; }
  // The module information read when the plug-in was loaded; the host
  // takes the plug-in's identity, tool window, command server and
  // subscriptions from it.
  const com::Ptr<ModuleInfoObject>& moduleInfo() const { return info_; }
  const std::string& shortName() const override { return shortName_; }
  const std::string& title() const { return title_; }
  bool subscribed(std::int32_t code) const override;
  const com::Ptr<StreamObject>& stream() const { return helper_->stream(); }
  const com::Ptr<ICommandServer>& commandServer() const override { return server_; }
  bool hasTool() const { return tool_ != nullptr; }
  bool initialised() const { return initialised_; }
  // The plug-in object itself, for checks of its identity and reference
  // counts (host/validator); none once released.
  const com::Ptr<IKelvoPlugin>& object() const { return plugin_; }
  bool enabled() const { return enabled_; }

  // ---- IKelvoPlugin, IKelvoModule, _clsKelvoPlugIn ----
  // Init hands over the host's title, the module's file and the helper.
  bool init();
  bool enable();
  bool disable();
  bool configure();
  bool term();
  std::int32_t messageHandle(std::int32_t code, std::int32_t arg1, std::int32_t arg2) override;
  std::string pluginName();
  std::string defaultPluginName();
  com::Ptr<ModuleInfoObject> readModuleInfo();

  // ---- IKelvoTool, IExternalWindow of the tool window ----
  void clearProjectData();
  void loadProjectData();
  void saveProjectData();
  bool askToSaveProjectData();
  void viewMode(std::int32_t mode);
  bool isOpen();
  bool loadWindow();
  bool unloadWindow();
  bool hideWindow();
  bool showWindow();
  std::int32_t windowState();
  void setWindowState(std::int32_t state);

  // ---- ICommandServer: the loaded one for the host's own use ----
  com::Ptr<OptionList> getFirstOptions() override;
  com::Ptr<OptionList> getSecondOptions(std::string& first) override;
  com::Variant executeCommand(std::string first, std::string second, std::int32_t value,
                              const com::Ptr<IKelvoStream>& stream) override;

  // Any of the calls above by member name (case-insensitive) with the
  // arguments the table of members gives it (host/plugin/plugin_members.h),
  // the command server being that of the latest module information. The
  // answer comes as a tagged value: flags BOOL, numbers I4, texts STR,
  // objects OBJ, nothing EMPTY. WindowState with one argument writes it.
  com::Variant call(PluginFace face, std::string_view name, std::span<const com::Variant> args);

  // Lets go of every object of the plug-in the host holds, the plug-in
  // object last, and then of its module. Calls into the plug-in fail from
  // then on; its identity above stays.
  void release() noexcept;

 private:
  template <class F>
  com::Variant traced(std::string_view object, std::string_view member, com::CallKind kind,
                      std::span<const com::Variant> args, F&& run);
  // A call of the table's member, entered under its names.
  template <class F>
  com::Variant traced(PluginMemberId id, std::span<const com::Variant> args, F&& run);
  void take(const com::Ptr<ModuleInfoObject>& info);
  IKelvoPlugin& live() const;
  IKelvoTool& tool() const;
  IExternalWindow& window() const;
  ICommandServer& server(const com::Ptr<ICommandServer>& which) const;
  com::Ptr<ICommandServer> latestServer() const;
  std::string serverName(const com::Ptr<ICommandServer>& which);
  com::Ptr<OptionList> firstOptionsOf(const com::Ptr<ICommandServer>& which);
  com::Ptr<OptionList> secondOptionsOf(const com::Ptr<ICommandServer>& which, std::string& first);
  com::Variant executeOn(const com::Ptr<ICommandServer>& which, std::string first,
                         std::string second, std::int32_t value,
                         const com::Ptr<IKelvoStream>& stream);

  std::shared_ptr<HostState> state_;
  int number_;
  std::string file_;
  std::shared_ptr<com::ModuleLibrary> module_;
  com::Ptr<IKelvoPlugin> plugin_;
  com::Ptr<ModuleInfoObject> info_;
  com::Ptr<ModuleInfoObject> latest_;
  com::Ptr<IKelvoTool> tool_;
  com::Ptr<IExternalWindow> window_;
  com::Ptr<ICommandServer> server_;
  std::vector<std::int32_t> codes_;
  std::string shortName_;
  std::string title_;
  com::Ptr<HelperObject> helper_;
  bool initialised_ = false;
  bool enabled_ = false;
};

}  // namespace kelvo::host
