/*
 * Exercises X11Shortcuts against a live X display, with two backends in one process playing this
 * program and another one holding grabs. BindAndWait calls Bind and runs the event loop until
 * Bound reports which ids were already taken. xdotool then sends key presses through the server,
 * and QSignalSpy counts the Pressed signals each backend emits.
 */
#include "control/x11_shortcuts.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QSignalSpy>

#include "control/shortcut_keys.h"
#include "wait_for.h"

using namespace Qt::StringLiterals;

namespace {

// Key presses as the X server makes them for a real keyboard (XTEST).
void Keys(const QStringList& keys) { ASSERT_EQ(QProcess::execute(u"xdotool"_s, QStringList{u"key"_s} + keys), 0); }

// The text must parse, since the optional is dereferenced; the id fills both of the first two
// fields.
ShortcutBinding Binding(const char* id, const QString& keys) {
  return {QString::fromLatin1(id), QString::fromLatin1(id), *shortcut_keys::FromText(keys)};
}

struct Outcome {
  QStringList taken;
  QString error;
  // Set by the Bound handler, so a wait that timed out is told apart from an empty result.
  bool came = false;
};

Outcome BindAndWait(ShortcutBackend& backend, const std::vector<ShortcutBinding>& bindings) {
  Outcome outcome;
  // The lambda captures the local outcome by reference, which is why the connection is dropped
  // before returning.
  auto connection = QObject::connect(&backend, &ShortcutBackend::Bound, [&](const QStringList& t, const QString& e) {
    outcome = {t, e, true};
  });
  backend.Bind(bindings);
  WaitFor([&] { return outcome.came; });
  QObject::disconnect(connection);
  return outcome;
}

class X11ShortcutsTest : public testing::Test {
 protected:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "no X display";
    ours = X11Shortcuts::Open();
    other = X11Shortcuts::Open();  // another program holding keys of its own
    ASSERT_TRUE(ours && other);
  }
  std::unique_ptr<X11Shortcuts> ours, other;
};

TEST_F(X11ShortcutsTest, ACombinationAnotherProgramHoldsIsReportedTaken) {
  // The other backend takes Ctrl+Alt+J first; ours then reports only stop as taken while still
  // binding start.
  EXPECT_EQ(BindAndWait(*other, {Binding("held", u"Ctrl+Alt+J"_s)}).taken, QStringList{});
  const Outcome outcome = BindAndWait(*ours, {Binding("start", u"Ctrl+Alt+K"_s), Binding("stop", u"Ctrl+Alt+J"_s)});
  EXPECT_EQ(outcome.taken, QStringList{u"stop"_s});
  EXPECT_TRUE(outcome.error.isEmpty());

  // The other program's key still goes to it alone.
  QSignalSpy ourPresses(ours.get(), &ShortcutBackend::Pressed), otherPresses(other.get(), &ShortcutBackend::Pressed);
  Keys({u"ctrl+alt+j"_s, u"ctrl+alt+k"_s});
  // Exactly one press each: K reaches ours as start, J reaches only the other backend.
  EXPECT_TRUE(WaitFor([&] { return ourPresses.count() == 1 && otherPresses.count() == 1; }));
  EXPECT_EQ(ourPresses.at(0).at(0).toString(), u"start"_s);
}

TEST_F(X11ShortcutsTest, PressesReachUsWithTheLockKeysOnOrOff) {
  ASSERT_TRUE(BindAndWait(*ours, {Binding("next", u"Shift+F9"_s), Binding("switch", u"Ctrl+Alt+V"_s)}).taken.isEmpty());
  QSignalSpy presses(ours.get(), &ShortcutBackend::Pressed);
  // Num Lock and Caps Lock are toggled between presses, so each combination arrives under all four
  // lock states; every press must still arrive.
  Keys({u"shift+F9"_s, u"Num_Lock"_s, u"ctrl+alt+v"_s, u"Caps_Lock"_s, u"shift+F9"_s, u"Num_Lock"_s, u"ctrl+alt+v"_s,
        u"Caps_Lock"_s});
  ASSERT_TRUE(WaitFor([&] { return presses.count() == 4; }));
  QStringList ids;
  for (const QList<QVariant>& press : presses) ids << press.at(0).toString();
  EXPECT_EQ(ids, (QStringList{u"next"_s, u"switch"_s, u"next"_s, u"switch"_s}));
  // A plain F9, without the Shift of the combination, is not ours.
  Keys({u"F9"_s, u"ctrl+alt+v"_s});
  // The count rises by one only, and that press is switch.
  ASSERT_TRUE(WaitFor([&] { return presses.count() == 5; }));
  EXPECT_EQ(presses.at(4).at(0).toString(), u"switch"_s);
}

TEST_F(X11ShortcutsTest, BindingAgainReleasesWhatIsNoLongerSet) {
  ASSERT_TRUE(BindAndWait(*ours, {Binding("start", u"Ctrl+Alt+L"_s)}).taken.isEmpty());
  // While ours holds Ctrl+Alt+L, the other backend's bind reports it taken.
  EXPECT_EQ(BindAndWait(*other, {Binding("held", u"Ctrl+Alt+L"_s)}).taken, QStringList{u"held"_s});
  // Every lock-key variant was let go: the other program can have it whole.
  EXPECT_TRUE(BindAndWait(*ours, {}).taken.isEmpty());
  EXPECT_TRUE(BindAndWait(*other, {Binding("held", u"Ctrl+Alt+L"_s)}).taken.isEmpty());
}

}  // namespace
