#pragma once
#include <string>

namespace engine {

// A sound found among the resources: its name (the last path segment) and the file it lives
// in. Decoding and playing are the audio backend's work, which names clips by that file.
// Whoever plays a clip keeps its shared_ptr, so a playing clip is never unloaded.
class AudioClip {
public:
    AudioClip(std::string name, std::string file) : _name(std::move(name)), _file(std::move(file)) {}

    const std::string& name() const { return _name; }
    const std::string& file() const { return _file; }

private:
    std::string _name;
    std::string _file;
};

}  // namespace engine
