/*
 * Exercises resource loading against a throwaway assets directory: textures that round-trip
 * through PNG or draw themselves on first read, sprites that decode late, texts, and audio clips
 * described by their headers. Each test writes its own files, loads them by a path without an
 * extension, then checks both the returned object and the captured log. Error lines are part of
 * what is tested, so a count covers everything logged since SetUp or the last ClearCapture, and
 * the order of loads and counts matters.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <sndfile.h>

#include "platform/core/Debug.h"
#include "platform/resources/Resources.h"
#include "support/ScopedAssets.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {
// A throwaway assets directory ("<tmp>/assets/Resources/...") with a neighbour outside it.
class ResourcesTest : public ::testing::Test {
protected:
  // The members are built before SetUp runs, so scoped has been given the assets path before these
  // directories are made. The outside directory is a sibling of assets, which gives the refused
  // paths real files to miss.
  void SetUp() override {
    fs::create_directories(assets / "Resources");
    fs::create_directories(root / "outside");
    Debug::StartCapture();
  }
  void TearDown() override { Debug::StopCapture(); }
  // Binary mode keeps line ends and control bytes as given, and the temporary stream closes at the
  // end of its statement, so the file is complete before a test loads it.
  void Write(const fs::path& relative, const std::string& bytes) {
    fs::path file = assets / "Resources" / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }
  static int ErrorLines() {
    int n = 0;
    for (const LogLine& line : Debug::Captured()) n += line.level == LogLevel::ERROR;
    return n;
  }
  // Rows run from y = 0, four bytes a pixel, and each channel uses x and y differently so that
  // swapped axes or channels show up. Pixel (4, 2) is 160, 120, 6, 213. From x = 7 the red byte
  // wraps (280 becomes 24); the sizes used here stay below that.
  static std::vector<uint8_t> Pattern(int w, int h) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        rgba.insert(rgba.end(), {uint8_t(x * 40), uint8_t(y * 60), uint8_t(x ^ y), uint8_t(255 - x * 10 - y)});
    return rgba;
  }
  // The bytes come from the encoder that the round-trip test checks, so if that test fails,
  // failures in the sprite tests may have the same cause.
  std::string PngOf(int w, int h) {
    Texture2D t;
    t.SetPixels(w, h, Pattern(w, h));
    std::vector<uint8_t> png = t.EncodeToPNG();
    return std::string(png.begin(), png.end());
  }

  // Declaration order matters: root needs scratch, assets needs root, and scoped needs assets.
  // Destruction runs the other way, so scoped ends before the directory's owner does.
  TempDir scratch{"emblemix-res"};
  fs::path root = scratch.path(), assets = root / "assets";
  ScopedAssets scoped{assets.string()};
};
}  // namespace

TEST_F(ResourcesTest, PngEncodeDecodeRoundTripKeepsEveryPixel) {
  Texture2D source(5, 3);
  std::vector<uint8_t> pattern = Pattern(5, 3);
  source.SetPixels(5, 3, pattern);
  source.SetPixel(4, 2, 1, 2, 3, 0);  // fully transparent must survive too
  // Mirrors the SetPixel call in the expected bytes: (2 * 5 + 4) * 4 = 56, the start of the last
  // pixel in a 60-byte buffer. The temporary vector lives until the statement ends, so its
  // iterator stays valid for the copy.
  std::copy_n(std::vector<uint8_t>{1, 2, 3, 0}.begin(), 4, pattern.begin() + (2 * 5 + 4) * 4);
  std::vector<uint8_t> png = source.EncodeToPNG();
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(std::string(png.begin(), png.begin() + 4), "\x89PNG");

  Texture2D decoded;
  // Taken before the load, because a successful LoadImage must raise the version.
  uint64_t version = decoded.Version();
  ASSERT_TRUE(decoded.LoadImage(png));
  EXPECT_GT(decoded.Version(), version);
  EXPECT_EQ(decoded.Width(), 5);
  EXPECT_EQ(decoded.Height(), 3);
  EXPECT_EQ(decoded.Pixels(), pattern);

  // A rejected image must return false and leave the size from the previous load in place.
  EXPECT_FALSE(decoded.LoadImage({'n', 'o', 't', ' ', 'p', 'n', 'g'}));
  EXPECT_EQ(decoded.Width(), 5) << "a failed load leaves the old picture";
  EXPECT_TRUE(Texture2D().EncodeToPNG().empty());
}

TEST_F(ResourcesTest, SpriteLoadsWithoutDecodingAndDecodesOnFirstUse) {
  Write("IMAGENES EMBLEMIX/7.png", PngOf(4, 2));
  Write("IMAGENES EMBLEMIX/8.png", "\x89PNG but then garbage");
  Write("fotos/solo.jpg", PngOf(2, 2));  // the decoder goes by content, not by name

  SpritePtr good = Resources::LoadSprite("IMAGENES EMBLEMIX/7");
  SpritePtr broken = Resources::LoadSprite("IMAGENES EMBLEMIX/8");
  ASSERT_TRUE(good && broken);
  EXPECT_EQ(good->name, "7");
  EXPECT_EQ(broken->name, "8");
  EXPECT_EQ(ErrorLines(), 0) << "loading must not decode";

  EXPECT_EQ(good->texture->Width(), 4);
  EXPECT_EQ(good->texture->Pixels(), Pattern(4, 2));
  // These three reads of the broken texture must add one error line between them, so a failed
  // decode may not be reported again on each access.
  EXPECT_FALSE(broken->texture->IsValid());
  EXPECT_FALSE(broken->texture->EnsureDecoded());
  EXPECT_EQ(broken->texture->Width(), 0);
  EXPECT_EQ(ErrorLines(), 1) << "a bad picture reports once";
  ASSERT_EQ(Debug::Captured().size(), 1u);
  EXPECT_NE(Debug::Captured()[0].text.find("8.png"), std::string::npos);

  SpritePtr jpg = Resources::LoadSprite("fotos/solo");
  ASSERT_TRUE(jpg);
  EXPECT_EQ(jpg->texture->Height(), 2);
  EXPECT_EQ(Resources::LoadSprite("IMAGENES EMBLEMIX/missing"), nullptr);
  EXPECT_EQ(ErrorLines(), 1) << "a missing file is quiet";
}

TEST_F(ResourcesTest, SpriteCacheIsWeak) {
  Write("a.png", PngOf(1, 1));
  SpritePtr first = Resources::LoadSprite("a");
  EXPECT_EQ(Resources::LoadSprite("a"), first);
  EXPECT_EQ(Resources::LoadSprite("./a"), first) << "cached by file, not by spelling";
  // The earlier comparisons held only temporary pointers, so first is the last owner and resetting
  // it must expire the watch. The load after that has to go back to the file.
  std::weak_ptr<Sprite> watch = first;
  first.reset();
  EXPECT_TRUE(watch.expired()) << "the cache must not keep sprites alive";
  EXPECT_NE(Resources::LoadSprite("a"), nullptr);
}

TEST_F(ResourcesTest, RefusedPathsLogAndLoadNothing) {
  // The targets really exist, so a load that followed the path would find something: "../../x"
  // leads to root/x.txt, and "linkdir/secret" has both a picture and a text behind it.
  std::ofstream(root / "outside" / "secret.png", std::ios::binary) << PngOf(1, 1);
  std::ofstream(root / "outside" / "secret.txt", std::ios::binary) << "secret";
  std::ofstream(root / "x.txt", std::ios::binary) << "x";
  fs::create_directory_symlink(root / "outside", assets / "Resources" / "linkdir");
  fs::create_symlink(root / "outside" / "secret.txt", assets / "Resources" / "linkfile.txt");

  // The s suffix keeps the zero byte inside "ok\0../x"; a plain literal would end at "ok". Note
  // that "a/.." is refused although it would resolve to the Resources directory itself.
  const std::string refused[] = {
      "../x", "../../x", "/etc/passwd", "a/../../x", "a/..", "..", "a\\b", "..\\x",
      "linkdir/secret", "linkdir", "ok\0../x"s, "", "/",
  };
  for (const std::string& path : refused) {
    SCOPED_TRACE(path);
    // Cleared for each path, so the count of 3 belongs to the sprite, text and audio loads below.
    // IsSafePath runs after the clear as well and so must log no error.
    Debug::ClearCapture();
    EXPECT_FALSE(Resources::IsSafePath(path));
    EXPECT_EQ(Resources::LoadSprite(path), nullptr);
    EXPECT_EQ(Resources::LoadText(path), std::nullopt);
    EXPECT_EQ(Resources::LoadAudioClip(path), nullptr);
    ASSERT_EQ(ErrorLines(), 3) << "one line per refused load";
    // The log must show a zero byte as the two characters \0, while other characters, backslashes
    // included, appear unchanged.
    std::string shown;
    for (char c : path) shown += c == '\0' ? "\\0"s : std::string(1, c);
    EXPECT_NE(Debug::Captured()[0].text.find("\"" + shown + "\""), std::string::npos) << Debug::Captured()[0].text;
  }

  // A file that is itself a link out is only known once its extension is tried.
  fs::create_symlink(root / "outside" / "secret.png", assets / "Resources" / "linkpic.png");
  Debug::ClearCapture();
  EXPECT_EQ(Resources::LoadText("linkfile"), std::nullopt);
  EXPECT_EQ(Resources::LoadSprite("linkpic"), nullptr);
  ASSERT_EQ(ErrorLines(), 2);
  EXPECT_NE(Debug::Captured()[0].text.find("\"linkfile\""), std::string::npos);

  // Two dots inside a name are not a step to the parent, and a path may pass without any file
  // behind it.
  for (const char* path : {"IMAGENES EMBLEMIX/7", "a/./b", "dots..in..name", "new/folder/x"}) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(Resources::IsSafePath(path));
  }
  // A link that stays inside the assets directory is fine.
  Write("real/inside.txt", "inside");
  fs::create_directory_symlink(assets / "Resources" / "real", assets / "Resources" / "alias");
  EXPECT_EQ(Resources::LoadText("alias/inside"), "inside");
}

TEST_F(ResourcesTest, LoadTextKeepsEveryByte) {
  // The zero byte is appended as a char because a literal passed as a C string would stop there.
  // The text also mixes CRLF, UTF-8 and a control byte, and has no final newline.
  const std::string bytes = "id,nombre\r\n1,Ñandú\r\n\r\nlast line without end\t \x01"s + '\0' + "tail";
  Write("Tablas/preguntas.txt", bytes);
  EXPECT_EQ(Resources::LoadText("Tablas/preguntas"), bytes);
  Write("vacio.txt", "");
  // An empty file gives an empty string, which callers can tell from the nullopt of a missing one.
  EXPECT_EQ(Resources::LoadText("vacio"), "");
  EXPECT_EQ(Resources::LoadText("nada"), std::nullopt);
}

TEST_F(ResourcesTest, AudioClipHeaderWithoutDecoding) {
  fs::create_directories(assets / "Resources" / "Sonidos");
  std::string file = (assets / "Resources" / "Sonidos" / "acierto.wav").string();
  SF_INFO info{};
  info.samplerate = 22050;
  info.channels = 2;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
  ASSERT_NE(out, nullptr) << sf_strerror(nullptr);
  // 11025 frames of 2 channels need 22050 shorts; at 22050 frames a second that is the 0.5 s
  // expected below. sf_writef_short counts frames, not single samples.
  std::vector<short> samples(11025 * 2, 1000);  // half a second of stereo
  ASSERT_EQ(sf_writef_short(out, samples.data(), 11025), 11025);
  // Closing completes the file, so it has to come before the clip is loaded.
  sf_close(out);

  AudioClipPtr clip = Resources::LoadAudioClip("Sonidos/acierto");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name, "acierto");
  EXPECT_EQ(clip->path, file);
  EXPECT_FLOAT_EQ(clip->length, 0.5f);
  EXPECT_EQ(clip->channels, 2);
  EXPECT_EQ(clip->frequency, 22050);
  EXPECT_TRUE(clip->samples.empty());

  Write("Sonidos/roto.wav", "RIFF nonsense");
  Debug::ClearCapture();
  EXPECT_EQ(Resources::LoadAudioClip("Sonidos/roto"), nullptr);
  EXPECT_EQ(ErrorLines(), 1);
}

// A clip's length comes from the file's header, read without the decoder where the file is a
// plain WAV: whatever the header holds, the clip must say what the decoder says about the file.
TEST_F(ResourcesTest, AudioClipHeaderAgreesWithTheDecoder) {
  // Lowest byte first, as WAV headers store numbers: le(8000, 4) gives 40 1F 00 00 in hex.
  auto le = [](uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += char((v >> (8 * i)) & 0xFF);
    return s;
  };
  // RIFF/WAVE, 16-bit mono at 8 kHz, CHUNKS between the format and the samples, a data chunk
  // that claims CLAIMED frames and holds HELD.
  auto handMade = [&](const std::string& chunks, uint32_t claimed, uint32_t held) {
    // The fields must agree with each other: 2 bytes per frame at 8000 frames a second make the
    // 16000 bytes a second.
    std::string fmt = "fmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(8000, 4) + le(16000, 4) + le(2, 2) + le(16, 2);
    std::string data = "data" + le(claimed * 2, 4) + std::string(held * 2, '\x01');
    std::string body = "WAVE" + fmt + chunks + data;
    // The RIFF size counts the bytes really held, even when the data chunk claims more. For
    // claims_more it is 4 + 24 + 8 + 200 = 236, while the data chunk claims 2000 bytes.
    return "RIFF" + le(uint32_t(body.size()), 4) + body;
  };
  struct Case {
    const char* name;
    int format, channels, rate, frames;  // written by libsndfile when format is not 0
    std::string bytes;                   // else these bytes
  };
  // In odd_chunk the 3-byte LIST body is followed by a padding byte, since RIFF chunks start at
  // even offsets; a reader that skipped only 3 bytes would look for the data chunk one byte early.
  const Case cases[] = {
      {"pcm16_stereo", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 22050, 11025, ""},
      {"float_mono", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 44100, 4410, ""},  // a PEAK chunk before the data
      {"pcm24_wavex", SF_FORMAT_WAVEX | SF_FORMAT_PCM_24, 3, 8000, 999, ""},
      {"odd_chunk", 0, 0, 0, 0, handMade("LIST" + le(3, 4) + "abc" + '\0', 100, 100)},
      {"claims_more", 0, 0, 0, 0, handMade("", 1000, 100)},
      {"ogg_vorbis", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 22050, 2205, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::create_directories(assets / "Resources" / "Sonidos");
    std::string file = (assets / "Resources" / "Sonidos" / c.name).string() +
                       ((c.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_OGG ? ".ogg" : ".wav");
    if (c.format) {
      SF_INFO info{};
      info.samplerate = c.rate;
      info.channels = c.channels;
      info.format = c.format;
      SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
      ASSERT_NE(out, nullptr) << sf_strerror(nullptr);
      std::vector<float> samples(size_t(c.frames) * size_t(c.channels), 0.25f);
      ASSERT_EQ(sf_writef_float(out, samples.data(), c.frames), c.frames);
      sf_close(out);
    } else {
      std::ofstream(file, std::ios::binary) << c.bytes;
    }
    // The expected values come from what libsndfile reports for the finished file, not from the
    // case's own numbers, which are zero for the handmade files.
    SF_INFO decoder{};
    SNDFILE* in = sf_open(file.c_str(), SFM_READ, &decoder);
    ASSERT_NE(in, nullptr) << sf_strerror(nullptr);
    sf_close(in);

    AudioClipPtr clip = Resources::LoadAudioClip(std::string("Sonidos/") + c.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels, decoder.channels);
    EXPECT_EQ(clip->frequency, decoder.samplerate);
    // Dividing as double before narrowing keeps the fraction: 999 frames at 8000 a second give
    // 0.124875 s.
    EXPECT_FLOAT_EQ(clip->length, float(double(decoder.frames) / decoder.samplerate));
  }
  EXPECT_EQ(ErrorLines(), 0);
}

// Art the game draws for itself: its size is known at once, its pixels are drawn once when first
// read, and a drawing of the wrong size leaves an empty texture and says so.
TEST_F(ResourcesTest, ADrawnTextureDrawsOnceWhenItsPixelsAreRead) {
  int drawings = 0;
  Texture2D disc = Texture2D::Drawn(5, 3, [&] {
    ++drawings;
    return Pattern(5, 3);
  });
  EXPECT_TRUE(disc.IsValid());
  EXPECT_EQ(disc.Width(), 5);
  EXPECT_EQ(disc.Height(), 3);
  EXPECT_EQ(drawings, 0);
  EXPECT_EQ(disc.Pixels(), Pattern(5, 3));
  // The first Pixels call above ran the drawing; editing and reading again must use those pixels,
  // or the count would pass 1 and the edit would be lost.
  disc.SetPixel(0, 0, 1, 2, 3, 4);
  EXPECT_EQ(drawings, 1);
  EXPECT_EQ(disc.Pixels()[3], 4);

  Texture2D replaced = Texture2D::Drawn(5, 3, [&] { return ++drawings, Pattern(5, 3); });
  // Setting pixels before the first read replaces the pending drawing, so its function never runs
  // and the count stays 1.
  replaced.SetPixels(2, 2, Pattern(2, 2));
  EXPECT_EQ(replaced.Pixels(), Pattern(2, 2));
  EXPECT_EQ(drawings, 1);

  // The function returns 16 bytes where 4 x 4 pixels need 64. That shows only once the pixels are
  // read, so the error count is still 0 right after creation.
  Texture2D wrong = Texture2D::Drawn(4, 4, [] { return Pattern(2, 2); });
  EXPECT_EQ(ErrorLines(), 0);
  EXPECT_TRUE(wrong.Pixels().empty());
  EXPECT_FALSE(wrong.IsValid());
  EXPECT_EQ(wrong.Width(), 0);
  EXPECT_EQ(ErrorLines(), 1);
}
