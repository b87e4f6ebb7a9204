// The engine's start-up image (decoded_image.h) over the demo data: written by
// a start that decoded the company and return-of-premium files, read by the
// next start while it fits those files, and never a cause of other results.

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/decoded_image.h"
#include "engine/data/decoded_image_writer.h"
#include "engine/data/folder_record.h"
#include "engine/quote/lookup/engine.h"
#include "engine/quote/lookup/lookup.h"
#include "tests/engine/api/export_fixture.h"
#include "tools/demo_data/demo_tables.h"

namespace {

using export_fixture::DemoExportTest;
using export_fixture::g_reports;

constexpr const char* kImage = "DECODED.000";

class StartImageTest : public DemoExportTest {
protected:
    void SetUp() override {
        DemoExportTest::SetUp();
        DateFiles(60);
    }

    // Every file of the folder modified minutesAgo, as an installed set is
    // some time after its install: only settled files are vouched for.
    void DateFiles(int minutesAgo, const char* only = nullptr) {
        const time_t when = time(nullptr) - 60 * minutesAgo;
        const struct timespec times[2] = {{when, 0}, {when, 0}};
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            if (only && entry.path().filename() != only) continue;
            ASSERT_EQ(::utimensat(AT_FDCWD, entry.path().c_str(), times, 0), 0) << entry.path();
        }
        AwaitNextTick();
    }

    // Dating a file changes its inode time, which no image vouches for
    // until the coarse clock has passed it.
    static void AwaitNextTick() { AwaitNextFileTimeTick(); }

    // A start of its own: the engine of the start before is ended.
    void Start() {
        CallEngineDestructor(0);
        ASSERT_EQ(VellomarkInit(nullptr, '0', (folder.Path() + "/").c_str(), "PELL.PRM"), 1);
    }

    // Every row of a lookup of each single-life category, and every company's
    // name and first text, as a transcript.
    std::string Transcript() {
        _Engine& engine = *ApiEngine();
        std::string out;
        for (const DemoCategory& category : DemoCategories())
            if (category.set == '0') out += export_fixture::DemoLookupRows(engine, category.letter);
        CompInfoData_& companies = engine.EnglishCompanyInfo();
        for (int n = 0; n < companies.GetNumCompanies(); ++n) {
            companies.LoadCompany(n);
            out += std::string(companies.GetCode(n)) + " " + companies.GetName(n) + " " +
                   companies.Text(CompanyField::Address).GetData() + " " + std::to_string(companies.BestCat()) + "\n";
        }
        out += std::string("ratings of ") + engine.LastUpdateText() + " " +
               std::to_string(engine.RatingsDate().GetValue()) + "\n";
        out += engine.ROPAvailable() ? "refunds\n" : "no refunds\n";
        return out;
    }

    // The image rewritten from the same files, with the first company's name
    // changed: only a start that reads the image shows that name.
    void MarkImage(const char* name) {
        const std::unique_ptr<DecodedImage> image = DecodedImage::Read(kImage);
        ASSERT_TRUE(image);
        std::vector<CompanyImageRecord> companies = image->CompanyRecords();
        ASSERT_FALSE(companies.empty());
        companies[0].name = name;
        DecodedImageWriter::Save(kImage, image->Sources(), image->LastBestDate(), companies, image->RopRecords());
    }

    std::string FirstName() { return ApiEngine()->EnglishCompanyInfo().GetName(0); }
};

}  // namespace

TEST_F(StartImageTest, AStartFromTheImageQuotesAsAStartFromTheFiles) {
    Start();
    const std::string fromFiles = Transcript();
    ASSERT_NE(fromFiles.find("refunds\n"), std::string::npos);
    const ImageSource written = ImageSource::Of(kImage);
    ASSERT_GE(written.size, 0) << "no image after a start that decoded the files";

    Start();
    EXPECT_EQ(Transcript(), fromFiles);
    // Read, not written again.
    EXPECT_TRUE(ImageSource::Of(kImage) == written);

    // A rebuild while running follows an update's install: the files may be
    // new whatever their times say, so the next start decodes them.
    ApiEngine()->RebuildAllIndexes();
    EXPECT_LT(ImageSource::Of(kImage).size, 0);
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
}

// A change of either file the image came from, or an index rebuild, sends the
// start back to the files, and the image is written anew from them.
TEST_F(StartImageTest, TheImageServesOnlyTheFilesItCameFrom) {
    const char* const changes[] = {"COMPANY.DAT", "ROPFT.000", "index.tmp"};
    for (const char* changed : changes) {
        Start();
        const std::string real = FirstName();
        MarkImage("From the image");
        Start();
        EXPECT_EQ(FirstName(), "From the image") << changed;

        if (std::string(changed) == "index.tmp")
            std::fclose(std::fopen("index.tmp", "w"));
        else
            DateFiles(30, changed);
        Start();
        EXPECT_EQ(FirstName(), real) << changed;
        const std::unique_ptr<DecodedImage> image = DecodedImage::Read(kImage);
        ASSERT_TRUE(image) << changed;
        EXPECT_EQ(image->Companies()[0].name, real) << changed;
        EXPECT_TRUE(image->Sources().company == ImageSource::Of("COMPANY.DAT")) << changed;
        EXPECT_TRUE(image->Sources().rop == ImageSource::Of("ROPFT.000")) << changed;
        DateFiles(60);
    }
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
}

// Files modified moments ago could be rewritten within the same tick of their
// time: no image vouches for them, and a damaged file is refused as ever.
TEST_F(StartImageTest, FreshOrDamagedFilesAreNotImaged) {
    DateFiles(0, "ROPFT.000");
    Start();
    EXPECT_LT(ImageSource::Of(kImage).size, 0);

    DateFiles(60);
    Start();
    const ImageSource written = ImageSource::Of(kImage);
    ASSERT_GE(written.size, 0);
    {
        std::FILE* damaged = std::fopen("ROPFT.000", "wb");
        std::fputs("[ROP]\nnot a record\n", damaged);
        std::fclose(damaged);
    }
    DateFiles(60, "ROPFT.000");
    g_reports.clear();
    Start();
    EXPECT_FALSE(ApiEngine()->ROPAvailable());
    ASSERT_FALSE(g_reports.empty());
    EXPECT_NE(g_reports.front().find("ROPFT.000"), std::string::npos) << g_reports.front();
    EXPECT_TRUE(ImageSource::Of(kImage) == written);
}

// A start trusts the image's checksum of COMPANY.DAT only while the file is
// the one the image came from: one rewritten in place, or replaced, with its
// size and modification time kept (as an update's unpacking may keep them)
// is read again, and its checksum refused as not the product indexes' own.
TEST_F(StartImageTest, ACompanyFileOfTheSameSizeAndTimeIsStillNoticed) {
    const bool inPlace[] = {true, false};
    for (const bool rewrittenInPlace : inPlace) {
        const std::string what = rewrittenInPlace ? "rewritten in place" : "replaced";
        Start();
        ASSERT_GE(ImageSource::Of(kImage).size, 0) << what;
        struct stat before {};
        ASSERT_EQ(::stat("COMPANY.DAT", &before), 0);
        std::string bytes;
        {
            std::FILE* in = std::fopen("COMPANY.DAT", "rb");
            ASSERT_TRUE(in);
            for (int c; (c = std::fgetc(in)) != EOF;) bytes += static_cast<char>(c);
            std::fclose(in);
        }
        const std::string original = bytes;
        bytes[bytes.size() / 2] ^= 0x20;
        const char* target = rewrittenInPlace ? "COMPANY.DAT" : "COMPANY.NEW";
        std::FILE* out = std::fopen(target, rewrittenInPlace ? "r+b" : "wb");
        ASSERT_TRUE(out);
        ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), out), bytes.size());
        std::fclose(out);
        if (!rewrittenInPlace) {
            ASSERT_EQ(std::rename("COMPANY.NEW", "COMPANY.DAT"), 0);
        }
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, "COMPANY.DAT", times, 0), 0);
        AwaitNextTick();
        ASSERT_EQ(ImageSource::Of("COMPANY.DAT").size, before.st_size);

        CallEngineDestructor(0);
        g_reports.clear();
        EXPECT_EQ(VellomarkInit(nullptr, '0', (folder.Path() + "/").c_str(), "PELL.PRM"), 0) << what;
        ASSERT_FALSE(g_reports.empty()) << what;
        EXPECT_NE(g_reports.front().find("Corrupt program file Error #"), std::string::npos) << g_reports.front();

        // The file as it was starts from the files again, and is imaged anew.
        out = std::fopen("COMPANY.DAT", "wb");
        ASSERT_TRUE(out);
        std::fwrite(original.data(), 1, original.size(), out);
        std::fclose(out);
        DateFiles(60, "COMPANY.DAT");
        g_reports.clear();
        Start();
        EXPECT_TRUE(g_reports.empty()) << (g_reports.empty() ? "" : g_reports.front());
    }
}

// A start that read the settled data folder records its names in the image;
// later starts take them from there and read the folder no more (nor write
// the image again), until the folder changes: a list of companies then added
// in another case of letters is in force at the next start.
TEST_F(StartImageTest, TheFolderNamesRecordedInTheImageServeUntilTheFolderChanges) {
    Start();
    ASSERT_GE(ImageSource::Of(kImage).size, 0);
    const auto settleFolder = [this] {
        const time_t when = time(nullptr) - 3600;
        const struct timespec times[2] = {{when, 0}, {when, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, folder.Path().c_str(), times, 0), 0);
        AwaitNextTick();
    };
    settleFolder();
    Start();
    std::unique_ptr<DecodedImage> image = DecodedImage::Read(kImage);
    ASSERT_TRUE(image);
    const std::optional<FolderNames::Snapshot> recorded = ReadFolderRecord(image->FolderRecord());
    ASSERT_TRUE(recorded) << "no names recorded by a start in a settled folder";
    struct stat st {};
    ASSERT_EQ(::stat(folder.Path().c_str(), &st), 0);
    EXPECT_EQ(recorded->inode, static_cast<uint64_t>(st.st_ino));
    const std::vector<std::string>& names = *recorded->names;
    EXPECT_NE(std::find(names.begin(), names.end(), "COMPANY.DAT"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), kImage), names.end());

    const ImageSource recordedImage = ImageSource::Of(kImage);
    Start();
    EXPECT_TRUE(ImageSource::Of(kImage) == recordedImage) << "the folder was read again";
    EXPECT_EQ(ApiEngine()->IncludedCount(), 0);

    const std::string code = ApiEngine()->EnglishCompanyInfo().GetCode(0);
    ASSERT_EQ(code.size(), 4u);
    {
        std::FILE* include = std::fopen("comp.inc", "wb");
        ASSERT_TRUE(include);
        std::fputs(code.c_str(), include);
        std::fclose(include);
    }
    Start();
    EXPECT_EQ(ApiEngine()->IncludedCount(), 1);
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
}
