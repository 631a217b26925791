/*
 * Builds a tree of modules, first options and second options, and runs the command picked in it.
 * reload() reads the options from the host and stores each key as item data beside the caption;
 * runPicked() climbs from the current item to its module and gives the host those stored keys. The
 * depth of an item decides what it stands for, so both methods and find() depend on the same three
 * levels. Captions serve display and find(), while keys serve execution.
 */
#include "host/window/command_browser.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "host/objects/host_commands.h"
#include "host/objects/option_list_object.h"
#include "host/window/guarded.h"
#include "host/window/status_note.h"

namespace kelvo::host::window {

namespace {

constexpr int keyRole = Qt::UserRole;

// The option list's (caption, key) pairs as tree items under `parent`.
void addOptions(QTreeWidgetItem* parent, const com::Variant& list) {
  // A variant that holds no option list leaves the parent without children, which runPicked()
  // takes as a command complete at the first level.
  const std::vector<Option>* options = optionsOf(list);
  if (!options) return;
  for (const Option& o : *options) {
    auto* item = new QTreeWidgetItem(parent, {QString::fromStdString(o.caption.toText())});
    item->setData(0, keyRole, QString::fromStdString(o.key.toText()));
  }
}

}  // namespace

CommandBrowser::CommandBrowser(Host& host, QWidget* parent)
    : QWidget(parent),
      host_(host),
      tree_(new QTreeWidget(this)),
      value_(new QSpinBox(this)),
      execute_(new QPushButton("Execute", this)),
      reload_(new QPushButton("Reload", this)) {
  setObjectName("commands");
  tree_->setObjectName("commandTree");
  tree_->setHeaderLabels({"Command"});
  tree_->header()->setStretchLastSection(true);
  value_->setObjectName("value");
  value_->setRange(0, 255);
  // The range has to be set first: a spin box starts with a maximum of 99 and would cut 255 down
  // to it.
  value_->setValue(255);
  value_->setPrefix("value ");
  execute_->setObjectName("execute");
  reload_->setObjectName("reload");
  auto* row = new QHBoxLayout;
  row->addWidget(value_);
  row->addWidget(execute_);
  row->addStretch();
  row->addWidget(reload_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tree_, 1);
  layout->addLayout(row);
  connect(execute_, &QPushButton::clicked, this, [this] { runPicked(); });
  connect(tree_, &QTreeWidget::itemActivated, this, [this] { runPicked(); });
  connect(reload_, &QPushButton::clicked, this, [this] { reload(); });
  reload();
}

// A module whose options cannot be read shows why in its place.
void CommandBrowser::reload() {
  // Deletes the items, so a pointer obtained from find() is not valid after a reload.
  tree_->clear();
  HostState& state = host_.state();
  for (const std::string& module : commandModules(state)) {
    auto* top = new QTreeWidgetItem(tree_, {QString::fromStdString(module)});
    // The key is kept apart from the text because the catch below may replace the text with an
    // error; find() still recognises the module by it.
    top->setData(0, keyRole, QString::fromStdString(module));
    try {
      addOptions(top, firstOptions(state, module));
      // Second options go below `first`, not below `top`, so the count the loop runs to stays the
      // same.
      for (int i = 0; i < top->childCount(); ++i) {
        QTreeWidgetItem* first = top->child(i);
        addOptions(first,
                   secondOptions(state, module, first->data(0, keyRole).toString().toStdString()));
      }
    } catch (const com::Error& e) {
      top->takeChildren();
      top->setText(0, QString::fromStdString(
                          module + " (its options cannot be read: " + e.description() + ")"));
    }
  }
  tree_->expandToDepth(0);
}

QTreeWidgetItem* CommandBrowser::find(const QString& module, const QString& first,
                                      const QString& second) const {
  for (int m = 0; m < tree_->topLevelItemCount(); ++m) {
    QTreeWidgetItem* top = tree_->topLevelItem(m);
    // Modules match by key without regard to case, options by their exact caption.
    if (top->data(0, keyRole).toString().compare(module, Qt::CaseInsensitive) != 0) continue;
    for (int f = 0; f < top->childCount(); ++f) {
      QTreeWidgetItem* one = top->child(f);
      if (one->text(0) != first) continue;
      // With no second caption the first-level item is the answer, even if it has children.
      if (second.isEmpty()) return one;
      for (int s = 0; s < one->childCount(); ++s) {
        if (one->child(s)->text(0) == second) return one->child(s);
      }
    }
  }
  return nullptr;
}

// Runs the picked command: a second-level option with its first, or a
// first-level option without second options.
void CommandBrowser::runPicked() {
  QTreeWidgetItem* item = tree_->currentItem();
  // An item without a parent is a module, which is no command in itself.
  if (!item || !item->parent()) {
    showStatus(this, "Nothing was executed: select a command first");
    return;
  }
  QTreeWidgetItem* first = item;
  QString second;
  // Only a second-level option has a grandparent; its parent then supplies the first key.
  // Otherwise `second` stays empty.
  if (item->parent()->parent()) {
    first = item->parent();
    second = item->data(0, keyRole).toString();
  } else if (item->childCount() > 0) {
    showStatus(this, QString("Nothing was executed: select one of the options of \"%1\" first")
                         .arg(item->text(0)));
    return;
  }
  const QString module = first->parent()->data(0, keyRole).toString();
  const bool ran = guarded([&] {
    host_.runCommand(module.toStdString(), first->data(0, keyRole).toString().toStdString(),
                     second.toStdString(), value_->value());
  });
  // When guarded() answers false, the success note is left out.
  if (!ran) return;
  QStringList path{first->parent()->text(0), first->text(0)};
  if (first != item) path << item->text(0);
  showStatus(this,
             QString("Command executed: %1, value %2").arg(path.join(" / ")).arg(value_->value()));
}

}  // namespace kelvo::host::window
