#pragma once

// The host's interfaces that the plug-in implements, as the host's type
// library declares them: each with its identifier and its own members in the
// declared order (after the inherited dispatch members).

#include <cstdint>
#include <string>

#include "platform/com/dispatch_interface.h"

namespace kelvo {

struct HostModuleInfo;
struct OptionList;
struct IKelvoStream;

// The host drives the plug-in's life through this. Booleans are 16-bit
// (true -1, false 0).
struct IKelvoPlugin : com::IDispatch {
  using Base = com::IDispatch;
  static constexpr com::Guid iid = com::Guid::parse("{4C57BCAF-A427-42A8-BB5C-6D34F421F3B3}");

  virtual com::Bool16 Disable() = 0;
  virtual com::Bool16 Enable() = 0;
  virtual com::Bool16 Configure() = 0;
  // All three by reference. The first two are the host's title and the
  // module's file name; the third is the host's helper object.
  virtual com::Bool16 Init(std::string& callingAppTitle, std::string& myFilename,
                           com::Ptr<com::IDispatch>& kelvoPluginHelper) = 0;
  // By reference, never written.
  virtual std::int32_t MessageHandle(std::int32_t& msg, std::int32_t& arg1, std::int32_t& arg2) = 0;
  virtual std::string PluginName() = 0;
  virtual com::Bool16 Term() = 0;

 protected:
  ~IKelvoPlugin() = default;
};

// The host reads the plug-in's module information through this.
struct IKelvoModule : com::IDispatch {
  using Base = com::IDispatch;
  static constexpr com::Guid iid = com::Guid::parse("{9D486659-B1DC-4D5F-8289-FBA199DFA881}");

  // A new module-information object, owned by the caller.
  virtual com::Ptr<HostModuleInfo> ModuleInfo() = 0;

 protected:
  ~IKelvoModule() = default;
};

// The host informs the tool window of project-data events and its view mode.
struct IKelvoTool : com::IDispatch {
  using Base = com::IDispatch;
  static constexpr com::Guid iid = com::Guid::parse("{8B25F28D-3DE1-4FA5-958F-26AD068FCFD5}");

  virtual void ClearProjectData() = 0;
  virtual void LoadProjectData() = 0;
  virtual void SaveProjectData() = 0;
  virtual com::Bool16 AskToSaveProjectData() = 0;
  // Write-only property.
  virtual void ViewMode(std::int32_t mode) = 0;

 protected:
  ~IKelvoTool() = default;
};

// The host loads, shows, hides and unloads the tool window through this.
struct IExternalWindow : com::IDispatch {
  using Base = com::IDispatch;
  static constexpr com::Guid iid = com::Guid::parse("{EC68DA33-6D9F-4711-96AD-657F714D6661}");

  virtual com::Bool16 isOpen() = 0;  // read-only property
  virtual com::Bool16 loadWindow() = 0;
  virtual com::Bool16 unloadWindow() = 0;
  virtual com::Bool16 hideWindow() = 0;
  virtual com::Bool16 showWindow() = 0;
  virtual std::int32_t WindowState() = 0;            // property get
  virtual void WindowState(std::int32_t state) = 0;  // property put

 protected:
  ~IExternalWindow() = default;
};

// The plug-in's entry in the host's command system.
struct ICommandServer : com::IDispatch {
  using Base = com::IDispatch;
  static constexpr com::Guid iid = com::Guid::parse("{2F0EA781-2F5A-44B5-A64C-794CA56B5169}");

  virtual std::string Name() = 0;  // read-only property
  virtual com::Ptr<OptionList> GetFirstOptions() = 0;
  // By reference, left unchanged.
  virtual com::Ptr<OptionList> GetSecondOptions(std::string& firstSelection) = 0;
  // The three selections by reference, none modified.
  virtual com::Variant ExecuteCommand(std::string& firstSelection, std::string& secondSelection,
                                      std::int32_t& newValue, com::Ptr<IKelvoStream> stream,
                                      com::Ptr<com::Unknown> additionalData) = 0;

 protected:
  ~ICommandServer() = default;
};

}  // namespace kelvo
