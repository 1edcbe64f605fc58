/*
 * Tests for SdlSoundChannel and for IsPlainWave, played through SDL's disk audio driver so the
 * samples land in a file whose loudest value the tests read back. A channel is built with a list
 * of folders, and relative paths are looked for in them in turn. Open checks a file, Hold and
 * Release keep or let go of the audio device, and Play starts a sound or lets one already sounding
 * go on. Tests that played call WaitForClose last. Some tests need their own environment:
 * SDL_DISKAUDIOFILE set, a process in which the library is not yet loaded, or a driver that cannot
 * open. The Riff, Chunk and Format helpers build little-endian WAVE bytes for IsPlainWave to
 * judge.
 */
#include "sound/sdl_sound_channel.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "sound/sdl_library.h"
#include "sound/wave_check.h"

namespace {

// Waits for the audio thread to finish the sound; the disk driver runs
// without delay, so this takes a moment, not the sound's length.
bool WaitUntilSilent(const SdlSoundChannel& channel) {
  // Polls every 5 ms, at most 2000 times, so the wait is bounded at about ten seconds; the result
  // tells whether the sound really ended within that bound.
  for (int i = 0; i < 2000 && channel.IsSounding(); ++i) SDL_Delay(5);
  return !channel.IsSounding();
}

// The loudest sample the disk driver captured (signed 16-bit, interleaved).
int PeakOfCapture() {
  // Reads the file named by the same variable the disk driver writes to, so the caller must have
  // set it before the channel played.
  std::ifstream in(std::getenv("SDL_DISKAUDIOFILE"), std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int peak = 0;
  // Samples are taken two bytes at a time, and the bound i + 1 < size drops a trailing odd byte.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    // The low byte comes first; bytes 0x40, 0x1F give 0x1F40 = 8000, and the cast to int16_t makes
    // 0x00, 0x80 read as -32768.
    const int16_t s = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8));
    // The absolute value is taken in int, so -32768 becomes 32768 without overflowing a 16-bit
    // value.
    peak = std::max(peak, std::abs(static_cast<int>(s)));
  }
  return peak;
}

// Plays the open sound, which must reach the device.
void PlayOn(SdlSoundChannel& channel) {
  QString error;
  // An ASSERT in a void helper returns only from the helper, so the calling test carries on after
  // the failure has been reported.
  ASSERT_TRUE(channel.Play(error)) << error.toStdString();
}

// Lets the finished news of the audio thread reach this thread.
void LetFinishedNewsArrive() {
  // About 200 ms in 5 ms steps, pumping the Qt event queue each time so that queued news from the
  // audio thread is delivered before DeviceOpen is checked.
  for (int i = 0; i < 40; ++i) {
    SDL_Delay(5);
    QCoreApplication::processEvents();
  }
}

TEST(SdlSoundChannel, plays_the_default_sounds_and_midi_into_the_device) {
  // The disk driver must already be chosen and given a capture file by the environment, or
  // PeakOfCapture has nothing to read.
  ASSERT_NE(std::getenv("SDL_DISKAUDIOFILE"), nullptr);
  {
    // Relative paths resolve against the program's directory, not the current one.
    SdlSoundChannel channel({QStringLiteral(JSQ_SOUND_DIR "/..")});
    // One hold keeps the device open across all four sounds, so a sound is never lost while the
    // device opens again.
    channel.Hold();
    for (const char* path : {"sound/vantorel.wav", "sound/tada.wav", "sound/close.wav", "sound/scale.mid"}) {
      QString error;
      // The folder is the parent of the sound directory, so "sound/…" names resolve in it; the
      // .mid entry shows MIDI goes through the same Open.
      ASSERT_TRUE(channel.Open(QString::fromUtf8(path), error)) << path << ": " << error.toStdString();
      PlayOn(channel);
      EXPECT_TRUE(channel.IsSounding()) << path;
      // A second Play while the first is still sounding must succeed and leave the sound going
      // rather than stopping it.
      PlayOn(channel);  // still sounding: goes on
      EXPECT_TRUE(WaitUntilSilent(channel)) << path;
    }

    // A finished sound starts again from the beginning.
    QString error;
    // Opened again after the loop, so this part starts from a sound that has not played yet.
    ASSERT_TRUE(channel.Open(QStringLiteral("sound/tada.wav"), error));
    PlayOn(channel);
    ASSERT_TRUE(WaitUntilSilent(channel));
    // Play after the sound has ended must start it over, so IsSounding is true again straight
    // away.
    PlayOn(channel);
    EXPECT_TRUE(channel.IsSounding());
    // The order matters: the sound is closed, the hold released, then WaitForClose waits for the
    // device before the channel leaves its scope.
    channel.Close();
    EXPECT_FALSE(channel.IsOpen());
    channel.Release();
    channel.WaitForClose();
  }
  // The capture is read only after the channel is destroyed; a peak above 8000 shows real samples,
  // not silence, reached the device.
  EXPECT_GT(PeakOfCapture(), 8000);
}

TEST(SdlSoundChannel, the_device_is_held_across_cues_and_goes_once_released_and_silent) {
  SdlSoundChannel channel({QStringLiteral(JSQ_SOUND_DIR "/..")});
  QString error;
  ASSERT_TRUE(channel.Open(QStringLiteral("sound/close.wav"), error)) << error.toStdString();
  EXPECT_TRUE(channel.IsOpen());
  // Open opens the device just long enough to check the sound and closes it again, because nothing
  // holds it.
  EXPECT_FALSE(channel.DeviceOpen());  // checked, then let go: nobody held it

  channel.Hold();
  EXPECT_TRUE(channel.DeviceOpen());
  for (int cue = 0; cue < 2; ++cue) {
    PlayOn(channel);
    ASSERT_TRUE(WaitUntilSilent(channel));
    LetFinishedNewsArrive();
    // Once a hold is in place, a finished cue does not close the device, even after its finished
    // news has arrived.
    EXPECT_TRUE(channel.DeviceOpen()) << "held between cues, cue " << cue;
  }
  // A new sound is checked and played on the held device.
  ASSERT_TRUE(channel.Open(QStringLiteral("sound/tada.wav"), error));
  // Opening another sound while held checks it on the device that is already open, which stays
  // open.
  EXPECT_TRUE(channel.DeviceOpen());

  PlayOn(channel);
  channel.Release();
  // Release during a sound leaves the device open until that sound ends.
  EXPECT_TRUE(channel.DeviceOpen()) << "the sound plays to its end";
  ASSERT_TRUE(WaitUntilSilent(channel));
  LetFinishedNewsArrive();
  // Only after the sound has ended and its news arrived does the device close; the sound itself
  // stays open for the next Play.
  EXPECT_FALSE(channel.DeviceOpen());
  EXPECT_TRUE(channel.IsOpen());

  // Played without a hold, the device goes when the sound ends.
  PlayOn(channel);
  // With no hold, Play opens the device itself, and the device closes again once the sound ends.
  EXPECT_TRUE(channel.DeviceOpen());
  ASSERT_TRUE(WaitUntilSilent(channel));
  LetFinishedNewsArrive();
  EXPECT_FALSE(channel.DeviceOpen());
  channel.WaitForClose();
}

TEST(SdlSoundChannel, pipewires_own_driver_only_when_its_server_runs_and_the_user_named_none) {
  // PreferredDriver(named driver, server running) answers "pipewire" only when no driver was named
  // and the server runs; an empty array means no preference, even when the user named a driver.
  EXPECT_EQ(SdlSoundChannel::PreferredDriver("", true), QByteArray("pipewire"));
  EXPECT_EQ(SdlSoundChannel::PreferredDriver("", false), QByteArray());
  EXPECT_EQ(SdlSoundChannel::PreferredDriver("pulseaudio", true), QByteArray());
  EXPECT_EQ(SdlSoundChannel::PreferredDriver("dummy", false), QByteArray());
}

TEST(SdlSoundChannel, files_that_cannot_be_played_fail_with_the_sound_systems_text_and_the_file) {
  QTemporaryDir dir;
  auto make = [&](const char* name, const QByteArray& bytes) {
    QFile f(dir.filePath(QString::fromUtf8(name)));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
  };
  // Text under a .wav name must fail with the sound system's complaint about the WAVE data.
  const QString text = make("notes.wav", "these are not samples\n");
  QFile whole(QStringLiteral(JSQ_SOUND_DIR "/tada.wav"));
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
  // The first 30 bytes of a real sound leave the header cut short.
  const QString truncated = make("truncated.wav", whole.read(30));
  // A link to /dev/zero would never end if read, so it must be refused as not being a regular
  // file.
  QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("endless.wav")));
  QDir(dir.path()).mkdir(QStringLiteral("folder.wav"));
  {
    QFile huge(dir.filePath(QStringLiteral("huge.wav")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // One byte past kMaxSoundBytes; resize makes the file sparse, so it costs no disk space yet
    // must still be refused by its size.
    ASSERT_TRUE(huge.resize(SdlSoundChannel::kMaxSoundBytes + 1));  // sparse
  }

  // Each case pairs a path with a piece of text that must appear in the error; the relative ones
  // resolve in the temporary folder.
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
  // The only folder is the temporary one, so the relative cases resolve there.
  SdlSoundChannel channel({dir.path()});
  for (const Case& c : cases) {
    QString error;
    EXPECT_FALSE(channel.Open(c.path, error)) << c.path.toStdString();
    // The error must carry the sound system's own text, or the channel's text for the file checks
    // it makes itself.
    EXPECT_NE(error.indexOf(QString::fromUtf8(c.expected)), -1) << error.toStdString();
    if (!c.path.isEmpty()) {
      // QDir::filePath returns an absolute path unchanged and joins a relative one, so every case
      // expects the full path; the empty path is skipped because it shows as ''.
      EXPECT_NE(error.indexOf(QDir(dir.path()).filePath(c.path)), -1) << error.toStdString();  // names the file
    }
    EXPECT_FALSE(channel.IsOpen());
    QString playError;
    // After a failed Open nothing is open, and Play then returns true and does nothing.
    EXPECT_TRUE(channel.Play(playError));  // nothing open: nothing happens
    EXPECT_FALSE(channel.IsSounding());
  }
}

TEST(SdlSoundChannel, a_relative_path_is_looked_for_in_each_folder_in_turn) {
  QTemporaryDir own, installed;
  QDir(installed.path()).mkpath(QStringLiteral("sound"));
  ASSERT_TRUE(
      QFile::copy(QStringLiteral(JSQ_SOUND_DIR "/close.wav"), installed.filePath(QStringLiteral("sound/close.wav"))));
  // The folders are searched in order; the file exists only in the second one, so Open must go on
  // past the first.
  SdlSoundChannel channel({own.path(), installed.path()});
  QString error;
  EXPECT_TRUE(channel.Open(QStringLiteral("sound/close.wav"), error)) << error.toStdString();
  EXPECT_FALSE(channel.Open(QStringLiteral("sound/none.wav"), error));
  // For a file found nowhere, the error names the path as it would be in the first folder.
  EXPECT_NE(error.indexOf(own.filePath(QStringLiteral("sound/none.wav"))), -1) << error.toStdString();
}

// A WAVE file as the tests write it: RIFF, then the chunks given.
QByteArray Riff(const QByteArray& chunks) {
  // The RIFF size counts the "WAVE" tag plus the chunks, written little-endian; 20 bytes of chunks
  // give 24, written as 18 00 00 00.
  QByteArray riff("RIFF");
  const quint32 size = 4 + chunks.size();
  for (int i = 0; i < 4; ++i) riff.append(char(size >> (8 * i)));
  return riff + "WAVE" + chunks;
}

QByteArray Chunk(const char* id, const QByteArray& body) {
  QByteArray chunk(id, 4);
  for (int i = 0; i < 4; ++i) chunk.append(char(body.size() >> (8 * i)));
  // The size field holds the unpadded length, and an odd body is followed by one zero byte as RIFF
  // requires; "INFOabc" has size 7 but takes 8 bytes.
  return chunk + body + (body.size() % 2 ? QByteArray(1, '\0') : QByteArray());
}

QByteArray Format(quint16 encoding, quint16 channels, quint32 rate, quint16 bits, int blockAlign = -1) {
  // The block size defaults to channels × bits / 8, for example 2 × 16 / 8 = 4, and may be given
  // wrong on purpose.
  const quint16 align = blockAlign < 0 ? channels * bits / 8 : blockAlign;
  QByteArray f;
  auto put = [&f](quint32 v, int bytes) {
    for (int i = 0; i < bytes; ++i) f.append(char(v >> (8 * i)));
  };
  // The 16-byte format body in order: encoding, channels, rate, byte rate, block size and bits per
  // sample.
  put(encoding, 2);
  put(channels, 2);
  put(rate, 4);
  // The byte rate is rate × block size; mono 16-bit at 22050 gives 22050 × 2 = 44100.
  put(rate * align, 4);
  put(align, 2);
  put(bits, 2);
  return f;
}

TEST(WaveCheck, only_whole_plain_waves_pass_without_the_sound_system) {
  const QByteArray pcm16 = Format(1, 1, 22050, 16), samples(100, '\x10');
  QFile shipped(QStringLiteral(JSQ_SOUND_DIR "/tada.wav"));
  ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
  const QByteArray tada = shipped.readAll();
  // Judging by these cases, encodings 1 and 3 pass and a LIST chunk may come first. Anything else
  // fails: data before the format, two formats, 2 or 0xFFFE encodings, 12 bits, six or zero
  // channels, rate 0, block size 2 where stereo 16-bit needs 4, a 14-byte format, or a data size
  // past the file's end.
  const struct {
    const char* what;
    QByteArray bytes;
    bool plain;
  } cases[] = {
      {"the shipped sound", tada, true},
      {"16-bit mono", Riff(Chunk("fmt ", pcm16) + Chunk("data", samples)), true},
      {"8-bit stereo, odd data", Riff(Chunk("fmt ", Format(1, 2, 44100, 8)) + Chunk("data", samples + "x")), true},
      {"32-bit float", Riff(Chunk("fmt ", Format(3, 2, 48000, 32)) + Chunk("data", samples)), true},
      {"a list chunk first", Riff(Chunk("LIST", "INFOabc") + Chunk("fmt ", pcm16) + Chunk("data", samples)), true},
      {"cut inside the data", Riff(Chunk("fmt ", pcm16) + Chunk("data", samples)).chopped(10), false},
      {"the first 30 bytes", tada.first(30), false},
      {"no data", Riff(Chunk("fmt ", pcm16)), false},
      {"empty data", Riff(Chunk("fmt ", pcm16) + Chunk("data", {})), false},
      {"data before format", Riff(Chunk("data", samples) + Chunk("fmt ", pcm16)), false},
      {"two formats", Riff(Chunk("fmt ", pcm16) + Chunk("fmt ", pcm16) + Chunk("data", samples)), false},
      {"ADPCM", Riff(Chunk("fmt ", Format(2, 1, 22050, 4)) + Chunk("data", samples)), false},
      {"extensible", Riff(Chunk("fmt ", Format(0xFFFE, 1, 22050, 16)) + Chunk("data", samples)), false},
      {"12 bits", Riff(Chunk("fmt ", Format(1, 1, 22050, 12)) + Chunk("data", samples)), false},
      {"six channels", Riff(Chunk("fmt ", Format(1, 6, 22050, 16)) + Chunk("data", samples)), false},
      {"no channel", Riff(Chunk("fmt ", Format(1, 0, 22050, 16)) + Chunk("data", samples)), false},
      {"rate 0", Riff(Chunk("fmt ", Format(1, 1, 0, 16)) + Chunk("data", samples)), false},
      {"block size wrong", Riff(Chunk("fmt ", Format(1, 2, 22050, 16, 2)) + Chunk("data", samples)), false},
      {"format too short", Riff(Chunk("fmt ", pcm16.first(14)) + Chunk("data", samples)), false},
      {"chunk larger than the file", Riff(Chunk("fmt ", pcm16)) + "data\xff\xff\xff\x7f", false},
      {"RIFF of another kind", Riff({}).replace("WAVE", "AVI "), false},
      {"text", "these are not samples\n", false},
      {"nothing", {}, false},
  };
  // IsPlainWave judges the bytes alone, without SDL.
  for (const auto& c : cases) EXPECT_EQ(IsPlainWave(c.bytes), c.plain) << c.what;
}

// Run in a process of its own: the library, once loaded, stays.
TEST(SdlSoundLibrary, plain_waves_are_checked_without_loading_it_and_a_hold_loads_it) {
  // Must run in a process of its own, because the check that the library is not loaded fails once
  // any earlier test has loaded it.
  SdlSoundChannel channel({QStringLiteral(JSQ_SOUND_DIR "/..")});
  QString error;
  for (const char* path : {"sound/vantorel.wav", "sound/tada.wav", "sound/close.wav"})
    ASSERT_TRUE(channel.Open(QString::fromUtf8(path), error)) << path << ": " << error.toStdString();
  // Plain waves are checked without SDL, so after three Opens the library is still not loaded and
  // no device is open.
  EXPECT_EQ(SdlLibrary::IfOpen(), nullptr);
  EXPECT_FALSE(channel.DeviceOpen());

  channel.Hold();  // a cue is near
  // Hold is what loads the library and opens the device.
  EXPECT_NE(SdlLibrary::IfOpen(), nullptr);
  EXPECT_TRUE(channel.DeviceOpen());
  PlayOn(channel);
  EXPECT_TRUE(channel.IsSounding());
  ASSERT_TRUE(WaitUntilSilent(channel));
  channel.Release();
  channel.WaitForClose();
}

// Run with a sound driver that cannot open, as on a machine without sound or
// with its sound server gone for a moment.
TEST(SdlSoundFallback, files_are_still_checked_and_every_play_tries_the_real_device_again) {
  SdlSoundChannel channel({QStringLiteral(JSQ_SOUND_DIR "/..")});
  QString error;
  ASSERT_TRUE(channel.Open(QStringLiteral("sound/tada.wav"), error)) << error.toStdString();
  // Even with a driver that cannot open, a missing file still fails with the sound system's text.
  EXPECT_FALSE(channel.Open(QStringLiteral("sound/missing.wav"), error));
  EXPECT_NE(error.indexOf(QStringLiteral("Couldn't open")), -1) << error.toStdString();
  ASSERT_TRUE(channel.Open(QStringLiteral("sound/tada.wav"), error));

  // Never "played" on the silent driver: the failure is told.
  channel.Hold();
  for (int cue = 0; cue < 2; ++cue) {
    QString playError;
    // Each cue tries the device again; each try fails with a non-empty reason and no sound is left
    // sounding.
    EXPECT_FALSE(channel.Play(playError)) << cue;
    EXPECT_FALSE(playError.isEmpty());
    EXPECT_FALSE(channel.IsSounding());
  }

  // The device comes back: the next cue plays on it.
  QTemporaryDir dir;
  const QByteArray capture = QFile::encodeName(dir.filePath(QStringLiteral("capture.raw")));
  // Switching the environment to the disk driver with no delay lets the next Play's fresh try open
  // a working device.
  qputenv("SDL_AUDIODRIVER", "disk");
  qputenv("SDL_DISKAUDIOFILE", capture);
  qputenv("SDL_DISKAUDIODELAY", "0");
  PlayOn(channel);
  // The driver SDL reports confirms that this Play opened the device anew rather than reusing the
  // failed one.
  EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "disk");
  EXPECT_TRUE(channel.IsSounding());
  ASSERT_TRUE(WaitUntilSilent(channel));
  channel.Release();
  channel.WaitForClose();
  // As in the first test, real samples must have reached the capture file.
  EXPECT_GT(PeakOfCapture(), 8000);
}

}  // namespace
