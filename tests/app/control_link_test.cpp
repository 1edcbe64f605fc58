/*
 * Tests ControlLink, which reads shortcut and clicker settings from an ini file, binds stored
 * shortcuts through a backend and runs the bound command when a shortcut is pressed. The fixture
 * injects three hooks: a command runner that records each command name, a dialog hook that
 * forwards to onDialog, and a backend factory that counts how many backends it makes and keeps a
 * pointer to the last one. Conflicts reach the test through the error box handler, which SetUp
 * redirects into errors.
 */
#include "app/control_link.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QKeySequenceEdit>
#include <QTemporaryDir>
#include <QWidget>

#include "settings/ini_file.h"
#include "ui/error_box.h"
#include "ui/shortcut_dialog.h"

using namespace Qt::StringLiterals;

namespace {

// Records what it is asked to bind; the test says what the desktop answers.
class RecordingBackend : public ShortcutBackend {
 public:
  QString Name() const override { return u"测试"_s; }
  // Each Bind call is kept as a whole list, so tests can check both how often binding happened and
  // what each call contained.
  void Bind(const std::vector<ShortcutBinding>& bindings) override { binds.push_back(bindings); }
  std::vector<std::vector<ShortcutBinding>> binds;
};

class ControlLinkTest : public testing::Test {
 protected:
  void SetUp() override {
    // The ini path sits in a fresh temporary folder, so a test starts with no file unless it calls
    // Store before Link and Start.
    path = QDir(folder.path()).filePath(u"vantorel.ini"_s);
    error_box::SetHandler([this](const QString& text) { errors << text; });
  }
  // Clearing the handler stops later code from writing into this fixture's errors after the
  // fixture is destroyed.
  void TearDown() override { error_box::SetHandler({}); }
  void Store(const QByteArray& content) {
    QFile file(path);
    // ASSERT_TRUE in a void helper only returns from Store, so the test goes on with no file if
    // opening fails.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }
  std::unique_ptr<ControlLink> Link() {
    return std::make_unique<ControlLink>(
        window, path,
        [this](const QString& command) {
          ran << command;
          return QString();
        },
        [this](QDialog& dialog) { onDialog(dynamic_cast<ShortcutDialog&>(dialog)); },
        [this]() -> std::unique_ptr<ShortcutBackend> {
          ++made;
          auto backend = std::make_unique<RecordingBackend>();
          // backend_ does not own the backend, which ControlLink holds. Each factory call
          // overwrites it, and it stays null until the first call.
          backend_ = backend.get();
          return backend;
        },
        folder.path());
  }

  QTemporaryDir folder;
  QString path;
  QWidget window;
  QStringList ran, errors;
  int made = 0;
  RecordingBackend* backend_ = nullptr;
  std::function<void(ShortcutDialog&)> onDialog;
};

TEST_F(ControlLinkTest, NothingIsConnectedUntilAShortcutIsSet) {
  auto link = Link();
  link->Start(IniFile(path));
  // With no ini file there is no shortcut, so the factory is never called.
  EXPECT_EQ(made, 0);
}

TEST_F(ControlLinkTest, StoredShortcutsAreBoundAndRunTheirCommands) {
  Store("[shortcuts]\r\nstart=Ctrl+Alt+S\r\nswitch=F8\r\n");
  auto link = Link();
  link->Start(IniFile(path));
  // Checking made first keeps the next line from dereferencing a null backend_.
  ASSERT_EQ(made, 1);
  ASSERT_EQ(backend_->binds.size(), 1u);
  const auto& bound = backend_->binds[0];
  ASSERT_EQ(bound.size(), 2u);
  EXPECT_EQ(bound[0].id, u"start"_s);
  EXPECT_EQ(bound[0].description, u"开始"_s);
  // PortableText gives the key names in a fixed form, so the comparison does not depend on the
  // locale.
  EXPECT_EQ(QKeySequence(bound[0].keys).toString(QKeySequence::PortableText), u"Ctrl+Alt+S"_s);
  // Emitting the backend's signal directly stands in for a key press, and the runner records the
  // id it maps to.
  emit backend_->Pressed(u"switch"_s);
  EXPECT_EQ(ran, QStringList{u"switch"_s});

  // A combination another program holds is said plainly, by its keys and command.
  emit backend_->Bound({u"start"_s}, {});
  // The error is only expected after pending events are processed.
  QCoreApplication::processEvents();
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].contains(u"占用"_s) && errors[0].contains(u"开始"_s) && errors[0].contains(u"S"_s));
  EXPECT_EQ(link->Outcome(), errors[0]);
}

TEST_F(ControlLinkTest, TheDialogStoresAndAppliesOnOkOnly) {
  auto link = Link();
  onDialog = [](ShortcutDialog& d) {
    d.KeyEdit(RemoteCommand::Next)->setKeySequence(QKeySequence(u"F8"_s));
    d.reject();
  };
  link->OpenDialog();
  // Rejecting the dialog writes nothing, so the ini file is never created.
  EXPECT_FALSE(QFile::exists(path));

  onDialog = [](ShortcutDialog& d) {
    d.KeyEdit(RemoteCommand::Next)->setKeySequence(QKeySequence(u"F8"_s));
    d.accept();
  };
  link->OpenDialog();
  EXPECT_EQ(IniFile(path).ReadString(u"shortcuts"_s, u"next"_s, {}), u"F8"_s);
  // Accepting both stores F8 and creates a backend that binds next.
  ASSERT_FALSE(backend_->binds.empty());
  EXPECT_EQ(backend_->binds.back().at(0).id, u"next"_s);
  EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ControlLinkTest, AClickerNotPluggedInIsWaitedFor) {
  Store("[clicker]\r\nenabled=1\r\ndevice=Presenter\r\n");
  auto link = Link();
  link->Start(IniFile(path));
  // The clicker is enabled but no shortcut is stored, so no backend is made, and the missing
  // device is reported as awaited rather than held.
  EXPECT_EQ(made, 0);
  EXPECT_FALSE(link->ClickerDevice().Holding());
  EXPECT_TRUE(link->ClickerDevice().Status().contains(u"插入后会自动接管"_s));
}

}  // namespace
