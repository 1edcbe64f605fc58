/*
 * Checks that OscDialog fills its spin box and line edit from the OscSettings it is given, and
 * that Settings() splits the address field on commas, semicolons and runs of spaces, trims both
 * ends, and keeps the enabled and lan flags.
 */
#include "ui/osc_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>

namespace {

using namespace Qt::StringLiterals;

TEST(OscDialogTest, it_offers_the_settings_and_reads_the_addresses_however_they_are_separated) {
  OscDialog dialog({true, 9000, true, {u"192.168.1.20"_s}}, nullptr);
  EXPECT_EQ(dialog.findChild<QSpinBox*>()->value(), 9000);
  EXPECT_EQ(dialog.findChild<QLineEdit*>()->text(), u"192.168.1.20"_s);

  dialog.findChild<QLineEdit*>()->setText(u" 192.168.1.20, 192.168.1.21;fd00::5  10.0.0.9 "_s);
  const settings::OscSettings read = dialog.Settings();

  EXPECT_TRUE(read.enabled);
  EXPECT_TRUE(read.lan);
  EXPECT_EQ(read.allowed, (QStringList{u"192.168.1.20"_s, u"192.168.1.21"_s, u"fd00::5"_s, u"10.0.0.9"_s}));
}

}  // namespace
