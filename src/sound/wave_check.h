#pragma once

#include <QByteArrayView>

// Whether `bytes` are a plain PCM or float WAVE file, whole, in a form the
// sound system plays without fail: RIFF, a "fmt " chunk of 8 to 32 bits a
// sample, one or two channels, a consistent block size, then a "data" chunk
// that is all there. Such a file needs no decoding to be checked, so the sound
// library is not loaded for it until a cue is near; anything else is checked
// by the sound system itself, which words the error.
bool IsPlainWave(QByteArrayView bytes);
