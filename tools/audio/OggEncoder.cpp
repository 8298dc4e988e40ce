// Turns 16-bit PCM WAV files into Ogg Vorbis files of the same name (".ogg"), with the Vorbis
// encoder library. Usage: tolvaro_oggenc [--quality Q] input.wav [output.ogg]
// Build: g++ -std=c++20 -O2 OggEncoder.cpp -o tolvaro_oggenc $(pkg-config --cflags --libs vorbisenc vorbis ogg)
#include <vorbis/vorbisenc.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// ReadWav fills this and WriteOgg reads it. In stereo, frame i is samples[2i] and samples[2i + 1].
// ReadWav succeeds only with one or two channels, so WriteOgg can divide by the count.
struct Pcm {
    int channels = 0;
    int rate = 0;
    std::vector<int16_t> samples;  // interleaved
};

// Little-endian, lowest byte first: 44 AC 00 00 gives 0xAC44, or 44100. The top byte is widened
// before the shift because 0x80 or more does not fit a signed int after moving up 24 bits.
uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t U16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }

bool ReadWav(const std::string& path, Pcm& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened gives no bytes and ends here too, with the same message.
    if (data.size() < 12 || std::memcmp(data.data(), "RIFF", 4) != 0 || std::memcmp(data.data() + 8, "WAVE", 4) != 0) {
        error = "not a WAV file";
        return false;
    }
    size_t pos = 12;
    int bits = 0;
    bool haveFormat = false;
    // Walks the chunks, each a four-byte name and a four-byte size before its body, until the
    // sound is found.
    while (pos + 8 <= data.size()) {
        uint32_t size = U32(&data[pos + 4]);
        const unsigned char* body = &data[pos + 8];
        // A size that runs past the end of the file is cut to what is there, so a truncated
        // recording is still read as far as it goes.
        if (pos + 8 + size > data.size()) size = uint32_t(data.size() - pos - 8);
        if (std::memcmp(&data[pos], "fmt ", 4) == 0 && size >= 16) {
            if (U16(body) != 1) {
                error = "only plain PCM is read";
                return false;
            }
            out.channels = U16(body + 2);
            out.rate = int(U32(body + 4));
            bits = U16(body + 14);
            haveFormat = true;
        } else if (std::memcmp(&data[pos], "data", 4) == 0 && haveFormat) {
            if (bits != 16 || out.channels < 1 || out.channels > 2) {
                error = "only 16-bit mono or stereo is read";
                return false;
            }
            // The division drops an odd last byte, and the copy takes only whole samples.
            out.samples.resize(size / 2);
            std::memcpy(out.samples.data(), body, out.samples.size() * 2);
            return true;
        }
        // Chunks are padded to an even length: a body of 5 bytes moves on by 8 + 5 + 1 = 14.
        pos += 8 + size + (size & 1);
    }
    error = "no sound data";
    return false;
}

bool WriteOgg(const Pcm& pcm, float quality, const std::string& path, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, pcm.channels, pcm.rate, quality) != 0) {
        vorbis_info_clear(&vi);
        std::fclose(f);
        error = "the encoder refuses these settings";
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "tolvaro_oggenc");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x746f6c76);  // a fixed serial keeps the output reproducible
    ogg_page og;
    ogg_packet op;

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&vd, &vc, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &headerComment);
    ogg_stream_packetin(&os, &headerCode);
    // Flushing forces the three headers out now, so that the sound starts on a page of its own as
    // the format demands.
    while (ogg_stream_flush(&os, &og) != 0) {
        std::fwrite(og.header, 1, og.header_len, f);
        std::fwrite(og.body, 1, og.body_len, f);
    }

    const size_t frames = pcm.samples.size() / pcm.channels;
    const size_t chunk = 1024;
    bool eos = false;
    for (size_t start = 0; !eos;) {
        // 2500 frames go in as 1024, 1024 and 452. The next pass has 0 left, which tells the
        // encoder that the sound has ended.
        size_t n = std::min(chunk, frames - start);
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, int(n));
            // Splits the interleaved samples into one row per channel and scales them to -1 up to
            // just under 1: -32768 becomes -1.0 and 16384 becomes 0.5.
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < pcm.channels; ++c)
                    buffer[c][i] = pcm.samples[(start + i) * pcm.channels + c] / 32768.0f;
            vorbis_analysis_wrote(&vd, int(n));
            start += n;
        }
        // One chunk may complete no block or several, so the encoder is drained before more is
        // handed in.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (!eos && ogg_stream_pageout(&os, &og) != 0) {
                    std::fwrite(og.header, 1, og.header_len, f);
                    std::fwrite(og.body, 1, og.body_len, f);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
        if (n == 0 && !eos) {
            // Everything was handed over; whatever is left is flushed below.
            while (ogg_stream_flush(&os, &og) != 0) {
                std::fwrite(og.header, 1, og.header_len, f);
                std::fwrite(og.body, 1, og.body_len, f);
            }
            eos = true;
        }
    }
    // Released in reverse order of setup, since the block depends on the encoder state and that
    // state on the settings in vi.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    // Closing writes out what is still buffered, so a full disk may show only here.
    bool ok = std::fclose(f) == 0;
    if (!ok) error = "cannot finish " + path;
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    float quality = 0.3f;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--quality" && i + 1 < argc) quality = std::strtof(argv[++i], nullptr);
        else files.push_back(a);
    }
    if (files.empty() || files.size() > 2) {
        std::cerr << "usage: tolvaro_oggenc [--quality Q] input.wav [output.ogg]\n";
        return 2;
    }
    // "a.wav" becomes "a.ogg". A name without a dot is kept whole and gets the ending added.
    std::string out = files.size() == 2 ? files[1] : files[0].substr(0, files[0].rfind('.')) + ".ogg";
    Pcm pcm;
    std::string error;
    // If reading fails, WriteOgg is not called and an existing output file stays untouched.
    if (!ReadWav(files[0], pcm, error) || !WriteOgg(pcm, quality, out, error)) {
        std::cerr << files[0] << ": " << error << "\n";
        return 1;
    }
    return 0;
}
