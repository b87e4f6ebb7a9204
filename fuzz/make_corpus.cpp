// Writes the seed corpora of the fuzz targets (one folder per target below the
// folder given) from small files made by the project's own writers. Run once and
// the output kept in the repository: `make fuzz-corpus` regenerates it.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/array_store.h"
#include "engine/base/error_hook.h"
#include "engine/base/date_stamp.h"
#include "engine/base/info_base.h"
#include "engine/base/mirror_list_writer.h"
#include "engine/base/sectioned_writer.h"
#include "engine/base/typed_record.h"
#include "engine/base/typed_record_writer.h"
#include "engine/base/vfile.h"
#include "engine/base/xrdatetime.h"
#include "engine/base/xrfile.h"
#include "engine/data/category_writer.h"
#include "engine/data/company_info_writer.h"
#include "engine/data/decoded_image_writer.h"
#include "engine/data/folder_record.h"
#include "engine/data/rop_data.h"
#include "engine/base/file_data_node.h"
#include "engine/data/product_writer.h"
#include "engine/data/rop_writer.h"
#include "engine/quote/lookup/enable_comps.h"
#include "engine/quote/joint/joint_table_writer.h"
#include "fuzz/seed_data.h"
#include "pick12/core/pick_display_options.h"
#include "pick12/core/pick_style_file.h"
#include "platform/ini_file.h"
#include "engine/health/health_records.h"
#include "engine/health/health_store.h"
#include "engine/pick12/pick_window.h"
#include "tests/engine/data/product_test_support.h"
#include "tools/demo_data/demo_files.h"

namespace fs = std::filesystem;

namespace {

// The corpus folder as an absolute path. main sets it before it changes the working folder, and
// Seed depends on that.
fs::path g_corpus;

// Binary mode keeps the bytes as they are. A file that does not open gives an empty string and no
// error.
std::string ReadBack(const fs::path& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A seed of target: the prefix bytes (the target's choice of form or file),
// then the file's bytes.
void Seed(const char* target, const char* seed, const std::string& prefix, const fs::path& file) {
    // The seed goes below the absolute corpus folder, while file is relative to the work folder,
    // which is the current one when main calls this.
    fs::path folder = g_corpus / target;
    fs::create_directories(folder);
    std::ofstream out(folder / seed, std::ios::binary | std::ios::trunc);
    const std::string bytes = prefix + ReadBack(file);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Fills only the code, name and address; a caller that wants more sets the other fields on the
// result.
CompanyInfoRecord Company(const char* code, const char* name) {
    CompanyInfoRecord company;
    company.code = code;
    company.name = name;
    company.address = "1 Main Street";
    return company;
}

void WriteCompanies() {
    CompanyInfoWriter writer;
    writer.AddCompany(Company("ACME", "Acme Life"));
    writer.AddCompany(Company("BETA", "Beta Mutual"), 5);
    XRDateTime updated;
    // A fixed date, so a regenerated corpus does not differ by the day it was made.
    updated.SetDate(2024, 4, 1);
    writer.AddLastBestDate(updated);
    writer.Save("COMPANY.DAT");
}

// In French, with a Quebec address and both agencies' ratings, so the page shows
// the French province name and every date.
void WriteFrenchCompanies() {
    CompanyInfoRecord acme = Company("ACME", "Acme Vie");
    // The literal is split because a hex escape takes every hex digit that follows: unsplit, the
    // "a" of "al" would join it as \xe9a, too large for a char. 0xE9 is the Latin-1 e with an
    // acute accent.
    acme.city = "Montr\xe9" "al";
    acme.stateProv = 81;
    acme.phone = "5145550100";
    acme.website = "http://acme.example/";
    acme.bestCode = "06789";
    // Seconds since 1970: 2015-12-14 14:05:09 UTC, the same moment the date stamp target pins its
    // clock to.
    acme.bestDate = 1450101909;
    acme.bestRating = 3;
    acme.bestCat = 10;
    acme.bestMod = 0x18;
    acme.spRating = 5;
    acme.spDate = 1450101909;
    CompanyInfoWriter writer;
    writer.AddCompany(acme);
    writer.AddCompany(Company("BETA", "Beta Mutuelle"), 5);
    XRDateTime updated;
    updated.SetDate(2024, 4, 1);
    writer.AddLastBestDate(updated);
    writer.Save("COMPANYF.DAT");
}

void WriteMirrors() {
    SectionedWriter out;
    WriteMirrorList(out, {{"http://m1.example/", "http://m2.example/"},
                          {"http://mid1.example/"},
                          {"MID0115.CMP"},
                          {"SUB-A", "SUB-B"}});
    out.Save("MIRROR.PRM");
}

// Three stamps in rising order, 1, 15 and 16 April 2024. The first two are given file names; the
// check's Save takes none, and main picks its file up as download.dat.
void WriteDateStamps() {
    DateStamp monthly(".\\");
    monthly.Date().EncodeDateTime(2024, 4, 1, 8, 30, 0, 0);
    monthly.SaveFile("MONTHLY.DAT");
    DateStamp midMonth(".\\");
    midMonth.Date().EncodeDateTime(2024, 4, 15, 9, 45, 0, 0);
    midMonth.SaveFile("UPDATE.DAT");
    DownloadCheck check(".\\");
    check.Date().EncodeDateTime(2024, 4, 16, 10, 0, 0, 0);
    check.SetNDays(7);
    check.Save();
}

// The engine data set of the quote target, in a folder of its own.
void WriteQuoteData() {
    // The data set is written into the working folder, so that folder is changed for the call and
    // restored after it. Its own folder keeps its RATE.D0A apart from the one in data.
    fs::create_directories("quote");
    fs::current_path("quote");
    seed_data::WriteQuoteDataSet();
    fs::current_path("..");
}

void WriteRop() {
    RopRecordValues record;
    // Two four-character product codes end to end, A1AA and B1AA.
    record.codes = "A1AAB1AA";
    record.category = 'A';
    RopTableValues table;
    table.name = "MN1101.RAT";
    table.factors = {0.5, 0.55, 0.6};
    record.tables = {table};
    RopWriter::Save("ROPFT.000", {record});
}

// The start-up image of the company and return-of-premium files just written.
void WriteDecodedImage() {
    // Reads back COMPANY.DAT and ROPFT.000 from the work folder, so WriteCompanies and WriteRop
    // must have run before.
    CompInfoData_ companies;
    FileDataNodeIn node;
    companies.OpenFile(node, "", false);
    companies.BuildIndex(node, false);
    // Closed here because the same node opens COMPANY.DAT again below, for the last ratings date.
    node.Close();
    ROPInfoFile_ rop;
    rop.Load("", '0');
    std::vector<RopImageRecord> rops;
    rop.ImageRecords(rops);
    // Constants, not the attributes of the files just written, so this part of the image is the
    // same in every run.
    const ImageSources sources{{9769, 1797435532, 0}, {7836, 1797435532, 0}, 1335724374};
    LastBestDate_ lastBestDate;
    node.Open("COMPANY.DAT", true);
    lastBestDate.BuildIndex(node);
    DecodedImageWriter::Save("DECODED.000", sources, lastBestDate.ImageRecord(), companies.ImageRecords(), rops,
                             256);
    // With the folder's names recorded, as a later start leaves it.
    const std::unique_ptr<DecodedImage> image = DecodedImage::Read("DECODED.000");
    // The names start as null and are filled in by the next statement.
    FolderNames::Snapshot folder{7, 11, {1797435532, 5}, {1797435532, 7}, nullptr};
    folder.names = std::make_shared<std::vector<std::string>>(
        std::vector<std::string>{".", "..", "COMPANY.DAT", "ROPFT.000", "DECODED.000"});
    // Nothing in main catches this exception, so a failure ends the run before any seed is
    // written.
    if (!image || !WriteFolderRecord("DECODED.000", image->Device(), image->Inode(), image->FolderRecordOffset(),
                                     image->FolderRecord().size(), folder))
        throw std::runtime_error("the start-up image's folder names could not be written");
}

// The first record holds one item of each of five kinds: a character, an integer, a date, a string
// and a block of bytes. The second has the items of a default return-of-premium record.
void WriteTypedRecords() {
    SectionedWriter out;
    TypedRecordWriter records(out);
    vStruct plain;
    plain.AppendItem(vStruct::vItem('Y', "Flag"));
    // The integer's width is spelled out so that the item's type does not hang on what a plain
    // literal is.
    plain.AppendItem(vStruct::vItem(int32_t{42}, "Count"));
    XRDateTime date;
    date.SetDate(2024, 4, 1);
    plain.AppendItem(vStruct::vItem(date, "Date"));
    plain.AppendItem(vStruct::vItem(xrstring("Acme Life"), "Name"));
    const char block[] = "a block of bytes, compressed";
    // sizeof counts the terminating zero, so the block is 29 bytes: 28 characters and the zero.
    plain.AppendItem(vStruct::vItem(vstructData(block, sizeof block), "Block"));
    records.WriteRecord(plain);
    records.WriteRecord(RopWriter::RecordItems(RopRecordValues{}));
    out.Save("RECORD.DAT");
}

void WriteNodeFile() {
    _VFile file;
    file.Open("pick.dat", "Pick V4.00", true, true);
    // Keys of one to three levels. "2.1.1" comes without a "2.1" in the list, so one node's direct
    // parent is not named here.
    const char* const keys[] = {"1", "1.1", "1.2", "2", "2.1.1"};
    for (const char* key : keys) {
        file.FindOrCreate(key);
        // Each node's data is its own key without the terminating zero: "1.1" stores 3 bytes.
        file.WriteData(key, static_cast<int>(std::strlen(key)));
    }
    file.Close();
}

// A comparison of two clients, two columns each, written by the store.
void WriteComparison() {
    // Static storage, so the pointer kept in the settings stays valid for as long as the store may
    // use it.
    static TInfoRec info{};
    for (int c = 0; c < 2; ++c) {
        std::strcpy(info.ClientInfo[c].Name, c == 0 ? "Pat Doe" : "Sam Doe");
        // The clients are 35 and 40 years old, for c = 0 and 1.
        info.ClientInfo[c].ActualAge = info.ClientInfo[c].NearestAge = static_cast<int16_t>(35 + 5 * c);
        info.ClientInfo[c].FaceAmount = 100000;
    }
    PickSettings settings;
    settings.info = &info;
    pickWindow store;
    store.SetSettings(settings);
    // The file is created first and then opened; the columns below are written into it.
    store.CreatePick5Dat(0);
    store.Open();
    for (int c = 0; c < 2; ++c) {
        for (int k = 0; k < 2; ++k) {
            // heading and detail are references to the store's own buffers. Both are reset to
            // default values for every column, so nothing carries over from the one before, and
            // WriteColumn needs no data passed to it.
            _ColHeader& heading = store.HeadingToFile(k);
            heading = _ColHeader{};
            std::strcpy(heading.P5ProdName, k == 0 ? "Term 20" : "Term 30");
            std::strcpy(heading.CompanyCode, "ACME");
            heading.Valid.raw = 1;
            PickDetail& detail = store.Detail();
            detail = PickDetail{};
            detail.RenAge = 100;
            detail.WaiverEndAge = 65;
            detail.FeeBandYear[0][0] = detail.FeeBandYear[0][1] = PickDetail::NoBandChange;
            detail.Monthly.factor.set(0.09f);
            detail.Monthly.divisor.set(1.0f);
            detail.Quarterly.factor.set(0.26f);
            detail.Quarterly.divisor.set(1.0f);
            detail.Quarterly.separateModalProduct = 1;
            // Term 20 (k = 0) fills years 0 to 19 and Term 30 (k = 1) years 0 to 29. The premium
            // is 250 for the first client and 300 for the second.
            for (int y = 0; y < 20 + 10 * k; ++y) {
                detail.Premium[0][y] = detail.Premium[1][y] = 250.0f + 50 * c;
                detail.Premium[2][y] = 12.5f;
            }
            // Called once the detail is complete; a change to its fields belongs above this line.
            SealDetail(detail);
            std::strcpy(store.ExtraInfo().ProductFamName, "Acme Term");
            store.SetHeader(c);
            // Put into the header after SetHeader has prepared it for this client. Exactly 11
            // bytes are copied, and no terminator is added.
            std::memcpy(store.HeaderToFile().Header, pickWindow::VersionText, 11);
            store.WriteColumn(c, k);
        }
    }
    store.Close();
}

// Accepts every company as indexed, so the choice files can be written without a product index,
// even for ZETA, which has no company record here.
class SeedComps : public EnableComps {
public:
    SeedComps() : EnableComps("", '0') {}
    bool IsIndexedCompany(const char*) override { return true; }
};

void WriteChoices() {
    SeedComps comps;
    // The count is set before the codes, which then go in at indexes 0 and 1.
    comps.SetIncludedCount(2);
    comps.SetIncludedCode("ACME", 0);
    comps.SetIncludedCode("BETA", 1);
    comps.WriteIncludeFile();
    comps.WriteDisabledCompaniesFile({"ACME", "ZETA"});
    // Zeroed, so the fields not set below are empty.
    TListProdInfo rows[2]{};
    std::strcpy(rows[0].CompanyCode, "ACME");
    std::strcpy(rows[0].ProdCode, "A1AA");
    rows[0].IsDisabled = true;
    std::strcpy(rows[1].CompanyCode, "BETA");
    std::strcpy(rows[1].ProdCode, "B1AA");
    rows[1].IsDisabled = true;
    // The category letter 'A' decides the file: main takes the result from A.DIS.
    comps.StoreProdCode(rows, 2, 'A');
}

// Two members: a same-class (triangular) table with both bitmaps, and a
// rectangular one over unequal age ranges.
void WriteJointTable() {
    JointMemberShape triangular;
    triangular.FirstMinAge = 20;
    triangular.FirstMaxAge = 30;
    triangular.SecondMinAge = 20;
    triangular.SecondMaxAge = 30;
    triangular.HasMaleBits = true;
    triangular.HasSmokerBits = true;
    // Starts as a copy, so the first ages stay 20 to 30 and the male bitmap stays on; only the
    // second ages, now 18 to 24, and the smoker bitmap change.
    JointMemberShape rectangular = triangular;
    rectangular.SecondMinAge = 18;
    rectangular.SecondMaxAge = 24;
    rectangular.HasSmokerBits = false;
    // Values that can be checked by hand: first age 24 and second age 21 give (24 + 21) / 2 = 22,
    // with the first flag set because 24 is even and the second because 21 divides by three.
    auto cell = [](int first, int second) {
        return JointCell{static_cast<int8_t>((first + second) / 2), first % 2 == 0, second % 3 == 0};
    };
    JointTableWriter writer;
    // Both names are among those the joint table target asks for, so its lookups get past
    // FindMember with this seed.
    writer.AddMember("AETN.JL1", triangular, {{'1', cell}}).AddMember("SUNL.JL2", rectangular, {{'2', cell}});
    writer.Write("joint.tab");
}

void WriteModalList() {
    ProductFileWriter monthly;
    // Chosen to suit the searches of the dlist target: ACME has A1AA for the full code, and A1AA
    // and A1AB both begin with its shorter "A1A".
    monthly.AddProduct(NewProductRecord("ACME", "A1AA", "Acme Ten"));
    monthly.AddProduct(NewProductRecord("ACME", "A1AB", "Acme Ten B"));
    monthly.AddProduct(NewProductRecord("BETA", "B1AA", "Beta Ten"));
    monthly.Save("COMPM.D0A", nullptr);
}

// Two criteria records through the health store: one with every part (two
// tables wherever the layout has room for more), one with tobacco alone and
// secondary codes.
void WriteHealthFile() {
    THealthProdRecord full;
    // Every part not filled below must be zero, counts and padding included, as the record is a
    // plain block of data.
    std::memset(&full, 0, sizeof full);
    std::memcpy(full.ProductHeader.HdrBase.ProdCode, "A1AS", 4);
    full.ProductHeader.HdrBase.ValidBits = 0x7BF;  // bits 0 to 5 and 7 to 10
    full.TobaccoInfo = {0, 1, 0, 1, 0, 5, 3, 3, 2, 1};
    // The limit rises by 5 a step: 150 at step 0, 200 at step 10. Both tables get the same row.
    for (int h = 0; h < HeightSteps; ++h) full.WeightInfo.MaxWeight[0][h] = full.WeightInfo.MaxWeight[1][h] =
        static_cast<int16_t>(150 + 5 * h);
    full.BPDetails.BPBase = {0, 2, 6};
    full.CDetails.CBase = {1, 2, 6};
    for (int t = 0; t < 2; ++t) {
        for (int s = 0; s < 2; ++s) {
            TBPressureInfo& bp = full.BPDetails.bpi[t][s];
            bp.NumRanges = 2;
            bp.AllowMedication = static_cast<uint8_t>(t);
            bp.NumMonthsSinceLastMedicated = 24;
            bp.MedControlDuration = 12;
            // The two rows join without a gap, 0 to 49 and then 50 to 99, which matches the
            // NumRanges of 2 set above.
            bp.BPressureRow[0] = {0, 49, 140, 90};
            bp.BPressureRow[1] = {50, 99, 150, 95};
        }
        TCholesterolInfo& c = full.CDetails.ci[t][0];
        c.NumRanges = 1;
        c.AllowMedication = 1;
        c.CholesterolRow[0] = {0, 99, 260, 5.5f};
        // Table 0 gets the pair 1 and 36, table 1 the pair 2 and 60.
        full.DDetails.di.DrivingRow[t][0] = {static_cast<uint8_t>(1 + t), static_cast<int16_t>(36 + 24 * t)};
    }
    full.DDetails.DBase = {1, 2, 4};
    full.DDetails.di.Reckless = full.DDetails.di.Dwi = 5;
    // Built once and used three times: in both older family tables and in the first slot of the
    // table by age.
    TFamilyInfo family{};
    family.Cutoff[0] = {2, 60, 0};
    family.Cutoff[1] = {1, 55, 1};
    family.Diseases[CVD][0] = family.Diseases[ProstateCancer][0] = family.Diseases[Diabetes][1] = 1;
    family.SizeFixedExtraVars = 4;
    full.FHDetails.SizeOfFamilyBase = 2;
    full.FHDetails.FHBase = {2, 0};
    full.FHDetails.fi[0] = full.FHDetails.fi[1] = family;
    full.SADetails.sa = {1, 5, 1, 99};
    full.WeightDetailsNew.NumTables = 2;
    // The first table ends at 40 and the second starts at 41, so no age falls between them. The
    // first one's lower bound is left at the zero set by memset.
    full.WeightDetailsNew.WeightInfoNew[0].AgeTo = 40;
    full.WeightDetailsNew.WeightInfoNew[1] = {41, 99, {}};
    full.FHDetailsNew.NumberOfAgeTables = 1;
    full.FHDetailsNew.fiAge[0] = {0, 99, 2, {1, 1}, {family, {}, {}}};
    full.DrivingDetailsNew.NumberOfAgeTables = 1;
    full.DrivingDetailsNew.ddAge[0] = {16, 24, {1, 1, 4}, full.DDetails.di};

    THealthProdRecord tobacco;
    std::memset(&tobacco, 0, sizeof tobacco);
    std::memcpy(tobacco.ProductHeader.HdrBase.ProdCode, "B1AS", 4);
    tobacco.ProductHeader.HdrBase.HealthStatus = 2;
    // Only bit 0 is set, so of all the parts just the tobacco one is marked as present.
    tobacco.ProductHeader.HdrBase.ValidBits = 1;
    // Must agree with the number of codes filled in below, here entries 0 and 1.
    tobacco.ProductHeader.HdrBase.NumSecondaryCodes = 2;
    std::memcpy(tobacco.ProductHeader.SecondaryCodes[0], "B2AS", 4);
    std::memcpy(tobacco.ProductHeader.SecondaryCodes[1], "B3AS", 4);
    tobacco.TobaccoInfo = {1, 1, 1, 1, 1, 20, 5, 0, 0, 0};

    // One open file serves all the calls: the file header first, then the records under numbers 1
    // and 2, then the close.
    _VFile file;
    file.Open("health.dat", health::HealthFileVersion, true, true);
    health::_Health store;
    store.WriteFileHeader(file);
    store.WriteHealthProdRecord(file, 1, full);
    store.WriteHealthProdRecord(file, 2, tobacco);
    store.CloseFile(file);
}

// The Pick 12 ini as the program first saves it (both kinds of style and the
// display options), and a named print style.
void WritePick12Styles() {
    PickStyleGridShape grid;
    grid.columns = 13;
    grid.rows = 6;
    IniFile ini("Pick12.prm");
    // Opened before the first write to Pick12.prm and committed after the last, so the two styles,
    // the options and the printer entry belong to one batch.
    IniFile::Batch batch(ini);
    PickStyleFile::WriteStyle(ini, PickStyleFile::Initial(PickStyleKind::Display), grid);
    PickStyleFile::WriteStyle(ini, PickStyleFile::Initial(PickStyleKind::Print), grid);
    PickStyleFile::WriteDisplayOptions(ini, PickDisplayOptions());
    // Names the style file written just below, so the two strings must stay the same.
    ini.WriteString("Pick5:Printer", "Style", "named.pty");
    batch.Commit();
    IniFile named("named.pty");
    PickStyleFile::WriteStyle(named, PickStyleFile::Initial(PickStyleKind::Print), grid);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    // Made absolute before the working folder changes; a relative argument would otherwise end up
    // inside the work folder, which is deleted at the end.
    g_corpus = fs::absolute(argv[1]);
    const fs::path work = fs::temp_directory_path() / "vellomark-corpus";
    // The folder's name is fixed, so leftovers of a run that stopped early are cleared before
    // anything is written.
    fs::remove_all(work);
    fs::create_directories(work / "data");
    fs::current_path(work);

    // The files are made in an order that matters: the start-up image is built from the company
    // and return-of-premium files, so it follows both. The seeds are copied out afterwards.
    seed_data::WriteProductDataSet("data\\");
    WriteCompanies();
    WriteRop();
    WriteDecodedImage();
    WriteTypedRecords();
    WriteNodeFile();
    WriteChoices();
    WriteModalList();
    WriteJointTable();
    WriteHealthFile();
    WriteFrenchCompanies();
    WriteMirrors();
    WriteDateStamps();
    WriteQuoteData();
    DemoContext demo;
    WriteProvincialTaxes(demo);

    // One-byte prefixes for targets that take their first byte as a choice of form.
    const std::string binary(1, '\0'), text(1, '\1');
    Seed("sectioned_file", "company", binary, "COMPANY.DAT");
    Seed("sectioned_file", "rop", binary, "ROPFT.000");
    Seed("sectioned_file", "categories", binary, "data/ZEB.PRM");
    Seed("sectioned_file", "as-text", text, "COMPANY.DAT");
    Seed("ini_file", "provtax", "", "PROVTAX.INI");
    WritePick12Styles();
    Seed("profile_ini", "pick12", "", "Pick12.prm");
    Seed("profile_ini", "print-style", "", "named.pty");
    Seed("typed_record", "records", binary, "RECORD.DAT");
    Seed("typed_record", "as-text", text, "RECORD.DAT");
    Seed("vfile", "pick", "", "pick.dat");
    Seed("settings_record", "record", "", "data/PELL.PRM");
    Seed("category_file", "one", "", "data/ZEB.PRM");
    Seed("company_info", "two", "", "COMPANY.DAT");
    Seed("product_files", "index", std::string(1, '\0'), "data/PELL.PRM");
    Seed("product_files", "products", std::string(1, '\1'), "data/COMP.D0A");
    Seed("product_files", "rates", std::string(1, '\2'), "data/RATE.D0A");
    Seed("dlist", "monthly", "", "COMPM.D0A");
    Seed("rop_data", "one", "", "ROPFT.000");
    Seed("decoded_image", "two", "", "DECODED.000");
    // The prefix is the index into the target's own file list, where 0 is COMP.INC, 1 is COMP.DIS
    // and 2 is A.DIS. A change of order there must be made here too.
    Seed("enable_comps", "include", std::string(1, '\0'), "COMP.INC");
    Seed("enable_comps", "companies", std::string(1, '\1'), "COMP.DIS");
    Seed("enable_comps", "products", std::string(1, '\2'), "A.DIS");
    Seed("joint_table", "two", "", "joint.tab");
    Seed("health_file", "two", "", "health.dat");

    // Must stay below the vfile seed: the comparison is stored as pick.dat as well, the name
    // WriteNodeFile used for the file seeded there.
    WriteComparison();
    Seed("pick_store", "two-clients", "", "pick.dat");
    Seed("mirror_list", "sources", "", "MIRROR.PRM");
    // As with the choices, the prefix follows the order of the date stamp target's list:
    // MONTHLY.DAT, UPDATE.DAT, then download.dat.
    Seed("date_stamp", "monthly", std::string(1, '\0'), "MONTHLY.DAT");
    Seed("date_stamp", "update", std::string(1, '\1'), "UPDATE.DAT");
    Seed("date_stamp", "download", std::string(1, '\2'), "download.dat");
    Seed("index_rebuild", "two", "", "data/COMP.D0A");
    Seed("rate_quote", "term", std::string(1, '\0'), "quote/RATE.D0A");
    Seed("rate_quote", "values", std::string(1, '\1'), "quote/RATE.D0B");
    Seed("last_best_date", "two", "", "COMPANY.DAT");
    Seed("company_info_french", "two", "", "COMPANYF.DAT");
    WriteGuideArchive(demo);
    Seed("compinf_archive", "demo", "", "compinf.arc");
    // The five companies and one set of terms for each are put in place before the medical files
    // are written from them. The terms are drawn from the demo's seed and the company's number.
    demo.companies = DemoCompanyList(5);
    for (int i = 0; i < 5; ++i) demo.terms.push_back(DrawCompanyTerms(demo.options.seed, i));
    WriteMedicalRequirements(demo);
    const std::string medcomp = ReadBack("medcomp.dat");
    // The length of medcomp.dat in two bytes, low byte first: 300 is 0x012C and gives 2C 01. It
    // marks where the first file ends and medfact.dat begins in the joined seed, and holds sizes
    // up to 65535.
    const std::string length{static_cast<char>(medcomp.size() & 0xFF), static_cast<char>(medcomp.size() >> 8)};
    Seed("medical_files", "demo", length + medcomp, "medfact.dat");

    // Leaves the work folder before deleting it, so the process is not left standing in a folder
    // that is gone.
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(work);
    return 0;
}
