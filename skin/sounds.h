#pragma once
#include <QByteArray>
#include <QString>

namespace skin {

// Short synthesised WAV sounds for everything the client plays, under <root>/sounds.
bool WriteSounds(const QString& root);
// One sound's WAV bytes by its file name; empty for a name the skin has no sound for.
QByteArray SoundWave(const QString& name);

} // namespace skin
