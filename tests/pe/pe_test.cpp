// The PE reader on a small sound DLL made in memory and on its damaged
// copies: what it reads, what it refuses and in which words, and that no
// cut or flipped byte makes it read outside the file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <variant>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "pe/image.h"
#include "pe/patch.h"
#include "pe/source.h"
#include "tests/pe/damaged.h"
#include "tests/pe/small_dll.h"

namespace pe_tests {
// GoogleTest finds this by argument-dependent lookup, so it has to sit in the namespace of
// Damaged. Without it, a failing case would print the struct's raw bytes instead of its name.
void PrintTo(const Damaged& d, std::ostream* os) { *os << d.name; }
}  // namespace pe_tests

namespace {

using pe_tests::Error;
using pe_tests::ReadBytes;

TEST(PeReader, ReadsEveryTableOfASoundDll) {
  const auto r = ReadBytes(pe_tests::SmallDll());
  ASSERT_EQ(Error(r), "");
  const pe::Image& image = std::get<pe::Image>(r);
  EXPECT_EQ(image.machine, pe::kMachineI386);
  EXPECT_TRUE(image.IsDll());
  EXPECT_FALSE(image.wide);
  EXPECT_EQ(image.imageBase, 0x10000000u);
  EXPECT_EQ(image.dllCharacteristics, 0x0540);
  ASSERT_EQ(image.sections.size(), 4u);
  EXPECT_EQ(image.sections[2].name, ".rsrc");
  EXPECT_EQ(image.Find(".reloc")->virtualAddress, 0x4000u);
  // The last byte of .rdata: 0x2000 plus its size 0x200, less one. The next address belongs to no
  // section.
  EXPECT_EQ(image.SectionAt(0x21ff)->name, ".rdata");
  EXPECT_EQ(image.SectionAt(0x5000), nullptr);
  EXPECT_EQ(image.exports, std::vector<std::string>{"REALPluginMain"});
  ASSERT_EQ(image.imports.size(), 1u);
  EXPECT_EQ(image.imports[0].name, "msvcrt.dll");
  ASSERT_EQ(image.imports[0].names.size(), 2u);
  EXPECT_EQ(image.imports[0].names[0].name, "free");
  EXPECT_EQ(image.imports[0].names[1].name, "malloc");
  // The second 4-byte slot of the address table at 0x20d0. The lookup list at 0x20c0 names the
  // same functions, so taking the slot from there would give 0x20c4.
  EXPECT_EQ(image.imports[0].names[1].slotRva, 0x20d4u);
  EXPECT_EQ(image.relocationBlocks, 1u);
  // The block is 12 bytes: an 8-byte header, the entry 0x3010 (type 3, offset 0x10) and a zero
  // entry that pads it and must not be counted.
  EXPECT_EQ(image.relocations, 1u);
  ASSERT_TRUE(image.version.present);
  // The resource stores 0x00010002 and 0x00030004, read high half first.
  EXPECT_EQ(std::vector<int>(image.version.file, image.version.file + 4), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(image.version.description, "Small test DLL");
}

// The same DLL as a loader maps it: each section at its address.
TEST(PeReader, ReadsAMappedImageByAddress) {
  const std::vector<std::uint8_t> file = pe_tests::SmallDll();
  const pe::Image fromFile = std::get<pe::Image>(ReadBytes(file));
  // Starts as zeros so that the gaps between sections hold what a loader leaves there: the file
  // has 0xa00 bytes, the image 0x5000.
  std::vector<std::uint8_t> mapped(fromFile.sizeOfImage, 0);
  std::copy_n(file.begin(), fromFile.sizeOfHeaders, mapped.begin());
  // For .rdata this moves 0x200 bytes from file offset 0x400 to 0x2000.
  for (const pe::Section& s : fromFile.sections)
    std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(s.rawOffset), s.rawSize,
                mapped.begin() + static_cast<std::ptrdiff_t>(s.virtualAddress));
  // In this layout an address is itself the offset. The import table is at 0x2080 here; a reader
  // that still translated it to file offset 0x480 would find zeros.
  const auto r = ReadBytes(mapped, pe::Layout::kMapped);
  ASSERT_EQ(Error(r), "");
  const pe::Image& image = std::get<pe::Image>(r);
  ASSERT_EQ(image.imports.size(), 1u);
  EXPECT_EQ(image.imports[0].names[0].slotRva, fromFile.imports[0].names[0].slotRva);
  EXPECT_EQ(image.version.description, "Small test DLL");
}

class DamagedCopy : public ::testing::TestWithParam<pe_tests::Damaged> {};

// The reason must match the whole pattern, not just contain it. An unloadable copy must read
// without error, since its PE data is sound; its pattern is not used here.
TEST_P(DamagedCopy, IsJudgedInItsOwnWords) {
  const pe_tests::Damaged& c = GetParam();
  const std::string error = Error(ReadBytes(c.bytes));
  if (c.verdict == pe_tests::Verdict::kRefused)
    EXPECT_TRUE(std::regex_match(error, std::regex(c.pattern))) << "[" << error << "] for /" << c.pattern << "/";
  else
    EXPECT_EQ(error, "");
}

// Case names become test names, so they may hold only letters, digits and underscores and must be
// unique. The cut lengths come from a set, so two equal boundaries cannot yield one name twice.
INSTANTIATE_TEST_SUITE_P(SmallDll, DamagedCopy, ::testing::ValuesIn(pe_tests::DamagedCopies(pe_tests::SmallDll())),
                         [](const auto& test) { return test.param.name; });

// Every byte of the file matters to a loader, so every cut is refused, and
// no flipped byte of the headers or tables makes the reader read outside the
// file (the sanitizer builds see that).
TEST(PeReader, RefusesEveryCutAndSurvivesEveryFlippedByte) {
  const std::vector<std::uint8_t> sound = pe_tests::SmallDll();
  for (std::size_t length = 0; length < sound.size(); ++length) {
    // A new vector of the cut length, not a shortened view of the sound one, so a read past the
    // cut leaves the allocation and a sanitizer can see it. Length 0 is included.
    const std::vector<std::uint8_t> cut(sound.begin(), sound.begin() + static_cast<std::ptrdiff_t>(length));
    const std::string error = Error(ReadBytes(cut));
    EXPECT_TRUE(error == "not a PE file" || error.rfind("truncated ", 0) == 0) << length << ": " << error;
  }
  for (std::size_t at = 0; at < sound.size(); ++at) {
    if (at >= 0x210 && at < 0x400) continue;  // the code and the gap after it: any value is sound
    // Lowest bit, highest bit and all bits: 0x04 becomes 0x05, 0x84 and 0xfb. With 496 of the
    // 2,560 offsets skipped, that makes 6,192 reads. Their results are dropped, because a flipped
    // byte may leave the DLL sound or not.
    for (const unsigned mask : {0x01u, 0x80u, 0xffu}) {
      std::vector<std::uint8_t> flipped = sound;
      flipped[at] = static_cast<std::uint8_t>(flipped[at] ^ mask);
      (void)ReadBytes(flipped);
    }
  }
}

// 65,535 sections, each table found among them by address: sound, and each
// damaged copy judged as the small DLL's.
TEST(PeReader, ReadsADllOf65535SectionsAndItsDamagedCopies) {
  // 65,531 and the usual four make 65,535, the most a 16-bit section count can hold. The headers
  // grow from 0x200 to 0x280200 bytes, which moves .rdata from 0x2000 to 0x282000.
  const std::vector<std::uint8_t> big = pe_tests::SmallDll(65531);
  const auto r = ReadBytes(big);
  ASSERT_EQ(Error(r), "");
  const pe::Image& image = std::get<pe::Image>(r);
  EXPECT_EQ(image.sections.size(), 65535u);
  EXPECT_EQ(image.imports.at(0).names.size(), 2u);
  EXPECT_EQ(image.version.description, "Small test DLL");
  // The two cases that forge a count of 65,535 are left out here, since this DLL really has that
  // many.
  const std::vector<pe_tests::Damaged> copies = pe_tests::DamagedCopies(big);
  // DamagedCopies returns nothing when its input does not read as sound, and the loop below would
  // then pass without checking anything.
  ASSERT_FALSE(copies.empty());
  for (const pe_tests::Damaged& c : copies) {
    const std::string error = Error(ReadBytes(c.bytes));
    if (c.verdict == pe_tests::Verdict::kRefused)
      EXPECT_TRUE(std::regex_match(error, std::regex(c.pattern))) << c.name << ": [" << error << "]";
    else
      EXPECT_EQ(error, "") << c.name;
  }
}

TEST(PeReader, PaddingIsReadNoFurtherThanTheTables) {
  std::vector<std::uint8_t> padded = pe_tests::SmallDll();
  // The zeros after the first 0xa00 bytes belong to no section; they count in fileSize but must
  // not make the DLL unsound.
  padded.resize(std::size_t{16} << 20, 0);
  const auto r = ReadBytes(padded);
  ASSERT_EQ(Error(r), "");
  EXPECT_EQ(std::get<pe::Image>(r).fileSize, std::uint64_t{16} << 20);
}

TEST(PeReader, NamesTheMachine) {
  EXPECT_EQ(pe::MachineName(0x14c), "x86 (32-bit)");
  EXPECT_EQ(pe::MachineName(0x8664), "x86-64 (64-bit)");
  EXPECT_EQ(pe::MachineName(0xaa64), "ARM64");
  EXPECT_EQ(pe::MachineName(0x1c0), "ARM");
  EXPECT_EQ(pe::MachineName(0x1c4), "ARM Thumb-2");
  EXPECT_EQ(pe::MachineName(0x200), "Itanium");
  EXPECT_EQ(pe::MachineName(0x1234), "machine 0x1234");
}

class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    // Named after the running test, so different tests run in parallel do not share a directory.
    dir_ = std::filesystem::temp_directory_path() /
           ("pe_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what a run that ended before TearDown may have left.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  std::filesystem::path dir_;
};

std::string OpenError(const std::string& path) {
  auto opened = pe::FileSource::Open(path);
  return std::holds_alternative<std::string>(opened) ? std::get<std::string>(opened) : "";
}

using PeFiles = TempDir;

TEST_F(PeFiles, ReadsAFileAsFromMemory) {
  const std::vector<std::uint8_t> sound = pe_tests::SmallDll();
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is opened below.
  std::ofstream(Path("small.dll"), std::ios::binary)
      .write(reinterpret_cast<const char*>(sound.data()), static_cast<std::streamsize>(sound.size()));
  auto opened = pe::FileSource::Open(Path("small.dll"));
  // Opens the file a second time just for its message; the source read below is the one in
  // `opened`.
  ASSERT_EQ(OpenError(Path("small.dll")), "");
  const auto r = pe::Read(*std::get<std::unique_ptr<pe::FileSource>>(opened));
  ASSERT_EQ(Error(r), "");
  EXPECT_EQ(std::get<pe::Image>(r).version.description, "Small test DLL");
}

TEST_F(PeFiles, SaysWhatAFileIsThatIsNoRegularFile) {
  EXPECT_EQ(OpenError(Path("missing.dll")), "no such file");
  EXPECT_EQ(OpenError(dir_.string()), "it is a directory, not a library");
#ifndef _WIN32
  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
  EXPECT_EQ(OpenError(Path("fifo")), "it is a FIFO, not a library");  // and returns: no writer is waited for
  EXPECT_EQ(OpenError("/dev/null"), "it is a device, not a library");
#endif
}

// The read-only step of the build: the section's write flag goes, the other
// flags stay, and the checksum is the file's again.
TEST_F(PeFiles, ClearsASectionsWriteFlagAndSetsTheChecksum) {
  std::vector<std::uint8_t> sound = pe_tests::SmallDll();
  const pe::Image before = std::get<pe::Image>(ReadBytes(sound));
  // Offset 36 of a section header holds its flags. This adds the write bit 0x80000000 to the
  // 0x40000040 that .rsrc starts with.
  pe_tests::detail::Put(sound, before.Find(".rsrc")->headerOffset + 36, 0xc0000040u, 4);
  std::ofstream(Path("rw.dll"), std::ios::binary)
      .write(reinterpret_cast<const char*>(sound.data()), static_cast<std::streamsize>(sound.size()));
  ASSERT_EQ(pe::ClearSectionWrite(Path("rw.dll"), ".rsrc"), "");
  auto opened = pe::FileSource::Open(Path("rw.dll"));
  // Refers into `opened`, which must therefore outlive the read and the checksum below.
  const pe::FileSource& file = *std::get<std::unique_ptr<pe::FileSource>>(opened);
  const pe::Image after = std::get<pe::Image>(pe::Read(file));
  EXPECT_EQ(after.Find(".rsrc")->characteristics, 0x40000040u);
  EXPECT_EQ(after.Find(".text")->characteristics, 0x60000020u);
  // SmallDll leaves the checksum field zero, so a nonzero value shows that the patch wrote it.
  EXPECT_NE(after.checksum, 0u);
  // The field's offset is passed because a PE checksum is computed as if the field itself were
  // zero.
  EXPECT_EQ(after.checksum, pe::Checksum(file, after.checksumOffset));
  // A section name that is not found must give a message, not pass as a change made.
  EXPECT_NE(pe::ClearSectionWrite(Path("rw.dll"), ".nope"), "");
}

}  // namespace
