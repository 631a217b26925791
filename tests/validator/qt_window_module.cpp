// A sound plug-in module whose tool window is a real Qt window, made and
// shown with Qt Widgets directly (not through the platform's forms), and
// whose command server offers dimmer levels and sets them on the stream it
// is given: how an author who knows Qt but not this project would write one.

#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdint>
#include <string>

#include "core/host_api/commands.h"
#include "core/host_api/module_info.h"
#include "core/host_api/plugin_interfaces.h"
#include "core/host_api/stream.h"
#include "platform/com/class_table.h"
#include "platform/com/dispatch.h"
#include "platform/com/entry_points.h"
#include "platform/com/module_library.h"
#include "platform/com/object.h"
#include "platform/com/registry.h"

// Offers a plug-in with a Qt tool window and a command server for dimmer levels, built on the
// platform's object helpers. The entry points give out a Factory, which makes a Plugin; the Plugin
// owns one Window object, and its ModuleInfo passes that window and a new Dimmers to the host. The
// QWidget behind Window comes and goes with loadWindow and unloadWindow, while the slider level
// stays in the Window object between loads. Factory locks go into the module count that
// DllCanUnloadNow asks.
#define QT_WINDOW_ENTRY_POINT extern "C" __attribute__((visibility("default")))

namespace {

namespace com = kelvo::com;

constexpr com::Guid pluginClass = com::Guid::parse("{C4B0E7A2-1D3F-4E58-9A6B-7F2E0D91C853}");

// Levels 0, 25, 50, 75 and 100 % for one of the first eight channels.
class Dimmers : public com::DispatchObject<Dimmers, kelvo::ICommandServer> {
 public:
  std::string Name() override { return "Qt dimmers"; }
  com::Ptr<kelvo::OptionList> GetFirstOptions() override {
    auto list = com::createInstance<kelvo::OptionList>(kelvo::CLSID_OptionList);
    // The caption is what ExecuteCommand can take apart again: it reads the number after the
    // space.
    for (std::int32_t channel = 1; channel <= 8; ++channel) {
      com::Variant caption("Channel " + std::to_string(channel));
      com::Variant key(channel);
      list->AddOption(caption, key);
    }
    return list;
  }
  com::Ptr<kelvo::OptionList> GetSecondOptions(std::string&) override {
    auto list = com::createInstance<kelvo::OptionList>(kelvo::CLSID_OptionList);
    for (std::int32_t percent = 0; percent <= 100; percent += 25) {
      com::Variant caption(std::to_string(percent) + " %");
      com::Variant key(percent);
      list->AddOption(caption, key);
    }
    return list;
  }
  com::Variant ExecuteCommand(std::string& first, std::string& second, std::int32_t&,
                              com::Ptr<kelvo::IKelvoStream> stream,
                              com::Ptr<com::Unknown>) override {
    if (!stream) return {};
    // For "Channel 3" the space is at 7, so the text from 8, "3", is parsed. A bare "3" works too:
    // find gives npos, adding 1 wraps to 0 and the whole text is kept. Empty text means channel 1.
    const int channel = std::stoi(first.empty() ? "1" : first.substr(first.find(' ') + 1));
    const int percent = std::stoi(second.empty() ? "0" : second);
    // Scales percent to 0 to 255, rounding down: 25 gives 63, 50 gives 127, 100 gives 255.
    // Multiplying first matters, since 50 / 100 is 0 in integers.
    stream->SetChannel(channel, percent * 255 / 100, 0);
    return {};
  }
  static const com::DispatchTable<Dimmers>& table() {
    static const com::DispatchTable<Dimmers> t;
    return t;
  }
};

// The tool window: a QWidget with a caption and a slider, made on load and
// destroyed on unload.
class Window : public com::DispatchObject<Window, kelvo::IKelvoTool, kelvo::IExternalWindow> {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  // Deleting the top widget also deletes its layout, label and slider; with no window loaded the
  // pointer is null and nothing happens.
  ~Window() override { delete widget_; }

  void ClearProjectData() override { level_ = 0; }
  void LoadProjectData() override {}
  void SaveProjectData() override {}
  com::Bool16 AskToSaveProjectData() override { return 0; }
  void ViewMode(std::int32_t mode) override {
    if (widget_) widget_->setWindowTitle(mode == 0 ? "Qt tool" : "Qt tool (view)");
  }
  com::Bool16 isOpen() override {
    // Open here means loaded: a window hidden by hideWindow still answers -1.
    if (widget_) return -1;
    return 0;
  }
  com::Bool16 loadWindow() override {
    // Loading twice keeps the existing widget, which lets showWindow and the WindowState setter
    // call this without asking first.
    if (widget_) return -1;
    widget_ = new QWidget;
    widget_->setWindowTitle("Qt tool");
    auto* layout = new QVBoxLayout(widget_);
    layout->addWidget(new QLabel("Level", widget_));
    auto* slider = new QSlider(Qt::Horizontal, widget_);
    // The range comes before the value: a new QSlider ends at 99 and would cut a stored level of
    // 200 down to that.
    slider->setRange(0, 255);
    slider->setValue(level_);
    // Connected after setValue, so restoring the level does not run the lambda. It holds a bare
    // this, which relies on ~Window deleting the slider along with its parent widget.
    QObject::connect(slider, &QSlider::valueChanged, [this](int value) { level_ = value; });
    layout->addWidget(slider);
    return -1;
  }
  com::Bool16 unloadWindow() override {
    // No assignment is needed: QPointer turns null when its widget is destroyed, so isOpen then
    // answers 0 and the next loadWindow builds a new one.
    delete widget_;
    return -1;
  }
  com::Bool16 hideWindow() override {
    if (widget_) widget_->hide();
    return -1;
  }
  // Loads the window first when it is not loaded.
  com::Bool16 showWindow() override {
    // Guarantees that widget_ is not null for the call below.
    loadWindow();
    widget_->show();
    return -1;
  }
  std::int32_t WindowState() override {
    if (!widget_) return 0;
    const Qt::WindowStates states = widget_->windowState();
    // The states are flags and can be set together; a window both minimized and maximized answers
    // 1 because this test comes first.
    if (states & Qt::WindowMinimized) return 1;
    if (states & Qt::WindowMaximized) return 2;
    return 0;
  }
  void WindowState(std::int32_t state) override {
    // Checked before loading, so a refused state does not create a window as a side effect.
    if (state < 0 || state > 2) {
      throw com::Error(com::codes::invalidPropertyValue,
                       "no window has state " + std::to_string(state));
    }
    loadWindow();
    // setWindowState replaces the whole set of flags, so state 0 clears minimized and maximized
    // alike. It does not show a window that is hidden.
    widget_->setWindowState(state == 1   ? Qt::WindowMinimized
                            : state == 2 ? Qt::WindowMaximized
                                         : Qt::WindowNoState);
  }
  static const com::DispatchTable<Window>& table() {
    static const com::DispatchTable<Window> t;
    return t;
  }

 private:
  // Cleared by Qt when the window is closed through its title bar.
  QPointer<QWidget> widget_;
  // Lives outside the widget, so a level of 120 is back on the slider after an unload and a new
  // load.
  int level_ = 0;
};

class Plugin : public com::DispatchObject<Plugin, kelvo::IKelvoPlugin, kelvo::IKelvoModule> {
 public:
  com::Bool16 Disable() override { return 0; }
  com::Bool16 Enable() override { return -1; }
  com::Bool16 Configure() override { return 0; }
  com::Bool16 Init(std::string&, std::string&, com::Ptr<com::IDispatch>& helper) override {
    helper_ = helper;
    return -1;
  }
  std::int32_t MessageHandle(std::int32_t& msg, std::int32_t& arg1, std::int32_t&) override {
    // Shows the channel the host's desk set as the window's caption.
    if (msg == 3 && window_->isOpen()) window_->ViewMode(arg1 % 2);
    return 0;
  }
  std::string PluginName() override { return "Qt window"; }
  com::Bool16 Term() override {
    helper_.reset();
    return -1;
  }
  com::Ptr<kelvo::HostModuleInfo> ModuleInfo() override {
    auto info = com::createInstance<kelvo::HostModuleInfo>(kelvo::CLSID_HostModuleInfo);
    info->Title("Qt window plug-in");
    info->ShortName("QtWindow");
    // The host gets the plug-in's own window each time, not a new one. Window has two interface
    // bases, so the cast names the one through which it is handed over.
    info->ToolWindow(com::Ptr<com::Unknown>(static_cast<kelvo::IKelvoTool*>(window_.get())));
    // The temporary from make lives until the end of the statement, so the server still exists
    // while the new Ptr takes hold of it.
    info->CommandServer(com::Ptr<kelvo::ICommandServer>(com::make<Dimmers>().get()));
    // The message number that MessageHandle reacts to; change the two together.
    info->SubscribedMessages()->add(com::Variant(std::int32_t{3}));
    return info;
  }
  static const com::DispatchTable<Plugin>& table() {
    // The lambda fills the table once, on the first call, and later calls share it.
    static const com::DispatchTable<Plugin> t = [] {
      com::DispatchTable<Plugin> d;
      d.get("PluginName", &Plugin::PluginName);
      return d;
    }();
    return t;
  }

 private:
  com::Ptr<com::IDispatch> helper_;
  // Made together with the plug-in, so MessageHandle and ModuleInfo can use it without a null
  // test; its QWidget does not exist before loadWindow.
  com::Ptr<Window> window_ = com::make<Window>();
};

class Factory final : public com::Object<com::IClassFactory> {
 public:
  void* createInstance(const com::Guid& iid) override {
    // The temporary Ptr drops its reference at the end of this statement. The plug-in lives on
    // through the reference queryInterface took for the caller, or is destroyed here when the
    // interface is refused.
    void* answer = com::make<Plugin>()->queryInterface(iid);
    if (!answer) throw com::Error::noInterface();
    return answer;
  }
  void lockServer(bool lock) noexcept override {
    if (lock) {
      com::moduleCount().lock();
    } else {
      com::moduleCount().unlock();
    }
  }
};

// Used for both registering and unregistering, so the two address the same key.
std::string classKey() {
  return "CLSID/" + pluginClass.toString();
}

}  // namespace

QT_WINDOW_ENTRY_POINT std::int32_t DllGetClassObject(const com::Guid* clsid, const com::Guid* iid,
                                                     void** object) {
  *object = nullptr;
  if (*clsid != pluginClass) return com::codes::classNotAvailable;
  *object = com::make<Factory>()->queryInterface(*iid);
  return *object ? com::codes::ok : com::codes::noInterface;
}

QT_WINDOW_ENTRY_POINT std::int32_t DllCanUnloadNow() {
  return com::moduleCount().idle() ? com::codes::ok : com::codes::falseResult;
}

QT_WINDOW_ENTRY_POINT std::int32_t DllRegisterServer() {
  // Its address lies in this module, which is how binaryPathOf can tell which file to register.
  static const int inThisModule = 0;
  try {
    com::Registry::process().set(classKey() + "/InprocServer32", com::binaryPathOf(&inThisModule));
    return com::codes::ok;
  } catch (const com::Error& e) {
    return e.code();
  }
}

QT_WINDOW_ENTRY_POINT std::int32_t DllUnregisterServer() {
  com::Registry::process().removeTree(classKey());
  return com::codes::ok;
}
