// Positional one-shot sound effects, each on a detached thread of its own, and the
// listener that follows the 3D player.
#pragma once

#include "audio/SoundTables.h"

#include <glm/vec3.hpp>

#include <string>

namespace audio {

// Starts soundTask on a detached thread with these values and returns at once.
// `bufferSlot` must stay valid until the effect has ended: the thread writes the loaded
// table index into it on the emitter's first play.
void playSoundAt(int* bufferSlot, ALuint buffer, glm::vec3 position, const std::string& path);

// The effect thread's body; returns when the effect has finished or cannot play.
// Without a device it prints "errorcito" and "Error de contexto" and plays nothing.
// With *bufferSlot at -1 it prints "CARGAAAAAAAAAAAAAAAANDO" and loads `path` first; a
// failed load leaves -1 there and plays nothing. When OpenAL has no source left, the
// effect is skipped with one console line.
void soundTask(int* bufferSlot, ALuint buffer, glm::vec3 position, std::string path);

// Places the listener at `position` looking along `facing`, up being +y. Does nothing
// until the device is open; never opens it itself, so it is cheap on the main thread.
void updateListener(glm::vec3 position, glm::vec3 facing);

} // namespace audio
