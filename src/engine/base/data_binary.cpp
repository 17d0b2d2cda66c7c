/*
 * Packs a tree of values into bytes and rebuilds it, depth first. Write and Read must handle the
 * fields in the same order, and both track the last file name in origin, so a name is stored only
 * where it changes. That state belongs to one document, so ToBinary and FromBinary each start with
 * a fresh codec.
 */
#include "engine/base/data.h"

#include <bit>

namespace quellora {

/// Each value is its kind, its line, its file's name when that differs from the previous value's, its key,
/// text and number, and then its items. Numbers take seven bits a byte.
class BinaryDataCodec {
public:
    static constexpr std::string_view kMagic = "QDOC1";

    void Write(const Data& data, std::string& out) {
        // File names are interned, so comparing the pointers is enough.
        const bool namesFile = data.file && data.file != origin.file;
        // The lowest bit tells whether a file name follows: a map with a new name is 6 * 2 + 1 =
        // 13.
        WriteNumber(static_cast<std::uint64_t>(data.kind) * 2 + namesFile, out);
        WriteNumber(data.line, out);
        if (namesFile) {
            WriteText(*data.file, out);
            origin.CopyOrigin(data);
        }
        WriteText(data.key, out);
        WriteText(data.text, out);
        WriteNumber(data.kind == Data::Kind::Float ? std::bit_cast<std::int64_t>(data.real) : data.integer, out);
        WriteNumber(data.items.size(), out);
        for (const Data& item : data.items) Write(item, out);
    }

    /// False when the bytes are cut short or are not a document.
    bool Read(Data& data, std::string_view& in) {
        const std::uint64_t header = ReadNumber(in);
        // Kinds after Map are refused, which leaves out Object: its number is a handle, with
        // meaning only in the run that made it.
        if (header / 2 > static_cast<std::uint64_t>(Data::Kind::Map)) return false;
        data.kind = static_cast<Data::Kind>(header / 2);
        data.line = static_cast<int>(ReadNumber(in));
        // SetOrigin interns the name, so it outlives the bytes it was read from.
        if (header % 2 != 0) origin.SetOrigin(ReadText(in), 0);
        data.file = origin.file;
        data.key = ReadText(in);
        data.text = ReadText(in);
        data.integer = static_cast<std::int64_t>(ReadNumber(in));
        if (data.kind == Data::Kind::Float) data.real = std::bit_cast<double>(data.integer);
        const std::uint64_t count = ReadNumber(in);
        // Failures of all the reads above are collected in one flag and tested here. Each item
        // takes at least one byte, so a count above the bytes left must be wrong; it is refused
        // before resize could ask for huge memory.
        if (failed || count > in.size()) return false;
        data.items.resize(count);
        for (Data& item : data.items) {
            if (!Read(item, in)) return false;
        }
        return true;
    }

private:
    static void WriteNumber(std::uint64_t number, std::string& out) {
        // Low bits go first, and the top bit says that more follow: 300 becomes the bytes AC 02.
        // Zero still takes one byte.
        for (; number >= 0x80; number >>= 7) out += static_cast<char>(number | 0x80);
        out += static_cast<char>(number);
    }

    static void WriteText(std::string_view text, std::string& out) {
        WriteNumber(text.size(), out);
        out += text;
    }

    std::uint64_t ReadNumber(std::string_view& in) {
        std::uint64_t number = 0;
        // Ten bytes hold 64 bits. Running out of input, or a tenth byte that still announces
        // another, is a failure.
        for (int shift = 0; shift < 64 && !in.empty(); shift += 7) {
            const auto byte = static_cast<unsigned char>(in.front());
            in.remove_prefix(1);
            number |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
            if (byte < 0x80) return number;
        }
        failed = true;
        return 0;
    }

    std::string_view ReadText(std::string_view& in) {
        const std::uint64_t size = ReadNumber(in);
        const std::string_view text = in.substr(0, size);
        failed = failed || text.size() < size;
        // Steps by what was there, not by the stated size, since removing more than the view holds
        // is undefined.
        in.remove_prefix(text.size());
        return text;
    }

    Data origin;
    bool failed = false;
};

std::string Data::ToBinary() const {
    std::string bytes(BinaryDataCodec::kMagic);
    BinaryDataCodec().Write(*this, bytes);
    return bytes;
}

std::optional<Data> Data::FromBinary(std::string_view bytes) {
    if (!bytes.starts_with(BinaryDataCodec::kMagic)) return std::nullopt;
    bytes.remove_prefix(BinaryDataCodec::kMagic.size());
    Data data;
    if (!BinaryDataCodec().Read(data, bytes)) return std::nullopt;
    return data;
}

} // namespace quellora
