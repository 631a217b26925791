/*
 * Shows the host's devices in a window and feeds the separate channel window. Loading reads the
 * device objects through the helper into the module's shared table; picking a list entry shows
 * that device and stores its slot, start address and channel count. update_channels works from
 * those three stored values, so a device has to be picked before there are rows to fill. The
 * channel window is refreshed on each pick while it is visible, and otherwise when its button is
 * pressed.
 */
#include "devices/KelvoDevices.h"

#include <limits>
#include <string>
#include <vector>

#include <QString>

#include "core/kelvo_test_code.h"
#include "core/windows.h"
#include "devices/KelvoTestChannels.h"
#include "devices/device_table.h"
#include "platform/com/collection.h"
#include "platform/com/late_bound.h"
#include "platform/forms/controls.h"
#include "platform/forms/message_box.h"
#include "platform/forms/system_colors.h"

namespace kelvo {

namespace {

// Labels stand at the left, their boxes at the right (twips).
constexpr int labelLeft = 240;
constexpr int labelWidth = 2292;
// 2640 + 3936 = 6576, which leaves 240 twips at the right of the 6816 wide window, the same margin
// as labelLeft.
constexpr int boxLeft = 2640;
constexpr int boxWidth = 3936;
// Indented by 240 and narrower by as much, so these labels end at 2532 like the others (240 +
// 2292).
constexpr int specialLabelLeft = 480;
constexpr int specialLabelWidth = 2052;

QString text(const std::string& s) {
  return QString::fromStdString(s);
}

// The list shows each element's text form in index order, the first one
// picked when there is one.
void fillSpecialList(forms::DropDownList* list, const std::vector<com::Variant>& elements) {
  // Emptied first, because the lists are filled again for each device picked.
  list->clearItems();
  for (const com::Variant& element : elements) list->addItem(element.toText());
  if (list->count() > 0) list->setListIndex(0);
}

// A pick-only drop-down list in the box column.
forms::DropDownList* dropDown(QWidget* window, const char* name, int top) {
  return forms::dropDownList(window, name, boxLeft, top, boxWidth, 315);
}

// Modes other than 1 and 2, among them the initial 0 of the shared state, show as question marks.
const char* viewModeText(std::int32_t mode) {
  switch (mode) {
    case 1:
      return "Exec";
    case 2:
      return "Edit";
    default:
      return "???";
  }
}

// The absolute channel of row `row`; a sum beyond 32 bits fails with the
// overflow error instead of wrapping.
std::int32_t absoluteChannel(std::int32_t start, std::int32_t row) {
  // Added in 64 bits so that the sum itself cannot overflow. Only the upper bound needs a test, as
  // rows count from 0: start 2147483647 passes with row 0 and fails with row 1.
  const std::int64_t channel = std::int64_t{start} + row;
  if (channel > std::numeric_limits<std::int32_t>::max()) throw com::Error::overflow();
  return static_cast<std::int32_t>(channel);
}

}  // namespace

KelvoDevices::KelvoDevices() : forms::Form(loadedForms(), "KelvoDevices") {}

void KelvoDevices::createControls(QWidget* window) {
  setCaption("Kelvo-Devices");
  setClientSizeTwips(6816, 8424);
  setMaxButton(false);
  setBackColor(forms::buttonHighlightColor());

  titel = forms::label(window, "titel", "Kelvo Devices", 0, 120, 6816, 372);
  titel->setFont(forms::font("MS Sans Serif", 12, true));
  titel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

  // Rows within a block stand 360 twips apart (600, 960, 1320), so a 288 high box leaves a gap of
  // 72. Positions are absolute: inserting a row means moving everything below it. "Text1" here and
  // "Label3" in dname are only first texts, replaced by onLoad and devlistClick.
  Label1 = forms::label(window, "Label1", "mHelper.Devices.Count", labelLeft, 600, labelWidth, 252);
  devcount = forms::textBox(window, "devcount", "Text1", boxLeft, 600, boxWidth, 288);
  Label17 = forms::label(window, "Label17", "ViewMode", labelLeft, 960, labelWidth, 252);
  ViewM = forms::textBox(window, "ViewM", "", boxLeft, 960, boxWidth, 288);
  Label2 = forms::label(window, "Label2", "Device Liste", labelLeft, 1320, labelWidth, 252);
  devlist = dropDown(window, "devlist", 1320);
  Line1 = forms::hline(window, "Line1", labelLeft, boxLeft + boxWidth, 1800);

  dname = forms::label(window, "dname", "Label3", labelLeft, 1920, 6336, 372);
  dname->setFont(forms::font("MS Sans Serif", 12, true));
  dname->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

  Label3 = forms::label(window, "Label3", "ID", labelLeft, 2400, labelWidth, 252);
  myid = forms::textBox(window, "myid", "", boxLeft, 2400, boxWidth, 288);
  Label8 = forms::label(window, "Label8", "StartAddress", labelLeft, 2760, labelWidth, 252);
  mystart = forms::textBox(window, "mystart", "", boxLeft, 2760, boxWidth, 288);
  Label4 = forms::label(window, "Label4", "ChannelCount", labelLeft, 3120, labelWidth, 252);
  mycount = forms::textBox(window, "mycount", "", boxLeft, 3120, boxWidth, 288);
  Label5 = forms::label(window, "Label5", "InvertedPan", labelLeft, 3480, labelWidth, 252);
  myip = forms::textBox(window, "myip", "", boxLeft, 3480, boxWidth, 288);
  Label6 = forms::label(window, "Label6", "InvertedTilt", labelLeft, 3840, labelWidth, 252);
  myit = forms::textBox(window, "myit", "", boxLeft, 3840, boxWidth, 288);
  Label7 = forms::label(window, "Label7", "DDF", labelLeft, 4200, labelWidth, 252);
  myddf = forms::textBox(window, "myddf", "", boxLeft, 4200, boxWidth, 288);

  Label9 = forms::label(window, "Label9", "SpecialChannels :", labelLeft, 4680, labelWidth, 252);
  Label10 =
      forms::label(window, "Label10", "Color", specialLabelLeft, 5040, specialLabelWidth, 252);
  mycolor = dropDown(window, "mycolor", 5040);
  Label11 =
      forms::label(window, "Label11", "Dimmer", specialLabelLeft, 5400, specialLabelWidth, 252);
  mydim = dropDown(window, "mydim", 5400);
  Label12 = forms::label(window, "Label12", "Gobo", specialLabelLeft, 5760, specialLabelWidth, 252);
  mygobo = dropDown(window, "mygobo", 5760);
  Label13 = forms::label(window, "Label13", "Pan", specialLabelLeft, 6120, specialLabelWidth, 252);
  mypan = forms::textBox(window, "mypan", "", boxLeft, 6120, boxWidth, 288);
  Label14 =
      forms::label(window, "Label14", "PanFine", specialLabelLeft, 6480, specialLabelWidth, 252);
  mypanfine = forms::textBox(window, "mypanfine", "", boxLeft, 6480, boxWidth, 288);
  Label15 = forms::label(window, "Label15", "Tilt", specialLabelLeft, 6840, specialLabelWidth, 252);
  mytilt = forms::textBox(window, "mytilt", "", boxLeft, 6840, boxWidth, 288);
  Label16 =
      forms::label(window, "Label16", "TiltFine", specialLabelLeft, 7200, specialLabelWidth, 252);
  mytiltfine = forms::textBox(window, "mytiltfine", "", boxLeft, 7200, boxWidth, 288);

  cancel = forms::button(window, "cancel", "Exit", labelLeft, 7800, 1932, 372);
  Command1 = forms::button(window, "Command1", "Channel Details", 4644, 7800, 1932, 372);

  // Connected last, when the controls that the handlers use have all been created.
  forms::onSelect(devlist, [this] { devlistClick(); });
  forms::onClick(Command1, [this] { Command1Click(); });
  forms::onClick(cancel, [this] { cancelClick(); });
}

// Fills the shared table and the list side by side: the first device goes to slot 0 and list row
// 0, the second to slot 1 and row 1. devlistClick relies on this match when it takes the list
// index as the slot, so the list must not be sorted or filtered on its own.
void KelvoDevices::onLoad() {
  KelvoTestCode& c = code();
  c.deviceCount = com::get(com::get(c.pluginHelper, "Devices"), "Count").toI2();
  devcount->setText(QString::number(c.deviceCount));

  resetDeviceTable(c);

  const com::Ptr<com::ICollection> all =
      com::require<com::ICollection>(com::get(c.pluginHelper, "Devices").toObject());
  std::size_t slot = 0;
  for (const com::Variant& item : all->items()) {
    keepDevice(c, slot, com::require<HostDevice>(item.toObject()));
    devlist->addItem(c.devices[slot]->Name());
    ++slot;
  }

  ViewM->setText(viewModeText(c.viewMode));
}

// Stores the pick in the shared state and copies the device's properties to the boxes.
void KelvoDevices::devlistClick() {
  KelvoTestCode& c = code();
  c.selectedDevice = static_cast<std::int16_t>(devlist->listIndex());
  const com::Ptr<HostDevice> device = deviceInSlot(c, c.selectedDevice);

  dname->setText(text(device->Name()));
  myid->setText(text(device->Id()));

  // Kept in the window as well as shown, since update_channels computes absolute channels from it.
  startAddress = device->StartAddress();
  mystart->setText(QString::number(startAddress));

  c.deviceChannelCount = device->ChannelCount();
  mycount->setText(QString::number(c.deviceChannelCount));

  myip->setText(text(com::formatBool(device->InvertedPan())));
  myit->setText(text(com::formatBool(device->InvertedTilt())));
  myddf->setText(text(device->DDF()));

  // Read once; the three lists and four boxes below are all filled from this one record.
  const SpecialChannelInfo special = device->SpecialChannels();
  fillSpecialList(mycolor.get(), special.Color);
  fillSpecialList(mydim.get(), special.Dimmer);
  fillSpecialList(mygobo.get(), special.Gobo);

  mypan->setText(QString::number(special.Pan));
  mypanfine->setText(QString::number(special.PanFine));
  mytilt->setText(QString::number(special.Tilt));
  mytiltfine->setText(QString::number(special.TiltFine));

  // Has to stay last: update_channels reads the slot, start address and channel count set above.
  // Asking theWindow creates the window object if need be, but does not load its window.
  if (theWindow<KelvoTestChannels>().isVisible()) update_channels();
}

void KelvoDevices::update_channels() {
  const KelvoTestCode& c = code();
  KelvoTestChannels& w = theWindow<KelvoTestChannels>();

  // A count of 0 gives -1, which means no rows. A device with more channels than the window has
  // rows is cut to the first rowCount, after a notice; the 20 in that text is written out, so it
  // has to change together with rowCount.
  std::int32_t lastRow = c.deviceChannelCount - 1;
  if (c.deviceChannelCount > static_cast<std::int32_t>(KelvoTestChannels::rowCount)) {
    forms::messageBox("Es werden nur die ersten 20 Kanäle angezeigt !");
    lastRow = KelvoTestChannels::rowCount - 1;
  }

  // Cleared before the early return, so that a device with fewer channels, or none, leaves no rows
  // of the previous one standing.
  w.clearRows();
  if (lastRow < 0) return;

  const com::Ptr<HostDevice> device = deviceInSlot(c, c.selectedDevice);
  for (std::int32_t r = 0; r <= lastRow; ++r) {
    const auto row = static_cast<std::size_t>(r);
    // The device's own channels count from 1 while rows count from 0: row 0 asks for channel 1.
    // The number is passed as a 16-bit value.
    const ChannelInfo info = device->Channel(com::Variant(static_cast<std::int16_t>(r + 1)));
    w.mych(row)->setText(QString::number(info.Number));
    w.mymax(row)->setText(QString::number(info.MaxVal));
    w.mymin(row)->setText(QString::number(info.MinVal));
    w.myfade(row)->setChecked(info.NoFade.isTrue());
    w.myname(row)->setText(text(info.ChannelName));
    w.myaction(row)->setText(text(info.Action));

    // The helper is asked by absolute channel, unlike the device above: with start address 101,
    // row 0 asks for 101 and row 4 for 105.
    const com::Variant dimmer =
        com::call(c.pluginHelper, "ChannelIsDimmer", absoluteChannel(startAddress, r));
    w.myDim(row)->setChecked(dimmer.toBool());
  }
}

// Fills the rows before showing the window, so a notice about too many channels also comes first.
void KelvoDevices::Command1Click() {
  update_channels();
  theWindow<KelvoTestChannels>().show();
}

// Both windows are only hidden, the channel window first, since it shows details of the device
// picked here. The shared table and the selection stay as they are.
void KelvoDevices::cancelClick() {
  KelvoTestChannels& channels = theWindow<KelvoTestChannels>();
  if (channels.isVisible()) channels.hide();
  hide();
}

}  // namespace kelvo
