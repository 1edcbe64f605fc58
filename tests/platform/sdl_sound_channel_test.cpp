#include "platform/sdl_sound_channel.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace {

// Waits for the audio thread to finish the sound; the disk driver runs
// without delay, so this takes a moment, not the sound's length.
bool WaitUntilSilent(const SdlSoundChannel& channel) {
  for (int i = 0; i < 2000 && channel.IsSounding(); ++i) SDL_Delay(5);
  return !channel.IsSounding();
}

// The loudest sample the disk driver captured (signed 16-bit, interleaved).
int PeakOfCapture() {
  std::ifstream in(std::getenv("SDL_DISKAUDIOFILE"), std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int peak = 0;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const int16_t s = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8));
    peak = std::max(peak, std::abs(static_cast<int>(s)));
  }
  return peak;
}

TEST(SdlSoundChannel, plays_the_default_sounds_and_midi_into_the_device) {
  ASSERT_NE(std::getenv("SDL_DISKAUDIOFILE"), nullptr);
  {
    // Relative paths resolve against the program's directory, not the current one.
    SdlSoundChannel channel({QStringLiteral(JSQ_SOUND_DIR "/..")});
    for (const char* path : {"sound/vantorel.wav", "sound/tada.wav", "sound/close.wav", "sound/scale.mid"}) {
      QString error;
      ASSERT_TRUE(channel.Open(QString::fromUtf8(path), error)) << path << ": " << error.toStdString();
      channel.Play();
      EXPECT_TRUE(channel.IsSounding()) << path;
      channel.Play();  // still sounding: goes on
      EXPECT_TRUE(WaitUntilSilent(channel)) << path;
    }

    // A finished sound starts again from the beginning.
    QString error;
    ASSERT_TRUE(channel.Open(QStringLiteral("sound/tada.wav"), error));
    channel.Play();
    ASSERT_TRUE(WaitUntilSilent(channel));
    channel.Play();
    EXPECT_TRUE(channel.IsSounding());
    channel.Close();
    EXPECT_FALSE(channel.IsOpen());
  }
  EXPECT_GT(PeakOfCapture(), 8000);
}

TEST(SdlSoundChannel, the_device_is_open_only_while_a_sound_plays) {
  SdlSoundChannel channel({QStringLiteral(JSQ_SOUND_DIR "/..")});
  QString error;
  ASSERT_TRUE(channel.Open(QStringLiteral("sound/close.wav"), error)) << error.toStdString();
  EXPECT_TRUE(channel.IsOpen());
  EXPECT_FALSE(channel.DeviceOpen());  // checked, then let go

  for (int cue = 0; cue < 2; ++cue) {
    channel.Play();
    EXPECT_TRUE(channel.DeviceOpen());
    ASSERT_TRUE(WaitUntilSilent(channel));
    // The finished news reaches the user-interface thread as an event.
    for (int i = 0; i < 200 && channel.DeviceOpen(); ++i) {
      SDL_Delay(5);
      QCoreApplication::processEvents();
    }
    EXPECT_FALSE(channel.DeviceOpen()) << "cue " << cue;
    EXPECT_TRUE(channel.IsOpen());
  }

  channel.Play();
  channel.Close();  // halts the sound and lets the device go at once
  EXPECT_FALSE(channel.DeviceOpen());
  QCoreApplication::processEvents();  // the halt's finished news finds nothing to do
  EXPECT_FALSE(channel.IsSounding());
}

TEST(SdlSoundChannel, files_that_cannot_be_played_fail_with_the_sound_systems_text_and_the_file) {
  QTemporaryDir dir;
  auto make = [&](const char* name, const QByteArray& bytes) {
    QFile f(dir.filePath(QString::fromUtf8(name)));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
  };
  const QString text = make("notes.wav", "these are not samples\n");
  QFile whole(QStringLiteral(JSQ_SOUND_DIR "/tada.wav"));
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
  const QString truncated = make("truncated.wav", whole.read(30));
  QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("endless.wav")));
  QDir(dir.path()).mkdir(QStringLiteral("folder.wav"));
  {
    QFile huge(dir.filePath(QStringLiteral("huge.wav")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(SdlSoundChannel::kMaxSoundBytes + 1));  // sparse
  }

  struct Case {
    QString path;
    const char* expected;
  } cases[] = {
      {dir.filePath(QStringLiteral("missing.wav")), "Couldn't open"},
      {QString(), "Couldn't open ''"},
      {text, "WAVE"},
      {truncated, "WAV"},
      {QStringLiteral("endless.wav"), "不是普通文件"},
      {QStringLiteral("folder.wav"), "不是普通文件"},
      {QStringLiteral("huge.wav"), "大于 64 MiB"},
  };
  SdlSoundChannel channel({dir.path()});
  for (const Case& c : cases) {
    QString error;
    EXPECT_FALSE(channel.Open(c.path, error)) << c.path.toStdString();
    EXPECT_NE(error.indexOf(QString::fromUtf8(c.expected)), -1) << error.toStdString();
    if (!c.path.isEmpty()) {
      EXPECT_NE(error.indexOf(QDir(dir.path()).filePath(c.path)), -1) << error.toStdString();  // names the file
    }
    EXPECT_FALSE(channel.IsOpen());
    channel.Play();  // nothing open: nothing happens
    EXPECT_FALSE(channel.IsSounding());
  }
}

TEST(SdlSoundChannel, a_relative_path_is_looked_for_in_each_folder_in_turn) {
  QTemporaryDir own, installed;
  QDir(installed.path()).mkpath(QStringLiteral("sound"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(JSQ_SOUND_DIR "/close.wav"), installed.filePath(QStringLiteral("sound/close.wav"))));
  SdlSoundChannel channel({own.path(), installed.path()});
  QString error;
  EXPECT_TRUE(channel.Open(QStringLiteral("sound/close.wav"), error)) << error.toStdString();
  EXPECT_FALSE(channel.Open(QStringLiteral("sound/none.wav"), error));
  EXPECT_NE(error.indexOf(own.filePath(QStringLiteral("sound/none.wav"))), -1) << error.toStdString();
}

// Run with a sound driver that cannot open, as on a machine without sound.
TEST(SdlSoundFallback, without_a_sound_device_files_are_still_opened_and_played) {
  SdlSoundChannel channel({QStringLiteral(JSQ_SOUND_DIR "/..")});
  QString error;

  ASSERT_TRUE(channel.Open(QStringLiteral("sound/tada.wav"), error)) << error.toStdString();
  channel.Play();
  EXPECT_TRUE(channel.IsSounding());
  EXPECT_FALSE(channel.Open(QStringLiteral("sound/missing.wav"), error));
  EXPECT_NE(error.indexOf(QStringLiteral("Couldn't open")), -1) << error.toStdString();
}

}  // namespace
