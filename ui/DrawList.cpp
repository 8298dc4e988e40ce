#include "ui/DrawList.h"

#include <cstring>

#include "engine/Sprite.h"

namespace ui {

static std::string LineText(const TextLine& line) {
    std::string s;
    for (const auto& r : line.runs) s += r.text;
    return s;
}

std::string DrawList::AllText() const {
    std::string out;
    bool first = true;
    for (const auto& c : commands) {
        if (c.kind != DrawCommand::Kind::Text) continue;
        for (const auto& line : c.lines) {
            if (!first) out += '\n';
            out += LineText(line);
            first = false;
        }
    }
    return out;
}

bool DrawList::ContainsText(std::string_view needle) const {
    for (const auto& c : commands) {
        if (c.kind != DrawCommand::Kind::Text) continue;
        for (const auto& line : c.lines)
            if (LineText(line).find(needle) != std::string::npos) return true;
    }
    return false;
}

std::vector<const DrawCommand*> DrawList::CommandsOf(const engine::GameObject* source) const {
    std::vector<const DrawCommand*> out;
    for (const auto& c : commands)
        if (c.source == source) out.push_back(&c);
    return out;
}

namespace {

// FNV-1a over the bytes of each field, mixed once more at the end.
struct Digest {
    std::uint64_t h = 14695981039346656037ull;
    void Bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void Add(const T& v) {
        Bytes(&v, sizeof v);
    }
    void Add(std::string_view s) {
        Add(s.size());
        Bytes(s.data(), s.size());
    }
    void Add(const Rect& r) {
        const float f[4] = {r.x, r.y, r.width, r.height};
        Bytes(f, sizeof f);
    }
    void Add(const Color& c) {
        const float f[4] = {c.r, c.g, c.b, c.a};
        Bytes(f, sizeof f);
    }
    void Add(const std::optional<Rect>& r) {
        Add(r.has_value());
        if (r) Add(*r);
    }
    std::uint64_t Done() const {
        std::uint64_t x = h;
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdull;
        x ^= x >> 33;
        return x;
    }
};

}  // namespace

std::uint64_t DrawList::Fingerprint() const {
    Digest d;
    d.Add(commands.size());
    for (const auto& c : commands) {
        d.Add(int(c.kind));
        d.Add(c.rect);
        d.Add(c.rotation);
        d.Add(c.clip);
        d.Add(c.hole);
        d.Add(c.color);
        if (c.sprite) {
            d.Add(c.sprite->textureId());
            d.Add(c.sprite->textureVersion());
            const engine::SpriteRect r = c.sprite->rect();
            const int f[4] = {r.x, r.y, r.width, r.height};
            d.Bytes(f, sizeof f);
        } else {
            d.Add(std::uint64_t(0));
        }
        d.Add(int(c.fillMethod));
        d.Add(c.fillAmount);
        d.Add(c.fillOrigin);
        d.Add(c.fillClockwise);
        d.Add(c.preserveAspect);
        d.Add(std::string_view(c.material));
        d.Add(c.lines.size());
        for (const auto& line : c.lines) {
            d.Add(line.y);
            d.Add(line.height);
            d.Add(line.runs.size());
            for (const auto& run : line.runs) {
                d.Add(std::string_view(run.text));
                d.Add(run.color);
                d.Add(run.bold);
                d.Add(run.italic);
                d.Add(run.size);
                d.Add(std::string_view(run.font));
                d.Add(run.characterSpacing);
                d.Add(run.position.x);
                d.Add(run.position.y);
                d.Add(run.width);
            }
        }
    }
    return d.Done();
}

}  // namespace ui
