/*
 * Drives MessageDialog through its accessors as an operator would: it uses the combo box of texts
 * and the keep, send and clear buttons, then reads back Settings() and Message(). The cases check
 * that kMessagePresets are listed ahead of the user's saved presets and that a kept text is
 * appended only once. They check that the send button and the "problem" label agree on which texts
 * can go. They also check that a message already on show is preloaded, sent with the settings'
 * flash and timeout, and can be cleared.
 */
#include "ui/message_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace Qt::StringLiterals;

TEST(MessageDialogTest, the_presets_come_first_then_the_users_own_and_a_new_one_is_kept) {
  // No message is on show (std::nullopt), so the clear button starts disabled, and the one user
  // preset must follow all the built-in ones in the list.
  MessageDialog dialog({{u"请入座"_s}, 0, false, {}}, std::nullopt, nullptr);
  QStringList items;
  for (int i = 0; i < dialog.Text()->count(); ++i) items << dialog.Text()->itemText(i);
  EXPECT_EQ(items, kMessagePresets + QStringList{u"请入座"_s});
  EXPECT_FALSE(dialog.ClearButton()->isEnabled());  // nothing shown to clear

  dialog.Text()->setCurrentText(u"第二轮即将开始"_s);
  dialog.KeepButton()->click();
  dialog.KeepButton()->click();  // once only

  // Settings() holds only the user's own presets, so the built-ins are absent and the second click
  // left the list at two.
  EXPECT_EQ(dialog.Settings().presets, (QStringList{u"请入座"_s, u"第二轮即将开始"_s}));
}

TEST(MessageDialogTest, a_text_no_stage_could_show_cannot_be_sent_and_says_why) {
  MessageDialog dialog({}, std::nullopt, nullptr);
  // An ordinary text, one with a tab, one of 201 characters, and an empty one; the empty text
  // cannot be sent yet gets no explanation.
  const struct {
    QString text;
    bool sendable;
  } cases[] = {{u"请保持安静"_s, true}, {u"a\tb"_s, false}, {QString(201, u'字'), false}, {{}, false}};
  for (const auto& c : cases) {
    dialog.Text()->setCurrentText(c.text);
    EXPECT_EQ(dialog.SendButton()->isEnabled(), c.sendable) << c.text.size();
    // Why, for a text that cannot go; nothing to say about none.
    const bool said = !dialog.findChild<QLabel*>(u"problem"_s)->text().isEmpty();
    EXPECT_EQ(said, !c.sendable && !c.text.isEmpty()) << c.text.size();
  }
}

TEST(MessageDialogTest, the_message_shown_is_offered_again_and_clearing_sends_an_empty_text) {
  const OperatorMessage shown{u"请结束发言"_s, OperatorMessage::Audience::Everyone, false, 0};
  // The sent message must take flash true and timeout 20 from these settings, not the false and 0
  // of the message on show.
  MessageDialog dialog({{}, 20, true, {}}, shown, nullptr);
  EXPECT_EQ(dialog.Text()->currentText(), shown.text);
  EXPECT_TRUE(dialog.findChild<QRadioButton*>(u"everyone"_s)->isChecked());

  dialog.SendButton()->click();
  const OperatorMessage sent = dialog.Message();
  EXPECT_EQ(sent.text, shown.text);
  EXPECT_EQ(sent.audience, OperatorMessage::Audience::Everyone);
  EXPECT_TRUE(sent.flash);
  EXPECT_EQ(sent.timeoutSeconds, 20);

  // Clearing replaces the message with one whose text is empty.
  dialog.ClearButton()->click();
  EXPECT_TRUE(dialog.Message().text.isEmpty());
}

}  // namespace
