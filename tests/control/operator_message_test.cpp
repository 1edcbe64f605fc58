/*
 * Checks that an operator message comes back unchanged from its JSON argument form. It also checks
 * that FromArgument refuses malformed input and sets the error string exactly when it refuses. The
 * last test drives MessageBoard, which holds one message and clears it once Expire is called at or
 * past its show time plus its time-out.
 */
#include "control/operator_message.h"

#include <gtest/gtest.h>

#include "control/message_board.h"

namespace {

using namespace Qt::StringLiterals;

TEST(OperatorMessage, the_argument_is_read_back_as_written) {
  // Fields in order: text, audience, flash, time-out in seconds.
  const OperatorMessage sent{u"请结束发言"_s, OperatorMessage::Audience::Everyone, true, 30};
  QString error;

  const auto read = OperatorMessage::FromArgument(sent.ToArgument(), error);

  ASSERT_TRUE(read) << error.toStdString();
  EXPECT_EQ(read->text, sent.text);
  EXPECT_EQ(read->audience, sent.audience);
  EXPECT_TRUE(read->flash);
  EXPECT_EQ(read->timeoutSeconds, 30);
}

TEST(OperatorMessage, bad_arguments_are_refused_with_a_reason) {
  // kMaxLength copies of one basic-plane character, the longest text accepted; one more character
  // is refused.
  const QString longest = QString(OperatorMessage::kMaxLength, u'话');
  const struct {
    const char* what;
    QString argument;
    bool taken;
  } cases[] = {
      {"a text alone", uR"({"text":"还有一分钟"})"_s, true},
      {"markup, shown as text", uR"({"text":"<script>x</script>"})"_s, true},
      {"an empty text clears", uR"({"text":""})"_s, true},
      {"the longest text", uR"({"text":")"_s + longest + uR"("})"_s, true},
      {"one character over", uR"({"text":")"_s + longest + uR"(x"})"_s, false},
      {"200 characters outside the basic plane", uR"({"text":")"_s + QString(u"😀"_s).repeated(200) + uR"("})"_s, true},
      {"a line break", uR"({"text":"a\nb"})"_s, false},
      {"a bell", uR"({"text":"a\u0007"})"_s, false},
      {"a C1 control", uR"({"text":"a\u0085"})"_s, false},
      {"a right-to-left override", uR"({"text":"a\u202Eb"})"_s, false},
      {"no text", uR"({"for":"speaker"})"_s, false},
      {"a number for text", uR"({"text":5})"_s, false},
      {"an unknown audience", uR"({"text":"x","for":"hall"})"_s, false},
      {"a negative time-out", uR"({"text":"x","timeout":-1})"_s, false},
      {"a fractional time-out", uR"({"text":"x","timeout":1.5})"_s, false},
      {"a time-out over an hour", uR"({"text":"x","timeout":3601})"_s, false},
      {"flash as a string", uR"({"text":"x","flash":"yes"})"_s, false},
      {"an unknown key", uR"({"text":"x","colour":"red"})"_s, false},
      {"an array", uR"(["x"])"_s, false},
      {"not JSON", u"请结束发言"_s, false},
  };
  // The table covers the length limit, control and bidirectional-override characters, wrong value
  // types, unknown keys and audiences, and time-outs that are negative, fractional or over 3600.
  for (const auto& c : cases) {
    QString error;
    const auto read = OperatorMessage::FromArgument(c.argument, error);
    EXPECT_EQ(read.has_value(), c.taken) << c.what;
    // The error must be empty exactly when the message is taken.
    EXPECT_EQ(error.isEmpty(), c.taken) << c.what;
  }
}

TEST(MessageBoard, a_message_with_a_time_out_clears_itself_and_one_without_stays) {
  MessageBoard board;
  // Shown at 1000 with a 60 s time-out, so it expires at 61000: Expire at 60999 leaves it and
  // returns false, at 61000 clears it and returns true.
  board.Show({u"还有一分钟"_s, OperatorMessage::Audience::Speaker, false, 60}, 1000);

  EXPECT_FALSE(board.Expire(60'999));
  EXPECT_TRUE(board.Current());
  EXPECT_TRUE(board.Expire(61'000));
  EXPECT_FALSE(board.Current());

  // Without a time-out the message is not expiring, and no later time clears it.
  board.Show({u"请保持安静"_s}, 0);
  EXPECT_FALSE(board.Expiring());
  EXPECT_FALSE(board.Expire(int64_t{1} << 40));
  // Showing an empty message clears the board.
  board.Show({}, 0);
  EXPECT_FALSE(board.Current());
}

}  // namespace
