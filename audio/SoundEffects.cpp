// Positional sound effects: one detached thread per effect, sharing the device, the tables
// and soundMutex. Each thread keeps the source name it generated in a local, so a ring
// slot handed out again 256 effects later can never make two effects share a source.
#include "audio/SoundEffects.h"

#include "audio/WavLoader.h"
#include "platform/AudioDevice.h"
#include "platform/Clock.h"

#include <iostream>
#include <system_error>
#include <thread>

namespace audio {

namespace {

void say(const std::string& line) {
    std::cout << line + "\n" << std::flush;
}

int readBufferSlot(const int* bufferSlot) {
    std::lock_guard<std::mutex> lock(soundMutex);
    return *bufferSlot;
}

void writeBufferSlot(int* bufferSlot, int index) {
    std::lock_guard<std::mutex> lock(soundMutex);
    *bufferSlot = index;
}

} // namespace

void playSoundAt(int* bufferSlot, ALuint buffer, glm::vec3 position, const std::string& path) {
    try {
        std::thread(soundTask, bufferSlot, buffer, position, path).detach();
    } catch (const std::system_error& error) {
        std::cerr << "Efecto omitido, no se pudo crear su hilo: " << error.what() << std::endl;
    }
}

void soundTask(int* bufferSlot, ALuint buffer, glm::vec3 position, std::string path) {
    const platform::AudioDevice& device = platform::openAudioDevice();
    if (device.device == nullptr) {
        say("errorcito");
    }
    if (!device.contextCurrent) {
        say("Error de contexto");
        return; // nothing can be heard; loading would only fill a table no one plays
    }
    int ownSlot = -1; // a caller without a slot of its own loads on every play
    if (bufferSlot == nullptr) {
        bufferSlot = &ownSlot;
    }

    const int sourceSlot = takeRingSlot(nextSourceSlot);
    int tableIndex = readBufferSlot(bufferSlot);
    if (tableIndex == -1) {
        say("CARGAAAAAAAAAAAAAAAANDO");
        ALsizei size = 0;
        ALsizei frequency = 0;
        ALenum format = 0;
        tableIndex = loadWav(buffer, size, frequency, format, path);
        writeBufferSlot(bufferSlot, tableIndex);
    }
    ALuint effectBuffer = 0;
    {
        std::lock_guard<std::mutex> lock(soundMutex);
        if (tableIndex < 0 || tableIndex >= soundTableSize) {
            return; // a failed load plays nothing
        }
        effectBuffer = soundBuffers[tableIndex];
    }

    ALuint source = 0;
    alGenSources(1, &source);
    if (source == 0) {
        say("Efecto omitido, no queda fuente de sonido: " + path);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(soundMutex);
        soundSources[sourceSlot] = source;
    }
    alSourcef(source, AL_PITCH, 1.0f);
    alSourcef(source, AL_GAIN, 1.0f);
    alSource3f(source, AL_POSITION, position.x, position.y, position.z);
    alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    alSourcei(source, AL_LOOPING, AL_FALSE);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(effectBuffer));
    alSourcePlay(source);

    ALint state = AL_STOPPED;
    do {
        state = AL_STOPPED; // a failed query ends the wait
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        platform::sleepMs(100);
    } while (state == AL_PLAYING);

    alDeleteSources(1, &source);
    std::lock_guard<std::mutex> lock(soundMutex);
    if (soundSources[sourceSlot] == source) {
        soundSources[sourceSlot] = 0;
    }
}

void updateListener(glm::vec3 position, glm::vec3 facing) {
    if (!platform::audioReady()) {
        return;
    }
    const ALfloat orientation[6] = {facing.x, facing.y, facing.z, 0.0f, 1.0f, 0.0f};
    alListener3f(AL_POSITION, position.x, position.y, position.z);
    alListener3f(AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    alListenerfv(AL_ORIENTATION, orientation);
}

} // namespace audio
