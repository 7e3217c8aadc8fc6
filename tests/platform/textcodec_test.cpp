/*
 * Checks that decoding picks the encoding from a leading byte order mark and yields Windows-1252
 * text, that encoding restores mark and bytes, and that UTF-8 detection rejects malformed
 * sequences.
 */
#include "platform/textcodec.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(TextCodec, ByteOrderMarksSelectTheEncoding) {
    using zv::textcodec::Encoding;
    struct Case {
        std::string bytes;
        Encoding encoding;
        std::string text;
    };
    // The length 8 keeps the zero bytes of UTF-16, at which a plain literal would end; AC 20, low
    // byte first, is U+20AC, byte 80 in Windows-1252.
    const std::vector<Case> cases = {
        {"K\xF6ln", Encoding::Ansi, "K\xF6ln"},
        {"\xEF\xBB\xBFK\xC3\xB6ln \xE2\x82\xAC", Encoding::Utf8Bom, "K\xF6ln \x80"},
        {std::string("\xFF\xFE" "K\0\xF6\0\xAC\x20", 8), Encoding::Utf16LE, "K\xF6\x80"},
        {std::string("\xFE\xFF\0K\xD8\x3D\xDE\x00", 8), Encoding::Utf16BE, "K?"}, // U+1F600 has no byte
    };
    for (const auto& c : cases) {
        Encoding found = Encoding::Ansi;
        EXPECT_EQ(zv::textcodec::decode(c.bytes, found), c.text);
        EXPECT_EQ(found, c.encoding);
        // A character replaced by ? is lost, so encoding cannot restore its bytes.
        if (c.text.find('?') == std::string::npos) {
            EXPECT_EQ(zv::textcodec::encode(c.text, c.encoding), c.bytes);
        }
    }
}

TEST(TextCodec, Utf8LinesAreRecognisedStrictly) {
    // Split before the e, which \x9F would otherwise take as another hex digit.
    EXPECT_TRUE(zv::textcodec::isUtf8WithMultibyte("Gr\xC3\xBC\xC3\x9F" "e"));
    EXPECT_FALSE(zv::textcodec::isUtf8WithMultibyte("plain"));      // no multi-byte sequence
    EXPECT_FALSE(zv::textcodec::isUtf8WithMultibyte("Gr\xFC\xDF" "e")); // Windows-1252
    EXPECT_FALSE(zv::textcodec::isUtf8WithMultibyte("\xC3"));       // cut
    EXPECT_FALSE(zv::textcodec::isUtf8WithMultibyte("\xC0\xAF"));   // overlong
    EXPECT_FALSE(zv::textcodec::isUtf8WithMultibyte("\xED\xA0\x80")); // surrogate
}
